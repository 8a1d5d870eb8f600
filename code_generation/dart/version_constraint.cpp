#include "version_constraint.h"

#include <cctype>
#include <charconv>

namespace vt {

namespace {

bool isNumeric(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool isIdentifierList(std::string_view text) {
  if (text.empty()) return false;
  size_t start = 0;
  while (true) {
    size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (part.empty()) return false;
    for (char c : part) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
    }
    if (dot == std::string_view::npos) return true;
    start = dot + 1;
  }
}

std::optional<int> parseNumber(std::string_view text) {
  if (!isNumeric(text) || text.size() > 9) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::vector<std::string> split(std::string_view text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return out;
    start = at + 1;
  }
}

std::strong_ordering compareIdentifiers(const std::string& a, const std::string& b) {
  bool aNum = isNumeric(a);
  bool bNum = isNumeric(b);
  if (aNum && bNum) {
    if (a.size() != b.size()) return a.size() <=> b.size();
    return a.compare(b) <=> 0;
  }
  if (aNum != bNum) return aNum ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<DartVersion> DartVersion::parse(std::string_view text) {
  DartVersion version;
  size_t plus = text.find('+');
  if (plus != std::string_view::npos) {
    version.build = std::string(text.substr(plus + 1));
    if (!isIdentifierList(version.build)) return std::nullopt;
    text = text.substr(0, plus);
  }
  size_t dash = text.find('-');
  if (dash != std::string_view::npos) {
    std::string_view pre = text.substr(dash + 1);
    if (!isIdentifierList(pre)) return std::nullopt;
    version.preRelease = split(pre, '.');
    text = text.substr(0, dash);
  }
  std::vector<std::string> parts = split(text, '.');
  if (parts.size() != 3) return std::nullopt;
  auto major = parseNumber(parts[0]);
  auto minor = parseNumber(parts[1]);
  auto patch = parseNumber(parts[2]);
  if (!major || !minor || !patch) return std::nullopt;
  version.major = *major;
  version.minor = *minor;
  version.patch = *patch;
  return version;
}

std::string DartVersion::toString() const {
  std::string out = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  for (size_t i = 0; i < preRelease.size(); ++i) out += (i == 0 ? "-" : ".") + preRelease[i];
  if (!build.empty()) out += "+" + build;
  return out;
}

std::strong_ordering operator<=>(const DartVersion& a, const DartVersion& b) {
  if (auto c = a.major <=> b.major; c != 0) return c;
  if (auto c = a.minor <=> b.minor; c != 0) return c;
  if (auto c = a.patch <=> b.patch; c != 0) return c;
  if (a.preRelease.empty() || b.preRelease.empty()) {
    if (a.preRelease.empty() == b.preRelease.empty()) return std::strong_ordering::equal;
    return a.preRelease.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  for (size_t i = 0; i < a.preRelease.size() && i < b.preRelease.size(); ++i) {
    if (auto c = compareIdentifiers(a.preRelease[i], b.preRelease[i]); c != 0) return c;
  }
  return a.preRelease.size() <=> b.preRelease.size();
}

std::optional<VersionConstraint> VersionConstraint::parse(std::string_view text) {
  auto trim = [](std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
  };
  text = trim(text);
  if (text.empty()) return std::nullopt;
  if (text == "any") return any();

  VersionConstraint result;
  bool sawComparison = false;
  while (!text.empty()) {
    VersionConstraint part;
    std::string_view op;
    for (std::string_view candidate : {">=", "<=", ">", "<", "^"}) {
      if (text.starts_with(candidate)) {
        op = candidate;
        break;
      }
    }
    text.remove_prefix(op.size());
    text = trim(text);
    size_t end = 0;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '<' &&
           text[end] != '>') {
      ++end;
    }
    auto version = DartVersion::parse(text.substr(0, end));
    if (!version) return std::nullopt;
    text = trim(text.substr(end));
    if (op.empty() || op == "^") {
      // An exact version or a caret constraint stands alone.
      if (sawComparison || !text.empty()) return std::nullopt;
      part.min_ = *version;
      part.includeMin_ = true;
      if (op.empty()) {
        part.max_ = *version;
        part.includeMax_ = true;
      } else {
        DartVersion upper;
        if (version->major > 0) upper.major = version->major + 1;
        else if (version->minor > 0) upper.minor = version->minor + 1;
        else upper.patch = version->patch + 1;
        part.max_ = upper;
        part.includeMax_ = false;
      }
      return part;
    }
    sawComparison = true;
    if (op[0] == '>') {
      part.min_ = *version;
      part.includeMin_ = op == ">=";
    } else {
      part.max_ = *version;
      part.includeMax_ = op == "<=";
    }
    result = result.intersect(part);
  }
  return result;
}

bool VersionConstraint::allows(const DartVersion& version) const {
  if (min_) {
    auto c = version <=> *min_;
    if (c < 0 || (c == 0 && !includeMin_)) return false;
  }
  if (max_) {
    auto c = version <=> *max_;
    if (c > 0 || (c == 0 && !includeMax_)) return false;
  }
  return true;
}

bool VersionConstraint::isEmpty() const {
  if (!min_ || !max_) return false;
  auto c = *min_ <=> *max_;
  return c > 0 || (c == 0 && !(includeMin_ && includeMax_));
}

VersionConstraint VersionConstraint::intersect(const VersionConstraint& other) const {
  VersionConstraint out = *this;
  if (other.min_) {
    if (!out.min_ || *other.min_ > *out.min_) {
      out.min_ = other.min_;
      out.includeMin_ = other.includeMin_;
    } else if (*other.min_ == *out.min_) {
      out.includeMin_ = out.includeMin_ && other.includeMin_;
    }
  }
  if (other.max_) {
    if (!out.max_ || *other.max_ < *out.max_) {
      out.max_ = other.max_;
      out.includeMax_ = other.includeMax_;
    } else if (*other.max_ == *out.max_) {
      out.includeMax_ = out.includeMax_ && other.includeMax_;
    }
  }
  return out;
}

bool VersionConstraint::intersects(const VersionConstraint& other) const { return !intersect(other).isEmpty(); }

std::string VersionConstraint::toString() const {
  if (isAny()) return "any";
  if (min_ && max_ && *min_ == *max_ && includeMin_ && includeMax_) return min_->toString();
  std::string out;
  if (min_) out += (includeMin_ ? ">=" : ">") + min_->toString();
  if (max_) out += (out.empty() ? "" : " ") + std::string(includeMax_ ? "<=" : "<") + max_->toString();
  return out;
}

}  // namespace vt
