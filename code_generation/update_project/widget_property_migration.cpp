#include "code_generation/update_project/widget_property_migration.h"

#include <algorithm>
#include <iostream>
#include <unordered_map>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/number_text.h"
#include "code_generation/update_project/proto_walk.h"
#include "gen/message/descriptor_index.h"
#include "gen/message/json_named.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using vantrel::VtPropertyOverride;
using vantrel::VtWidgetProperties;

const char* const kTargets[] = {
    "VtContainer", "VtText", "VtRow", "VtColumn", "VtFlex", "VtCard", "VtImage", "VtIcon", "VtListView", "VtButton",
    "VtIconButton", "VtGridView", "VtScaffold", "VtStack", "VtTextField", "VtListTile", "VtSpacer", "VtDivider",
    "VtTabBar", "VtTab", "VtPlaceholderWidget", "VtFloatingActionButton", "VtAppBar", "VtDrawer", "VtVideoPlayer",
    "VtYoutubePlayer", "VtSwitchListTile", "VtToggleIcon", "VtCheckboxListTile", "VtCalendar", "VtPageView",
    "VtDropDown", "VtAudioPlayer", "VtChatPage", "VtChatPreview", "VtWebView", "VtStaticMap", "VtRadioButton",
    "VtGoogleMap", "VtPlacePicker", "VtAdBanner", "VtSlider", "VtRatingBar", "VtLottieAnimation",
    "VtCreditCardForm", "VtCountController", "VtBlur", "VtChoiceChips", "VtSlidableActionWidget", "VtMediaDisplay",
    "VtExpandable", "VtRiveAnimation", "VtWrap", "VtHtmlView", "VtPdfViewer", "VtProgressBar",
    "VtLanguageSelector", "VtForm", "VtCheckboxGroup", "VtBadge", "VtStaggeredView", "VtSignature", "VtChart",
    "VtMuxBroadcast", "VtTimer", "VtSwipeableStack", "VtPinCode", "VtFlippableCard", "VtMouseRegion", "VtSwitch",
    "VtCheckbox", "VtBarcode", "VtVerticalDivider", "VtTransform", "VtEasterEgg", "VtDataTable",
    "VtPaginatedDataTable", "VtDataTableHeader", "VtRichText", "VtRichTextSpan", "VtTooltip",
    "VtConditionalBuilder", "VtStickyHeader", "VtCarousel", "VtMarkdown", "VtDraggable", "VtDragTarget", "VtAudio",
    "VtAutoPlayOptions", "VtPageViewIndicatorOptions", "VtVector2D", "VtListSpacing", "VtLineChartLine",
    "VtChartTooltipInfo", "VtChartData", "VtBarChart", "VtPieChart", "VtBarChartBarInfo", "VtChartLegendInfo",
    "VtTextFieldMask", "VtTextFieldFilter", "VtInputDecoration", "VtBoxDecoration", "VtBorder", "VtLinearGradient",
    "VtBoxShadow", "VtBorder_Side", "VtEmptyListWidget", "VtVisibility", "VtOpacity", "VtAnimatedOpacity",
    "VtDisable", "VtExpanded", "VtHero", "VtChipStyle", "VtDim", "VtOffset", "VtAlignment", "VtBorderRadius",
    "VtPadding"};

const std::set<int> kPossiblyExemptWidgetTypes = {vantrel::GoogleMap,   vantrel::DropDown,    vantrel::CheckboxGroup,
                                                  vantrel::ChoiceChips, vantrel::RadioButton, vantrel::TextField};
const std::vector<std::vector<int>> kExemptTagPaths = {{44, 2},  {44, 3},  {44, 18}, {44, 19}, {37, 15},
                                                       {37, 17}, {37, 20}, {67, 1},  {67, 2},  {55, 2},
                                                       {55, 8},  {43, 17}, {17, 19}};
const std::set<std::string> kNestedValueMessageTypes = {"VtIcon"};
const std::set<std::string> kMostRecentTypes = {"VtBooleanValue", "VtStringValue", "VtDoubleValue", "VtIntegerValue",
                                                "VtColorValue"};
const std::set<std::string> kStringUiValueTargets = {"VtPdfViewer",       "VtRiveAnimation", "VtLottieAnimation",
                                                     "VtImage",           "VtWebView",       "VtYoutubePlayer",
                                                     "VtMediaDisplay",    "VtVideoPlayer"};

// The simple name used throughout: the full name without the package, nesting joined by "_".
std::string simpleName(const Descriptor* type) {
  std::string name = type->name();
  for (const Descriptor* outer = type->containing_type(); outer; outer = outer->containing_type()) {
    name = outer->name() + "_" + name;
  }
  return name;
}

bool inSet(const MessageTypeSet* set, const Descriptor* type) { return set && set->count(simpleName(type)) > 0; }

const FieldDescriptor* singleMessageField(const Descriptor* type, int tag) {
  const FieldDescriptor* field = type->FindFieldByNumber(tag);
  if (!field || field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
  return field;
}

// Walks `path` except its last tag from `start`, creating missing messages.
// Null when a step is not a single message field.
Message* holderOf(Message& start, const std::vector<int>& path, std::size_t lastIndex) {
  Message* current = &start;
  for (std::size_t i = 0; i < lastIndex; ++i) {
    const FieldDescriptor* field = singleMessageField(current->GetDescriptor(), path[i]);
    if (!field) return nullptr;
    current = current->GetReflection()->MutableMessage(current, field);
  }
  return current;
}

// Types from the properties to the holder of the path's last field.
// Reads only: an unset message on the path must stay unset.
std::vector<const Descriptor*> typesAlongPath(const Message& properties, const std::vector<int>& path) {
  std::vector<const Descriptor*> types{properties.GetDescriptor()};
  const Message* current = &properties;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const FieldDescriptor* field = singleMessageField(current->GetDescriptor(), path[i]);
    if (!field) break;
    current = &current->GetReflection()->GetMessage(*current, field);
    types.push_back(current->GetDescriptor());
  }
  return types;
}

bool touchesTypes(const Message& properties, const std::vector<int>& path, const MessageTypeSet& types) {
  for (const auto* type : typesAlongPath(properties, path)) {
    if (types.count(simpleName(type))) return true;
  }
  return false;
}

// Copies the legacy value of `field` in `holder` into a typed value.
void fillTypedValue(const Message& holder, const FieldDescriptor* field, Message& typed, bool setMostRecent) {
  const auto inputTag = getTypedValueInputValueTag(*typed.GetDescriptor());
  if (!inputTag) return;
  std::vector<const FieldDescriptor*> targets{typed.GetDescriptor()->FindFieldByNumber(*inputTag)};
  if (setMostRecent && kMostRecentTypes.count(simpleName(typed.GetDescriptor()))) {
    if (const auto* recent = typed.GetDescriptor()->FindFieldByNumber(3)) targets.push_back(recent);
  }
  const auto* from = holder.GetReflection();
  const auto* to = typed.GetReflection();
  for (const auto* target : targets) {
    if (!target || target->is_repeated() || target->cpp_type() != field->cpp_type()) continue;
    switch (field->cpp_type()) {
      case FieldDescriptor::CPPTYPE_BOOL: to->SetBool(&typed, target, from->GetBool(holder, field)); break;
      case FieldDescriptor::CPPTYPE_STRING: to->SetString(&typed, target, from->GetString(holder, field)); break;
      case FieldDescriptor::CPPTYPE_DOUBLE: to->SetDouble(&typed, target, from->GetDouble(holder, field)); break;
      case FieldDescriptor::CPPTYPE_FLOAT: to->SetFloat(&typed, target, from->GetFloat(holder, field)); break;
      case FieldDescriptor::CPPTYPE_INT32: to->SetInt32(&typed, target, from->GetInt32(holder, field)); break;
      case FieldDescriptor::CPPTYPE_INT64: to->SetInt64(&typed, target, from->GetInt64(holder, field)); break;
      case FieldDescriptor::CPPTYPE_UINT32: to->SetUInt32(&typed, target, from->GetUInt32(holder, field)); break;
      case FieldDescriptor::CPPTYPE_UINT64: to->SetUInt64(&typed, target, from->GetUInt64(holder, field)); break;
      case FieldDescriptor::CPPTYPE_ENUM:
        if (target->enum_type() == field->enum_type()) to->SetEnumValue(&typed, target, from->GetEnumValue(holder, field));
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        // A legacy value of another message kind is left out rather than failing the load.
        if (target->message_type() == field->message_type()) {
          to->MutableMessage(&typed, target)->CopyFrom(from->GetMessage(holder, field));
        }
        break;
    }
  }
}

void typedValuePass(Message& root, const MessageTypeSet* typesToMigrate) {
  const MessageTypeSet& candidates = typesToMigrate ? *typesToMigrate : migrationTargetMessages();
  const bool clearMode = typesToMigrate != nullptr;
  std::vector<Message*> nested;
  std::vector<Message*> others;
  // Per message type: 0 not a candidate, 1 nested value, 2 other.
  std::unordered_map<const Descriptor*, int> kinds;
  for (Message* m : allProtosOfType(nullptr, root)) {
    auto [it, added] = kinds.try_emplace(m->GetDescriptor(), 0);
    if (added) {
      const std::string name = simpleName(it->first);
      if (candidates.count(name)) it->second = kNestedValueMessageTypes.count(name) ? 1 : 2;
    }
    if (it->second != 0) (it->second == 1 ? nested : others).push_back(m);
  }
  // Descendants before their holders: replacing a typed value deletes the
  // messages below it, so none of those may still be waiting in the list.
  std::reverse(nested.begin(), nested.end());
  std::reverse(others.begin(), others.end());
  nested.insert(nested.end(), others.begin(), others.end());
  for (Message* message : nested) {
    const Descriptor* type = message->GetDescriptor();
    const auto* reflection = message->GetReflection();
    for (int i = 0; i < type->field_count(); ++i) {
      const FieldDescriptor* legacy = type->field(i);
      if (legacy->is_repeated() || !reflection->HasField(*message, legacy)) continue;
      const auto tag = getMigrationTag(*legacy);
      if (!tag) continue;
      const FieldDescriptor* typedField = singleMessageField(type, *tag);
      if (!typedField || !isTypedVtValue(*typedField->message_type())) continue;
      std::unique_ptr<Message> typed(reflection->GetMessage(*message, typedField).New());
      fillTypedValue(*message, legacy, *typed, clearMode);
      reflection->SetAllocatedMessage(message, typed.release(), typedField);
      if (clearMode) reflection->ClearField(message, legacy);
    }
  }
}

void moveBindingIntoTypedValue(Message& target, int tag, const VtPropertyOverride& override) {
  const FieldDescriptor* field = target.GetDescriptor()->FindFieldByNumber(tag);
  if (!field) {
    std::cerr << "error transferring override to typed value for message " << target.GetDescriptor()->name()
              << ", field " << tag << ", override " << toNamedJson(override) << "\n";
    return;
  }
  if (field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return;
  if (!isTypedVtValue(*field->message_type())) return;
  Message* typed = target.GetReflection()->MutableMessage(&target, field);
  vantrel::VtVariable variable(override.variable());
  const auto inputTag = getTypedValueInputValueTag(*typed->GetDescriptor());
  const auto variableTag = getTypedValueVariableTag(*typed->GetDescriptor());
  if (!variableTag) return;
  if (!variable.has_default_value() && inputTag) {
    const FieldDescriptor* input = typed->GetDescriptor()->FindFieldByNumber(*inputTag);
    const auto* reflection = typed->GetReflection();
    if (input && reflection->HasField(*typed, input)) {
      auto* ui = variable.mutable_ui_builder_value();
      switch (input->cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32: ui->set_serialized_value(std::to_string(reflection->GetInt32(*typed, input))); break;
        case FieldDescriptor::CPPTYPE_INT64: ui->set_serialized_value(std::to_string(reflection->GetInt64(*typed, input))); break;
        case FieldDescriptor::CPPTYPE_DOUBLE: ui->set_serialized_value(doubleToDartText(reflection->GetDouble(*typed, input))); break;
        case FieldDescriptor::CPPTYPE_BOOL: ui->set_serialized_value(reflection->GetBool(*typed, input) ? "true" : "false"); break;
        case FieldDescriptor::CPPTYPE_STRING:
          if (kStringUiValueTargets.count(simpleName(target.GetDescriptor()))) {
            ui->set_serialized_value(reflection->GetString(*typed, input));
          } else {
            variable.clear_ui_builder_value();
          }
          break;
        case FieldDescriptor::CPPTYPE_MESSAGE: {
          const Message& value = reflection->GetMessage(*typed, input);
          if (value.GetDescriptor() == vantrel::VtColor::descriptor()) {
            ui->mutable_color()->CopyFrom(value);
          } else if (value.GetDescriptor() == vantrel::VtIcon::descriptor()) {
            ui->mutable_icon()->CopyFrom(value);
          } else {
            variable.clear_ui_builder_value();
          }
          break;
        }
        default: variable.clear_ui_builder_value(); break;
      }
    }
  }
  const FieldDescriptor* variableField = typed->GetDescriptor()->FindFieldByNumber(*variableTag);
  typed->GetReflection()->MutableMessage(typed, variableField)->CopyFrom(variable);
}

bool pathsEqual(const google::protobuf::RepeatedField<int>& a, const std::vector<int>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

std::vector<int> toVector(const google::protobuf::RepeatedField<int>& path) { return {path.begin(), path.end()}; }

void rewriteThemeOverrides(VtWidgetProperties& properties, const MessageTypeSet* typesToMigrate) {
  google::protobuf::RepeatedPtrField<VtPropertyOverride> kept;
  std::vector<std::vector<int>> replacements;
  auto* overrides = properties.mutable_theme_overrides();
  for (auto& override : *overrides) {
    const std::vector<int> path = toVector(override.tag_path());
    bool rewrite = isTagPathValid(properties, path);
    if (rewrite && typesToMigrate) {
      rewrite = touchesTypes(properties, path, *typesToMigrate);
    }
    std::vector<int> migrated;
    if (rewrite) {
      migrated = migratedTagPath(properties, path, typesToMigrate);
      rewrite = !migrated.empty() && isTagPathValid(properties, migrated);
    }
    if (rewrite) {
      replacements.push_back(std::move(migrated));
    } else {
      kept.Add()->Swap(&override);
    }
  }
  overrides->Swap(&kept);
  for (const auto& path : replacements) {
    auto* added = overrides->Add();
    added->mutable_tag_path()->Assign(path.begin(), path.end());
  }
}

// Whether the override is removed from the node's legacy overrides.
bool migrateLegacyOverride(vantrel::VtNode& node, VtPropertyOverride& override,
                           std::set<std::vector<int>>& seenPaths, const MessageTypeSet* typesToMigrate) {
  VtWidgetProperties& properties = *node.mutable_props();
  const std::vector<int> path = toVector(override.tag_path());
  const bool exempt = kPossiblyExemptWidgetTypes.count(node.type()) &&
                      std::find(kExemptTagPaths.begin(), kExemptTagPaths.end(), path) != kExemptTagPaths.end();
  const bool drop = typesToMigrate != nullptr && !exempt;
  if (!seenPaths.insert(path).second) return drop;
  if (!isTagPathValid(properties, path)) return drop;
  if (typesToMigrate && !touchesTypes(properties, path, *typesToMigrate)) return false;
  const std::vector<int> migrated = migratedTagPath(properties, path, typesToMigrate);
  if (migrated.empty() || !isTagPathValid(properties, migrated)) return drop;
  Message* target = holderOf(properties, migrated, migrated.size() - 1);
  if (!target) return drop;
  if (path.back() == 1) {
    if (auto* image = dynamic_cast<vantrel::VtImage*>(target); image && image->type() == vantrel::VtImage::VT_IMAGE_TYPE_ASSET) {
      return drop;
    }
    if (auto* pdf = dynamic_cast<vantrel::VtPdfViewer*>(target); pdf && pdf->source() == vantrel::VT_SOURCE_TYPE_ASSET) {
      return drop;
    }
  }
  if (node.has_theme_widget_info()) {
    const bool listed = std::any_of(properties.theme_overrides().begin(), properties.theme_overrides().end(),
                                    [&](const VtPropertyOverride& o) { return pathsEqual(o.tag_path(), migrated); });
    if (!listed) properties.add_theme_overrides()->mutable_tag_path()->Assign(migrated.begin(), migrated.end());
  }
  moveBindingIntoTypedValue(*target, migrated.back(), override);
  return drop;
}

void legacyOverridePass(Message& root, const MessageTypeSet* typesToMigrate, const MigrationInfo* info) {
  std::vector<vantrel::VtNode*> nodes;
  if (info) {
    nodes = info->allNodes();
    auto& project = info->project();
    if (project.has_theme()) {
      for (auto& themeWidget : *project.mutable_theme()->mutable_theme_widgets()) nodes.push_back(themeWidget.mutable_widget());
    }
    if (project.has_templates()) {
      for (auto& templateNode : *project.mutable_templates()->mutable_nodes()) nodes.push_back(templateNode.mutable_node());
    }
  } else {
    nodes = allProtosOfType<vantrel::VtNode>(root);
  }
  for (auto* node : nodes) {
    auto* properties = node->mutable_props();
    std::set<std::vector<int>> seen;
    google::protobuf::RepeatedPtrField<VtPropertyOverride> kept;
    auto* overrides = properties->mutable_legacy_overrides();
    // The list is rebuilt afterwards; entries are moved, never copied.
    google::protobuf::RepeatedPtrField<VtPropertyOverride> pending;
    pending.Swap(overrides);
    for (auto& override : pending) {
      if (!migrateLegacyOverride(*node, override, seen, typesToMigrate)) kept.Add()->Swap(&override);
    }
    properties->mutable_legacy_overrides()->Swap(&kept);
    rewriteThemeOverrides(*properties, typesToMigrate);
  }
}

}  // namespace

const MessageTypeSet& migrationTargetMessages() {
  static const MessageTypeSet targets(std::begin(kTargets), std::end(kTargets));
  return targets;
}

const MessageTypeSet& currentlyMigratedTypes() {
  static const MessageTypeSet types = [] {
    MessageTypeSet set = migrationTargetMessages();
    set.erase("VtChatPage");
    set.erase("VtChatPreview");
    set.erase("VtDataTable");
    return set;
  }();
  return types;
}

bool isCurrentlyMigratedMessage(const Message& message) {
  return currentlyMigratedTypes().count(simpleName(message.GetDescriptor())) > 0;
}

MessageTypeSet missingMigrationTargets() {
  MessageTypeSet missing;
  for (const auto& [name, type] : getProtoMessageToDescriptor()) {
    for (int i = 0; i < type->field_count(); ++i) {
      if (getMigrationTag(*type->field(i)) && !migrationTargetMessages().count(simpleName(type))) {
        missing.insert(simpleName(type));
      }
    }
  }
  return missing;
}

bool isTagPathValid(const VtWidgetProperties& properties, const std::vector<int>& path) {
  if (path.empty()) return false;
  const Descriptor* type = VtWidgetProperties::descriptor();
  const auto* kind = type->oneof_decl(0);
  const FieldDescriptor* first = type->FindFieldByNumber(path[0]);
  if (first && first->containing_oneof() == kind &&
      properties.GetReflection()->GetOneofFieldDescriptor(properties, kind) != first) {
    return false;
  }
  for (std::size_t i = 0; i < path.size(); ++i) {
    const FieldDescriptor* field = type->FindFieldByNumber(path[i]);
    if (!field) return false;
    const bool singleMessage = !field->is_repeated() && field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
    if (!singleMessage) return i + 1 == path.size();
    type = field->message_type();
  }
  return true;
}

std::vector<int> migratedTagPath(const VtWidgetProperties& properties, const std::vector<int>& path,
                                 const MessageTypeSet* typesToMigrate) {
  if (path.empty()) return {};
  std::vector<int> result{path[0]};
  for (std::size_t i = 1; i < path.size(); ++i) {
    VtWidgetProperties copy(properties);
    Message* holder = holderOf(copy, path, i);
    if (!holder) return {};
    const Descriptor* type = holder->GetDescriptor();
    const auto migrationTag = getMigrationTag(*holder, path[i]);
    const FieldDescriptor* legacyField = type->FindFieldByNumber(path[i]);
    const FieldDescriptor* typedField = migrationTag ? type->FindFieldByNumber(*migrationTag) : nullptr;
    bool partial = false;
    if (typesToMigrate && legacyField && typedField && legacyField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
        typedField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      partial = inSet(typesToMigrate, legacyField->message_type()) && !inSet(typesToMigrate, type);
    }
    if (!migrationTag || !typedField || partial) {
      result.push_back(path[i]);
      continue;
    }
    result.push_back(*migrationTag);
    if (i + 1 == path.size()) continue;
    if (legacyField->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE ||
        typedField->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      return {};
    }
    const Descriptor* typedType = typedField->message_type();
    const FieldDescriptor* inner = nullptr;
    for (int f = 0; f < typedType->field_count(); ++f) {
      const FieldDescriptor* candidate = typedType->field(f);
      if (!candidate->is_repeated() && candidate->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE &&
          candidate->message_type() == legacyField->message_type()) {
        inner = candidate;
        break;
      }
    }
    if (!inner) return {};
    result.push_back(inner->number());
  }
  return result;
}

void migrateWidgetPropertyValues(Message& root, const MessageTypeSet* typesToMigrate, const MigrationInfo* info,
                                 MigrationEnvironment&) {
  typedValuePass(root, typesToMigrate);
  legacyOverridePass(root, typesToMigrate, info);
  if (auto* project = dynamic_cast<vantrel::VtProject*>(&root)) {
    if (project->has_theme()) {
      for (auto& themeWidget : *project->mutable_theme()->mutable_theme_widgets()) {
        rewriteThemeOverrides(*themeWidget.mutable_widget()->mutable_props(), typesToMigrate);
      }
    }
  }
}

}  // namespace vt::update_project
