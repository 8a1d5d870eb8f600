#pragma once

#include <functional>
#include <string>

#include "backend/blob_storage.h"

namespace vt {

// Storage objects as files below one folder; writes replace a file atomically.
class LocalBlobEngine {
 public:
  explicit LocalBlobEngine(std::string rootDir) : root_(std::move(rootDir)) {}

  // Refuses empty, ".", ".." or control-character segments, backslashes and over-long paths.
  static BackendStatus validatePath(const std::string& path);

  BackendStatus put(const std::string& path, const std::string& bytes, const std::string& contentType);
  BackendResult<std::string> get(const std::string& path, int64_t maxBytes) const;
  std::string filePath(const std::string& path) const { return root_ + "/" + path; }
  std::string address(const std::string& path) const;

 private:
  std::string root_;
};

// A client's view: only "users/{uid}/..." of the caller may be written there; any signed-in
// user may read.
class LocalBlobStorage : public BlobStorage {
 public:
  LocalBlobStorage(LocalBlobEngine& engine, std::function<std::string()> uid) : engine_(engine), uid_(std::move(uid)) {}

  void put(const std::string& path, const std::string& bytes, const std::string& contentType,
           StatusCallback done) override;
  void get(const std::string& path, int64_t maxBytes, ResultCallback<std::string> done) override;
  std::string address(const std::string& path) const override { return engine_.address(path); }

  static BackendStatus canWrite(const std::string& uid, const std::string& path);

 private:
  LocalBlobEngine& engine_;
  std::function<std::string()> uid_;
};

}  // namespace vt
