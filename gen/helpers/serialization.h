#pragma once
// Text forms of messages and of the project: base64 of the binary form, with
// gzip for large projects, and the reader that accepts every stored form.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "gen/message/result.h"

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


// Base64 and gzip are those of gen/services (base64.h, gzip.h).

// Project writer: plain or compressed by size; updates `records`.
std::string projectSerializedBufferString(const vantrel::VtProject& project, SerializationRecords& records);
std::string projectSerializedBufferString(const vantrel::VtProject& project);

// Project reader: plain, compressed or the older doubly encoded form. `project`
// is replaced; after a failure it is left empty.
Status projectFromSerializedBufferString(std::string_view text, vantrel::VtProject& project);

// Whether a parsed tree looks like a whole project. `encodedSize` is the size
// of its binary form.
bool isValidProject(const vantrel::VtProject& project, std::size_t encodedSize);

// The generic text forms of any message are those of gen/services/message_codec.h.

}  // namespace vt
