#pragma once
// Writing at a tag path: the messages along the path are created; writing
// "none" clears the field at the path.

#include <span>

namespace google::protobuf {
class Message;
}

namespace vt {

// Makes the field at `path` in `to` equal to that in `from` (same root type):
// copied when `from` has a value there, cleared otherwise. False when the
// path does not name a field through singular messages.
bool copyValueAtTagPath(const google::protobuf::Message& from, google::protobuf::Message& to,
                        std::span<const int> path);
// Sets the message field at `path` to `value`. False when the path does not
// name a singular field of `value`'s type.
bool setMessageAtTagPath(google::protobuf::Message& root, std::span<const int> path,
                         const google::protobuf::Message& value);

}  // namespace vt
