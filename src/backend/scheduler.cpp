#include "backend/scheduler.h"

#include <QTimer>

#include "backend/clock.h"

namespace vt {

struct QtScheduler::Impl {
  TaskId nextId = 1;
  std::map<TaskId, std::unique_ptr<QTimer>> timers;
};

QtScheduler::QtScheduler() : impl_(std::make_unique<Impl>()) {}
QtScheduler::~QtScheduler() = default;

Scheduler::TaskId QtScheduler::schedule(int64_t delayMs, std::function<void()> task) {
  const TaskId id = impl_->nextId++;
  auto timer = std::make_unique<QTimer>();
  timer->setSingleShot(true);
  timer->setInterval(static_cast<int>(std::max<int64_t>(0, delayMs)));
  Impl* impl = impl_.get();
  QObject::connect(timer.get(), &QTimer::timeout, [impl, id, task = std::move(task)]() {
    auto it = impl->timers.find(id);
    if (it == impl->timers.end()) return;
    it->second.release()->deleteLater();
    impl->timers.erase(it);
    task();
  });
  timer->start();
  impl_->timers.emplace(id, std::move(timer));
  return id;
}

void QtScheduler::cancel(TaskId id) { impl_->timers.erase(id); }

Scheduler::TaskId ManualScheduler::schedule(int64_t delayMs, std::function<void()> task) {
  const TaskId id = nextId_++;
  tasks_.emplace(id, Entry{nowMs_ + std::max<int64_t>(0, delayMs), std::move(task)});
  return id;
}

void ManualScheduler::cancel(TaskId id) { tasks_.erase(id); }

void ManualScheduler::advance(int64_t ms) {
  const int64_t target = nowMs_ + ms;
  while (true) {
    auto next = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
      if (it->second.dueMs <= target && (next == tasks_.end() || it->second.dueMs < next->second.dueMs)) next = it;
    }
    if (next == tasks_.end()) break;
    if (clock_) clock_->advanceMillis(next->second.dueMs - nowMs_);
    nowMs_ = next->second.dueMs;
    auto task = std::move(next->second.task);
    tasks_.erase(next);
    task();
  }
  if (clock_) clock_->advanceMillis(target - nowMs_);
  nowMs_ = target;
}

}  // namespace vt
