#pragma once
// Base of the request builders: holds the built message and offers `input`,
// the message's JSON form.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "gen/services/request_json.h"

namespace vt {

template <typename Message>
class BuiltRequest {
 public:
  const Message& request() const { return request_; }
  nlohmann::json input() const { return asJson(request_); }

 protected:
  Message request_;
};

// The last "/"-separated segment of a document path (the document's id).
inline std::string lastPathSegment(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace vt
