#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>

namespace vt {

// Debug lines of the editor. They are printed only when the sink allows it (admin users);
// the start-up installs the sink. Callers never pass secrets or request bodies.
using DebugSink = std::function<void(const std::string& line)>;
void setDebugSink(DebugSink sink);
void printD(const std::string& message);

// Every line of `text` with "prefix: " in front.
std::string prefixLines(const std::string& prefix, const std::string& text);

// Prints the value's text form, each line with "prefix: " in front, as one debug line; gives the
// value back unchanged.
template <typename T>
const T& printWithPrefix(const std::string& prefix, const T& value) {
  if constexpr (std::is_convertible_v<const T&, std::string>) {
    printD(prefixLines(prefix, std::string(value)));
  } else {
    printD(prefixLines(prefix, nlohmann::json(value).dump()));
  }
  return value;
}

}  // namespace vt
