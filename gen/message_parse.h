#pragma once
// Parsing of the binary form with a recursion limit the caller chooses: the
// runtime's default of 100 refuses real projects.

#include <string_view>

namespace google::protobuf {
class MessageLite;
}

namespace vt {

inline constexpr int kDefaultRecursionLimit = 512;
inline constexpr int kProjectRecursionLimit = 256;

// Replaces `message` with the message read from `bytes`. False on malformed
// input or nesting deeper than `recursionLimit`; the message is then cleared.
// A map key that occurs more than once keeps its first position and takes
// the value read last.
bool parseMessage(std::string_view bytes, google::protobuf::MessageLite& message,
                  int recursionLimit = kDefaultRecursionLimit);

}  // namespace vt
