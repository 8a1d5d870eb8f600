#include "code_generation/update_project/legacy_texts.h"

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/migration_services.h"
#include "code_generation/update_project/proto_walk.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

struct TextMove {
  std::vector<int> oldPath;
  std::vector<int> newPath;
};

const std::vector<TextMove> kWidgetTextMoves = {
    {{13, 4, 3}, {13, 4, 8, 1}},   {{17, 5}, {17, 14, 1}},       {{17, 2, 5}, {17, 2, 16, 1}},
    {{17, 2, 6}, {17, 2, 15, 1}},  {{17, 11, 3}, {17, 11, 6, 1}}, {{17, 11, 4}, {17, 11, 7, 1}},
    {{24, 1}, {24, 6, 1}},         {{37, 1}, {37, 14, 1}},       {{37, 13}, {37, 16, 1}},
    {{43, 15}, {43, 16, 1}},       {{55, 1}, {55, 7, 1}},        {{56, 1}, {56, 4, 1}},
};

const FieldDescriptor* fieldOf(const Message& message, int tag) {
  return message.GetDescriptor()->FindFieldByNumber(tag);
}

// The holder of the path's last field without creating anything; null when unset on the way.
const Message* readHolder(const Message& message, const std::vector<int>& path) {
  const Message* current = &message;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const FieldDescriptor* field = fieldOf(*current, path[i]);
    if (!field || field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
    current = &current->GetReflection()->GetMessage(*current, field);
  }
  return current;
}

Message* mutableHolder(Message& message, const std::vector<int>& path) {
  Message* current = &message;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const FieldDescriptor* field = fieldOf(*current, path[i]);
    if (!field || field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
    current = current->GetReflection()->MutableMessage(current, field);
  }
  return current;
}

bool isString(const FieldDescriptor* field) {
  return field && !field->is_repeated() && field->cpp_type() == FieldDescriptor::CPPTYPE_STRING;
}

vantrel::VtText textOf(const std::string& value) {
  vantrel::VtText text;
  text.set_legacy_text(value);
  return text;
}

void convertNode(vantrel::VtNode& node) {
  auto* props = node.mutable_props();
  for (const auto& move : kWidgetTextMoves) replaceValues(*props, move.oldPath, move.newPath);
  if (!props->drop_down().legacy_options().empty()) {
    auto* dropDown = props->mutable_drop_down();
    for (const auto& option : dropDown->legacy_options()) *dropDown->add_legacy_options_labels() = textOf(option);
    dropDown->clear_legacy_options();
    replaceOverrides(*props, {37, 2}, {37, 15});
  }
  if (!props->radio_button().legacy_options().empty()) {
    auto* radio = props->mutable_radio_button();
    for (const auto& option : radio->legacy_options()) *radio->add_legacy_option() = textOf(option);
    radio->clear_legacy_options();
    replaceOverrides(*props, {43, 1}, {43, 17});
  }
  if (!props->choice_chips().options().empty()) {
    for (auto& chip : *props->mutable_choice_chips()->mutable_options()) {
      if (chip.legacy_label().empty()) continue;
      *chip.mutable_label() = textOf(chip.legacy_label());
      chip.clear_legacy_label();
    }
  }
  for (auto* action : allProtosOfType<vantrel::VtAction>(node, WalkOptions{.recurseOnNodes = false})) {
    replaceValues(*action, {22, 1}, {22, 3, 1});
  }
}

}  // namespace

void replaceValues(Message& message, const std::vector<int>& oldPath, const std::vector<int>& newPath) {
  if (const Message* oldHolder = readHolder(message, oldPath)) {
    const FieldDescriptor* oldField = fieldOf(*oldHolder, oldPath.back());
    const std::string text = isString(oldField) ? oldHolder->GetReflection()->GetString(*oldHolder, oldField) : "";
    if (!text.empty()) {
      if (Message* newHolder = mutableHolder(message, newPath)) {
        const FieldDescriptor* newField = fieldOf(*newHolder, newPath.back());
        if (isString(newField)) {
          newHolder->GetReflection()->SetString(newHolder, newField, text);
          Message* clearHolder = mutableHolder(message, oldPath);
          clearHolder->GetReflection()->ClearField(clearHolder, oldField);
        }
      }
    }
  }
  if (auto* props = dynamic_cast<vantrel::VtWidgetProperties*>(&message)) replaceOverrides(*props, oldPath, newPath);
}

void replaceOverrides(vantrel::VtWidgetProperties& properties, const std::vector<int>& oldPath,
                      const std::vector<int>& newPath) {
  for (auto& override : *properties.mutable_legacy_overrides()) {
    const auto& path = override.tag_path();
    if (std::equal(path.begin(), path.end(), oldPath.begin(), oldPath.end())) {
      override.mutable_tag_path()->Assign(newPath.begin(), newPath.end());
    }
  }
}

void updatePermissionsMessages(vantrel::VtProject& project, MigrationEnvironment& environment) {
  auto* settings = project.mutable_app_settings()->mutable_permissions_settings();
  for (auto& message : *settings->mutable_permission_messages()) {
    if (!message.has_legacy_message()) continue;
    auto* text = message.mutable_message();
    text->Clear();
    text->set_legacy_text(message.legacy_message());
    text->mutable_translation_identifier()->set_key(generateRandomAlphaNumericString(environment.random));
    message.clear_legacy_message();
  }
}

void updateVtTexts(MigrationInfo& info, MigrationEnvironment& environment) {
  for (auto* node : info.allNodes()) convertNode(*node);
  updatePermissionsMessages(info.project(), environment);
}

}  // namespace vt::update_project
