#include "backend/local/rate_limiter.h"

namespace vt {

void RateLimiter::forgetOld(int64_t nowMs) {
  for (auto it = events_.begin(); it != events_.end();) {
    auto& times = it->second;
    while (!times.empty() && times.front() <= nowMs - windowMs_) times.pop_front();
    it = times.empty() ? events_.erase(it) : std::next(it);
  }
}

bool RateLimiter::exhausted(const std::string& key, int64_t nowMs) {
  auto it = events_.find(key);
  if (it == events_.end()) return false;
  auto& times = it->second;
  while (!times.empty() && times.front() <= nowMs - windowMs_) times.pop_front();
  return int(times.size()) >= limit_;
}

void RateLimiter::record(const std::string& key, int64_t nowMs) {
  if (events_.size() > 10000) forgetOld(nowMs);  // keys of the past go
  events_[key].push_back(nowMs);
}

bool RateLimiter::tryRecord(const std::string& key, int64_t nowMs) {
  if (exhausted(key, nowMs)) return false;
  record(key, nowMs);
  return true;
}

}  // namespace vt
