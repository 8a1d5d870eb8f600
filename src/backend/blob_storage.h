#pragma once

#include <cstdint>
#include <string>

#include "backend/backend_error.h"

namespace vt {

// File storage addressed by slash paths ("users/uid/profile_pictures/abc/me.png").
class BlobStorage {
 public:
  virtual ~BlobStorage() = default;
  static constexpr int64_t kDefaultMaxDownloadBytes = 31'457'280;

  virtual void put(const std::string& path, const std::string& bytes, const std::string& contentType,
                   StatusCallback done) = 0;
  // Fails when the stored object is larger than `maxBytes`.
  virtual void get(const std::string& path, int64_t maxBytes, ResultCallback<std::string> done) = 0;
  // An address at which the object can be read.
  virtual std::string address(const std::string& path) const = 0;
};

}  // namespace vt
