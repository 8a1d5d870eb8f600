#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace vt {

class LocalBackend;

struct FunctionContext {
  std::string uid;  // empty when the caller is not signed in
  LocalBackend& backend;
};

// Backend functions by name. Handlers answer {"success", "value", "reason"} maps; an unknown
// name or a handler that throws answers a failure with a reason.
class FunctionRegistry {
 public:
  using Handler = std::function<nlohmann::json(const FunctionContext&, const nlohmann::json& data)>;

  void add(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
  bool contains(const std::string& name) const { return handlers_.count(name) > 0; }
  nlohmann::json call(const FunctionContext& context, const std::string& name, const nlohmann::json& data) const;

 private:
  std::map<std::string, Handler> handlers_;
};

// One answer of the HTTP API: status 200 with {"value": value}, or another status with a text body.
struct ApiAnswer {
  int status = 200;
  nlohmann::json value;
  std::string error;
};

// HTTP API endpoints by name.
class ApiRegistry {
 public:
  using Handler = std::function<ApiAnswer(const FunctionContext&, const nlohmann::json& body)>;

  void add(const std::string& endpoint, Handler handler) { handlers_[endpoint] = std::move(handler); }
  ApiAnswer call(const FunctionContext& context, const std::string& endpoint, const nlohmann::json& body) const;

 private:
  std::map<std::string, Handler> handlers_;
};

}  // namespace vt
