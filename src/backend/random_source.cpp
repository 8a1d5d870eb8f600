#include "backend/random_source.h"

#include <random>

namespace vt {

uint32_t RandomSource::nextBelow(uint32_t bound) {
  if (bound <= 1) return 0;
  const uint64_t limit = UINT64_MAX - (UINT64_MAX % bound);
  uint64_t x;
  do {
    x = next();
  } while (x >= limit);
  return static_cast<uint32_t>(x % bound);
}

uint64_t SeededRandom::next() {
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {
uint64_t osSeed() {
  std::random_device rd;
  return (uint64_t(rd()) << 32) ^ rd();
}
}  // namespace

SystemRandom::SystemRandom() : inner_(osSeed()) {}
uint64_t SystemRandom::next() { return inner_.next(); }

}  // namespace vt
