#pragma once
// gzip streams, as the stored and sent project data use them.

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The gzip stream of `bytes` at the given compression level (1 by default:
// every writer of the backend's data uses level 1).
std::string gzipCompress(std::string_view bytes, int level = 1);

// The bytes a gzip stream holds, or nothing when the input is not one.
std::optional<std::string> gzipDecompress(std::string_view stream);

}  // namespace vt
