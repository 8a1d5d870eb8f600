#include "yaml_proto_partitioners/miscellaneous_partitioner.h"

#include "gen/message/message.h"
#include "gen/message/tag_access.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/partitioner_registry.h"
#include "yaml_proto_partitioners/section_partitioners.h"

namespace vt {

std::unique_ptr<Message> MiscellaneousProtoPartitioner::emptyYamlProto() const {
  return std::make_unique<vantrel::VtProject>();
}

std::vector<ItemPtr> MiscellaneousProtoPartitioner::extractPartitionedProtos(Message& containing) const {
  auto copy = std::make_shared<vantrel::VtProject>();
  copy->CopyFrom(containing);
  for (const YamlProtoPartitioner* partitioner : kDefinedPartitionersFromProject()) {
    partitioner->removePartitionedProtos(*copy, nullptr);
  }
  removeNonScalars(*copy);
  if (!hasAnyFieldSet(*copy)) return {};
  return {copy};
}

std::unique_ptr<Message> MiscellaneousProtoPartitioner::mergeWithHiddenFields(std::unique_ptr<Message> read,
                                                                              std::unique_ptr<Message> hidden) const {
  auto& previous = static_cast<vantrel::VtProject&>(*hidden);
  previous.clear_page_keys();
  previous.clear_component_keys();
  mergeMessage(previous, *read);
  return hidden;
}

void MiscellaneousProtoPartitioner::setField(Message& containing, std::unique_ptr<Message> item) const {
  mergeMessage(containing, *item);
}

}  // namespace vt
