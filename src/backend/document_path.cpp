#include "backend/document_path.h"

#include "backend/random_source.h"

namespace vt {

bool isValidUtf8(const std::string& s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t len;
    uint32_t cp;
    if (c < 0x80) { ++i; continue; }
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return false;
    if (i + len > n) return false;
    for (size_t k = 1; k < len; ++k) {
      const unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += len;
  }
  return true;
}

BackendStatus validatePathSegment(const std::string& segment) {
  if (segment.empty()) return makeError(ErrorCode::InvalidArgument, "Path has an empty segment");
  if (segment.find('/') != std::string::npos) return makeError(ErrorCode::InvalidArgument, "Id contains '/': " + segment);
  if (segment == "." || segment == "..") return makeError(ErrorCode::InvalidArgument, "Id may not be '.' or '..'");
  if (segment.size() >= 4 && segment.rfind("__", 0) == 0 && segment.compare(segment.size() - 2, 2, "__") == 0) {
    return makeError(ErrorCode::InvalidArgument, "Id of the reserved form __id__: " + segment);
  }
  if (segment.size() > 1500) return makeError(ErrorCode::InvalidArgument, "Id longer than 1500 bytes");
  if (!isValidUtf8(segment)) return makeError(ErrorCode::InvalidArgument, "Id is not valid UTF-8");
  return BackendStatus::success();
}

BackendResult<DocumentPath> parseDocumentPathImpl(const std::string& path, bool wantDocument) {
  if (path.empty()) return makeError(ErrorCode::InvalidArgument, "Path is empty");
  std::vector<std::string> segments;
  size_t start = 0;
  while (true) {
    const size_t end = path.find('/', start);
    segments.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (auto s = validatePathSegment(segments.back()); !s) {
      return makeError(ErrorCode::InvalidArgument, "Invalid path '" + path + "': " + s.error().message);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  const bool isDocument = segments.size() % 2 == 0;
  if (isDocument != wantDocument) {
    return makeError(ErrorCode::InvalidArgument, "'" + path + "' is not a " + (wantDocument ? "document" : "collection") +
                                                     " path (it has " + std::to_string(segments.size()) + " segments)");
  }
  return DocumentPath(path, std::move(segments));
}

BackendResult<DocumentPath> DocumentPath::parseDocument(const std::string& path) { return parseDocumentPathImpl(path, true); }
BackendResult<DocumentPath> DocumentPath::parseCollection(const std::string& path) { return parseDocumentPathImpl(path, false); }

std::string DocumentPath::parentPath() const {
  const auto pos = path_.rfind('/');
  return pos == std::string::npos ? std::string() : path_.substr(0, pos);
}

DocumentPath DocumentPath::child(const std::string& segment) const {
  DocumentPath out = *this;
  out.path_ += "/" + segment;
  out.segments_.push_back(segment);
  return out;
}

std::string makeDocumentId(RandomSource& random) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string id(20, 'A');
  for (auto& c : id) c = kAlphabet[random.nextBelow(62)];
  return id;
}

}  // namespace vt
