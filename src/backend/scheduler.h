#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace vt {

class ManualClock;

// Runs a task once after a delay. Tasks run on the thread that owns the scheduler.
class Scheduler {
 public:
  using TaskId = uint64_t;
  virtual ~Scheduler() = default;
  virtual TaskId schedule(int64_t delayMs, std::function<void()> task) = 0;
  virtual void cancel(TaskId id) = 0;
};

// Scheduler on the Qt event loop.
class QtScheduler : public Scheduler {
 public:
  QtScheduler();
  ~QtScheduler() override;
  TaskId schedule(int64_t delayMs, std::function<void()> task) override;
  void cancel(TaskId id) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Virtual-time scheduler for tests: tasks run when the time is advanced past them.
class ManualScheduler : public Scheduler {
 public:
  explicit ManualScheduler(ManualClock* clock = nullptr) : clock_(clock) {}
  TaskId schedule(int64_t delayMs, std::function<void()> task) override;
  void cancel(TaskId id) override;
  // Moves the virtual time forward and runs every task that falls due, in time order.
  void advance(int64_t ms);
  size_t pendingCount() const { return tasks_.size(); }

 private:
  struct Entry {
    int64_t dueMs;
    std::function<void()> task;
  };
  ManualClock* clock_;
  int64_t nowMs_ = 0;
  TaskId nextId_ = 1;
  std::map<TaskId, Entry> tasks_;
};

}  // namespace vt
