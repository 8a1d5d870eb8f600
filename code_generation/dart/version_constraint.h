#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// A semantic version as the Dart package manager writes it: 1.2.3, 1.2.3-dev.1, 1.2.3+4.
struct DartVersion {
  int major = 0;
  int minor = 0;
  int patch = 0;
  std::vector<std::string> preRelease;  // dot-separated identifiers after "-"
  std::string build;                    // after "+", ignored for ordering

  static std::optional<DartVersion> parse(std::string_view text);
  std::string toString() const;
  bool isPreRelease() const { return !preRelease.empty(); }

  friend std::strong_ordering operator<=>(const DartVersion& a, const DartVersion& b);
  friend bool operator==(const DartVersion& a, const DartVersion& b) { return (a <=> b) == 0; }
};

// A version range: "any", an exact version, a caret constraint, or comparisons (>=, >, <=, <)
// separated by spaces, which all must hold.
class VersionConstraint {
 public:
  static std::optional<VersionConstraint> parse(std::string_view text);
  static VersionConstraint any() { return VersionConstraint(); }

  bool allows(const DartVersion& version) const;
  bool isAny() const { return !min_ && !max_; }
  bool isEmpty() const;
  // Whether some version satisfies both.
  bool intersects(const VersionConstraint& other) const;
  VersionConstraint intersect(const VersionConstraint& other) const;
  std::string toString() const;

 private:
  std::optional<DartVersion> min_;
  bool includeMin_ = false;
  std::optional<DartVersion> max_;
  bool includeMax_ = false;
};

}  // namespace vt
