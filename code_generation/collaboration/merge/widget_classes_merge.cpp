#include "code_generation/collaboration/merge/widget_classes_merge.h"

#include <map>

#include "gen/helpers/edit_metadata_keys.h"
#include "gen/message/equality.h"

namespace vt::version_merge {

namespace {

KeyedEntries<vantrel::VtWidgetClass> rekeyed(const vantrel::VtProject& project) {
  std::vector<const vantrel::VtWidgetClass*> classes;
  for (const auto& entry : project.widget_classes()) classes.push_back(&entry.value());
  return keyEntries<vantrel::VtWidgetClass>(classes, [](const vantrel::VtWidgetClass& c) { return widgetClassMetadataKey(c); });
}

const vantrel::VtWidgetClass* find(const KeyedEntries<vantrel::VtWidgetClass>& entries, std::int32_t key) {
  for (const auto& e : entries)
    if (e.key == key) return e.entry;
  return nullptr;
}

}  // namespace

bool WidgetClassesMergeClass::acceptFirstMetadata(const vantrel::VtWidgetClass& first,
                                                  const vantrel::VtWidgetClass& second) const {
  const std::int64_t cutOff = pass().clock->nowMillis() - 15000;
  const std::int64_t a = first.node().edit_metadata().node_update_time();
  const std::int64_t b = second.node().edit_metadata().node_update_time();
  if (a > cutOff || b > cutOff) return a >= b;
  return first.edit_metadata().update_time() >= second.edit_metadata().update_time();
}

void WidgetClassesMergeClass::mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) {
  auto& deletions = *pass().deletedWidgetClasses;
  auto record = [&](const vantrel::VtWidgetClass& c, std::int32_t key, const std::string& reason) {
    deletions.push_back({c.name(), c.node().key(), key, reason});
  };
  const auto p = rekeyed(project);
  const auto o = rekeyed(other);

  KeyedEntries<vantrel::VtWidgetClass> merged;
  for (const auto& e : p) {
    if (const auto* theirs = find(o, e.key)) {
      merged.push_back({e.key, acceptFirstMetadata(*e.entry, *theirs) ? e.entry : theirs});
    } else if (isRecentlyDeleted(other.widget_class_metadata(), e.key, nowMillis())) {
      record(*e.entry, e.key, "Recently Deleted (current)");
    } else {
      merged.push_back(e);
    }
  }
  for (const auto& e : o) {
    if (find(p, e.key) != nullptr) continue;
    if (isRecentlyDeleted(project.widget_class_metadata(), e.key, nowMillis())) {
      record(*e.entry, e.key, "Recently Deleted (new)");
    } else {
      merged.push_back(e);
    }
  }

  // Two classes on one root node: one stays.
  std::map<std::string, const KeyedEntry<vantrel::VtWidgetClass>*> byNode;
  std::set<std::int32_t> losers;
  for (const auto& e : merged) {
    auto [it, added] = byNode.emplace(e.entry->node().key(), &e);
    if (added) continue;
    const auto* held = it->second;
    const auto& loser = acceptFirstMetadata(*e.entry, *held->entry) ? *held : e;
    losers.insert(loser.key);
    record(*loser.entry, loser.key, "Duplicate Nodes");
  }
  KeyedEntries<vantrel::VtWidgetClass> kept;
  for (const auto& e : merged)
    if (losers.count(e.key) == 0) kept.push_back(e);

  if (kept.size() < p.size() && kept.size() < o.size()) {
    deletions.push_back({"", "", 0, "Someting went wrong merging"});
    return;
  }
  std::vector<vantrel::VtWidgetClass> classes;
  std::set<std::string> nodeKeys;
  for (const auto& e : kept)
    if (nodeKeys.insert(e.entry->node().key()).second) classes.push_back(*e.entry);
  project.clear_widget_classes();
  for (auto& c : classes) {
    auto* entry = project.add_widget_classes();
    entry->set_key(c.node().key());
    *entry->mutable_value() = std::move(c);
  }
}

void WidgetClassesMergeClass::updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  const auto p = rekeyed(project);
  const auto o = rekeyed(other);
  std::vector<std::int32_t> changed;
  for (const auto& e : p) {
    const auto* theirs = find(o, e.key);
    bool differs = theirs == nullptr;
    if (!differs) {
      vantrel::VtWidgetClass mine = *e.entry;
      vantrel::VtWidgetClass copy = *theirs;
      mine.mutable_node()->clear_edit_metadata();
      copy.mutable_node()->clear_edit_metadata();
      differs = !messagesEqual(mine, copy);
    }
    if (differs) changed.push_back(e.key);
  }
  // Stamp through the project's own entries, in the same keyed order.
  std::vector<vantrel::VtWidgetClass*> classes;
  for (auto& entry : *project.mutable_widget_classes()) classes.push_back(entry.mutable_value());
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (std::find(changed.begin(), changed.end(), p[i].key) == changed.end()) continue;
    auto* metadata = classes[i]->mutable_edit_metadata();
    // A class keyed by its fallback keeps that key, so both sides agree on it.
    if (!metadata->has_key() || metadata->key() != p[i].key) metadata->set_key(p[i].key);
    setEditMetadata(*metadata);
  }
  std::vector<std::int32_t> deleted;
  for (const auto& e : o)
    if (find(p, e.key) == nullptr) deleted.push_back(e.key);
  if (!deleted.empty()) {
    const auto list = deletedAtNow(deleted);
    setEditMetadata(*project.mutable_widget_class_metadata(), &list);
  }
}

}  // namespace vt::version_merge
