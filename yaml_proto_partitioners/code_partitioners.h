#pragma once
// Items whose source text has a file of its own: custom functions, widgets,
// actions, code files and native files, each a YAML file with its code file
// below it, and the custom code's dependencies.
#include <memory>
#include <vector>

#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

// The partitioners in registry order, from "custom-code-dependencies" to "code-file-code".
std::vector<std::unique_ptr<YamlProtoPartitioner>> makeCustomCodePartitioners();
// "cloud-functions-fn" with its ".js" code file, and the functions' package file.
std::vector<std::unique_ptr<YamlProtoPartitioner>> makeCloudFunctionPartitioners();
// The functions' package description written when the project stores none.
const char* defaultCloudFunctionPackageText();

}  // namespace vt
