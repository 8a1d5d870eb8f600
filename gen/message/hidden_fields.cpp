#include "gen/message/hidden_fields.h"

#include <google/protobuf/message.h>

#include "gen/message/descriptor_index.h"
#include "gen/message/map_field.h"
#include "gen/schema.h"

namespace vt {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

namespace {

bool holdsNonIdField(const Message& m) {
  const Descriptor* d = m.GetDescriptor();
  const int idTag = getIdFieldTag(*d).value_or(0);
  const Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->number() == idTag) continue;
    if (f->is_repeated() ? r->FieldSize(m, f) > 0 : r->HasField(m, f)) return true;
  }
  return false;
}

// Removes the elements of a repeated message field for which `drop` is true, keeping order.
template <typename Drop>
void removeWhere(Message& m, const FieldDescriptor* f, Drop drop) {
  const Reflection* r = m.GetReflection();
  const int n = r->FieldSize(m, f);
  int out = 0;
  for (int i = 0; i < n; ++i) {
    if (drop(*r->MutableRepeatedMessage(&m, f, i))) continue;
    if (out != i) r->SwapElements(&m, f, out, i);
    ++out;
  }
  for (int i = n; i > out; --i) r->RemoveLast(&m, f);
}

// Reduces `m` to its hidden fields; true when it then holds more than its identifying field.
bool reduce(Message& m) {
  const Descriptor* d = m.GetDescriptor();
  const Reflection* r = m.GetReflection();
  const int idTag = getIdFieldTag(*d).value_or(0);
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->is_repeated() ? r->FieldSize(m, f) == 0 : !r->HasField(m, f)) continue;
    if (f->number() == idTag || shouldHideFromUser(*f)) continue;
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      r->ClearField(&m, f);
      continue;
    }
    if (!f->is_repeated()) {
      if (!reduce(*r->MutableMessage(&m, f))) r->ClearField(&m, f);
      continue;
    }
    if (isMapField(f)) {
      const FieldDescriptor* value = f->message_type()->field(1);
      if (value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
        r->ClearField(&m, f);
        continue;
      }
      removeWhere(m, f, [value](Message& entry) {
        const Reflection* er = entry.GetReflection();
        if (!er->HasField(entry, value)) return true;
        return !reduce(*er->MutableMessage(&entry, value));
      });
      continue;
    }
    removeWhere(m, f, [](Message& element) { return !reduce(element); });
  }
  return holdsNonIdField(m);
}

void clearHiddenAndDeprecated(Message& m) {
  const Descriptor* d = m.GetDescriptor();
  const Reflection* r = m.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    const bool repeated = f->is_repeated();
    if (repeated ? r->FieldSize(m, f) == 0 : !r->HasField(m, f)) continue;
    if (shouldHideFromUser(*f) || isFieldDeprecated(*f)) {
      r->ClearField(&m, f);
      continue;
    }
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
    if (!repeated) {
      clearHiddenAndDeprecated(*r->MutableMessage(&m, f));
      continue;
    }
    const int n = r->FieldSize(m, f);
    for (int j = 0; j < n; ++j) clearHiddenAndDeprecated(*r->MutableRepeatedMessage(&m, f, j));
  }
}

}  // namespace

void reduceToHiddenFields(Message& message) {
  reduce(message);
  if (auto* project = dynamic_cast<vantrel::VtProject*>(&message)) {
    for (auto& entry : *project->mutable_widget_classes()) {
      entry.mutable_value()->mutable_node()->set_key(entry.key());
    }
  }
}

void clearHiddenAndDeprecatedFields(Message& message) { clearHiddenAndDeprecated(message); }

}  // namespace vt
