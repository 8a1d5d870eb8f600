#pragma once
// Collections, app details, app assets and the app-level query cache.
#include <memory>
#include <string>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

std::unique_ptr<YamlProtoPartitioner> makeCollectionPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeAppDetailsPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeAppAssetsPartitioner();
std::unique_ptr<YamlProtoPartitioner> makeAppQueryCachePartitioner();

}  // namespace vt

namespace vt {

// A list cut out of a settings message: the file holds a new message of the
// list's parent type with only that list ("dependencies", "library-values",
// "project-publishing").
std::unique_ptr<YamlProtoPartitioner> makeListCutPartitioner(std::string id, DiffedEditType type, std::string displayName,
                                                             std::vector<int> parentPath, int listTag, bool replaceOnSet,
                                                             bool pruneParentOnRemove);

}  // namespace vt
