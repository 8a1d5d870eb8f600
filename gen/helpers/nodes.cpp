#include "gen/helpers/nodes.h"

#include "gen/helpers/case_conversion.h"
#include "gen/message/ordered_map.h"
#include "gen/message/tag_access.h"
#include "gen/schema.h"

namespace vt {

using vantrel::VtNode;

const std::string& componentClassKey(const VtNode& node) { return node.component_class_key_ref().key(); }
bool hasComponentClassKey(const VtNode& node) { return !componentClassKey(node).empty(); }
bool isPage(const VtNode& node) { return node.type() == vantrel::Scaffold; }
bool isComponent(const VtNode& node) { return hasComponentClassKey(node) && !isPage(node); }
bool isWidgetClass(const VtNode& node) { return isPage(node) || node.is_dummy_root(); }

vantrel::VtNodeKeyReference keyRef(const VtNode& node) {
  vantrel::VtNodeKeyReference ref;
  ref.set_key(node.key());
  return ref;
}

vantrel::VtNodeKeyReference widgetClassKeyRef(const VtNode& node) {
  return isComponent(node) ? node.component_class_key_ref() : keyRef(node);
}

std::optional<std::string> componentClassName(const VtNode& node, const vantrel::VtProject& project) {
  const auto* entry = mapFind(project.widget_classes(), componentClassKey(node));
  if (entry == nullptr) return std::nullopt;
  return entry->value().name();
}

bool hasActions(const VtNode& node) {
  for (const auto& tree : node.trigger_actions()) {
    if (tree.has_root_action()) return true;
  }
  return false;
}

std::string getDisplayName(const VtNode& node, const vantrel::VtProject& project) {
  if (!node.name().empty()) return node.name();
  if (auto name = componentClassName(node, project); name && !name->empty()) return *name;
  if (!node.custom_widget_identifier().name().empty()) return node.custom_widget_identifier().name();
  if (!node.widget_builder_identifier().key().empty()) return "WidgetBuilder";
  if (node.has_type()) return vantrel::VtWidgetType_Name(node.type());
  return {};
}

std::string eventName(const VtNode& node) {
  if (node.type() == vantrel::Button) {
    const auto& textValue = node.props().button().text().text_value();
    const bool hasInput = textValue.has_input_value();
    if (hasInput || textValue.has_most_recent_input_value()) {
      if (!node.name().empty()) return node.name();
      return toConstantCase(hasInput ? textValue.input_value() : textValue.most_recent_input_value()) + "_BTN";
    }
  } else if (node.type() == vantrel::IconButton) {
    const auto& iconButton = node.props().icon_button();
    const vantrel::VtIconData& iconData = iconButton.icon_value().has_input_value()
                                              ? iconButton.icon_value().input_value().icon_data_value().input_value()
                                              : iconButton.legacy_icon().legacy_icon_data();
    if (!node.name().empty()) return node.name();
    return iconData.name() + "_ICN";
  }
  return node.name().empty() ? node.key() : node.name();
}

VtNode copyWithout(const VtNode& node, bool withoutActions, bool withoutChildren, bool withoutEditMetadata,
                   bool withoutProps) {
  VtNode copy = node;
  if (withoutActions) copy.clear_trigger_actions();
  if (withoutChildren) {
    copy.clear_children();
    copy.clear_child_property_map();
  }
  if (withoutProps) copy.clear_props();
  if (withoutEditMetadata) copy.clear_edit_metadata();
  return copy;
}

VtNode copyWithoutMetadata(const VtNode& node) { return copyWithout(node, false, false, true); }

namespace {

constexpr int kTranslationIdentifierTag = 15;

// The value at `path` in the node's properties; none when a step is absent.
FieldValue valueAt(const VtNode& node, std::span<const int> path) {
  const auto value = getFieldByTagPath(node.props(), tagPathOf(std::vector<int>(path.begin(), path.end())));
  return value.ok() ? *value : FieldValue();
}

bool valueIs(const VtNode& node, std::span<const int> path, const google::protobuf::Descriptor* type) {
  const FieldValue value = valueAt(node, path);
  return value.message() != nullptr && value.message()->GetDescriptor() == type;
}

}  // namespace

bool isPathToTextStringValue(const VtNode& node, std::span<const int> path) {
  if (path.size() <= 2) return false;
  if (!valueAt(node, path).is<std::string>()) return false;
  return valueIs(node, path.first(path.size() - 1), vantrel::VtStringValue::descriptor()) &&
         valueIs(node, path.first(path.size() - 2), vantrel::VtText::descriptor());
}

std::optional<std::vector<int>> getTranslationIdPathInVtText(const VtNode& node, std::span<const int> path) {
  if (path.size() > 1 && valueIs(node, path.first(path.size() - 1), vantrel::VtText::descriptor())) {
    std::vector<int> out(path.begin(), path.end() - 1);
    out.push_back(kTranslationIdentifierTag);
    return out;
  }
  if (isPathToTextStringValue(node, path)) {
    std::vector<int> out(path.begin(), path.end() - 2);
    out.push_back(kTranslationIdentifierTag);
    return out;
  }
  return std::nullopt;
}

std::vector<const VtNode*> getChildrenForAiSerialization(const VtNode& node) {
  std::vector<const VtNode*> out;
  const vantrel::VtWidgetType slots[] = {vantrel::AppBar, vantrel::Drawer, vantrel::EndDrawer,
                                         vantrel::FloatingActionButton};
  for (auto type : slots) {
    for (const auto& child : node.children()) {
      if (child.type() == type) {
        out.push_back(&child);
        break;
      }
    }
  }
  for (const auto& child : node.children()) {
    if (std::find(std::begin(slots), std::end(slots), child.type()) == std::end(slots)) out.push_back(&child);
  }
  return out;
}

bool isFor(const vantrel::VtNodeKeyReference& ref, std::string_view key) { return ref.key() == key; }
bool isSet(const vantrel::VtNodeKeyReference& ref) { return !ref.key().empty(); }

std::string getDependenciesMapKey(const vantrel::VtNodeKeyReference& ref, std::string_view currentProjectId) {
  if (!ref.dependency_project_id().empty() && ref.dependency_project_id() != currentProjectId) {
    return ref.dependency_project_id() + "_" + ref.key();
  }
  return ref.key();
}

std::vector<std::string> toNodeKeys(const NodeKeyRefs& refs) {
  std::vector<std::string> keys;
  for (const auto& ref : refs) keys.push_back(ref.key());
  return keys;
}

void removeNode(NodeKeyRefs& refs, std::string_view key) {
  for (int i = refs.size() - 1; i >= 0; --i) {
    if (isFor(refs.Get(i), key)) refs.DeleteSubrange(i, 1);
  }
}

bool containsNode(const NodeKeyRefs& refs, std::string_view key) {
  for (const auto& ref : refs) {
    if (isFor(ref, key)) return true;
  }
  return false;
}

void addAllKeys(NodeKeyRefs& refs, const std::vector<std::string>& keys) {
  for (const auto& key : keys) refs.Add()->set_key(key);
}

const std::string& variableNodeKey(const vantrel::VtVariable& variable) { return variable.node_key_ref().key(); }

void setVariableNodeKey(vantrel::VtVariable& variable, std::string_view key) {
  vantrel::VtNodeKeyReference ref;
  ref.set_key(std::string(key));
  *variable.mutable_node_key_ref() = std::move(ref);
}

bool hasNodeKey(const vantrel::VtVariable& variable) { return !variable.node_key_ref().key().empty(); }
bool containsNodePath(const vantrel::VtVariable& variable) {
  return variable.component_node_path().key_path_size() > 0;
}
bool isVariableSet(const vantrel::VtVariable& variable) {
  return variable.has_source() && (variable.has_base_variable() || variable.has_function_call());
}

}  // namespace vt
