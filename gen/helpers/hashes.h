#pragma once
// Stable hashes: the same value on every run and every client.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace vt {

// SHA-1 digest of the text's bytes.
std::array<std::uint8_t, 20> sha1HashBytes(std::string_view text);
// 29-bit fold of the SHA-1 digest (hashAll).
std::int32_t sha1Hash(std::string_view text);
// SHA-1 digest as 40 lower-case hexadecimal digits.
std::string getStringHash(std::string_view text);

// Jenkins one-at-a-time hash kept within 29 bits, starting at 255.
std::int32_t hashAll(std::span<const std::uint8_t> values);

// 30-bit hash of the message's text dump; never 0.
std::int32_t deterministicHash(const google::protobuf::Message& message);
// The same over an arbitrary text, by its UTF-16 code units.
std::int32_t deterministicStringHash(std::string_view utf8);

}  // namespace vt
