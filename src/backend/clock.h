#pragma once

#include <cstdint>

namespace vt {

// Wall clock in microseconds since the Unix epoch.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMicros() const = 0;
  int64_t nowMillis() const { return nowMicros() / 1000; }
};

class SystemClock : public Clock {
 public:
  int64_t nowMicros() const override;
};

// A clock that moves only when told to; for tests.
class ManualClock : public Clock {
 public:
  explicit ManualClock(int64_t micros = 1'700'000'000'000'000) : now_(micros) {}
  int64_t nowMicros() const override { return now_; }
  void set(int64_t micros) { now_ = micros; }
  void advanceMillis(int64_t ms) { now_ += ms * 1000; }

 private:
  int64_t now_;
};

}  // namespace vt
