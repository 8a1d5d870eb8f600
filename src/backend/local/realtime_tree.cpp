#include "backend/local/realtime_tree.h"

#include <cmath>

#include "backend/document_path.h"

namespace vt {

using nlohmann::json;

namespace {

BackendError invalid(const std::string& why) { return makeError(ErrorCode::InvalidArgument, why); }

BackendStatus checkKey(const std::string& key) {
  if (key.empty()) return invalid("Realtime key is empty");
  if (key.size() > 768) return invalid("Realtime key longer than 768 bytes");
  if (!isValidUtf8(key)) return invalid("Realtime key is not valid UTF-8");
  for (unsigned char c : key) {
    if (c < 0x20 || c == 0x7F || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') {
      return invalid("Realtime key '" + key + "' holds one of . $ # [ ] / or a control character");
    }
  }
  return BackendStatus::success();
}

BackendResult<json> normalizeImpl(const json& value, int64_t nowMs, int depth, bool resolve) {
  if (depth > 32) return invalid("Realtime value nested deeper than 32 levels");
  switch (value.type()) {
    case json::value_t::object: {
      if (value.contains(".sv")) {
        if (value.size() != 1 || value[".sv"] != "timestamp") return invalid("Unknown server value " + value.dump());
        return resolve ? json(nowMs) : value;
      }
      json out = json::object();
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (auto s = checkKey(it.key()); !s) return s.error();
        auto child = normalizeImpl(it.value(), nowMs, depth + 1, resolve);
        if (!child) return child;
        if (!child->is_null()) out[it.key()] = std::move(child).value();
      }
      return out.empty() ? json() : out;
    }
    case json::value_t::array: {
      json out = json::object();
      for (size_t i = 0; i < value.size(); ++i) {
        auto child = normalizeImpl(value[i], nowMs, depth + 1, resolve);
        if (!child) return child;
        if (!child->is_null()) out[std::to_string(i)] = std::move(child).value();
      }
      return out.empty() ? json() : out;
    }
    case json::value_t::string:
      if (!isValidUtf8(value.get_ref<const std::string&>())) return invalid("Realtime text is not valid UTF-8");
      return value;
    case json::value_t::number_float:
      if (!std::isfinite(value.get<double>())) return invalid("Realtime numbers must be finite");
      return value;
    case json::value_t::binary:
    case json::value_t::discarded: return invalid("Unsupported realtime value");
    default: return value;
  }
}

}  // namespace

BackendResult<RealtimePath> parseRealtimePath(const std::string& path) {
  RealtimePath out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) {
      std::string key = path.substr(start, end - start);
      if (auto s = checkKey(key); !s) return invalid("Invalid realtime path '" + path + "': " + s.error().message);
      out.push_back(std::move(key));
    }
    start = end + 1;
  }
  if (out.size() > 32) return invalid("Realtime path deeper than 32 levels");
  return out;
}

std::string joinRealtimePath(const RealtimePath& path) {
  std::string out;
  for (const auto& k : path) out += "/" + k;
  return out.empty() ? "/" : out;
}

BackendResult<json> RealtimeTree::normalize(const json& value, int64_t nowMs) { return normalizeImpl(value, nowMs, 0, true); }

BackendStatus RealtimeTree::validate(const json& value) {
  auto r = normalizeImpl(value, 0, 0, false);
  return r ? BackendStatus::success() : BackendStatus(r.error());
}

const json* RealtimeTree::find(const RealtimePath& path) const {
  const json* node = &root_;
  for (const auto& key : path) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

json RealtimeTree::get(const RealtimePath& path) const {
  const json* node = find(path);
  return node ? *node : json();
}

void RealtimeTree::place(const RealtimePath& path, json value) {
  if (path.empty()) {
    root_ = std::move(value);
    return;
  }
  if (value.is_null()) {
    // Delete and prune the objects left empty on the way up.
    std::vector<json*> chain{&root_};
    for (size_t i = 0; i + 1 < path.size(); ++i) {
      json* node = chain.back();
      if (!node->is_object()) return;
      auto it = node->find(path[i]);
      if (it == node->end()) return;
      chain.push_back(&*it);
    }
    if (!chain.back()->is_object()) return;
    chain.back()->erase(path.back());
    for (size_t i = chain.size() - 1; i > 0; --i) {
      if (!chain[i]->empty()) break;
      chain[i - 1]->erase(path[i - 1]);
    }
    if (root_.is_object() && root_.empty()) root_ = nullptr;
    return;
  }
  json* node = &root_;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    if (!node->is_object()) *node = json::object();
    node = &(*node)[path[i]];
  }
  if (!node->is_object()) *node = json::object();
  (*node)[path.back()] = std::move(value);
}

BackendStatus RealtimeTree::set(const RealtimePath& path, const json& value, int64_t nowMs) {
  auto normalized = normalize(value, nowMs);
  if (!normalized) return normalized.error();
  place(path, std::move(normalized).value());
  return BackendStatus::success();
}

BackendStatus RealtimeTree::update(const RealtimePath& path, const json& children, int64_t nowMs) {
  if (!children.is_object()) return invalid("A realtime update needs an object of children");
  std::vector<std::pair<RealtimePath, json>> writes;
  for (auto it = children.begin(); it != children.end(); ++it) {
    auto rel = parseRealtimePath(it.key());
    if (!rel) return rel.error();
    if (rel->empty()) return invalid("A realtime update key may not be empty");
    RealtimePath full = path;
    full.insert(full.end(), rel->begin(), rel->end());
    for (const auto& [other, v] : writes) {
      const size_t n = std::min(other.size(), full.size());
      if (std::equal(other.begin(), other.begin() + n, full.begin())) {
        return invalid("Realtime update paths overlap: '" + joinRealtimePath(other) + "' and '" +
                       joinRealtimePath(full) + "'");
      }
    }
    auto normalized = normalize(it.value(), nowMs);
    if (!normalized) return normalized.error();
    writes.emplace_back(std::move(full), std::move(normalized).value());
  }
  for (auto& [p, v] : writes) place(p, std::move(v));
  return BackendStatus::success();
}

}  // namespace vt
