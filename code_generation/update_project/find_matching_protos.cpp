#include "code_generation/update_project/find_matching_protos.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "gen/message/map_field.h"

namespace vt::update_project {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

namespace {

void search(const Message& message, const std::map<std::string, MessageTest>& matchers,
            const std::optional<std::string>& lastNodeKey, const MessageTest& stopCondition,
            std::vector<MatchingProto>& hits) {
  std::optional<std::string> nodeKey = lastNodeKey;
  if (message.GetDescriptor() == vantrel::VtNode::descriptor())
    nodeKey = static_cast<const vantrel::VtNode&>(message).key();
  for (const auto& [name, accepts] : matchers) {
    if (accepts && accepts(message)) {
      hits.push_back({&message, nodeKey});
      break;
    }
  }
  if (stopCondition && stopCondition(message)) return;
  forEachChildMessage(message, [&](const FieldDescriptor*, const Message& child) {
    search(child, matchers, nodeKey, stopCondition, hits);
  });
}

}  // namespace

void forEachChildMessage(const Message& message,
                         const std::function<void(const FieldDescriptor*, const Message&)>& visit) {
  const auto* descriptor = message.GetDescriptor();
  const auto* reflection = message.GetReflection();
  for (int i = 0; i < descriptor->field_count(); ++i) {
    const FieldDescriptor* field = descriptor->field(i);
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field->is_repeated()) {
      const int size = reflection->FieldSize(message, field);
      if (isMapField(field)) {
        const FieldDescriptor* valueField = field->message_type()->FindFieldByNumber(2);
        if (!valueField || valueField->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
        for (int j = 0; j < size; ++j) {
          const Message& entry = reflection->GetRepeatedMessage(message, field, j);
          const auto* entryReflection = entry.GetReflection();
          if (entryReflection->HasField(entry, valueField))
            visit(field, entryReflection->GetMessage(entry, valueField));
        }
        continue;
      }
      for (int j = 0; j < size; ++j) visit(field, reflection->GetRepeatedMessage(message, field, j));
    } else if (reflection->HasField(message, field)) {
      visit(field, reflection->GetMessage(message, field));
    }
  }
}

std::vector<MatchingProto> findMatchingProtos(const Message& message,
                                              const std::map<std::string, MessageTest>& matchers,
                                              const std::optional<std::string>& lastNodeKey,
                                              const MessageTest& stopCondition) {
  std::vector<MatchingProto> hits;
  search(message, matchers, lastNodeKey, stopCondition, hits);
  return hits;
}

}  // namespace vt::update_project
