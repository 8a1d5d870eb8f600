#pragma once

#include <string>
#include <vector>

#include "backend/backend_error.h"

namespace vt {

class RandomSource;

// A checked path of the document database: segments alternate collection id and document id.
class DocumentPath {
 public:
  // "users/abc" is a document path; "users" or "users/abc/notes" a collection path.
  static BackendResult<DocumentPath> parseDocument(const std::string& path);
  static BackendResult<DocumentPath> parseCollection(const std::string& path);

  const std::string& path() const { return path_; }
  const std::vector<std::string>& segments() const { return segments_; }
  bool isDocument() const { return segments_.size() % 2 == 0; }
  // Last segment: the document id or the collection id.
  const std::string& lastSegment() const { return segments_.back(); }
  // Path of the enclosing collection of a document ("users/abc" -> "users").
  std::string parentPath() const;
  DocumentPath child(const std::string& segment) const;

 private:
  friend BackendResult<DocumentPath> parseDocumentPathImpl(const std::string& path, bool wantDocument);
  DocumentPath(std::string path, std::vector<std::string> segments)
      : path_(std::move(path)), segments_(std::move(segments)) {}

  std::string path_;
  std::vector<std::string> segments_;
};

// Checks one id: non-empty, no "/", not "." or "..", not of the reserved form "__x__",
// at most 1500 bytes of valid UTF-8.
BackendStatus validatePathSegment(const std::string& segment);

// New 20-character document id from letters and digits.
std::string makeDocumentId(RandomSource& random);

bool isValidUtf8(const std::string& text);

}  // namespace vt
