#pragma once
// The catch-all file: whatever of the project no other section holds.
#include "yaml_proto_partitioners/yaml_proto_partitioner.h"

namespace vt {

class MiscellaneousProtoPartitioner : public YamlProtoPartitioner {
 public:
  std::string id() const override { return "miscellaneous"; }
  DiffedEditType editType() const override { return DiffedEditType::DIFFED_MISCELLANEOUS; }
  std::unique_ptr<Message> emptyYamlProto() const override;
  std::optional<std::string> getDisplayName(const vantrel::VtProject&, const PartitionedFileIdentifiers&) const override {
    return "Miscellaneous";
  }
  bool containedInProject() const override { return true; }
  std::vector<ItemPtr> extractPartitionedProtos(Message& containing) const override;
  std::unique_ptr<Message> mergeWithHiddenFields(std::unique_ptr<Message> read, std::unique_ptr<Message> hidden) const override;
  void setField(Message& containing, std::unique_ptr<Message> item) const override;
};

}  // namespace vt
