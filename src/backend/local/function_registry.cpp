#include "backend/local/function_registry.h"

#include "backend/backend_functions.h"

namespace vt {

nlohmann::json FunctionRegistry::call(const FunctionContext& context, const std::string& name,
                                      const nlohmann::json& data) const {
  auto it = handlers_.find(name);
  if (it == handlers_.end()) return functionFailure("Unknown backend function: " + name);
  try {
    nlohmann::json out = it->second(context, data);
    if (!out.is_object()) return functionFailure("Backend function " + name + " gave no answer map");
    return out;
  } catch (const std::exception& e) {
    return functionFailure("Backend function " + name + " failed: " + e.what());
  }
}

ApiAnswer ApiRegistry::call(const FunctionContext& context, const std::string& endpoint,
                            const nlohmann::json& body) const {
  auto it = handlers_.find(endpoint);
  if (it == handlers_.end()) return ApiAnswer{404, nullptr, "Unknown API endpoint: " + endpoint};
  try {
    return it->second(context, body);
  } catch (const std::exception& e) {
    return ApiAnswer{500, nullptr, "Unexpected server error"};
  }
}

}  // namespace vt
