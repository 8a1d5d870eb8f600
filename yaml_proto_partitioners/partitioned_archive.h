#pragma once
// A zip archive of a split project: one entry per file, named by its key and extension.
#include <optional>
#include <string>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

struct ArchiveResult {
  std::string bytes;                 // the zip archive
  std::optional<std::string> error;  // why it could not be made
};

ArchiveResult buildArchiveFromPartitionedFiles(const std::vector<PartitionedFile>& files);

}  // namespace vt
