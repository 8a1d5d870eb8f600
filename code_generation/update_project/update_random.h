#pragma once
// The generator behind generated keys. Our own SplitMix64, so that a seeded
// run gives the same keys on every machine and standard library.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt::update_project {

inline constexpr std::string_view kKeyAlphabet = "abcdefghijklmnopqrstuvwxyz1234567890";

class UpdateRandom {
 public:
  explicit UpdateRandom(std::uint64_t seed) : state_(seed) {}
  // Seeded from the process's entropy.
  static UpdateRandom unseeded();

  std::uint64_t next();
  // Uniform in [0, bound).
  std::uint32_t nextBelow(std::uint32_t bound);

 private:
  std::uint64_t state_;
};

std::string generateRandomAlphaNumericString(UpdateRandom& random, int length = 8);

}  // namespace vt::update_project
