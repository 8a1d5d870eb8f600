#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace vt {

// Timers of the UI kit go through this, so tests run them on a virtual clock.
class UiScheduler {
 public:
  using TaskId = quint64;
  virtual ~UiScheduler() = default;
  virtual TaskId schedule(int delayMs, std::function<void()> task) = 0;
  virtual void cancel(TaskId id) = 0;
  virtual bool isPending(TaskId id) const = 0;
  virtual qint64 nowMs() const = 0;

  // The scheduler kit widgets use; a Qt timer scheduler unless a test sets another.
  static UiScheduler& instance();
  static void setInstance(UiScheduler* scheduler);
};

class QtUiScheduler : public QObject, public UiScheduler {
 public:
  TaskId schedule(int delayMs, std::function<void()> task) override;
  void cancel(TaskId id) override;
  bool isPending(TaskId id) const override;
  qint64 nowMs() const override;

 private:
  TaskId next_ = 1;
  QHash<TaskId, QObject*> timers_;
};

// Virtual time: tasks run only when `advance` passes their due time.
class ManualUiScheduler : public UiScheduler {
 public:
  TaskId schedule(int delayMs, std::function<void()> task) override;
  void cancel(TaskId id) override;
  bool isPending(TaskId id) const override;
  qint64 nowMs() const override { return now_; }
  void advance(qint64 ms);

 private:
  struct Task {
    qint64 due;
    std::function<void()> fn;
  };
  qint64 now_ = 0;
  TaskId next_ = 1;
  std::map<TaskId, Task> tasks_;
};

// Sets the kit's scheduler for the lifetime of the object.
class ScopedUiScheduler {
 public:
  explicit ScopedUiScheduler(UiScheduler* s);
  ~ScopedUiScheduler();

 private:
  UiScheduler* previous_;
};

// Runs the last task given on a channel once the channel has been quiet for the delay.
class Debouncer {
 public:
  static Debouncer& instance();
  void debounce(const QString& channel, int delayMs, std::function<void()> task);
  void cancel(const QString& channel);

 private:
  QHash<QString, UiScheduler::TaskId> pending_;
};

}  // namespace vt
