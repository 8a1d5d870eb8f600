#include "backend/local/wire_format.h"

#include "backend/value_codec.h"

namespace vt::wire {

using nlohmann::json;

json encodeError(const BackendError& error) { return {{"code", errorCodeName(error.code)}, {"message", error.message}}; }

BackendError decodeError(const json& j) {
  if (!j.is_object()) return makeError(ErrorCode::Internal, "Malformed error from the backend");
  return makeError(errorCodeFromName(j.value("code", "internal")), j.value("message", "unknown error"));
}

json encodeSnapshot(const DocumentSnapshot& s) {
  return {{"path", s.path}, {"exists", s.exists}, {"fields", encodeMap(s.fields)}, {"createTime", s.createTimeMicros},
          {"updateTime", s.updateTimeMicros}};
}

BackendResult<DocumentSnapshot> decodeSnapshot(const json& j) {
  if (!j.is_object() || !j.contains("path") || !j["path"].is_string() || !j.contains("fields")) {
    return makeError(ErrorCode::Internal, "Malformed snapshot from the backend");
  }
  auto fields = decodeMap(j["fields"]);
  if (!fields) return fields.error();
  return DocumentSnapshot{j["path"].get<std::string>(), j.value("exists", false), std::move(fields).value(),
                          j.value("createTime", int64_t{0}), j.value("updateTime", int64_t{0})};
}

json encodeQuerySnapshot(const QuerySnapshot& s) {
  json docs = json::array();
  for (const auto& d : s.documents) docs.push_back(encodeSnapshot(d));
  return {{"documents", docs}};
}

BackendResult<QuerySnapshot> decodeQuerySnapshot(const json& j) {
  if (!j.is_object() || !j.contains("documents") || !j["documents"].is_array()) {
    return makeError(ErrorCode::Internal, "Malformed query snapshot from the backend");
  }
  QuerySnapshot out;
  for (const auto& d : j["documents"]) {
    auto s = decodeSnapshot(d);
    if (!s) return s.error();
    out.documents.push_back(std::move(s).value());
  }
  return out;
}

json encodeUpdates(const FieldUpdates& updates) {
  json out = json::array();
  for (const auto& [path, value] : updates) out.push_back(json::array({path, encodeValue(value)}));
  return out;
}

BackendResult<FieldUpdates> decodeUpdates(const json& j) {
  if (!j.is_array()) return makeError(ErrorCode::InvalidArgument, "Updates must be a list of [path, value] pairs");
  FieldUpdates out;
  for (const auto& e : j) {
    if (!e.is_array() || e.size() != 2 || !e[0].is_string()) {
      return makeError(ErrorCode::InvalidArgument, "Updates must be a list of [path, value] pairs");
    }
    auto v = decodeValue(e[1]);
    if (!v) return v.error();
    out.emplace_back(e[0].get<std::string>(), std::move(v).value());
  }
  return out;
}

BackendResult<std::string> stringField(const json& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end() || !it->is_string()) {
    return makeError(ErrorCode::InvalidArgument, std::string("Request needs the text field '") + key + "'");
  }
  return it->get<std::string>();
}

}  // namespace vt::wire
