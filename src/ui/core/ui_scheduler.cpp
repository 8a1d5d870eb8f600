#include "ui/core/ui_scheduler.h"

#include <QDateTime>
#include <QTimer>

namespace vt {
namespace {
UiScheduler* g_instance = nullptr;
}

UiScheduler& UiScheduler::instance() {
  if (!g_instance) {
    static QtUiScheduler* fallback = new QtUiScheduler;
    return *fallback;
  }
  return *g_instance;
}

void UiScheduler::setInstance(UiScheduler* scheduler) { g_instance = scheduler; }

UiScheduler::TaskId QtUiScheduler::schedule(int delayMs, std::function<void()> task) {
  const TaskId id = next_++;
  auto* timer = new QTimer(this);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, this, [this, id, timer, task = std::move(task)]() {
    timers_.remove(id);
    timer->deleteLater();
    task();
  });
  timers_.insert(id, timer);
  timer->start(qMax(0, delayMs));
  return id;
}

void QtUiScheduler::cancel(TaskId id) {
  if (QObject* t = timers_.take(id)) t->deleteLater(), static_cast<QTimer*>(t)->stop();
}

bool QtUiScheduler::isPending(TaskId id) const { return timers_.contains(id); }

qint64 QtUiScheduler::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

UiScheduler::TaskId ManualUiScheduler::schedule(int delayMs, std::function<void()> task) {
  const TaskId id = next_++;
  tasks_[id] = Task{now_ + qMax(0, delayMs), std::move(task)};
  return id;
}

void ManualUiScheduler::cancel(TaskId id) { tasks_.erase(id); }

bool ManualUiScheduler::isPending(TaskId id) const { return tasks_.count(id) > 0; }

void ManualUiScheduler::advance(qint64 ms) {
  const qint64 target = now_ + ms;
  for (;;) {
    auto due = tasks_.end();
    for (auto it = tasks_.begin(); it != tasks_.end(); ++it) {
      if (it->second.due <= target && (due == tasks_.end() || it->second.due < due->second.due)) due = it;
    }
    if (due == tasks_.end()) break;
    now_ = due->second.due;
    auto fn = std::move(due->second.fn);
    tasks_.erase(due);
    fn();
  }
  now_ = target;
}

ScopedUiScheduler::ScopedUiScheduler(UiScheduler* s) : previous_(g_instance) { g_instance = s; }
ScopedUiScheduler::~ScopedUiScheduler() { g_instance = previous_; }

Debouncer& Debouncer::instance() {
  static Debouncer d;
  return d;
}

void Debouncer::debounce(const QString& channel, int delayMs, std::function<void()> task) {
  cancel(channel);
  pending_.insert(channel, UiScheduler::instance().schedule(delayMs, [this, channel, task]() {
    pending_.remove(channel);
    task();
  }));
}

void Debouncer::cancel(const QString& channel) {
  if (pending_.contains(channel)) UiScheduler::instance().cancel(pending_.take(channel));
}

}  // namespace vt
