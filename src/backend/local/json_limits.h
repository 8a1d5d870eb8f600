#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string_view>

#include "backend/backend_error.h"

namespace vt {

// Nesting allowed in a message from a client: well above any real request (a document value
// of 20 map levels is about 45 levels on the wire) and well below what recursive copies,
// dumps and decoders survive.
inline constexpr int kMaxMessageDepth = 128;
// Largest WebSocket message or HTTP body a client may send (an upload is base64 inside one).
inline constexpr size_t kMaxMessageBytes = 16u << 20;

// Parses a client's JSON text after checking its size and nesting on the raw text, so that
// no deep or huge tree is ever built, copied or destroyed.
BackendResult<nlohmann::json> parseClientJson(std::string_view text, size_t maxBytes = kMaxMessageBytes,
                                              int maxDepth = kMaxMessageDepth);

}  // namespace vt
