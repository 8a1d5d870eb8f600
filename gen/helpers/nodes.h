#pragma once
// Questions asked of one widget-tree node, of node references and of the
// node a variable refers to.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/repeated_ptr_field.h>

namespace vantrel {
class VtNode;
class VtNodeKeyReference;
class VtProject;
class VtVariable;
}  // namespace vantrel

namespace vt {

// Classification and keys.
const std::string& componentClassKey(const vantrel::VtNode& node);
bool hasComponentClassKey(const vantrel::VtNode& node);
bool isComponent(const vantrel::VtNode& node);  // an instance of a component (never a page)
bool isPage(const vantrel::VtNode& node);
bool isWidgetClass(const vantrel::VtNode& node);  // the root of a page or a component
vantrel::VtNodeKeyReference keyRef(const vantrel::VtNode& node);
vantrel::VtNodeKeyReference widgetClassKeyRef(const vantrel::VtNode& node);
std::optional<std::string> componentClassName(const vantrel::VtNode& node, const vantrel::VtProject& project);
bool hasActions(const vantrel::VtNode& node);
std::string getDisplayName(const vantrel::VtNode& node, const vantrel::VtProject& project);
// The node's part of the analytics event names logged when its actions start.
std::string eventName(const vantrel::VtNode& node);

// Deep copies without some parts.
vantrel::VtNode copyWithout(const vantrel::VtNode& node, bool withoutActions, bool withoutChildren,
                            bool withoutEditMetadata = false, bool withoutProps = false);
vantrel::VtNode copyWithoutMetadata(const vantrel::VtNode& node);

// Tag paths relative to the node's properties.
std::optional<std::vector<int>> getTranslationIdPathInVtText(const vantrel::VtNode& node, std::span<const int> path);
bool isPathToTextStringValue(const vantrel::VtNode& node, std::span<const int> path);

// App bar, drawer, end drawer and floating action button first, then the rest.
std::vector<const vantrel::VtNode*> getChildrenForAiSerialization(const vantrel::VtNode& node);

// Node-key references.
bool isFor(const vantrel::VtNodeKeyReference& ref, std::string_view key);
bool isSet(const vantrel::VtNodeKeyReference& ref);
std::string getDependenciesMapKey(const vantrel::VtNodeKeyReference& ref, std::string_view currentProjectId);
using NodeKeyRefs = google::protobuf::RepeatedPtrField<vantrel::VtNodeKeyReference>;
std::vector<std::string> toNodeKeys(const NodeKeyRefs& refs);
void removeNode(NodeKeyRefs& refs, std::string_view key);
bool containsNode(const NodeKeyRefs& refs, std::string_view key);
void addAllKeys(NodeKeyRefs& refs, const std::vector<std::string>& keys);

// The node a variable refers to.
const std::string& variableNodeKey(const vantrel::VtVariable& variable);
// Replaces the reference by one holding only the key.
void setVariableNodeKey(vantrel::VtVariable& variable, std::string_view key);
bool hasNodeKey(const vantrel::VtVariable& variable);
bool containsNodePath(const vantrel::VtVariable& variable);
bool isVariableSet(const vantrel::VtVariable& variable);

}  // namespace vt
