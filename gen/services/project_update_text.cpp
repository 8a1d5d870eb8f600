#include "gen/services/project_update_text.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"

namespace vt {

std::optional<std::string> projectUpdateText(const project_update::ProjectUpdate& update) {
  std::string text = serializedBufferString(update);
  if (text.size() <= kMaxProjectUpdateTextLength) return text;
  text = compressedSerializedBufferString(update);
  if (text.size() <= kMaxProjectUpdateTextLength) return text;
  return std::nullopt;
}

ServiceResult<project_update::ProjectUpdate> readProjectUpdateText(std::string_view text) {
  project_update::ProjectUpdate update;
  const ServiceStatus plain = fromSerializedBufferString(text, update, kDefaultRecursionLimit);
  if (plain) return update;
  if (fromCompressedSerializedBufferString(text, update, kDefaultRecursionLimit)) return update;
  return ServiceResult<project_update::ProjectUpdate>::failure(plain.error());
}

bool isEmpty(const project_update::ProtoUpdate& update) {
  return update.field_updates_size() == 0 && !update.has_entire_value_update();
}

namespace {

std::string capitalized(std::string_view s) {
  std::string out(s);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string camelCase(std::string_view snake) {
  std::string out;
  bool upper = false;
  for (char c : snake) {
    if (c == '_') {
      upper = true;
      continue;
    }
    out += upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    upper = false;
  }
  return out;
}

}  // namespace

std::string oneofCaseText(const google::protobuf::Message& message, std::string_view oneofName) {
  const google::protobuf::Descriptor* d = message.GetDescriptor();
  const google::protobuf::OneofDescriptor* oneof = d->FindOneofByName(std::string(oneofName));
  if (oneof == nullptr) return {};
  // Nested types join their names with "_" ("ProtoListUpdate_ItemUpdate").
  std::string owner = d->name();
  for (const auto* outer = d->containing_type(); outer != nullptr; outer = outer->containing_type()) {
    owner = outer->name() + "_" + owner;
  }
  const google::protobuf::FieldDescriptor* set =
      message.GetReflection()->GetOneofFieldDescriptor(message, oneof);
  return owner + "_" + capitalized(camelCase(oneof->name())) + "." + (set ? camelCase(set->name()) : "notSet");
}

}  // namespace vt
