#pragma once
// Text forms of messages and of the project: base64 of the binary form, with
// gzip for large projects, and the reader that accepts every stored form.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}
namespace vantrel {
class VtProject;
}

namespace vt {

// Longest plain text the writer returns uncompressed.
inline constexpr std::size_t kSerializedSizeLimit = 990'000;
// Plain texts shorter than this may try level-1 compression first.
inline constexpr std::size_t kFastCompressionCeiling = 2'000'000;

// What the project writer records about its latest result; one set per thread.
struct SerializationRecords {
  bool lastExceededSizeLimit = false;
  std::size_t lastCompressedLength = 0;
  bool tryFastCompression = true;
};

// The records of the calling thread.
SerializationRecords& serializationRecords();

// A failed read: a message for the user, never an exception.
struct ReadError {
  std::string message;
};
using ReadResult = std::optional<ReadError>;  // empty on success

// Base64 (RFC 4648, standard alphabet, padded).
std::string encodeBase64(std::string_view bytes);
// Strict decoding: padding required, no white space, no stray characters.
std::optional<std::string> decodeBase64(std::string_view text);

// A single gzip member; level 1 to 9.
std::string gzipBytes(std::string_view bytes, int level);
// Decompresses one whole gzip member; fails on damaged, truncated or trailing data.
std::optional<std::string> gunzipBytes(std::string_view bytes);

// Project writer: plain or compressed by size; updates `records`.
std::string projectSerializedBufferString(const vantrel::VtProject& project, SerializationRecords& records);
std::string projectSerializedBufferString(const vantrel::VtProject& project);

// Project reader: plain, compressed or the older doubly encoded form. `project`
// is replaced; after a failure it is left empty.
ReadResult projectFromSerializedBufferString(std::string_view text, vantrel::VtProject& project);

// Whether a parsed tree looks like a whole project. `encodedSize` is the size
// of its binary form.
bool isValidProject(const vantrel::VtProject& project, std::size_t encodedSize);

// Generic forms for any message.
std::string serializedBufferString(const google::protobuf::Message& message);
ReadResult fromSerializedBufferString(std::string_view text, google::protobuf::Message& message,
                                      int recursionLimit = 64);
// Clears the message, then parses with nesting limit 512.
ReadResult setFromBuffer(std::string_view bytes, google::protobuf::Message& message);
std::string compressedSerializedBuffer(const google::protobuf::Message& message);
std::string compressedSerializedBufferString(const google::protobuf::Message& message);
// Gunzips and merges into the message (nesting limit 512).
ReadResult fromCompressedSerializedBuffer(std::string_view bytes, google::protobuf::Message& message);
ReadResult fromCompressedSerializedBufferString(std::string_view text, google::protobuf::Message& message);

}  // namespace vt
