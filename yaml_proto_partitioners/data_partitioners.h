#pragma once
// Collections, app details, app assets and the app-level query cache.
#include <memory>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

std::unique_ptr<YamlProtoPartitioner> makeCollectionPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeAppDetailsPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeAppAssetsPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeAppQueryCachePartitioner();

}  // namespace vt
