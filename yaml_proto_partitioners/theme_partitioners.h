#pragma once
// The theme with its colour scheme as a nested file.
#include <map>
#include <memory>
#include <string>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

// "theme" and "color-scheme", by id; the theme points at the colour scheme.
std::map<std::string, std::unique_ptr<YamlProtoPartitioner>> makeThemePartitioners();

}  // namespace vt
