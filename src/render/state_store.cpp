#include "state_store.h"

#include <algorithm>

namespace vt {

void ScrollPosition::jumpTo(double pixels) {
  double clamped = hasDimensions_ ? std::clamp(pixels, 0.0, maxScrollExtent_) : std::max(0.0, pixels);
  if (clamped == pixels_) return;
  pixels_ = clamped;
  notify();
}

void ScrollPosition::applyDimensions(double viewportDimension, double maxScrollExtent) {
  viewportDimension_ = viewportDimension;
  maxScrollExtent_ = std::max(0.0, maxScrollExtent);
  hasDimensions_ = true;
  pixels_ = std::clamp(pixels_, 0.0, maxScrollExtent_);
}

int ScrollPosition::addListener(Listener listener) {
  listeners_.emplace(nextListener_, std::move(listener));
  return nextListener_++;
}

void ScrollPosition::removeListener(int id) { listeners_.erase(id); }

void ScrollPosition::notify() {
  auto copy = listeners_;
  for (auto& [id, l] : copy) l();
}

bool StateStore::contains(const QString& key) const {
  for (const auto& [slot, state] : states_)
    if (slot.first == key) return true;
  return false;
}

void StateStore::remove(const QString& key) {
  std::erase_if(states_, [&](const auto& entry) { return entry.first.first == key; });
}

}  // namespace vt
