#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app_archive.h"

namespace vt {

// One fault of a generated app, at a 1-based line of a file (0 when it concerns the whole file).
struct AppFault {
  std::string file;
  uint32_t line = 0;
  std::string message;

  std::string toString() const;  // "file:line: message"
};

struct PubspecInfo {
  std::string name;
  std::set<std::string> dependencies;  // dependencies, dev_dependencies and overrides
};

struct YamlCheck {
  std::optional<AppFault> fault;  // set when the text does not parse
  std::optional<PubspecInfo> pubspec;
};

// Parses YAML text; for a pubspec also reads the package name and the dependency names.
YamlCheck checkYaml(const std::string& file, const std::string& text);

// Checks a generated app: every Dart file parses, no placeholder is left, relative,
// root-relative and own-package imports exist, every other package import is a
// dependency of the pubspec, and the YAML, JSON, XML and plist files parse.
// Faults come sorted by file and line.
std::vector<AppFault> verifyGeneratedApp(const AppFiles& files);

}  // namespace vt
