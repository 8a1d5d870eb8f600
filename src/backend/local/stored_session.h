#pragma once

#include <QString>
#include <optional>
#include <string>

namespace vt {

// The signed-in session kept between starts of the editor: the refresh token in a file that only
// the user can read (0600, in a folder of mode 0700).
class StoredSession {
 public:
  explicit StoredSession(QString filePath) : path_(std::move(filePath)) {}

  std::optional<std::string> load() const;
  // Replaces the stored token; false when the file cannot be written.
  bool save(const std::string& refreshToken) const;
  void clear() const;
  const QString& path() const { return path_; }

 private:
  QString path_;
};

}  // namespace vt
