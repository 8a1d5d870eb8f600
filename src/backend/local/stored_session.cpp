#include "backend/local/stored_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace vt {

namespace {
constexpr auto kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr auto kOwnerOnlyFile = QFile::ReadOwner | QFile::WriteOwner;
}  // namespace

std::optional<std::string> StoredSession::load() const {
  QFile file(path_);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const std::string token = file.read(4096).trimmed().toStdString();
  if (token.empty()) return std::nullopt;
  return token;
}

bool StoredSession::save(const std::string& refreshToken) const {
  const QString folder = QFileInfo(path_).absolutePath();
  if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kOwnerOnlyFolder)) return false;
  // The folder is owner-only before the file appears, so the token is never readable by others.
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(QByteArray::fromStdString(refreshToken));
  return file.commit() && QFile::setPermissions(path_, kOwnerOnlyFile);
}

void StoredSession::clear() const { QFile::remove(path_); }

}  // namespace vt
