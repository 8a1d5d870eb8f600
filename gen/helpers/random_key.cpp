#include "gen/helpers/random_key.h"

#include <random>

#include "gen/helpers/hashes.h"

namespace vt {

KeyRandomSource KeyRandomSource::fromSeedText(std::string_view seedText) {
  return KeyRandomSource(static_cast<std::uint64_t>(sha1Hash(seedText)));
}

KeyRandomSource KeyRandomSource::unseeded() {
  std::random_device device;
  return KeyRandomSource((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::uint64_t KeyRandomSource::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t KeyRandomSource::nextBelow(std::uint32_t bound) {
  // Rejection keeps the draw uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t v = next();
  while (v >= limit) v = next();
  return static_cast<std::uint32_t>(v % bound);
}

std::string generateRandomAlphaNumericString(KeyRandomSource& random, int length) {
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) out.push_back(kKeyAlphabet[random.nextBelow(kKeyAlphabet.size())]);
  return out;
}

std::string generateSeededKey(std::string_view seedText, int length) {
  KeyRandomSource random = KeyRandomSource::fromSeedText(seedText);
  return generateRandomAlphaNumericString(random, length);
}

}  // namespace vt
