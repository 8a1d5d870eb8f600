#include "code_generation/update_project/update_random.h"

#include <climits>
#include <random>

namespace vt::update_project {

UpdateRandom UpdateRandom::unseeded() {
  std::random_device device;
  return UpdateRandom((static_cast<std::uint64_t>(device()) << 32) ^ device());
}

std::uint64_t UpdateRandom::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint32_t UpdateRandom::nextBelow(std::uint32_t bound) {
  // Rejection keeps the draw uniform.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
  std::uint64_t v = next();
  while (v >= limit) v = next();
  return static_cast<std::uint32_t>(v % bound);
}

std::string generateRandomAlphaNumericString(UpdateRandom& random, int length) {
  std::string out;
  out.reserve(static_cast<std::size_t>(length));
  for (int i = 0; i < length; ++i) out.push_back(kKeyAlphabet[random.nextBelow(kKeyAlphabet.size())]);
  return out;
}

}  // namespace vt::update_project
