#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

namespace vt {

// Callable backend functions. Every answer is a JSON object; by convention it holds "success",
// "value" and "reason". A failed or timed-out call answers {"success": false, "reason": ...}.
class BackendFunctions {
 public:
  virtual ~BackendFunctions() = default;
  static constexpr int64_t kDefaultTimeoutMs = 60'000;

  virtual void call(const std::string& name, const nlohmann::json& data, int64_t timeoutMs,
                    std::function<void(const nlohmann::json&)> done) = 0;
};

inline nlohmann::json functionFailure(const std::string& reason) {
  return {{"success", false}, {"reason", reason}};
}
inline nlohmann::json functionSuccess(nlohmann::json value) {
  return {{"success", true}, {"value", std::move(value)}};
}

}  // namespace vt
