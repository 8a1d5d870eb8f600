#include "backend/field_path.h"

#include "backend/document_path.h"

namespace vt {

BackendResult<FieldPath> FieldPath::parse(const std::string& dotted) {
  auto fail = [&](const std::string& why) {
    return makeError(ErrorCode::InvalidArgument, "Invalid field path '" + dotted + "': " + why);
  };
  if (dotted.empty()) return fail("it is empty");
  if (!isValidUtf8(dotted)) return fail("not valid UTF-8");
  FieldPath out;
  std::string current;
  bool quoted = false, wasQuoted = false;
  for (size_t i = 0; i < dotted.size(); ++i) {
    const char c = dotted[i];
    if (quoted) {
      if (c == '\\' && i + 1 < dotted.size()) {
        current += dotted[++i];
      } else if (c == '`') {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == '`') {
      if (!current.empty()) return fail("a backtick in the middle of a segment");
      quoted = wasQuoted = true;
    } else if (c == '.') {
      if (current.empty() && !wasQuoted) return fail("an empty segment");
      out.segments_.push_back(std::move(current));
      current.clear();
      wasQuoted = false;
    } else {
      if (wasQuoted) return fail("text after a quoted segment");
      current += c;
    }
  }
  if (quoted) return fail("an unclosed backtick");
  if (current.empty() && !wasQuoted) return fail("an empty segment");
  out.segments_.push_back(std::move(current));
  if (out.segments_.size() > 100) return fail("more than 100 segments");
  return out;
}

FieldPath FieldPath::fromSegments(std::vector<std::string> segments) {
  FieldPath out;
  out.segments_ = std::move(segments);
  return out;
}

FieldPath FieldPath::documentId() { return fromSegments({"__name__"}); }

std::string FieldPath::toString() const {
  std::string out;
  for (size_t i = 0; i < segments_.size(); ++i) {
    if (i) out += '.';
    const auto& s = segments_[i];
    bool plain = !s.empty();
    for (char c : s) {
      if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) plain = false;
    }
    if (plain) {
      out += s;
    } else {
      out += '`';
      for (char c : s) {
        if (c == '`' || c == '\\') out += '\\';
        out += c;
      }
      out += '`';
    }
  }
  return out;
}

bool FieldPath::isPrefixOf(const FieldPath& other) const {
  if (segments_.size() > other.segments_.size()) return false;
  for (size_t i = 0; i < segments_.size(); ++i) {
    if (segments_[i] != other.segments_[i]) return false;
  }
  return true;
}

const Value* findField(const ValueMap& fields, const FieldPath& path) {
  const ValueMap* map = &fields;
  const auto& segs = path.segments();
  for (size_t i = 0; i < segs.size(); ++i) {
    auto it = map->find(segs[i]);
    if (it == map->end()) return nullptr;
    if (i + 1 == segs.size()) return &it->second;
    if (!it->second.isMap()) return nullptr;
    map = &it->second.asMap();
  }
  return nullptr;
}

void setField(ValueMap& fields, const FieldPath& path, Value value) {
  ValueMap* map = &fields;
  const auto& segs = path.segments();
  for (size_t i = 0; i + 1 < segs.size(); ++i) {
    Value& next = (*map)[segs[i]];
    if (!next.isMap()) next = ValueMap{};
    map = &next.asMap();
  }
  (*map)[segs.back()] = std::move(value);
}

bool removeField(ValueMap& fields, const FieldPath& path) {
  ValueMap* map = &fields;
  const auto& segs = path.segments();
  for (size_t i = 0; i + 1 < segs.size(); ++i) {
    auto it = map->find(segs[i]);
    if (it == map->end() || !it->second.isMap()) return false;
    map = &it->second.asMap();
  }
  return map->erase(segs.back()) > 0;
}

}  // namespace vt
