#include "gen/helpers/tag_path_write.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <memory>

#include "gen/helpers/tag_path_read.h"

namespace vt {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// The message holding the last field of `path`, created along the way, and that field.
std::pair<Message*, const FieldDescriptor*> holderForWrite(Message& root, std::span<const int> path) {
  if (path.empty()) return {nullptr, nullptr};
  Message* holder = &root;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const FieldDescriptor* field = holder->GetDescriptor()->FindFieldByNumber(path[i]);
    if (field == nullptr || field->is_repeated() || field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      return {nullptr, nullptr};
    }
    holder = holder->GetReflection()->MutableMessage(holder, field);
  }
  return {holder, holder->GetDescriptor()->FindFieldByNumber(path.back())};
}

// The message holding the last field of `path` when every step exists.
Message* existingHolder(Message& root, std::span<const int> path) {
  const auto parent = valueAtTagPath(root, path.first(path.size() - 1));
  return parent && parent->message != nullptr ? const_cast<Message*>(parent->message) : nullptr;
}

}  // namespace

bool copyValueAtTagPath(const Message& from, Message& to, std::span<const int> path) {
  if (path.empty() || from.GetDescriptor() != to.GetDescriptor()) return false;
  const auto source = valueAtTagPath(from, path);
  if (!source) {
    if (Message* holder = existingHolder(to, path)) {
      if (const FieldDescriptor* field = holder->GetDescriptor()->FindFieldByNumber(path.back())) {
        holder->GetReflection()->ClearField(holder, field);
      }
    }
    return true;
  }
  auto [holder, field] = holderForWrite(to, path);
  if (holder == nullptr || field == nullptr) return false;
  // Copy the one field by merging a copy of its holder stripped of every other field.
  std::unique_ptr<Message> only(source->holder->New());
  only->CopyFrom(*source->holder);
  std::vector<const FieldDescriptor*> fields;
  only->GetReflection()->ListFields(*only, &fields);
  for (const FieldDescriptor* other : fields) {
    if (other != source->field) only->GetReflection()->ClearField(only.get(), other);
  }
  holder->GetReflection()->ClearField(holder, field);
  holder->MergeFrom(*only);
  return true;
}

bool setMessageAtTagPath(Message& root, std::span<const int> path, const Message& value) {
  auto [holder, field] = holderForWrite(root, path);
  if (holder == nullptr || field == nullptr || field->is_repeated() ||
      field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || field->message_type() != value.GetDescriptor()) {
    return false;
  }
  holder->GetReflection()->MutableMessage(holder, field)->CopyFrom(value);
  return true;
}

}  // namespace vt
