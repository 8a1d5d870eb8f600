#pragma once
// Generated keys: texts over "abcdefghijklmnopqrstuvwxyz1234567890".
// A seeded source gives the same key on every client; the generator is our own
// (SplitMix64), so the keys do not depend on the standard library.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

inline constexpr std::string_view kKeyAlphabet = "abcdefghijklmnopqrstuvwxyz1234567890";

class KeyRandomSource {
 public:
  explicit KeyRandomSource(std::uint64_t seed) : state_(seed) {}
  // Seeded from a text through its SHA-1 based hash.
  static KeyRandomSource fromSeedText(std::string_view seedText);
  // Seeded from the process's entropy.
  static KeyRandomSource unseeded();

  std::uint64_t next();
  // Uniform in [0, bound).
  std::uint32_t nextBelow(std::uint32_t bound);

 private:
  std::uint64_t state_;
};

std::string generateRandomAlphaNumericString(KeyRandomSource& random, int length = 8);
// Seeded from `seedText`: equal texts give equal keys.
std::string generateSeededKey(std::string_view seedText, int length = 8);

}  // namespace vt
