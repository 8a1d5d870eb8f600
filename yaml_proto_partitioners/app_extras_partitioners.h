#pragma once
// The tests, walkthrough and languages files.
#include <memory>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

std::unique_ptr<YamlProtoPartitioner> makeTestsPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeWalkthroughPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeLanguagesPartitioner();

}  // namespace vt
