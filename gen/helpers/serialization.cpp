#include "gen/helpers/serialization.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <array>
#include <climits>

#include "gen/message_parse.h"
#include "gen/schema.h"

namespace vt {
namespace {

constexpr int kGenericRecursionLimit = 512;

constexpr std::array<bool, 256> makeBase64Alphabet() {
  std::array<bool, 256> table{};
  for (char c = 'A'; c <= 'Z'; ++c) table[static_cast<unsigned char>(c)] = true;
  for (char c = 'a'; c <= 'z'; ++c) table[static_cast<unsigned char>(c)] = true;
  for (char c = '0'; c <= '9'; ++c) table[static_cast<unsigned char>(c)] = true;
  table['+'] = true;
  table['/'] = true;
  return table;
}
constexpr std::array<bool, 256> kBase64Alphabet = makeBase64Alphabet();

std::string parseFailure(const google::protobuf::Message& message) {
  return "the data is not a valid " + message.GetDescriptor()->name() + " in its binary form";
}

// Merges `bytes` into `message` with a nesting limit; false on malformed input.
bool mergeBytes(std::string_view bytes, google::protobuf::Message& message, int recursionLimit) {
  google::protobuf::io::CodedInputStream input(reinterpret_cast<const uint8_t*>(bytes.data()),
                                               static_cast<int>(bytes.size()));
  input.SetRecursionLimit(recursionLimit);
  return message.MergeFromCodedStream(&input) && input.ConsumedEntireMessage();
}

std::string base64OfGzip(std::string_view bytes, int level) { return encodeBase64(gzipBytes(bytes, level)); }


}  // namespace

SerializationRecords& serializationRecords() {
  thread_local SerializationRecords records;
  return records;
}

std::string encodeBase64(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  if (!bytes.empty()) {
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                    reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  }
  return out;
}

std::optional<std::string> decodeBase64(std::string_view text) {
  if (text.size() % 4 != 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    if (!kBase64Alphabet[static_cast<unsigned char>(text[i])]) return std::nullopt;
  }
  std::string out(3 * (text.size() / 4), '\0');
  if (text.empty()) return out;
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0 || static_cast<std::size_t>(n) != out.size()) return std::nullopt;
  out.resize(out.size() - padding);
  return out;
}

std::string gzipBytes(std::string_view bytes, int level) {
  z_stream stream{};
  // 15 window bits + 16: a gzip header and trailer instead of zlib's.
  deflateInit2(&stream, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, bytes.size()), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

std::optional<std::string> gunzipBytes(std::string_view bytes) {
  z_stream stream{};
  // 15 window bits + 16: gzip only.
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return std::nullopt;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  std::string out;
  out.resize(std::max<std::size_t>(bytes.size() * 4, 1024));
  int rc = Z_OK;
  while (true) {
    if (stream.total_out == out.size()) out.resize(out.size() * 2);
    stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
    stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
    rc = inflate(&stream, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) break;
    if (rc != Z_OK && rc != Z_BUF_ERROR) break;
    // No progress possible: the input ended before the stream did.
    if (rc == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  const bool whole = rc == Z_STREAM_END && stream.avail_in == 0;
  out.resize(stream.total_out);
  inflateEnd(&stream);
  if (!whole) return std::nullopt;
  return out;
}

std::string projectSerializedBufferString(const vantrel::VtProject& project, SerializationRecords& records) {
  const std::string bytes = project.SerializeAsString();
  std::string text = encodeBase64(bytes);
  const std::size_t plainLength = text.size();
  records.lastExceededSizeLimit = plainLength > kSerializedSizeLimit;
  if (plainLength > kSerializedSizeLimit && plainLength < kFastCompressionCeiling && records.tryFastCompression) {
    text = base64OfGzip(bytes, 1);
    records.lastCompressedLength = text.size();
  }
  if (text.size() <= kSerializedSizeLimit) {
    records.tryFastCompression = true;
    return text;
  }
  records.tryFastCompression = false;
  text = base64OfGzip(bytes, 6);
  records.lastCompressedLength = text.size();
  return text;
}

std::string projectSerializedBufferString(const vantrel::VtProject& project) {
  return projectSerializedBufferString(project, serializationRecords());
}

bool isValidProject(const vantrel::VtProject& project, std::size_t encodedSize) {
  if (project.widget_classes_size() == 0) return false;
  const std::string* firstPage = nullptr;
  if (project.page_keys_size() > 0) {
    firstPage = &project.page_keys(0);
  } else if (project.legacy_pages_size() > 0) {
    firstPage = &project.legacy_pages(0);
  }
  if (firstPage != nullptr && firstPage->size() >= 3) {
    for (const auto& entry : project.widget_classes()) {
      if (entry.key() == *firstPage) return true;
    }
  }
  if (project.page_keys_size() > 0 && project.has_name() && project.has_nav_bar() &&
      project.update_project_version() >= 1 && project.update_project_version() <= 99) {
    return true;
  }
  const int signsOfAbsence = (project.page_keys_size() == 0) + !project.has_name() + !project.has_nav_bar() +
                             !project.has_default_app_bar() + !project.has_screenshot_info() +
                             !project.has_edit_metadata() + !project.has_authentication();
  return signsOfAbsence <= 4 && encodedSize > 50'000;
}

ReadResult projectFromSerializedBufferString(std::string_view text, vantrel::VtProject& project) {
  project.Clear();
  const std::optional<std::string> bytes = decodeBase64(text);
  if (!bytes) return ReadError{"The project text is not valid base64."};
  if (bytes->empty()) return std::nullopt;  // the empty text is the empty project

  auto parseWhole = [&project](std::string_view data) {
    return parseMessage(data, project, kProjectRecursionLimit) && isValidProject(project, data.size());
  };

  // Plain form.
  std::string plainError;
  if (parseMessage(*bytes, project, kProjectRecursionLimit)) {
    if (isValidProject(project, bytes->size())) return std::nullopt;
    plainError = "The project text is incomplete: it holds no complete project.";
  } else {
    plainError = "The project text is damaged: it is not a project in any known form.";
  }

  if (const std::optional<std::string> inflated = gunzipBytes(*bytes)) {
    // Compressed form.
    if (parseWhole(*inflated)) return std::nullopt;
    // Older doubly encoded form: gzip of the plain text.
    if (const std::optional<std::string> inner = decodeBase64(*inflated)) {
      if (parseWhole(*inner)) return std::nullopt;
    }
  }
  project.Clear();
  return ReadError{plainError};
}

std::string serializedBufferString(const google::protobuf::Message& message) {
  return encodeBase64(message.SerializeAsString());
}

ReadResult fromSerializedBufferString(std::string_view text, google::protobuf::Message& message,
                                      int recursionLimit) {
  const std::optional<std::string> bytes = decodeBase64(text);
  if (!bytes) return ReadError{"The text is not valid base64."};
  if (!mergeBytes(*bytes, message, recursionLimit)) return ReadError{parseFailure(message)};
  return std::nullopt;
}

ReadResult setFromBuffer(std::string_view bytes, google::protobuf::Message& message) {
  message.Clear();
  if (!mergeBytes(bytes, message, kGenericRecursionLimit)) return ReadError{parseFailure(message)};
  return std::nullopt;
}

std::string compressedSerializedBuffer(const google::protobuf::Message& message) {
  return gzipBytes(message.SerializeAsString(), 1);
}

std::string compressedSerializedBufferString(const google::protobuf::Message& message) {
  return encodeBase64(compressedSerializedBuffer(message));
}

ReadResult fromCompressedSerializedBuffer(std::string_view bytes, google::protobuf::Message& message) {
  const std::optional<std::string> inflated = gunzipBytes(bytes);
  if (!inflated) return ReadError{"The data is not a complete gzip stream."};
  if (!mergeBytes(*inflated, message, kGenericRecursionLimit)) return ReadError{parseFailure(message)};
  return std::nullopt;
}

ReadResult fromCompressedSerializedBufferString(std::string_view text, google::protobuf::Message& message) {
  const std::optional<std::string> bytes = decodeBase64(text);
  if (!bytes) return ReadError{"The text is not valid base64."};
  return fromCompressedSerializedBuffer(*bytes, message);
}

}  // namespace vt
