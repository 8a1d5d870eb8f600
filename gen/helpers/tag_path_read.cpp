#include "gen/helpers/tag_path_read.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace vt {

std::optional<TagPathValue> valueAtTagPath(const google::protobuf::Message& root, std::span<const int> path) {
  using google::protobuf::FieldDescriptor;
  TagPathValue value;
  value.message = &root;
  for (int tag : path) {
    if (value.message == nullptr) return std::nullopt;  // a scalar in the middle of the path
    const google::protobuf::Message& holder = *value.message;
    const FieldDescriptor* field = holder.GetDescriptor()->FindFieldByNumber(tag);
    if (field == nullptr || field->is_repeated() || !holder.GetReflection()->HasField(holder, field)) {
      return std::nullopt;
    }
    value.holder = &holder;
    value.field = field;
    value.message = field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE
                        ? &holder.GetReflection()->GetMessage(holder, field)
                        : nullptr;
  }
  return value;
}

}  // namespace vt
