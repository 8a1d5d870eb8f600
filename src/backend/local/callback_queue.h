#pragma once
// Runs callbacks in the order they were queued. A callback that queues more
// (a listener writing from its own callback) has them run after it, never
// nested inside it.

#include <deque>
#include <functional>

namespace vt {

class CallbackQueue {
 public:
  void push(std::function<void()> task) { pending_.push_back(std::move(task)); }

  // Runs every queued callback; a call made from inside a callback returns at once.
  void drain() {
    if (draining_) return;
    draining_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{draining_};
    while (!pending_.empty()) {
      auto task = std::move(pending_.front());
      pending_.pop_front();
      task();
    }
  }

 private:
  std::deque<std::function<void()>> pending_;
  bool draining_ = false;
};

}  // namespace vt
