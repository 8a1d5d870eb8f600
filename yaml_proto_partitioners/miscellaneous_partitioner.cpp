#include "yaml_proto_partitioners/miscellaneous_partitioner.h"

#include "gen/message/message.h"
#include "gen/schema.h"
#include "yaml_proto_partitioners/partitioner_registry.h"
#include "yaml_proto_partitioners/section_partitioners.h"

namespace vt {

using google::protobuf::FieldDescriptor;

void removeNonScalars(Message& message) {
  const auto* reflection = message.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  reflection->ListFields(message, &fields);
  for (const FieldDescriptor* field : fields) {
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || field->is_repeated()) continue;
    Message* sub = reflection->MutableMessage(&message, field);
    removeNonScalars(*sub);
    if (!hasAnyFieldSet(*sub)) reflection->ClearField(&message, field);
  }
}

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
