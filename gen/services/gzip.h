#pragma once
// gzip streams, as the stored and sent project data use them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The gzip stream of `bytes` at the given compression level (1 by default:
// every writer of the backend's data uses level 1).
std::string gzipCompress(std::string_view bytes, int level = 1);

// Largest inflated size gzipDecompress gives by default: far above the
// largest real project (tens of MB), far below what a small hostile stream
// can claim.
inline constexpr std::size_t kMaxInflatedBytes = std::size_t{128} << 20;

enum class GzipFailure { NotGzip, TooLarge };

// The bytes a gzip stream holds, or nothing when the input is not one or
// holds more than `limit` bytes (inflating stops there); `failure` then says which.
std::optional<std::string> gzipDecompress(std::string_view stream, std::size_t limit = kMaxInflatedBytes,
                                          GzipFailure* failure = nullptr);

}  // namespace vt
