#include "code_generation/update_project/node_keys.h"

#include <algorithm>

#include "code_generation/update_project/proto_walk.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// The texts of `node` itself: those under its properties and actions, not its children's.
std::vector<vantrel::VtText*> ownTexts(vantrel::VtNode& node) {
  return allProtosOfType<vantrel::VtText>(node, WalkOptions{.recurseOnNodes = false});
}

void replaceIn(std::string* value, const KeyReplacementMap& replacements) {
  if (value->empty()) return;
  if (auto it = replacements.find(*value); it != replacements.end()) *value = it->second;
}

}  // namespace

std::string generateNodeKey(const vantrel::VtNode& node, UpdateRandom& random) {
  return vantrel::VtWidgetType_Name(node.type()) + "_" + generateRandomAlphaNumericString(random);
}

KeyReplacementMap generateRecursiveNewKeys(vantrel::VtNode& node, vantrel::VtProject& project,
                                           MigrationEnvironment& environment, const RecursiveKeyOptions& options) {
  const std::string oldKey = node.key();
  node.set_key(options.nodeKey.empty() ? generateNodeKey(node, environment.random) : options.nodeKey);
  if (options.updateTranslations) {
    for (auto* text : ownTexts(node)) environment.services.generateNewTranslationKey(project, *text, environment.random);
  }
  KeyReplacementMap replacements;
  for (auto& trigger : *node.mutable_trigger_actions()) {
    if (trigger.has_root_action()) {
      environment.services.rekeyActionNode(*trigger.mutable_root_action(), replacements, environment.random);
    }
  }
  replacements[oldKey] = node.key();
  for (auto& child : *node.mutable_children()) {
    RecursiveKeyOptions childOptions;
    childOptions.root = false;
    const auto childMap = generateRecursiveNewKeys(child, project, environment, childOptions);
    replacements.insert(childMap.begin(), childMap.end());
  }
  if (options.root) replaceKeyReferences(node, replacements);
  return replacements;
}

void generateRecursiveNewTranslationKeys(vantrel::VtNode& node, vantrel::VtProject& project,
                                         MigrationEnvironment& environment) {
  for (auto* text : ownTexts(node)) environment.services.generateNewTranslationKey(project, *text, environment.random);
  for (auto& child : *node.mutable_children()) generateRecursiveNewTranslationKeys(child, project, environment);
}

void replaceKeyReferences(google::protobuf::Message& message, const KeyReplacementMap& replacements) {
  for (auto* ref : allProtosOfType<vantrel::VtNodeKeyReference>(message)) replaceIn(ref->mutable_key(), replacements);
  for (auto* ref : allProtosOfType<vantrel::VtActionKeyReference>(message)) replaceIn(ref->mutable_key(), replacements);
  for (auto* ref : allProtosOfType<vantrel::VtActionComponentKeyReference>(message)) {
    replaceIn(ref->mutable_key(), replacements);
  }
  for (auto* update : allProtosOfType<vantrel::VtFieldUpdate>(message)) {
    if (update->has_upload_variable_node_key()) replaceIn(update->mutable_upload_variable_node_key(), replacements);
    if (update->has_date_picker_node_key()) replaceIn(update->mutable_date_picker_node_key(), replacements);
  }
}

void updateLegacyIcons(google::protobuf::Message& message, const MigrationServices& services) {
  for (auto* icon : allProtosOfType<vantrel::VtIconData>(message)) {
    if (icon->has_package_icon() || !icon->name().empty() || !icon->has_code_point()) continue;
    // A code point the table does not know keeps an empty name.
    if (auto name = services.legacyMaterialIconName(icon->code_point())) icon->set_name(*name);
  }
}

void updateLegacyUploadMediaActions(google::protobuf::Message& message, const std::vector<vantrel::VtAction*>* actions) {
  const std::vector<vantrel::VtAction*> found = actions ? std::vector<vantrel::VtAction*>{}
                                                        : allProtosOfType<vantrel::VtAction>(message);
  for (auto* action : actions ? *actions : found) {
    if (action->has_legacy_upload_media() && !action->legacy_upload_media().has_source()) {
      action->mutable_legacy_upload_media()->set_source(vantrel::VtUploadDataSettings::GALLERY);
    }
  }
}

void updateLegacyDatePickers(google::protobuf::Message& message) {
  for (auto* action : allProtosOfType<vantrel::VtAction>(message)) {
    if (!action->has_date_picker()) continue;
    auto* picker = action->mutable_date_picker();
    if (!picker->has_picker_type()) picker->set_picker_type(vantrel::VtDatePicker::DATE_TIME_PICKER_TYPE_DATE);
    if (!picker->has_allow_past()) picker->set_allow_past(true);
    if (!picker->has_default_date_time()) {
      auto* variable = picker->mutable_default_date_time()->mutable_variable();
      variable->set_source(vantrel::GLOBAL_PROPERTIES);
      auto* parameter = variable->mutable_legacy_initial_parameter();
      parameter->mutable_identifier()->set_name("Current Time");
      parameter->mutable_data_type()->set_scalar_type(vantrel::DateTime);
    }
  }
}

void updateLegacyIconButton(google::protobuf::Message& message) {
  for (auto* button : allProtosOfType<vantrel::VtIconButton>(message)) {
    if (button->has_legacy_border_radius() && button->has_legacy_border_color() && button->has_button_size()) continue;
    const double iconSize = button->legacy_icon().legacy_size();
    if (!button->has_legacy_border_color()) button->mutable_legacy_border_color()->set_value(0);
    if (!button->has_button_size()) {
      const double size = std::max(iconSize + 18, 46.0);
      auto* dim = button->mutable_button_size();
      dim->set_legacy_pixels(size);
      dim->mutable_pixels_value()->set_input_value(size);
    }
    if (!button->has_legacy_border_radius()) button->set_legacy_border_radius(std::max(iconSize, 30.0));
  }
}

}  // namespace vt::update_project
