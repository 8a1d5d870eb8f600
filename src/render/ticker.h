#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <map>

namespace vt {

// Delivers frames (with a timestamp in milliseconds) while started.
class FrameScheduler {
public:
  virtual ~FrameScheduler() = default;
  virtual void start(std::function<void(double nowMs)> onFrame) = 0;
  virtual void stop() = 0;
  virtual bool isRunning() const = 0;
};

// Frames from a Qt timer at about 60 per second.
class TimerFrameScheduler : public FrameScheduler {
public:
  TimerFrameScheduler();
  void start(std::function<void(double)> onFrame) override;
  void stop() override;
  bool isRunning() const override { return timer_.isActive(); }

private:
  QTimer timer_;
  QElapsedTimer clock_;
  std::function<void(double)> onFrame_;
};

// The one ticker of a canvas: runs the frame scheduler only while an animation is active.
class Ticker {
public:
  // Called each frame with the time since the animation started; returns false when done.
  using Animation = std::function<bool(double elapsedMs)>;

  explicit Ticker(FrameScheduler& scheduler) : scheduler_(scheduler) {}
  ~Ticker();
  int add(Animation animation);
  void remove(int id);
  bool isTicking() const { return scheduler_.isRunning(); }
  std::size_t activeCount() const { return animations_.size(); }

private:
  struct Entry {
    Animation animation;
    double startMs = -1;
  };
  void onFrame(double nowMs);
  void stopIfIdle();

  FrameScheduler& scheduler_;
  std::map<int, Entry> animations_;
  int nextId_ = 0;
};

}  // namespace vt
