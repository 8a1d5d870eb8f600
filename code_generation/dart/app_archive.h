#pragma once

#include <map>
#include <optional>
#include <string>

namespace vt {

// The files of a generated app: path (with "/" separators, relative to the archive root) to content.
using AppFiles = std::map<std::string, std::string>;

struct AppArchiveResult {
  std::optional<AppFiles> files;
  std::string error;  // why the archive could not be read
};

// Reads a zip archive, or every file under a directory.
AppArchiveResult readAppArchive(const std::string& path);

// Reads a zip archive held in memory.
AppArchiveResult readAppArchiveBytes(const std::string& bytes);

// Writes files into a zip archive in memory (used by tests and tools).
std::optional<std::string> writeAppArchiveBytes(const AppFiles& files);

}  // namespace vt
