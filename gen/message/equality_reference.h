#pragma once
// The former reflection-driven equality and hash, for tests of the generated walks.

#include <cstddef>

namespace google::protobuf {
class Message;
}

namespace vt::reference {

bool messagesEqual(const google::protobuf::Message& a, const google::protobuf::Message& b);
std::size_t messageHash(const google::protobuf::Message& message);

}  // namespace vt::reference
