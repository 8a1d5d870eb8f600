#pragma once
// The time source of a merge pass: milliseconds since the epoch on the
// server-corrected clock. Tests inject a fixed clock.

#include <cstdint>

namespace vt {

class MergeClock {
 public:
  virtual ~MergeClock() = default;
  virtual std::int64_t nowMillis() const = 0;
};

}  // namespace vt
