#pragma once
// The text forms of a message's binary encoding that requests, replies and
// stored records carry: base64, and base64 of the gzip-compressed encoding.

#include <string>
#include <string_view>

#include "gen/message_parse.h"
#include "gen/services/service_result.h"

namespace google::protobuf {
class MessageLite;
}

namespace vt {

// The binary encoding as standard base64 text ("" for an empty message).
std::string serializedBufferString(const google::protobuf::MessageLite& message);

// Replaces `message` with the one whose base64 text is `text`.
ServiceStatus fromSerializedBufferString(std::string_view text, google::protobuf::MessageLite& message,
                                  int recursionLimit = kDefaultRecursionLimit);

// The binary encoding gzip-compressed at level 1, and that as base64 text.
std::string compressedSerializedBuffer(const google::protobuf::MessageLite& message);
std::string compressedSerializedBufferString(const google::protobuf::MessageLite& message);

// Replaces `message` with the one a gzip stream (or its base64 text) holds.
ServiceStatus fromCompressedSerializedBuffer(std::string_view bytes, google::protobuf::MessageLite& message,
                                      int recursionLimit = kDefaultRecursionLimit);
ServiceStatus fromCompressedSerializedBufferString(std::string_view text, google::protobuf::MessageLite& message,
                                            int recursionLimit = kDefaultRecursionLimit);

// Replaces `message` with the one whose binary encoding is `bytes`.
ServiceStatus fromBuffer(std::string_view bytes, google::protobuf::MessageLite& message,
                  int recursionLimit = kDefaultRecursionLimit);

}  // namespace vt
