#include "code_generation/collaboration/type_facts.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

#include "gen/message/map_field.h"

namespace vt {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

constexpr std::array<std::string_view, 31> kWholeValueTypes = {
    "VtAllAppNames",     "VtTemplateNode",   "VtAnnotations",    "VtAction",
    "VtVariable",        "VtPassedParameters", "VtParameter",    "VtTextAlignValue",
    "VtFontWeightValue", "VtTextStyleValue", "VtIconDataValue",  "VtLatLngValue",
    "VtDateTimeValue",   "VtColorValue",     "VtBooleanValue",   "VtStringValue",
    "VtDoubleValue",     "VtIntegerValue",   "VtValue",          "VtAllCodemagicSettings",
    "VtPadding",         "VtDimensions",     "VtDim",            "VtExpanded",
    "VtAlignment",       "VtLinearGradient", "VtBorderRadius",   "VtThemeWidget",
    "VtColor",           "VtIconData",       "VtResponsiveVisibility"};

constexpr std::array<std::string_view, 5> kEditMetadataExempt = {"VtProject", "VtNode", "VtSettings", "VtBackend",
                                                                 "VtWidgetClass"};

bool isModelType(const Descriptor* d, std::string_view name) {
  return d != nullptr && d->full_name() == std::string("vantrel.") + std::string(name);
}

bool inList(const Descriptor* d, auto const& names) {
  if (d->file()->package() != "vantrel" || d->containing_type() != nullptr) return false;
  return std::find(names.begin(), names.end(), d->name()) != names.end();
}

bool isSingularMessageOf(const FieldDescriptor* f, std::string_view name, std::string_view type) {
  return !f->is_repeated() && f->message_type() != nullptr && f->name() == name && isModelType(f->message_type(), type);
}

std::unique_ptr<TypeFacts> buildFacts(const Descriptor* d) {
  auto facts = std::make_unique<TypeFacts>();
  facts->descriptor = d;
  facts->wholeValue = inList(d, kWholeValueTypes);
  facts->exemptFromEditMetadataKey = inList(d, kEditMetadataExempt);
  facts->isNode = isModelType(d, "VtNode");
  facts->isActionNode = isModelType(d, "VtActionNode");
  if (facts->isNode || facts->isActionNode) facts->keyField = d->FindFieldByName("key");
  const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(d);
  facts->reflection = prototype != nullptr ? prototype->GetReflection() : nullptr;
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    FieldFacts ff;
    ff.field = f;
    ff.number = f->number();
    ff.repeated = f->is_repeated();
    ff.isMessage = f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
    ff.isMap = isMapField(f);
    if (ff.isMap) {
      ff.mapKey = f->message_type()->field(0);
      ff.mapValue = f->message_type()->field(1);
    }
    facts->fields.push_back(ff);
    if (facts->identifier == nullptr && isSingularMessageOf(f, "identifier", "VtIdentifier")) facts->identifier = f;
    if (facts->editMetadata == nullptr && isSingularMessageOf(f, "edit_metadata", "VtEditMetadata")) {
      facts->editMetadata = f;
    }
    if (f->number() == 1 && isSingularMessageOf(f, "parameter", "VtParameter")) facts->parameterAtTag1 = f;
  }
  if (facts->identifier != nullptr) {
    facts->identifierKey = facts->identifier->message_type()->FindFieldByName("key");
    facts->identifierName = facts->identifier->message_type()->FindFieldByName("name");
  }
  if (facts->parameterAtTag1 != nullptr) {
    facts->parameterIdentifier = facts->parameterAtTag1->message_type()->FindFieldByName("identifier");
  }
  if (facts->editMetadata != nullptr) facts->editMetadataKey = facts->editMetadata->message_type()->FindFieldByName("key");
  return facts;
}

}  // namespace

const TypeFacts* FieldFacts::messageFacts() const {
  const TypeFacts* facts = messageFacts_.load(std::memory_order_acquire);
  if (facts != nullptr) return facts;
  const Descriptor* type = nullptr;
  if (isMap) type = mapValue->message_type();
  else if (isMessage) type = field->message_type();
  if (type == nullptr) return nullptr;
  facts = &typeFactsOf(type);
  messageFacts_.store(facts, std::memory_order_release);
  return facts;
}

const FieldFacts* TypeFacts::byNumber(int number) const {
  if (number > 0 && number < static_cast<int>(indexByNumber_.size())) {
    const int i = indexByNumber_[number];
    return i < 0 ? nullptr : &fields[i];
  }
  return nullptr;
}

const TypeFacts& typeFactsOf(const Descriptor* descriptor) {
  static std::shared_mutex mutex;
  static std::unordered_map<const Descriptor*, std::unique_ptr<TypeFacts>> cache;
  {
    std::shared_lock lock(mutex);
    auto it = cache.find(descriptor);
    if (it != cache.end()) return *it->second;
  }
  auto facts = buildFacts(descriptor);
  int maxNumber = 0;
  for (const FieldFacts& f : facts->fields) maxNumber = std::max(maxNumber, f.number);
  facts->indexByNumber_.assign(maxNumber + 1, -1);
  for (size_t i = 0; i < facts->fields.size(); ++i) facts->indexByNumber_[facts->fields[i].number] = static_cast<int>(i);
  std::unique_lock lock(mutex);
  auto [it, inserted] = cache.emplace(descriptor, std::move(facts));
  return *it->second;
}

}  // namespace vt
