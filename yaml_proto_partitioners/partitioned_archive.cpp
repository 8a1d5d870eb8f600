#include "yaml_proto_partitioners/partitioned_archive.h"

#include <zip.h>

#include <memory>

namespace vt {

ArchiveResult buildArchiveFromPartitionedFiles(const std::vector<PartitionedFile>& files) {
  ArchiveResult result;
  if (files.empty()) {
    // libzip writes nothing for an archive without entries: the end record alone.
    result.bytes = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    return result;
  }
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (buffer == nullptr) {
    result.error = zip_error_strerror(&error);
    zip_error_fini(&error);
    return result;
  }
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    result.error = zip_error_strerror(&error);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return result;
  }
  for (const PartitionedFile& file : files) {
    zip_source_t* data = zip_source_buffer(archive, file.content.data(), file.content.size(), 0);
    const std::string name = file.key + file.fileExtension;
    if (data == nullptr || zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
      if (data != nullptr) zip_source_free(data);
      result.error = std::string("Cannot add ") + name + ": " + zip_strerror(archive);
      zip_discard(archive);
      zip_source_free(buffer);
      return result;
    }
  }
  if (zip_close(archive) < 0) {
    result.error = std::string("Cannot write the archive: ") + zip_strerror(archive);
    zip_discard(archive);
    zip_source_free(buffer);
    return result;
  }
  zip_stat_t stat;
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    result.bytes.resize(stat.size);
    zip_source_read(buffer, result.bytes.data(), stat.size);
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  zip_error_fini(&error);
  return result;
}

}  // namespace vt
