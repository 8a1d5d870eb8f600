#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace vt {

// Counts events per key in a sliding time window: at most `limit` per `windowMs`.
class RateLimiter {
 public:
  RateLimiter(int limit, int64_t windowMs) : limit_(limit), windowMs_(windowMs) {}

  // Whether another event of `key` would be over the limit now.
  bool exhausted(const std::string& key, int64_t nowMs);
  void record(const std::string& key, int64_t nowMs);
  // Records the event unless the key is exhausted; false when refused.
  bool tryRecord(const std::string& key, int64_t nowMs);

 private:
  void forgetOld(int64_t nowMs);

  int limit_;
  int64_t windowMs_;
  std::map<std::string, std::deque<int64_t>> events_;
};

}  // namespace vt
