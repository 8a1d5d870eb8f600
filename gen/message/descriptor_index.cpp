#include "gen/message/descriptor_index.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/message.h>

#include <cstdlib>
#include <iostream>

#include "gen/message/map_field.h"
#include "gen/message/message_plan.h"
#include "gen/schema.h"

namespace vt {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;
using google::protobuf::Message;

Result<DescriptorIndex> DescriptorIndex::build(const FileDescriptor& file) {
  DescriptorIndex index;
  auto enter = [&](const Descriptor* d) {
    index.byName_.emplace(d->name(), d);
    index.order_.push_back(d->name());
  };
  for (int i = 0; i < file.message_type_count(); ++i) {
    const Descriptor* top = file.message_type(i);
    index.byName_[top->name()] = top;
    index.order_.push_back(top->name());
    std::vector<const Descriptor*> stack;
    for (int j = 0; j < top->nested_type_count(); ++j) stack.push_back(top->nested_type(j));
    while (!stack.empty()) {
      const Descriptor* d = stack.back();
      stack.pop_back();
      if (index.byName_.count(d->name()) != 0) {
        return MessageError{MessageErrorCode::DuplicateName,
                            "Duplicate message name found in vantrel.proto: " + d->name(), ""};
      }
      enter(d);
      for (int j = 0; j < d->nested_type_count(); ++j) stack.push_back(d->nested_type(j));
    }
  }
  return index;
}

const Descriptor* DescriptorIndex::find(std::string_view simpleName) const {
  auto it = byName_.find(std::string(simpleName));
  return it == byName_.end() ? nullptr : it->second;
}

const DescriptorIndex& descriptorIndex() {
  static const DescriptorIndex* index = [] {
    Result<DescriptorIndex> built = DescriptorIndex::build(*vantrel::VtProject::descriptor()->file());
    if (!built.ok()) {
      // The schema itself is broken: nothing can run on it.
      std::cerr << built.error().message << std::endl;
      std::abort();
    }
    return new DescriptorIndex(std::move(built).value());
  }();
  return *index;
}

const DescriptorMap& getProtoMessageToDescriptor() { return descriptorIndex().all(); }

const Descriptor* indexedDescriptor(const Message& message) {
  const Descriptor* d = message.GetDescriptor();
  const Descriptor* found = descriptorIndex().find(d->name());
  return found == d ? found : nullptr;
}

namespace {

const FieldDescriptor* indexedField(const Message& message, int tag) {
  const Descriptor* d = indexedDescriptor(message);
  return d == nullptr ? nullptr : d->FindFieldByNumber(tag);
}

}  // namespace

bool isFieldDeprecated(const FieldDescriptor& field) { return field.options().deprecated(); }
bool shouldHideFromUser(const FieldDescriptor& field) {
  return field.options().GetExtension(vantrel::hide_from_user);
}
std::optional<int> getMigrationTag(const FieldDescriptor& field) {
  const int tag = field.options().GetExtension(vantrel::override_migration_tag);
  return tag > 0 ? std::optional<int>(tag) : std::nullopt;
}
std::optional<int> getIdFieldTag(const Descriptor& type) {
  const int tag = type.options().GetExtension(vantrel::id_field_tag);
  return tag > 0 ? std::optional<int>(tag) : std::nullopt;
}
bool isTypedVtValue(const Descriptor& type) { return type.options().GetExtension(vantrel::is_typed_value); }

namespace {
bool isVariableField(const FieldDescriptor* f) {
  return f->message_type() == vantrel::VtVariable::descriptor();
}
}  // namespace

std::optional<int> getTypedValueInputValueTag(const Descriptor& type) {
  if (!isTypedVtValue(type)) return std::nullopt;
  for (int i = 0; i < type.field_count(); ++i) {
    if (!isVariableField(type.field(i))) return type.field(i)->number();
  }
  return std::nullopt;
}

std::optional<int> getTypedValueVariableTag(const Descriptor& type) {
  if (!isTypedVtValue(type)) return std::nullopt;
  for (int i = 0; i < type.field_count(); ++i) {
    if (isVariableField(type.field(i))) return type.field(i)->number();
  }
  return std::nullopt;
}

bool isFieldDeprecated(const Message& message, int tag) {
  const FieldDescriptor* f = indexedField(message, tag);
  return f != nullptr && isFieldDeprecated(*f);
}

bool shouldHideFromUserTag(const Message& message, int tag) {
  const FieldDescriptor* f = indexedField(message, tag);
  return f != nullptr && shouldHideFromUser(*f);
}

std::optional<int> getMigrationTag(const Message& message, int tag) {
  const FieldDescriptor* f = indexedField(message, tag);
  return f == nullptr ? std::nullopt : getMigrationTag(*f);
}

std::optional<int> getIdFieldTag(const Message& message) {
  const Descriptor* d = indexedDescriptor(message);
  if (d == nullptr) return std::nullopt;
  return getIdFieldTag(*d).value_or(0);
}

bool isTypedVtValue(const Message& message) {
  const Descriptor* d = indexedDescriptor(message);
  return d != nullptr && isTypedVtValue(*d);
}

std::optional<int> getTypedValueInputValueTag(const Message& message) {
  const Descriptor* d = indexedDescriptor(message);
  return d == nullptr ? std::nullopt : getTypedValueInputValueTag(*d);
}

std::optional<int> getTypedValueVariableTag(const Message& message) {
  const Descriptor* d = indexedDescriptor(message);
  return d == nullptr ? std::nullopt : getTypedValueVariableTag(*d);
}

std::optional<int> findTagByJsonName(const Descriptor& type, std::string_view jsonName) {
  const detail::MessagePlan& plan = detail::planFor(&type);
  auto it = plan.byJsonName.find(std::string(jsonName));
  if (it == plan.byJsonName.end()) return std::nullopt;
  return it->second->number;
}

namespace {

std::string scalarTypeName(const FieldDescriptor* f) {
  if (f->message_type() != nullptr) return f->message_type()->full_name();
  if (f->enum_type() != nullptr) return f->enum_type()->full_name();
  return f->type_name();
}

std::string defaultText(const FieldDescriptor* f) {
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return "";
    case FieldDescriptor::CPPTYPE_BOOL:
      return "false";
    case FieldDescriptor::CPPTYPE_ENUM:
      return f->enum_type()->value(0)->name();
    default:
      return "0";
  }
}

void fillEnumValues(const FieldDescriptor* f, FieldDescription& out) {
  if (f->enum_type() == nullptr) return;
  out.enumType = f->enum_type();
  for (int i = 0; i < f->enum_type()->value_count(); ++i) {
    out.enumValues.emplace_back(f->enum_type()->value(i)->name(), f->enum_type()->value(i)->number());
  }
}

}  // namespace

MessageDescription describeMessage(const Descriptor& type) {
  MessageDescription out;
  out.fullName = type.full_name();
  out.simpleName = type.name();
  for (int i = 0; i < type.oneof_decl_count(); ++i) out.oneofs.push_back(type.oneof_decl(i)->name());
  for (const detail::FieldPlan& fp : detail::planFor(&type).fields) {
    const FieldDescriptor* f = fp.field;
    FieldDescription d;
    d.tag = fp.number;
    d.jsonName = fp.jsonName;
    d.schemaName = f->name();
    d.field = f;
    d.oneof = f->containing_oneof() ? f->containing_oneof()->name() : "";
    if (fp.isMap) {
      const FieldDescriptor* key = f->message_type()->field(0);
      const FieldDescriptor* value = f->message_type()->field(1);
      d.kind = FieldKind::Map;
      d.keyType = scalarTypeName(key);
      d.valueType = scalarTypeName(value);
      d.messageType = value->message_type();
      fillEnumValues(value, d);
    } else {
      d.kind = f->is_repeated() ? FieldKind::Repeated : FieldKind::Singular;
      d.valueType = scalarTypeName(f);
      d.messageType = f->message_type();
      if (!f->is_repeated()) d.defaultValue = defaultText(f);
      fillEnumValues(f, d);
    }
    out.fields.push_back(std::move(d));
  }
  return out;
}

std::unique_ptr<Message> newMessageOf(const Descriptor& type) {
  const Message* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type);
  return prototype == nullptr ? nullptr : std::unique_ptr<Message>(prototype->New());
}

}  // namespace vt
