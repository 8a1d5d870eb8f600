#include "gen/helpers/serialization.h"

#include "gen/message/ordered_map.h"
#include "gen/message_parse.h"
#include "gen/services/base64.h"
#include "gen/services/gzip.h"
#include "gen/schema.h"

namespace vt {
namespace {

std::string base64OfGzip(std::string_view bytes, int level) { return base64Encode(gzipCompress(bytes, level)); }

}  // namespace

SerializationRecords& serializationRecords() {
  thread_local SerializationRecords records;
  return records;
}

std::string projectSerializedBufferString(const vantrel::VtProject& project, SerializationRecords& records) {
  const std::string bytes = project.SerializeAsString();
  std::string text = base64Encode(bytes);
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
  if (firstPage != nullptr && firstPage->size() >= 3 && mapContains(project.widget_classes(), *firstPage)) {
    return true;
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

Status projectFromSerializedBufferString(std::string_view text, vantrel::VtProject& project) {
  project.Clear();
  const std::optional<std::string> bytes = base64Decode(text);
  if (!bytes) return Status(MessageError{MessageErrorCode::Malformed, "The project text is not valid base64.", ""});
  if (bytes->empty()) return Status();  // the empty text is the empty project

  auto parseWhole = [&project](std::string_view data) {
    return parseMessage(data, project, kProjectRecursionLimit) && isValidProject(project, data.size());
  };

  // Plain form.
  std::string plainError;
  if (parseMessage(*bytes, project, kProjectRecursionLimit)) {
    if (isValidProject(project, bytes->size())) return Status();
    plainError = "The project text is incomplete: it holds no complete project.";
  } else {
    plainError = "The project text is damaged: it is not a project in any known form.";
  }

  GzipFailure inflateFailure = GzipFailure::NotGzip;
  if (const std::optional<std::string> inflated = gzipDecompress(*bytes, kMaxInflatedBytes, &inflateFailure)) {
    // Compressed form.
    if (parseWhole(*inflated)) return Status();
    // Older doubly encoded form: gzip of the plain text.
    if (const std::optional<std::string> inner = base64Decode(*inflated)) {
      if (parseWhole(*inner)) return Status();
    }
  }
  project.Clear();
  if (inflateFailure == GzipFailure::TooLarge) {
    plainError = "The project text is too large: it inflates to more than " +
                 std::to_string(kMaxInflatedBytes >> 20) + " MiB.";
  }
  return Status(MessageError{MessageErrorCode::Malformed, plainError, ""});
}

}  // namespace vt
