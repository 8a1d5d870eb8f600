#include "code_generation/collaboration/update_merge.h"

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "code_generation/collaboration/record_updates.h"
#include "gen/services/service_messages.h"

namespace vt {

namespace {

using namespace project_update;
using ElementUpdate = ProtoMapUpdate::ElementUpdate;

// Merges two lists of updates keyed by `keyOf`, in key order: a key twice in
// one list cannot be merged; a key in both lists merges with `mergeOne`.
template <typename T, typename KeyOf, typename MergeOne>
std::optional<std::vector<T>> mergeKeyedUpdates(const google::protobuf::RepeatedPtrField<T>& earlier,
                                                const google::protobuf::RepeatedPtrField<T>& later, KeyOf keyOf,
                                                MergeOne mergeOne) {
  std::map<int, T> merged;
  for (const auto& item : earlier) {
    if (!merged.emplace(keyOf(item), item).second) return std::nullopt;
  }
  std::set<int> seenLater;
  for (const auto& item : later) {
    if (!seenLater.insert(keyOf(item)).second) return std::nullopt;
    auto it = merged.find(keyOf(item));
    if (it == merged.end()) {
      merged.emplace(keyOf(item), item);
      continue;
    }
    auto one = mergeOne(it->second, item);
    if (!one) return std::nullopt;
    it->second = std::move(*one);
  }
  std::vector<T> out;
  out.reserve(merged.size());
  for (auto& [key, item] : merged) out.push_back(std::move(item));
  return out;
}

// Before from the earlier update, after from the later one; a side that is
// absent there stays absent (a set followed by a clear is a clear).
ProtoValueUpdate mergeValues(const ProtoValueUpdate& earlier, const ProtoValueUpdate& later) {
  ProtoValueUpdate out;
  if (earlier.has_before()) *out.mutable_before() = earlier.before();
  if (later.has_after()) *out.mutable_after() = later.after();
  return out;
}

std::optional<ProtoListUpdate> mergeLists(const ProtoListUpdate& earlier, const ProtoListUpdate& later);
std::optional<ProtoMapUpdate> mergeMaps(const ProtoMapUpdate& earlier, const ProtoMapUpdate& later);

std::optional<FieldUpdate> mergeFields(const FieldUpdate& earlier, const FieldUpdate& later) {
  if (earlier.tag_number() != later.tag_number()) return std::nullopt;
  if (earlier.update_case() == FieldUpdate::UPDATE_NOT_SET) return later;
  if (later.update_case() == FieldUpdate::UPDATE_NOT_SET) return earlier;
  if (earlier.update_case() != later.update_case()) return std::nullopt;
  FieldUpdate out;
  out.set_tag_number(earlier.tag_number());
  switch (earlier.update_case()) {
    case FieldUpdate::kValueUpdate:
      *out.mutable_value_update() = mergeValues(earlier.value_update(), later.value_update());
      return out;
    case FieldUpdate::kFieldUpdate: {
      auto merged = mergeProtoUpdates(earlier.field_update(), later.field_update());
      if (!merged) return std::nullopt;
      *out.mutable_field_update() = std::move(*merged);
      return out;
    }
    case FieldUpdate::kListUpdate: {
      auto merged = mergeLists(earlier.list_update(), later.list_update());
      if (!merged) return std::nullopt;
      *out.mutable_list_update() = std::move(*merged);
      return out;
    }
    case FieldUpdate::kMapUpdate: {
      auto merged = mergeMaps(earlier.map_update(), later.map_update());
      if (!merged) return std::nullopt;
      *out.mutable_map_update() = std::move(*merged);
      return out;
    }
    case FieldUpdate::UPDATE_NOT_SET: break;
  }
  return std::nullopt;
}

std::optional<ElementUpdate> mergeElements(const ElementUpdate& earlier, const ElementUpdate& later) {
  if (earlier.update_case() == ElementUpdate::UPDATE_NOT_SET) return later;
  if (later.update_case() == ElementUpdate::UPDATE_NOT_SET) return earlier;
  if (earlier.update_case() != later.update_case()) return std::nullopt;
  ElementUpdate out;
  if (earlier.has_proto_update()) {
    auto merged = mergeProtoUpdates(earlier.proto_update(), later.proto_update());
    if (!merged) return std::nullopt;
    *out.mutable_proto_update() = std::move(*merged);
    return out;
  }
  if (earlier.has_value_update()) {
    *out.mutable_value_update() = mergeValues(earlier.value_update(), later.value_update());
    return out;
  }
  return std::nullopt;  // insertions and deletions stay apart
}

std::optional<ProtoMapUpdate> mergeMaps(const ProtoMapUpdate& earlier, const ProtoMapUpdate& later) {
  std::map<std::string, ElementUpdate> merged;
  for (const auto& e : earlier.updates()) {
    if (!merged.emplace(e.key(), e.value()).second) return std::nullopt;
  }
  std::map<std::string, bool> seenLater;
  for (const auto& e : later.updates()) {
    if (!seenLater.emplace(e.key(), true).second) return std::nullopt;
    auto it = merged.find(e.key());
    if (it == merged.end()) {
      merged.emplace(e.key(), e.value());
      continue;
    }
    auto m = mergeElements(it->second, e.value());
    if (!m) return std::nullopt;
    it->second = std::move(*m);
  }
  ProtoMapUpdate out;
  for (auto& [key, element] : merged) {
    auto* e = out.add_updates();
    e->set_key(key);
    *e->mutable_value() = std::move(element);
  }
  return out;
}

bool listMergeable(const ProtoListUpdate& u) {
  if (u.reorders_size() > 0 || u.only_additions_or_deletions()) return false;
  for (const auto& item : u.updates()) {
    if (item.has_insertion() || item.has_deletion()) return false;
  }
  for (const auto& e : u.keyed_updates()) {
    const auto& v = e.value();
    if (v.update().has_insertion() || v.update().has_deletion() || v.before_index() != v.after_index()) return false;
  }
  return true;
}

std::optional<ProtoListUpdate::ItemUpdate> mergeItems(const ProtoListUpdate::ItemUpdate& earlier,
                                                      const ProtoListUpdate::ItemUpdate& later) {
  using Item = ProtoListUpdate::ItemUpdate;
  if (earlier.update_case() == Item::UPDATE_NOT_SET) return later;
  if (later.update_case() == Item::UPDATE_NOT_SET) return earlier;
  if (earlier.update_case() != later.update_case() || earlier.primary_key() != later.primary_key()) return std::nullopt;
  Item out;
  out.set_index(earlier.index());
  if (earlier.has_primary_key()) out.set_primary_key(earlier.primary_key());
  if (earlier.has_proto_update()) {
    auto merged = mergeProtoUpdates(earlier.proto_update(), later.proto_update());
    if (!merged) return std::nullopt;
    *out.mutable_proto_update() = std::move(*merged);
    return out;
  }
  if (earlier.has_value_update()) {
    *out.mutable_value_update() = mergeValues(earlier.value_update(), later.value_update());
    return out;
  }
  return std::nullopt;
}

std::optional<ProtoListUpdate> mergeLists(const ProtoListUpdate& earlier, const ProtoListUpdate& later) {
  if (!listMergeable(earlier) || !listMergeable(later)) return std::nullopt;
  const bool keyed = earlier.keyed_updates_size() > 0 || later.keyed_updates_size() > 0;
  const bool indexed = earlier.updates_size() > 0 || later.updates_size() > 0;
  if (keyed && indexed) return std::nullopt;
  ProtoListUpdate out = earlier;
  if (keyed) {
    out.clear_keyed_updates();
    out.clear_updates();
    std::vector<std::pair<std::string, ProtoListUpdate::KeyedItemUpdate>> merged;
    std::unordered_map<std::string, size_t> at;
    for (const auto& e : earlier.keyed_updates()) {
      if (!at.emplace(e.key(), merged.size()).second) return std::nullopt;
      merged.emplace_back(e.key(), e.value());
    }
    std::unordered_map<std::string, bool> seenLater;
    for (const auto& e : later.keyed_updates()) {
      if (!seenLater.emplace(e.key(), true).second) return std::nullopt;
      auto it = at.find(e.key());
      if (it == at.end()) {
        merged.emplace_back(e.key(), e.value());
        continue;
      }
      auto& mine = merged[it->second].second;
      const auto& theirs = e.value();
      if (mine.before_index() != theirs.before_index() || mine.after_index() != theirs.after_index()) return std::nullopt;
      if (!theirs.has_update() || theirs.update().update_case() == ElementUpdate::UPDATE_NOT_SET) continue;
      if (!mine.has_update() || mine.update().update_case() == ElementUpdate::UPDATE_NOT_SET) {
        mine = theirs;
        continue;
      }
      auto element = mergeElements(mine.update(), theirs.update());
      if (!element) return std::nullopt;
      *mine.mutable_update() = std::move(*element);
    }
    for (auto& [key, value] : merged) {
      auto* e = out.add_keyed_updates();
      e->set_key(key);
      *e->mutable_value() = std::move(value);
    }
    return out;
  }
  if (!indexed) return std::nullopt;
  auto merged = mergeKeyedUpdates(
      earlier.updates(), later.updates(), [](const ProtoListUpdate::ItemUpdate& item) { return item.index(); },
      mergeItems);
  if (!merged) return std::nullopt;
  out.clear_updates();
  for (auto& item : *merged) *out.add_updates() = std::move(item);
  return out;
}

std::optional<ProjectUpdate> mergeProjectUpdateImpl(const ProjectUpdate& earlier, const ProjectUpdate& later) {
  if (earlier.update_type() != later.update_type() || earlier.update_case() != later.update_case()) return std::nullopt;
  ProjectUpdate out;
  if (earlier.has_update_type()) out.set_update_type(earlier.update_type());
  switch (earlier.update_case()) {
    case ProjectUpdate::kNodeUpdate: {
      if (earlier.node_update().node_key() != later.node_update().node_key()) return std::nullopt;
      auto merged = mergeProtoUpdates(earlier.node_update().node_update(), later.node_update().node_update());
      if (!merged) return std::nullopt;
      out.mutable_node_update()->set_node_key(earlier.node_update().node_key());
      *out.mutable_node_update()->mutable_node_update() = std::move(*merged);
      return out;
    }
    case ProjectUpdate::kWidgetClassUpdate: {
      const auto& e = earlier.widget_class_update();
      const auto& l = later.widget_class_update();
      if (e.root_node_key() != l.root_node_key()) return std::nullopt;
      auto cls = mergeProtoUpdates(e.widget_class_update(), l.widget_class_update());
      auto base = mergeProtoUpdates(e.base_project_update(), l.base_project_update());
      if (!cls || !base) return std::nullopt;
      auto* w = out.mutable_widget_class_update();
      w->set_root_node_key(e.root_node_key());
      if (e.has_widget_class_name()) w->set_widget_class_name(e.widget_class_name());
      *w->mutable_widget_class_update() = std::move(*cls);
      // The later update's base-project change must not be lost either.
      if (e.has_base_project_update() || l.has_base_project_update()) *w->mutable_base_project_update() = std::move(*base);
      return out;
    }
    case ProjectUpdate::kProjectUpdate: {
      auto merged = mergeProtoUpdates(earlier.project_update(), later.project_update());
      if (!merged) return std::nullopt;
      *out.mutable_project_update() = std::move(*merged);
      return out;
    }
    case ProjectUpdate::UPDATE_NOT_SET: break;
  }
  return std::nullopt;
}

std::optional<vantrel::ProjectUpdateRecord> mergeUpdateRecords(const vantrel::ProjectUpdateRecord& earlier,
                                                               const vantrel::ProjectUpdateRecord& later) {
  if (earlier.updates_size() == 0) return later;
  if (later.updates_size() == 0) return earlier;
  if (earlier.updates_size() != 1 || later.updates_size() != 1) return std::nullopt;
  auto merged = mergeProjectUpdateImpl(earlier.updates(0), later.updates(0));
  if (!merged) return std::nullopt;
  vantrel::ProjectUpdateRecord out = earlier;
  out.clear_updates();
  *out.add_updates() = std::move(*merged);
  if (later.has_server_time_from_client()) *out.mutable_server_time_from_client() = later.server_time_from_client();
  else out.clear_server_time_from_client();
  return out;
}

}  // namespace

std::optional<ProtoUpdate> mergeProtoUpdates(const ProtoUpdate& earlier, const ProtoUpdate& later) {
  if (earlier.has_entire_value_update() != later.has_entire_value_update()) return std::nullopt;
  ProtoUpdate out;
  if (earlier.has_entire_value_update()) {
    *out.mutable_entire_value_update() = mergeValues(earlier.entire_value_update(), later.entire_value_update());
    return out;
  }
  auto merged = mergeKeyedUpdates(
      earlier.field_updates(), later.field_updates(), [](const FieldUpdate& update) { return update.tag_number(); },
      mergeFields);
  if (!merged) return std::nullopt;
  for (auto& update : *merged) *out.add_field_updates() = std::move(update);
  return out;
}

std::optional<ProjectUpdate> mergeProjectUpdate(const ProjectUpdate& earlier, const ProjectUpdate& later) {
  return mergeProjectUpdateImpl(earlier, later);
}

ServiceResult<std::vector<vantrel::ProjectUpdateRecord>> mergeProjectUpdates(std::vector<vantrel::ProjectUpdateRecord> records) {
  for (auto& record : records) {
    if (ServiceStatus s = maybeDeserializeProjectUpdates(record); !s) {
      return ServiceResult<std::vector<vantrel::ProjectUpdateRecord>>::failure(s.error());
    }
  }
  std::deque<vantrel::ProjectUpdateRecord> queue(std::make_move_iterator(records.begin()),
                                                 std::make_move_iterator(records.end()));
  std::vector<vantrel::ProjectUpdateRecord> result;
  while (queue.size() >= 2) {
    vantrel::ProjectUpdateRecord first = std::move(queue.front());
    queue.pop_front();
    auto merged = mergeUpdateRecords(first, queue.front());
    if (merged) queue.front() = std::move(*merged);
    else result.push_back(std::move(first));
  }
  if (!queue.empty()) result.push_back(std::move(queue.front()));
  return result;
}

}  // namespace vt
