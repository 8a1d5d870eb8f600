#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backend/backend_error.h"

namespace vt {

using RealtimePath = std::vector<std::string>;

// Splits "a/b/c" (leading, trailing and doubled slashes ignored; "" or "/" is the root) and
// checks each key: non-empty, at most 768 bytes, none of . $ # [ ] / or control characters.
BackendResult<RealtimePath> parseRealtimePath(const std::string& path);
std::string joinRealtimePath(const RealtimePath& path);

// The realtime database's JSON tree. Null deletes, objects left empty vanish, lists become
// objects keyed by index, and {".sv": "timestamp"} becomes the given server time.
class RealtimeTree {
 public:
  const nlohmann::json& root() const { return root_; }
  void setRoot(nlohmann::json root) { root_ = std::move(root); }

  nlohmann::json get(const RealtimePath& path) const;
  // The node at `path` without copying it; none when absent.
  const nlohmann::json* find(const RealtimePath& path) const;
  BackendStatus set(const RealtimePath& path, const nlohmann::json& value, int64_t nowMs);
  // Each key of `children` is a path relative to `path`; overlapping keys are refused.
  BackendStatus update(const RealtimePath& path, const nlohmann::json& children, int64_t nowMs);

  // The stored form of a value given to a write, or an error for invalid keys or values.
  static BackendResult<nlohmann::json> normalize(const nlohmann::json& value, int64_t nowMs);
  // Checks a value without resolving it.
  static BackendStatus validate(const nlohmann::json& value);

 private:
  void place(const RealtimePath& path, nlohmann::json value);

  nlohmann::json root_;  // null when empty
};

}  // namespace vt
