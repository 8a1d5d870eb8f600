#include "code_generation/update_project/proto_walk.h"

#include "gen/schema.h"

namespace vt::update_project {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

void walk(const google::protobuf::Descriptor* target, Message& message, bool isRoot, const WalkOptions& options,
          std::vector<Message*>& out) {
  if (!isRoot && !options.recurseOnNodes && message.GetDescriptor() == vantrel::VtNode::descriptor()) return;
  if (target == nullptr || message.GetDescriptor() == target) out.push_back(&message);
  const auto* reflection = message.GetReflection();
  std::vector<const FieldDescriptor*> fields;
  reflection->ListFields(message, &fields);
  for (const auto* field : fields) {
    if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (field->is_repeated()) {
      const int n = reflection->FieldSize(message, field);
      for (int i = 0; i < n; ++i) walk(target, *reflection->MutableRepeatedMessage(&message, field, i), false, options, out);
    } else {
      walk(target, *reflection->MutableMessage(&message, field), false, options, out);
    }
  }
}

}  // namespace

std::vector<Message*> allProtosOfType(const google::protobuf::Descriptor* target, Message& root,
                                      const WalkOptions& options) {
  std::vector<Message*> out;
  walk(target, root, true, options, out);
  return out;
}

}  // namespace vt::update_project
