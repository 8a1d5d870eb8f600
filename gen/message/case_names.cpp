#include "gen/message/case_names.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "gen/message/map_field.h"

namespace vt {

using google::protobuf::Descriptor;
using google::protobuf::OneofDescriptor;

namespace {

// "VtEditMetadata_RecentlyDeleted": the class name of a possibly nested type.
std::string className(const Descriptor& type) {
  std::string name = type.name();
  for (const Descriptor* outer = type.containing_type(); outer != nullptr; outer = outer->containing_type()) {
    name = outer->name() + "_" + name;
  }
  return name;
}

}  // namespace

std::string oneofCaseEnumName(const OneofDescriptor& oneof) {
  return className(*oneof.containing_type()) + "_" + upperCamelOf(oneof.name());
}

std::string oneofCaseMemberName(const OneofDescriptor& oneof, int tag) {
  if (tag == 0) return "notSet";
  for (int i = 0; i < oneof.field_count(); ++i) {
    if (oneof.field(i)->number() == tag) return jsonNameOf(schemaNameOf(oneof.field(i)));
  }
  return "notSet";
}

std::string oneofCaseText(const google::protobuf::Message& message, const OneofDescriptor& oneof) {
  const auto* set = message.GetReflection()->GetOneofFieldDescriptor(message, &oneof);
  return oneofCaseEnumName(oneof) + "." + oneofCaseMemberName(oneof, set ? set->number() : 0);
}

std::string oneofCaseText(const google::protobuf::Message& message, const std::string& oneofName) {
  const OneofDescriptor* oneof = message.GetDescriptor()->FindOneofByName(oneofName);
  return oneof == nullptr ? std::string() : oneofCaseText(message, *oneof);
}

}  // namespace vt
