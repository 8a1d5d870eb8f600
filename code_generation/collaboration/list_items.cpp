#include "code_generation/collaboration/list_items.h"

#include <google/protobuf/message.h>

#include <functional>
#include <vector>

#include "gen/message/equality.h"
#include "gen/services/proto_value_codec.h"
#include "gen/services/service_messages.h"

namespace vt {

ListItems::ListItems(const google::protobuf::Message& message, const FieldFacts& field)
    : owner_(message), field_(field), reflection_(message.GetReflection()) {
  size_ = reflection_->FieldSize(message, field.field);
}

const google::protobuf::Message& ListItems::message(int i) const {
  return reflection_->GetRepeatedMessage(owner_, field_.field, i);
}

const std::string& ListItems::scalarBytes(int i) const {
  if (!scalars_) {
    scalars_.emplace();
    scalars_->reserve(size_);
    for (int k = 0; k < size_; ++k) scalars_->push_back(serializeProtoElement(owner_, field_.field, k).SerializeAsString());
  }
  return (*scalars_)[i];
}

bool ListItems::equal(int i, const ListItems& other, int j) const {
  if (field_.isMessage) {
    const auto& a = message(i);
    const auto& b = other.message(j);
    return &a == &b || messagesEqual(a, b);
  }
  return scalarBytes(i) == other.scalarBytes(j);
}

std::size_t ListItems::hash(int i) const {
  if (field_.isMessage) return messageHash(message(i));
  return std::hash<std::string>{}(scalarBytes(i));
}

project_update::ProtoValue ListItems::encode(int i) const { return serializeProtoElement(owner_, field_.field, i); }

}  // namespace vt
