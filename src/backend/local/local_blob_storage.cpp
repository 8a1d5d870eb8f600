#include "backend/local/local_blob_storage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

#include "backend/document_path.h"
#include "backend/local/access_rules.h"

namespace vt {

BackendStatus LocalBlobEngine::validatePath(const std::string& path) {
  auto bad = [&](const std::string& why) {
    return makeError(ErrorCode::InvalidArgument, "Invalid storage path '" + path + "': " + why);
  };
  if (path.empty()) return bad("it is empty");
  if (path.size() > 1024) return bad("longer than 1024 bytes");
  if (!isValidUtf8(path)) return bad("not valid UTF-8");
  if (path.find('\\') != std::string::npos) return bad("backslashes are not allowed");
  size_t start = 0;
  while (true) {
    const size_t end = path.find('/', start);
    const std::string seg = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (seg.empty()) return bad("empty segment");
    if (seg == "." || seg == "..") return bad("'.' and '..' are not allowed");
    for (unsigned char c : seg) {
      if (c < 0x20 || c == 0x7F) return bad("control characters are not allowed");
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return BackendStatus::success();
}

BackendStatus LocalBlobEngine::put(const std::string& path, const std::string& bytes, const std::string&) {
  if (auto s = validatePath(path); !s) return s;
  if (int64_t(bytes.size()) > kMaxObjectBytes) {
    return makeError(ErrorCode::ResourceExhausted,
                     "The file is larger than the limit of " + std::to_string(kMaxObjectBytes) + " bytes");
  }
  if (auto s = checkOwnerSpace(path, int64_t(bytes.size())); !s) return s;
  const QString file = QString::fromStdString(filePath(path));
  if (!QDir().mkpath(QFileInfo(file).absolutePath())) {
    return makeError(ErrorCode::Unavailable, "Cannot create the folder of '" + path + "'");
  }
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()) ||
      !out.commit()) {
    return makeError(ErrorCode::Unavailable, "Cannot store '" + path + "': " + out.errorString().toStdString());
  }
  return BackendStatus::success();
}

BackendResult<std::string> LocalBlobEngine::get(const std::string& path, int64_t maxBytes) const {
  if (auto s = validatePath(path); !s) return s.error();
  QFile file(QString::fromStdString(filePath(path)));
  if (!file.exists()) return makeError(ErrorCode::NotFound, "No stored object at '" + path + "'");
  if (file.size() > maxBytes) {
    return makeError(ErrorCode::ResourceExhausted, "The object at '" + path + "' is larger than the maximum of " +
                                                       std::to_string(maxBytes) + " bytes");
  }
  if (!file.open(QIODevice::ReadOnly)) return makeError(ErrorCode::Unavailable, "Cannot read '" + path + "'");
  return file.readAll().toStdString();
}

BackendStatus LocalBlobEngine::checkOwnerSpace(const std::string& path, int64_t size) const {
  const auto first = path.find('/');
  const auto second = first == std::string::npos ? std::string::npos : path.find('/', first + 1);
  if (second == std::string::npos) return BackendStatus::success();
  int64_t used = size - QFileInfo(QString::fromStdString(filePath(path))).size();  // a replaced file frees its space
  QDirIterator files(QString::fromStdString(filePath(path.substr(0, second))), QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    files.next();
    used += files.fileInfo().size();
  }
  if (used <= ownerLimit_) return BackendStatus::success();
  return makeError(ErrorCode::ResourceExhausted, "The storage of '" + path.substr(0, second) + "' is full (limit " +
                                                     std::to_string(ownerLimit_) + " bytes)");
}

std::string LocalBlobEngine::address(const std::string& path) const {
  return QUrl::fromLocalFile(QString::fromStdString(filePath(path))).toString().toStdString();
}

BackendStatus LocalBlobStorage::checkAccess(const std::string& uid, const std::string& path, bool write) const {
  if (uid.empty()) return makeError(ErrorCode::Unauthenticated, write ? "Sign in to upload files" : "Sign in to download files");
  const auto first = path.find('/');
  const auto second = first == std::string::npos ? std::string::npos : path.find('/', first + 1);
  if (second == std::string::npos) {
    return makeError(ErrorCode::PermissionDenied, "Missing or insufficient permissions for '" + path + "'");
  }
  const std::string owner = path.substr(0, second);
  if (path.compare(0, first + 1, "bug_reports/") == 0) {
    if (owner.substr(first + 1) == uid) return BackendStatus::success();
    return makeError(ErrorCode::PermissionDenied, "Missing or insufficient permissions for '" + path + "'");
  }
  auto allowed = rules_.documentAccess(uid, owner, write);
  if (allowed) return allowed;
  return makeError(allowed.error().code, "Missing or insufficient permissions for '" + path + "'");
}

void LocalBlobStorage::put(const std::string& path, const std::string& bytes, const std::string& contentType,
                           StatusCallback done) {
  BackendStatus s = LocalBlobEngine::validatePath(path);
  if (s) s = checkAccess(uid_(), path, true);
  if (s) s = engine_.put(path, bytes, contentType);
  if (done) done(s);
}

void LocalBlobStorage::get(const std::string& path, int64_t maxBytes, ResultCallback<std::string> done) {
  BackendStatus s = LocalBlobEngine::validatePath(path);
  if (s) s = checkAccess(uid_(), path, false);
  if (!s) return done(s.error());
  done(engine_.get(path, maxBytes));
}

}  // namespace vt
