#include "backend/documents/presence_records.h"

#include "backend/documents/document_conversion.h"
#include "backend/documents/document_messages.h"
#include "gen/services/message_codec.h"

namespace vt::documents {

namespace {

using nlohmann::json;

constexpr int64_t kActiveMillis = 10 * 60'000;

json serverTime() { return {{".sv", "timestamp"}}; }

json toJson(const Value& v) {
  switch (v.type()) {
    case ValueType::Null: return nullptr;
    case ValueType::Bool: return v.asBool();
    case ValueType::Integer: return v.asInteger();
    case ValueType::Double: return v.asDouble();
    case ValueType::String: return v.asString();
    case ValueType::Timestamp: return timestampText(v.asTimestamp().micros);
    case ValueType::Reference: return json{{"path", v.asReference().path}};
    case ValueType::GeoPoint: return json{{"latitude", v.asGeoPoint().latitude}, {"longitude", v.asGeoPoint().longitude}};
    case ValueType::Array: {
      json out = json::array();
      for (const auto& e : v.asArray()) out.push_back(toJson(e));
      return out;
    }
    case ValueType::Map: {
      json out = json::object();
      for (const auto& [k, e] : v.asMap()) out[k] = toJson(e);
      return out;
    }
    default: return nullptr;
  }
}

Value fromJson(const json& j) {
  if (j.is_null()) return nullptr;
  if (j.is_boolean()) return j.get<bool>();
  if (j.is_number_integer()) return j.get<int64_t>();
  if (j.is_number()) return j.get<double>();
  if (j.is_string()) return j.get<std::string>();
  if (j.is_array()) {
    ValueArray out;
    for (const auto& e : j) out.push_back(fromJson(e));
    return out;
  }
  ValueMap out;
  for (const auto& [k, e] : j.items()) out[k] = fromJson(e);
  return out;
}

}  // namespace

ProjectUsersCollaborationInfo initialPresence(const std::string& userUid) {
  ProjectUsersCollaborationInfo info;
  auto* entry = info.add_collab_infos();
  entry->set_key(userUid);
  entry->mutable_value()->set_present(true);
  entry->mutable_value()->mutable_location()->set_workspace_tab(common::UI_BUILDER);
  return info;
}

json presenceRecordJson(const ProjectUsersCollaborationInfo& info) { return toJson(toMap(info)); }

json presenceUpdate(const UserCollabInfo& changed) {
  UserCollabInfo copy = changed;
  copy.clear_user_uid();
  json out = toJson(toMap(copy));
  out["last_activity_time"] = serverTime();
  return out;
}

json connectedUpdate() {
  return {{"present", true}, {"session_start_time", serverTime()}, {"last_activity_time", serverTime()}};
}

json disconnectUpdate() { return {{"present", false}, {"session_start_time", nullptr}}; }

json closedUpdate() { return {{"present", false}, {"session_start_time", nullptr}, {"last_activity_time", nullptr}}; }

std::optional<std::string> readPresence(const json& stored, ProjectUsersCollaborationInfo& out) {
  out.Clear();
  if (stored.is_null()) return std::nullopt;
  const Value value = fromJson(stored);
  if (!value.isMap()) return "The presence record is not an object";
  if (auto error = fromMap(value.asMap(), out)) return error;
  for (auto& entry : *out.mutable_collab_infos()) entry.mutable_value()->set_user_uid(entry.key());
  return std::nullopt;
}

std::map<std::string, std::string> nodesSelectedByOthers(const ProjectUsersCollaborationInfo& info,
                                                         const std::string& myUid) {
  std::map<std::string, std::string> out;
  for (const auto& entry : info.collab_infos()) {
    if (entry.key() == myUid || !entry.value().present() || entry.value().selected_node_key().empty()) continue;
    out[entry.value().selected_node_key()] = entry.key();
  }
  return out;
}

bool isActiveNow(const UserCollabInfo& user, int64_t nowMillis) {
  return user.present() && nowMillis - user.last_activity_time() < kActiveMillis;
}

std::optional<std::string> readStoredEdits(const json& stored,
                                           std::vector<std::pair<std::string, vantrel::ProjectUpdateRecord>>& out) {
  out.clear();
  if (!stored.is_object()) return std::nullopt;
  for (const auto& [key, node] : stored.items()) {
    if (key.empty() || !node.is_object()) continue;
    RealtimeProjectUpdate update;
    if (auto error = fromMap(fromJson(node).asMap(), update)) return error;
    vantrel::ProjectUpdateRecord record;
    const auto decoded = fromCompressedSerializedBufferString(update.compressed_serialized_update(), record);
    if (!decoded) return "Stored edit " + key + ": " + decoded.error();
    out.emplace_back(key, std::move(record));
  }
  return std::nullopt;
}

}  // namespace vt::documents
