#include "backend/local/json_limits.h"

#include <string>

namespace vt {

namespace {

// Deepest bracket nesting outside strings; stops counting once past `limit`.
int nestingDepth(std::string_view text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

BackendResult<nlohmann::json> parseClientJson(std::string_view text, size_t maxBytes, int maxDepth) {
  if (text.size() > maxBytes) {
    return makeError(ErrorCode::ResourceExhausted,
                     "The request is larger than the limit of " + std::to_string(maxBytes) + " bytes");
  }
  if (nestingDepth(text, maxDepth) > maxDepth) {
    return makeError(ErrorCode::InvalidArgument,
                     "The request is nested deeper than " + std::to_string(maxDepth) + " levels");
  }
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) return makeError(ErrorCode::InvalidArgument, "The request is not JSON");
  return parsed;
}

}  // namespace vt
