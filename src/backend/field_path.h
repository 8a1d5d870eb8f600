#pragma once

#include <string>
#include <vector>

#include "backend/backend_error.h"
#include "backend/value.h"

namespace vt {

// A dotted path to a field inside a document ("a.b.c"); a segment may be quoted with
// backticks to hold dots ("`x.y`.z").
class FieldPath {
 public:
  static BackendResult<FieldPath> parse(const std::string& dotted);
  static FieldPath fromSegments(std::vector<std::string> segments);
  static FieldPath documentId();

  const std::vector<std::string>& segments() const { return segments_; }
  bool isDocumentId() const { return segments_.size() == 1 && segments_[0] == "__name__"; }
  std::string toString() const;
  // Whether this path is a prefix of (or equal to) the other.
  bool isPrefixOf(const FieldPath& other) const;
  bool operator==(const FieldPath&) const = default;

 private:
  std::vector<std::string> segments_;
};

// The value at a path, or nullptr when a segment is missing or not a map.
const Value* findField(const ValueMap& fields, const FieldPath& path);
// Sets a value, creating maps on the way (a non-map on the way is replaced by a map).
void setField(ValueMap& fields, const FieldPath& path, Value value);
// Removes a field; answers whether there was one.
bool removeField(ValueMap& fields, const FieldPath& path);

}  // namespace vt
