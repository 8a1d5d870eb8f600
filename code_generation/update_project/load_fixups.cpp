#include "code_generation/update_project/load_fixups.h"

#include <algorithm>
#include <unordered_set>

#include "code_generation/update_project/migration_services.h"
#include "gen/message/equality.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using StringList = google::protobuf::RepeatedPtrField<std::string>;

void dedupe(StringList* list) {
  std::unordered_set<std::string> seen;
  StringList kept;
  for (auto& value : *list) {
    if (seen.insert(value).second) kept.Add(std::move(value));
  }
  list->Swap(&kept);
}

template <typename Keep>
void keepWhere(StringList* list, Keep keep) {
  StringList kept;
  for (auto& value : *list) {
    if (keep(value)) kept.Add(std::move(value));
  }
  list->Swap(&kept);
}

bool listContains(const StringList& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

bool hasClass(const vantrel::VtProject& project, const std::string& key) {
  return mapContains(project.widget_classes(), key);
}

// Keeps the first field of each identifier.
template <typename Fields>
void dropRepeatedIdentifiers(Fields* fields) {
  Fields kept;
  std::vector<const vantrel::VtIdentifier*> seen;
  for (int i = 0; i < fields->size(); ++i) {
    const auto& id = fields->Get(i).parameter().identifier();
    const bool repeated =
        std::any_of(seen.begin(), seen.end(), [&](const auto* other) { return messagesEqual(*other, id); });
    if (repeated) continue;
    kept.Add()->Swap(fields->Mutable(i));
    seen.push_back(&kept.Get(kept.size() - 1).parameter().identifier());
  }
  fields->Swap(&kept);
}

}  // namespace

bool isPage(const vantrel::VtNode& root) { return root.type() == vantrel::Scaffold; }

bool recursiveRemoveDuplicateKeys(vantrel::VtNode& node, std::unordered_set<std::string_view>& seen) {
  bool removed = false;
  auto* children = node.mutable_children();
  for (int i = 0; i < children->size();) {
    const bool duplicate = !seen.insert(children->Get(i).key()).second;
    if (duplicate) {
      children->DeleteSubrange(i, 1);
      removed = true;
    } else {
      ++i;
    }
  }
  for (auto& child : *children) removed = recursiveRemoveDuplicateKeys(child, seen) || removed;
  return removed;
}

bool removeDuplicateKeys(vantrel::VtProject& project) {
  bool removed = false;
  for (auto& entry : *project.mutable_widget_classes()) {
    std::unordered_set<std::string_view> seen;  // views of keys that stay in the tree
    removed = recursiveRemoveDuplicateKeys(*entry.mutable_value()->mutable_node(), seen) || removed;
  }
  return removed;
}

void syncWidgetClassNames(vantrel::VtProject& project) {
  auto* classes = project.mutable_widget_classes();
  // An entry whose root key differs moves to the end under that key, unless
  // another class already holds it: then it stays, so neither is lost.
  {
    google::protobuf::RepeatedPtrField<vantrel::VtProject_WidgetClassesEntry> rebuilt;
    for (auto& entry : *classes) {
      auto* added = rebuilt.Add();
      added->Swap(&entry);
    }
    classes->Clear();
    std::vector<vantrel::VtProject_WidgetClassesEntry> tail;
    std::unordered_set<std::string> taken;
    for (const auto& entry : rebuilt) taken.insert(entry.key());
    for (auto& entry : rebuilt) {
      const std::string rootKey = entry.value().node().key();
      if (entry.key() == rootKey || taken.count(rootKey)) {
        classes->Add()->Swap(&entry);
      } else {
        taken.erase(entry.key());
        taken.insert(rootKey);
        entry.set_key(rootKey);
        tail.emplace_back();
        tail.back().Swap(&entry);
      }
    }
    for (auto& entry : tail) classes->Add()->Swap(&entry);
  }
  dedupe(project.mutable_page_keys());
  dedupe(project.mutable_component_keys());
  keepWhere(project.mutable_page_keys(), [&](const std::string& k) { return hasClass(project, k); });
  keepWhere(project.mutable_component_keys(), [&](const std::string& k) { return hasClass(project, k); });
  for (auto& entry : *classes) {
    auto* widgetClass = entry.mutable_value();
    auto* root = widgetClass->mutable_node();
    root->set_name(widgetClass->name());
    auto* list = isPage(*root) ? project.mutable_page_keys() : project.mutable_component_keys();
    if (!listContains(*list, root->key())) list->Add(std::string(root->key()));
  }
}

void legacySyncWidgetClassNames(vantrel::VtProject& project) {
  dedupe(project.mutable_legacy_pages());
  dedupe(project.mutable_legacy_components());
  keepWhere(project.mutable_legacy_pages(), [&](const std::string& k) { return hasClass(project, k); });
  keepWhere(project.mutable_legacy_components(), [&](const std::string& k) { return hasClass(project, k); });
  for (auto& entry : *project.mutable_widget_classes()) {
    auto* widgetClass = entry.mutable_value();
    widgetClass->set_name(entry.key());
    auto* root = widgetClass->mutable_node();
    root->set_name(entry.key());
    auto* list = isPage(*root) ? project.mutable_legacy_pages() : project.mutable_legacy_components();
    if (!listContains(*list, entry.key())) list->Add(std::string(entry.key()));
  }
}

void syncPageGroupsAndPages(vantrel::VtProject& project) {
  for (auto& group : *project.mutable_legacy_page_groups()) {
    keepWhere(group.mutable_page_keys(), [&](const std::string& k) { return hasClass(project, k); });
    dedupe(group.mutable_page_keys());
  }
}

void legacySyncPageGroupsAndPages(vantrel::VtProject& project) {
  std::unordered_set<std::string> rootKeys;
  for (const auto& entry : project.widget_classes()) rootKeys.insert(entry.value().node().key());
  for (auto& group : *project.mutable_legacy_page_groups()) {
    keepWhere(group.mutable_page_keys(), [&](const std::string& k) { return rootKeys.count(k) > 0; });
    dedupe(group.mutable_page_keys());
  }
}

std::vector<std::string> withoutDuplicates(const std::vector<std::string>& values) {
  std::vector<std::string> out;
  std::unordered_set<std::string> seen;
  for (const auto& v : values) {
    if (seen.insert(v).second) out.push_back(v);
  }
  return out;
}

void updateChangedWidgetClassTranslations(vantrel::VtProject& project, MigrationServices& services) {
  for (auto& entry : *project.mutable_widget_classes()) {
    const auto& metadata = entry.value().edit_metadata();
    if (metadata.last_translations_update_time() != metadata.update_time()) {
      services.updateWidgetClassTranslations(project, *entry.mutable_value());
    }
  }
}

void updateChangedTranslations(vantrel::VtProject& project, MigrationServices& services) {
  updateChangedWidgetClassTranslations(project, services);
  services.updateTranslationsOutsideWidgetClasses(project);
}

void ensureUniqueAppStateFields(vantrel::VtProject& project) {
  if (project.app_state().fields().empty()) return;
  dropRepeatedIdentifiers(project.mutable_app_state()->mutable_fields());
}

void ensureUniqueAppConstantFields(vantrel::VtProject& project) {
  if (project.app_constants().fields().empty()) return;
  dropRepeatedIdentifiers(project.mutable_app_constants()->mutable_fields());
}

void updateEmptyBreakpoints(vantrel::VtProject& project) {
  if (project.has_theme() && project.theme().has_break_points()) return;
  auto* points = project.mutable_theme()->mutable_break_points();
  points->set_small(479);
  points->set_medium(767);
  points->set_large(991);
}

}  // namespace vt::update_project
