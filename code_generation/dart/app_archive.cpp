#include "app_archive.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace vt {

namespace {

struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};

std::string mebibytes(zip_uint64_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

std::string tooLargeError(const std::string& name, zip_uint64_t size) {
  return size > kMaxAppEntryBytes ? name + " in the archive is larger than " + mebibytes(kMaxAppEntryBytes)
                                  : "The files in the archive are together larger than " + mebibytes(kMaxAppArchiveBytes);
}

// Reads one entry in chunks, so a size the archive merely claims allocates nothing.
// Fails with an error when the entry cannot be read or grows past `limit`.
std::optional<std::string> readEntry(zip_t* archive, zip_uint64_t index, const std::string& name, zip_uint64_t limit,
                                     std::string& error) {
  zip_file_t* file = zip_fopen_index(archive, index, 0);
  if (!file) {
    error = "Cannot read " + name + " in the archive";
    return std::nullopt;
  }
  std::string content;
  char chunk[64 * 1024];
  zip_int64_t read = 0;
  while ((read = zip_fread(file, chunk, sizeof chunk)) > 0) {
    if (content.size() + static_cast<zip_uint64_t>(read) > limit) {
      zip_fclose(file);
      error = tooLargeError(name, content.size() + static_cast<zip_uint64_t>(read));
      return std::nullopt;
    }
    content.append(chunk, static_cast<size_t>(read));
  }
  zip_fclose(file);
  if (read < 0) {
    error = "Cannot read " + name + " in the archive";
    return std::nullopt;
  }
  return content;
}

AppArchiveResult readOpenArchive(zip_t* raw) {
  std::unique_ptr<zip_t, ArchiveCloser> archive(raw);
  AppArchiveResult result;
  AppFiles files;
  zip_uint64_t total = 0;
  zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    std::string name = stat.name ? stat.name : "";
    if (name.empty() || name.back() == '/') continue;
    const zip_uint64_t limit = std::min(kMaxAppEntryBytes, kMaxAppArchiveBytes - total);
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > limit) {
      result.error = tooLargeError(name, stat.size);
      return result;
    }
    std::optional<std::string> content = readEntry(archive.get(), static_cast<zip_uint64_t>(i), name, limit, result.error);
    if (!content) return result;
    total += content->size();
    files[name] = std::move(*content);
  }
  result.files = std::move(files);
  return result;
}

}  // namespace

AppArchiveResult readAppArchive(const std::string& path) {
  AppArchiveResult result;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    AppFiles files;
    for (auto it = std::filesystem::recursive_directory_iterator(path, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file()) continue;
      std::ifstream in(it->path(), std::ios::binary);
      std::stringstream content;
      content << in.rdbuf();
      files[std::filesystem::relative(it->path(), path).generic_string()] = content.str();
    }
    if (ec) {
      result.error = "Cannot read the folder " + path + ": " + ec.message();
      return result;
    }
    result.files = std::move(files);
    return result;
  }
  int error = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
  if (!archive) {
    zip_error_t zipError;
    zip_error_init_with_code(&zipError, error);
    result.error = "Cannot open the archive " + path + ": " + zip_error_strerror(&zipError);
    zip_error_fini(&zipError);
    return result;
  }
  return readOpenArchive(archive);
}

AppArchiveResult readAppArchiveBytes(const std::string& bytes) {
  AppArchiveResult result;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    result.error = std::string("Cannot open the archive: ") + zip_error_strerror(&error);
    zip_error_fini(&error);
    return result;
  }
  zip_error_fini(&error);
  return readOpenArchive(archive);
}

std::optional<std::string> writeAppArchiveBytes(const AppFiles& files) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (!buffer) return std::nullopt;
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (!archive) {
    zip_source_free(buffer);
    return std::nullopt;
  }
  for (const auto& [name, content] : files) {
    zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
    if (!data || zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
      if (data) zip_source_free(data);
      zip_discard(archive);
      zip_source_free(buffer);
      return std::nullopt;
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    zip_source_free(buffer);
    return std::nullopt;
  }
  std::string out;
  if (zip_source_open(buffer) == 0) {
    zip_source_seek(buffer, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(buffer);
    zip_source_seek(buffer, 0, SEEK_SET);
    out.resize(static_cast<size_t>(size));
    if (size > 0) zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size));
    zip_source_close(buffer);
  }
  zip_source_free(buffer);
  return out;
}

}  // namespace vt
