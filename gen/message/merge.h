#pragma once
// Merge and deep copy.

namespace google::protobuf {
class Message;
}

namespace vt {

// Merges `from` into `into` (same type): repeated fields append, present
// singular message fields merge recursively, other singular fields are
// overwritten (a oneof member clears its siblings), map fields put `from`'s
// entries (a key already present keeps its position and takes the new
// value), and unknown fields are appended. Returns false, changing nothing,
// when the types differ.
bool mergeMessage(google::protobuf::Message& into, const google::protobuf::Message& from);

}  // namespace vt
