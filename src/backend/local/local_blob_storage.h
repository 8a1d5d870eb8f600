#pragma once

#include <functional>
#include <string>

#include "backend/blob_storage.h"

namespace vt {

class AccessRules;

// Storage objects as files below one folder; writes replace a file atomically. Objects and the
// folder of each owner ("users/{uid}", "projects/{id}", ...) have a size limit.
class LocalBlobEngine {
 public:
  static constexpr int64_t kMaxObjectBytes = 10 << 20;
  static constexpr int64_t kMaxOwnerBytes = 512 << 20;

  explicit LocalBlobEngine(std::string rootDir, int64_t ownerLimit = kMaxOwnerBytes)
      : root_(std::move(rootDir)), ownerLimit_(ownerLimit) {}

  // Refuses empty, ".", ".." or control-character segments, backslashes and over-long paths.
  static BackendStatus validatePath(const std::string& path);

  BackendStatus put(const std::string& path, const std::string& bytes, const std::string& contentType);
  BackendResult<std::string> get(const std::string& path, int64_t maxBytes) const;
  std::string filePath(const std::string& path) const { return root_ + "/" + path; }
  std::string address(const std::string& path) const;

 private:
  BackendStatus checkOwnerSpace(const std::string& path, int64_t size) const;

  std::string root_;
  int64_t ownerLimit_;
};

// A client's view, following the document that owns an object: "users/{uid}/..." and
// "bug_reports/{uid}/..." are that user's; "{collection}/{id}/..." is read by the readers and
// written by the writers of the document "{collection}/{id}"; nothing else is reachable.
class LocalBlobStorage : public BlobStorage {
 public:
  LocalBlobStorage(LocalBlobEngine& engine, const AccessRules& rules, std::function<std::string()> uid)
      : engine_(engine), rules_(rules), uid_(std::move(uid)) {}

  void put(const std::string& path, const std::string& bytes, const std::string& contentType,
           StatusCallback done) override;
  void get(const std::string& path, int64_t maxBytes, ResultCallback<std::string> done) override;
  std::string address(const std::string& path) const override { return engine_.address(path); }

  BackendStatus checkAccess(const std::string& uid, const std::string& path, bool write) const;

 private:
  LocalBlobEngine& engine_;
  const AccessRules& rules_;
  std::function<std::string()> uid_;
};

}  // namespace vt
