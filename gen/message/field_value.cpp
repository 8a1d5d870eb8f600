#include "gen/message/field_value.h"

#include <google/protobuf/message.h>

namespace vt {

FieldValue FieldValue::copyOf(const google::protobuf::Message& message) {
  std::shared_ptr<google::protobuf::Message> copy(message.New());
  copy->CopyFrom(message);
  return FieldValue(MessageValue(std::move(copy)));
}

}  // namespace vt
