#include "code_generation/update_project/steps_v36.h"

#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/action_trees.h"
#include "gen/message/message.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Class name to root node key; a later class of the same name wins.
class ClassKeys {
 public:
  void record(const std::string& name, const std::string& key) { keys_[name] = key; }
  bool contains(const std::string& name) const { return keys_.count(name) > 0; }
  // The key of the class named `name`, or the empty text.
  std::string lookup(const std::string& name) const {
    auto it = keys_.find(name);
    return it == keys_.end() ? std::string() : it->second;
  }

 private:
  std::unordered_map<std::string, std::string> keys_;
};

// Re-keys the widget classes by root node key; a later class with the same
// root key replaces the earlier one in its place.
ClassKeys rekeyWidgetClasses(vantrel::VtProject& project) {
  ClassKeys keys;
  google::protobuf::RepeatedPtrField<vantrel::VtProject_WidgetClassesEntry> byName;
  byName.Swap(project.mutable_widget_classes());
  for (auto& entry : byName) {
    const std::string key = entry.value().node().key();
    keys.record(entry.value().name(), key);
    auto* target = mapFindMutable(project.mutable_widget_classes(), key);
    if (!target) {
      target = project.add_widget_classes();
      target->set_key(key);
    }
    target->mutable_value()->Swap(entry.mutable_value());
  }
  return keys;
}

using Strings = google::protobuf::RepeatedPtrField<std::string>;

// Appends the key of each name that names a class, then empties the names.
void namesToKeys(Strings* names, Strings* keys, const ClassKeys& classKeys) {
  for (const auto& name : *names) {
    if (classKeys.contains(name)) keys->Add(classKeys.lookup(name));
  }
  names->Clear();
}

void updateAuthPages(vantrel::VtProject& project, const ClassKeys& keys) {
  if (!project.has_auth_page_info()) return;
  auto* pages = project.mutable_auth_page_info();
  if (pages->has_legacy_home_page_name()) {
    pages->mutable_home_page_node_key_ref()->set_key(keys.lookup(pages->legacy_home_page_name()));
    pages->clear_legacy_home_page_name();
  }
  if (pages->has_legacy_sign_in_page_name()) {
    pages->mutable_sign_in_page_node_key_ref()->set_key(keys.lookup(pages->legacy_sign_in_page_name()));
    pages->clear_legacy_sign_in_page_name();
  }
}

void updateNavBar(vantrel::VtProject& project, const ClassKeys& keys) {
  if (!project.has_nav_bar()) return;  // no order to carry over, and none is created
  auto* navBar = project.mutable_nav_bar();
  namesToKeys(navBar->mutable_legacy_page_order(), navBar->mutable_legacy_page_key_order(), keys);
}

void updateActionPointers(vantrel::VtAction& action, const ClassKeys& keys) {
  if (action.has_auth() && action.auth().has_legacy_sms_code_verify_page_name()) {
    auto* auth = action.mutable_auth();
    auth->set_legacy_sms_code_verify_page_node_key(keys.lookup(auth->legacy_sms_code_verify_page_name()));
    auth->clear_legacy_sms_code_verify_page_name();
  }
  if (action.has_bottom_sheet() && action.bottom_sheet().has_legacy_component_class_name()) {
    auto* sheet = action.mutable_bottom_sheet();
    sheet->set_legacy_component_class_node_key(keys.lookup(sheet->legacy_component_class_name()));
    sheet->clear_legacy_component_class_name();
  }
  if (action.has_navigate() && action.navigate().has_legacy_page_name()) {
    auto* navigate = action.mutable_navigate();
    navigate->set_legacy_page_node_key(keys.lookup(navigate->legacy_page_name()));
    navigate->clear_legacy_page_name();
  }
}

// The name and key fields of passed parameters, empty-list widgets and
// loading widgets share a oneof: setting the key replaces the name.
void updateNodePointers(vantrel::VtNode& node, const ClassKeys& keys) {
  if (node.has_legacy_vt_widget_class()) {
    node.set_legacy_component_class_key(keys.lookup(node.legacy_vt_widget_class()));
    node.clear_legacy_vt_widget_class();
  }
  if (node.props().empty_list_widget().has_legacy_component_class_name()) {
    auto* empty = node.mutable_props()->mutable_empty_list_widget();
    empty->set_legacy_component_class_node_key(keys.lookup(empty->legacy_component_class_name()));
  }
  NodeActionsOptions options;
  options.includeForms = true;
  options.includeLegacy = true;
  for (const auto* action : allActions(node, options)) {
    // The walk hands out the node's own actions read-only.
    updateActionPointers(*const_cast<vantrel::VtAction*>(action), keys);
  }
  const WalkOptions ownOnly{.recurseOnNodes = false};
  for (auto* passed : allProtosOfType<vantrel::VtPassedParameters>(node, ownOnly)) {
    if (passed->has_legacy_vt_widget_class()) {
      passed->set_legacy_widget_class_node_key(keys.lookup(passed->legacy_vt_widget_class()));
    }
  }
  for (auto* loading : allProtosOfType<vantrel::VtLoadingWidget>(node, ownOnly)) {
    if (loading->has_legacy_component_class_name()) {
      loading->set_legacy_component_class_node_key(keys.lookup(loading->legacy_component_class_name()));
    }
  }
}

void updateWidgetClassNamesToKeys(MigrationInfo& info) {
  auto& project = info.project();
  const ClassKeys keys = rekeyWidgetClasses(project);
  namesToKeys(project.mutable_legacy_pages(), project.mutable_page_keys(), keys);
  namesToKeys(project.mutable_legacy_components(), project.mutable_component_keys(), keys);
  removeDuplicateKeys(project);
  syncWidgetClassNames(project);
  syncPageGroupsAndPages(project);
  updateAuthPages(project, keys);
  updateNavBar(project, keys);
  for (auto* node : info.allNodesWithProjectLevel()) updateNodePointers(*node, keys);
}

}  // namespace

std::vector<UpdateProjectFunctions> steps36() {
  return {singleStepEntry(36, [](StepArgs& a) {
    updateWidgetClassNamesToKeys(a.info);
    a.info.invalidateIndex();  // the classes were re-keyed
  })};
}

}  // namespace vt::update_project
