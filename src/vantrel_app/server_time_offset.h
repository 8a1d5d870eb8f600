#pragma once

#include <functional>
#include <memory>

#include "backend/calls/call_layer.h"

namespace vt {

// Once per process, measures how far the local clock is from the backend's: writes the local
// time and a server time stamp into the user's document, reads it back from the backend and
// keeps the difference as the call layer's server clock offset when it is clearly larger than
// the measurement's uncertainty.
class ServerTimeOffset {
 public:
  static constexpr int64_t kNetworkTimeoutMs = 30'000;
  static constexpr int kReadAttempts = 5;

  explicit ServerTimeOffset(CallLayer& calls) : calls_(calls) {}

  void updateLocalAndServerTimeDiff(std::function<void()> done = {});
  bool timeDiffUpdated() const { return updated_; }

 private:
  struct Run;
  void readBack(std::shared_ptr<Run> run, int attemptsLeft);
  void finish(std::shared_ptr<Run> run, bool ok);

  CallLayer& calls_;
  bool updated_ = false;
};

}  // namespace vt
