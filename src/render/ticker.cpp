#include "ticker.h"

#include <vector>

namespace vt {

TimerFrameScheduler::TimerFrameScheduler() {
  timer_.setInterval(16);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (onFrame_) onFrame_(static_cast<double>(clock_.nsecsElapsed()) / 1e6);
  });
}

void TimerFrameScheduler::start(std::function<void(double)> onFrame) {
  onFrame_ = std::move(onFrame);
  if (!clock_.isValid()) clock_.start();
  timer_.start();
}

void TimerFrameScheduler::stop() { timer_.stop(); }

Ticker::~Ticker() {
  if (scheduler_.isRunning()) scheduler_.stop();
}

int Ticker::add(Animation animation) {
  const int id = nextId_++;
  animations_.emplace(id, Entry{std::move(animation)});
  if (!scheduler_.isRunning()) scheduler_.start([this](double now) { onFrame(now); });
  return id;
}

void Ticker::remove(int id) {
  animations_.erase(id);
  stopIfIdle();
}

void Ticker::onFrame(double nowMs) {
  std::vector<int> ids;
  for (const auto& [id, e] : animations_) ids.push_back(id);
  for (int id : ids) {
    auto it = animations_.find(id);
    if (it == animations_.end()) continue;
    if (it->second.startMs < 0) it->second.startMs = nowMs;
    Animation animation = it->second.animation;
    const bool running = animation(nowMs - it->second.startMs);
    if (!running) animations_.erase(id);
  }
  stopIfIdle();
}

void Ticker::stopIfIdle() {
  if (animations_.empty() && scheduler_.isRunning()) scheduler_.stop();
}

}  // namespace vt
