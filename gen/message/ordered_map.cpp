#include "gen/message/ordered_map.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <charconv>
#include <unordered_map>

#include "gen/message/map_field.h"
#include "gen/message/message_plan.h"

namespace vt {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

Result<OrderedMapView> OrderedMapView::of(Message& message, const FieldDescriptor* field) {
  if (field == nullptr || field->containing_type() != message.GetDescriptor() || !isMapField(field)) {
    return MessageError{MessageErrorCode::WrongType,
                        "not a map field of " + message.GetDescriptor()->full_name() + ": " +
                            (field ? field->name() : std::string("(none)")),
                        ""};
  }
  return OrderedMapView(message, field);
}

Result<OrderedMapView> OrderedMapView::of(Message& message, int tag) {
  const FieldDescriptor* field = message.GetDescriptor()->FindFieldByNumber(tag);
  if (field == nullptr) {
    return MessageError{MessageErrorCode::UnknownTag,
                        "unknown tag " + std::to_string(tag) + " in " + message.GetDescriptor()->full_name(), ""};
  }
  return of(message, field);
}

const FieldDescriptor* OrderedMapView::keyField() const { return field_->message_type()->field(0); }
const FieldDescriptor* OrderedMapView::valueField() const { return field_->message_type()->field(1); }

int OrderedMapView::size() const { return message_->GetReflection()->FieldSize(*message_, field_); }

std::string OrderedMapView::keyAt(int index) const { return mapEntryKeyText(entryAt(index)); }

const Message& OrderedMapView::entryAt(int index) const {
  return message_->GetReflection()->GetRepeatedMessage(*message_, field_, index);
}

Message& OrderedMapView::mutableEntryAt(int index) {
  return *message_->GetReflection()->MutableRepeatedMessage(message_, field_, index);
}

int OrderedMapView::indexOf(std::string_view key) const {
  const Reflection* r = message_->GetReflection();
  const FieldDescriptor* k = keyField();
  const bool stringKey = k->cpp_type() == FieldDescriptor::CPPTYPE_STRING;
  std::string scratch;
  for (int i = size() - 1; i >= 0; --i) {
    const Message& entry = r->GetRepeatedMessage(*message_, field_, i);
    if (stringKey) {
      if (entry.GetReflection()->GetStringReference(entry, k, &scratch) == key) return i;
    } else if (mapEntryKeyText(entry) == key) {
      return i;
    }
  }
  return -1;
}

const Message* OrderedMapView::find(std::string_view key) const {
  const int i = indexOf(key);
  return i < 0 ? nullptr : &entryAt(i);
}

const Message* OrderedMapView::findMessageValue(std::string_view key) const {
  const Message* entry = find(key);
  const FieldDescriptor* v = valueField();
  if (entry == nullptr || v->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return nullptr;
  return &entry->GetReflection()->GetMessage(*entry, v);
}

namespace {

Status setKeyText(Message& entry, const FieldDescriptor* k, std::string_view key) {
  const Reflection* r = entry.GetReflection();
  auto bad = [&] {
    return MessageError{MessageErrorCode::WrongType, "invalid map key \"" + std::string(key) + "\"", ""};
  };
  auto parse = [&](auto& out) {
    auto [p, ec] = std::from_chars(key.data(), key.data() + key.size(), out);
    return ec == std::errc() && p == key.data() + key.size();
  };
  switch (k->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
      r->SetString(&entry, k, std::string(key));
      return {};
    case FieldDescriptor::CPPTYPE_INT32: {
      int32_t v;
      if (!parse(v)) return bad();
      r->SetInt32(&entry, k, v);
      return {};
    }
    case FieldDescriptor::CPPTYPE_INT64: {
      int64_t v;
      if (!parse(v)) return bad();
      r->SetInt64(&entry, k, v);
      return {};
    }
    case FieldDescriptor::CPPTYPE_UINT32: {
      uint32_t v;
      if (!parse(v)) return bad();
      r->SetUInt32(&entry, k, v);
      return {};
    }
    case FieldDescriptor::CPPTYPE_UINT64: {
      uint64_t v;
      if (!parse(v)) return bad();
      r->SetUInt64(&entry, k, v);
      return {};
    }
    case FieldDescriptor::CPPTYPE_BOOL:
      if (key != "true" && key != "false") return bad();
      r->SetBool(&entry, k, key == "true");
      return {};
    default:
      return bad();
  }
}

}  // namespace

Result<Message*> OrderedMapView::putEntry(std::string_view key) {
  const Reflection* r = message_->GetReflection();
  // The first occurrence keeps the position; later duplicates go.
  int first = -1;
  const int n = size();
  for (int i = 0; i < n && first < 0; ++i) {
    if (keyAt(i) == key) first = i;
  }
  if (first >= 0) {
    for (int i = n - 1; i > first; --i) {
      if (keyAt(i) == key) {
        for (int j = i; j + 1 < size(); ++j) r->SwapElements(message_, field_, j, j + 1);
        r->RemoveLast(message_, field_);
      }
    }
    Message* entry = r->MutableRepeatedMessage(message_, field_, first);
    entry->GetReflection()->ClearField(entry, valueField());
    return entry;
  }
  Message* entry = r->AddMessage(message_, field_);
  if (Status s = setKeyText(*entry, keyField(), key); !s.ok()) {
    r->RemoveLast(message_, field_);
    return s.error();
  }
  return entry;
}

Status OrderedMapView::putMessage(std::string_view key, const Message& value) {
  const FieldDescriptor* v = valueField();
  if (v->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || value.GetDescriptor() != v->message_type()) {
    return MessageError{MessageErrorCode::WrongType,
                        "map " + field_->name() + " does not take a " + value.GetDescriptor()->full_name(), ""};
  }
  Result<Message*> entry = putEntry(key);
  if (!entry.ok()) return entry.error();
  (*entry)->GetReflection()->MutableMessage(*entry, v)->CopyFrom(value);
  return {};
}

bool OrderedMapView::erase(std::string_view key) {
  const Reflection* r = message_->GetReflection();
  bool erased = false;
  for (int i = size() - 1; i >= 0; --i) {
    if (keyAt(i) != key) continue;
    for (int j = i; j + 1 < size(); ++j) r->SwapElements(message_, field_, j, j + 1);
    r->RemoveLast(message_, field_);
    erased = true;
  }
  return erased;
}

void OrderedMapView::clear() { message_->GetReflection()->ClearField(message_, field_); }

namespace {

void collapseMap(Message& message, const FieldDescriptor* field) {
  const Reflection* r = message.GetReflection();
  const int n = r->FieldSize(message, field);
  if (n < 2) return;
  std::vector<std::string> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = mapEntryKeyText(r->GetRepeatedMessage(message, field, i));
  std::unordered_map<std::string_view, int> first;
  first.reserve(n);
  bool duplicates = false;
  for (int i = 0; i < n; ++i) duplicates |= !first.emplace(keys[i], i).second;
  if (!duplicates) return;
  // The later entry's value moves into the first position; the later entry goes.
  std::vector<bool> keep(n, true);
  for (int i = 0; i < n; ++i) {
    const int f = first[keys[i]];
    if (f == i) continue;
    r->SwapElements(&message, field, f, i);  // entry i now holds the first position's old content
    keep[i] = false;
  }
  int out = 0;
  for (int i = 0; i < n; ++i) {
    if (!keep[i]) continue;
    if (out != i) r->SwapElements(&message, field, out, i);
    ++out;
  }
  for (int i = n; i > out; --i) r->RemoveLast(&message, field);
}

// True when a map field holds a key twice; no allocation for the common small maps.
bool hasDuplicateKeys(const Message& message, const detail::FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const int n = r->FieldSize(message, fp.field);
  if (n < 2) return false;
  const FieldDescriptor* key = fp.field->message_type()->field(0);
  if (key->cpp_type() != FieldDescriptor::CPPTYPE_STRING || n > 32) return true;  // let collapseMap decide
  const Reflection* er = fp.message->reflection;
  std::string_view keys[32];
  std::string scratch;
  for (int i = 0; i < n; ++i) {
    const Message& entry = r->GetRepeatedMessage(message, fp.field, i);
    keys[i] = er->GetStringReference(entry, key, &scratch);
    for (int j = 0; j < i; ++j) {
      if (keys[j] == keys[i]) return true;
    }
  }
  return false;
}

bool worthVisiting(const detail::FieldPlan& fp) {
  return fp.isMap || (fp.message != nullptr && fp.message->reachesMap);
}

void collapse(Message& message, const detail::MessagePlan& plan);

// Present fields only. Stored sub-messages are reached through the const
// getters, which cost less than the mutable ones and create nothing.
void collapseField(Message& message, const detail::FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  if (fp.isMap && hasDuplicateKeys(message, fp)) collapseMap(message, fp.field);
  if (!fp.message->reachesMap) return;
  if (fp.repeated) {
    const int n = r->FieldSize(message, fp.field);
    for (int i = 0; i < n; ++i) {
      collapse(const_cast<Message&>(r->GetRepeatedMessage(message, fp.field, i)), *fp.message);
    }
  } else {
    collapse(const_cast<Message&>(r->GetMessage(message, fp.field)), *fp.message);
  }
}

void collapse(Message& message, const detail::MessagePlan& plan) {
  const Reflection* r = plan.reflection;
  for (const detail::FieldPlan* fp : plan.mapPaths) {
    if (fp->repeated ? r->FieldSize(message, fp->field) > 0 : r->HasField(message, fp->field)) {
      collapseField(message, *fp);
    }
  }
  for (const auto* oneof : plan.mapPathOneofs) {
    const FieldDescriptor* f = r->GetOneofFieldDescriptor(message, oneof);
    if (f == nullptr) continue;
    const detail::FieldPlan& fp = *plan.byIndex[f->index()];
    if (worthVisiting(fp)) collapseField(message, fp);
  }
}

}  // namespace

void collapseDuplicateMapKeys(Message& message) {
  const detail::MessagePlan* plan = detail::planOf(message);
  if (plan == nullptr) {
    auto copy = detail::generatedCopy(message);
    if (copy == nullptr) return;
    collapseDuplicateMapKeys(*copy);
    message.ParsePartialFromString(copy->SerializePartialAsString());
    return;
  }
  if (plan->reachesMap) collapse(message, *plan);
}

}  // namespace vt
