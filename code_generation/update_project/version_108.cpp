#include "code_generation/update_project/version_108.h"

#include <string>
#include <string_view>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/number_text.h"
#include "code_generation/update_project/step_function.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

constexpr std::string_view kLegacyPrefix = "legacy_";

// The legacy field's content as a value; false for a type no effect uses.
bool legacyToValue(const Message& kind, const FieldDescriptor& legacy, vantrel::VtValue& value) {
  const Reflection& reflection = *kind.GetReflection();
  auto* input = value.mutable_input_value();
  switch (legacy.cpp_type()) {
    case FieldDescriptor::CPPTYPE_DOUBLE:
      input->set_serialized_value(doubleToDartText(reflection.GetDouble(kind, &legacy)));
      return true;
    case FieldDescriptor::CPPTYPE_INT32:
      input->set_serialized_value(std::to_string(reflection.GetInt32(kind, &legacy)));
      return true;
    case FieldDescriptor::CPPTYPE_INT64:
      input->set_serialized_value(std::to_string(reflection.GetInt64(kind, &legacy)));
      return true;
    case FieldDescriptor::CPPTYPE_MESSAGE:
      if (legacy.message_type() != vantrel::VtColor::descriptor()) return false;
      input->mutable_color()->CopyFrom(reflection.GetMessage(kind, &legacy));
      return true;
    default:
      return false;
  }
}

void migrateKind(Message& kind, bool defaultToOne) {
  const auto* descriptor = kind.GetDescriptor();
  const Reflection& reflection = *kind.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* legacy = descriptor->field(i);
    const std::string& name = legacy->name();
    if (name.compare(0, kLegacyPrefix.size(), kLegacyPrefix) != 0) continue;
    const FieldDescriptor* successor = descriptor->FindFieldByName(name.substr(kLegacyPrefix.size()));
    if (!successor || successor->message_type() != vantrel::VtValue::descriptor()) continue;
    if (reflection.HasField(kind, legacy)) {
      vantrel::VtValue value;
      if (!legacyToValue(kind, *legacy, value)) continue;
      reflection.MutableMessage(&kind, successor)->CopyFrom(value);
      reflection.ClearField(&kind, legacy);
    } else if (defaultToOne) {
      vantrel::VtValue one;
      one.mutable_input_value()->set_serialized_value("1");
      reflection.MutableMessage(&kind, successor)->CopyFrom(one);
    }
  }
}

}  // namespace

void migrateEffect(vantrel::VtEffect& effect) {
  const auto* descriptor = effect.GetDescriptor();
  const auto* reflection = effect.GetReflection();
  const auto* kinds = descriptor->FindOneofByName("type");
  for (int i = 0; i < kinds->field_count(); ++i) {
    const FieldDescriptor* field = kinds->field(i);
    if (!reflection->HasField(effect, field)) continue;
    migrateKind(*reflection->MutableMessage(&effect, field), field->number() == vantrel::VtEffect::kScaleFieldNumber);
  }
}

void migrateEffectVariablesToVtValue(MigrationInfo& info) {
  for (const auto* constNode : info.projectInfo().allNodes(false, true)) {
    // The index holds read-only views of the tree being migrated.
    auto* node = const_cast<vantrel::VtNode*>(constNode);
    for (auto& animation : *node->mutable_animations()) {
      for (auto& effect : *animation.mutable_effects()) migrateEffect(effect);
    }
  }
}

UpdateProjectFunctions version108Updates() {
  return singleStepEntry(108, [](StepArgs& a) { migrateEffectVariablesToVtValue(a.info); });
}

}  // namespace vt::update_project
