#pragma once
// A 64-bit hash of a message's content, over its deterministic binary form:
// equal contents give equal hashes within and across runs.

#include <cstdint>
#include <string_view>

namespace google::protobuf {
class MessageLite;
}

namespace vt {

std::uint64_t contentHash(const google::protobuf::MessageLite& message);
std::uint64_t textHash(std::string_view text);

}  // namespace vt
