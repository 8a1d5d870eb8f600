#pragma once

#include <cstdint>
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

// Largest file, and largest sum of files, read from a zip archive: far above any generated app.
inline constexpr std::uint64_t kMaxAppEntryBytes = std::uint64_t{256} << 20;
inline constexpr std::uint64_t kMaxAppArchiveBytes = std::uint64_t{1} << 30;

// Reads a zip archive, or every file under a directory. Archive files larger
// than the limits above are refused.
AppArchiveResult readAppArchive(const std::string& path);

// Reads a zip archive held in memory.
AppArchiveResult readAppArchiveBytes(const std::string& bytes);

// Writes files into a zip archive in memory (used by tests and tools).
std::optional<std::string> writeAppArchiveBytes(const AppFiles& files);

}  // namespace vt
