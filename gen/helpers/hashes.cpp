#include "gen/helpers/hashes.h"

#include <google/protobuf/text_format.h>
#include <openssl/sha.h>

#include "gen/schema.h"

namespace vt {

std::array<std::uint8_t, 20> sha1HashBytes(std::string_view text) {
  std::array<std::uint8_t, 20> digest{};
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
  return digest;
}

std::int32_t sha1Hash(std::string_view text) {
  const auto digest = sha1HashBytes(text);
  return hashAll(digest);
}

std::string getStringHash(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(40);
  for (std::uint8_t byte : sha1HashBytes(text)) {
    out.push_back(kHex[byte >> 4]);
    out.push_back(kHex[byte & 0xF]);
  }
  return out;
}

std::int32_t hashAll(std::span<const std::uint8_t> values) {
  constexpr std::uint32_t kMask = 0x1FFFFFFF;
  std::uint32_t h = 255;
  for (std::uint8_t v : values) {
    h = (h + v) & kMask;
    h = (h + ((h & 0x7FFFF) << 10)) & kMask;
    h ^= h >> 6;
  }
  h = (h + ((h & 0x3FFFFFF) << 3)) & kMask;
  h ^= h >> 11;
  h = (h + ((h & 0x3FFF) << 15)) & kMask;
  return static_cast<std::int32_t>(h);
}

namespace {

// Appends the UTF-16 code units of one UTF-8 text to the running hash.
// Malformed bytes count as U+FFFD.
std::uint32_t mixUtf16(std::uint32_t h, std::string_view utf8) {
  auto mix = [&h](std::uint32_t unit) {
    h += unit;
    h += h << 10;
    h ^= h >> 6;
  };
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b0 = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = 0xFFFD;
    std::size_t len = 1;
    auto cont = [&](std::size_t k) {
      return i + k < utf8.size() && (static_cast<unsigned char>(utf8[i + k]) & 0xC0) == 0x80;
    };
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0 && cont(1)) {
      cp = ((b0 & 0x1Fu) << 6) | (utf8[i + 1] & 0x3F);
      len = 2;
    } else if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      cp = ((b0 & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3F);
      len = 3;
    } else if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      cp = ((b0 & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) |
           (utf8[i + 3] & 0x3F);
      len = 4;
    }
    if (cp >= 0x10000) {
      cp -= 0x10000;
      mix(0xD800 + (cp >> 10));
      mix(0xDC00 + (cp & 0x3FF));
    } else {
      mix(cp);
    }
    i += len;
  }
  return h;
}

}  // namespace

std::int32_t deterministicStringHash(std::string_view utf8) {
  std::uint32_t h = mixUtf16(0, utf8);
  h += h << 3;
  h ^= h >> 11;
  h += h << 15;
  h &= 0x3FFFFFFF;
  return h == 0 ? 1 : static_cast<std::int32_t>(h);
}

std::int32_t deterministicHash(const google::protobuf::Message& message) {
  // A fixed printer configuration, so that the dump depends on content alone.
  google::protobuf::TextFormat::Printer printer;
  printer.SetUseUtf8StringEscaping(true);
  printer.SetSingleLineMode(false);
  printer.SetExpandAny(false);
  std::string text;
  printer.PrintToString(message, &text);
  return deterministicStringHash(text);
}

}  // namespace vt
