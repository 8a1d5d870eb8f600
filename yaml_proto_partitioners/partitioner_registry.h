#pragma once
// Every partitioner of the system once, in a fixed order, and the lookups
// from file keys to partitioners.
#include <string>
#include <string_view>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

// All 79, in order; created on first use.
const std::vector<const YamlProtoPartitioner*>& kFilePartitioners();
// Those whose containing message is the project (65).
const std::vector<const YamlProtoPartitioner*>& kFilePartitionersFromProject();
// Those that can clear and refill their section (63).
const std::vector<const YamlProtoPartitioner*>& kDefinedPartitionersFromProject();

// The first member with this id, or null.
const YamlProtoPartitioner* findPartitionerById(std::string_view id);
const YamlProtoPartitioner* getPartitionerFromFileKey(std::string_view key, bool onlyIncludeTopLevel = false);
std::string getPartitionedFileNameFromKey(std::string_view key);
std::string getPartitionedFileExtensionFromKey(std::string_view key);
PartitionedFile buildPartitionedProjectFile(std::string_view key, std::string_view text);
// The message a file shows; null when no partitioner matches, the text is blank or reading fails.
std::unique_ptr<Message> getProtoFromFileKey(std::string_view key, std::string_view text);

}  // namespace vt
