#pragma once

#include <cstdint>
#include <string>

namespace vt {

// Source of randomness for ids and keys; seedable so that tests are deterministic.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual uint64_t next() = 0;
  // Uniform in [0, bound), without modulo bias.
  uint32_t nextBelow(uint32_t bound);
};

// SplitMix64: a small fixed generator that gives the same sequence everywhere.
class SeededRandom : public RandomSource {
 public:
  explicit SeededRandom(uint64_t seed) : state_(seed) {}
  uint64_t next() override;

 private:
  uint64_t state_;
};

// Seeded from the operating system; for ids in normal use.
class SystemRandom : public RandomSource {
 public:
  SystemRandom();
  uint64_t next() override;

 private:
  SeededRandom inner_;
};

}  // namespace vt
