#pragma once
// Value equality and a hash consistent with it.
//
// Two messages are equal when they are of the same type and every field is:
// presence counts (a field set to its default differs from the field unset;
// an empty repeated field equals an unset one), lists compare in order, map
// fields compare as maps (order of entries does not matter; a key read twice
// counts with its last value; an entry's value has no presence, so an entry
// without one equals an entry holding the default), doubles compare
// by value (0.0 equals -0.0, NaN equals NaN), and unknown fields must match.

#include <cstddef>

namespace google::protobuf {
class Message;
}

namespace vt {

bool messagesEqual(const google::protobuf::Message& a, const google::protobuf::Message& b);

// Equal messages hash equal.
std::size_t messageHash(const google::protobuf::Message& message);

// For hashed containers keyed by messages.
struct MessageEq {
  bool operator()(const google::protobuf::Message& a, const google::protobuf::Message& b) const {
    return messagesEqual(a, b);
  }
};
struct MessageHasher {
  std::size_t operator()(const google::protobuf::Message& m) const { return messageHash(m); }
};

}  // namespace vt
