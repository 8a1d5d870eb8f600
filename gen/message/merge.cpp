#include "gen/message/merge.h"

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "gen/message/map_field.h"
#include "gen/message/message_plan.h"

namespace vt {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using detail::FieldPlan;
using detail::MessagePlan;

namespace {

void mergeImpl(Message& into, const Message& from, const MessagePlan& plan);

void putEntries(Message& into, const Message& from, const FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const int n = r->FieldSize(from, fp.field);
  std::unordered_map<std::string, int> index;
  const int existing = r->FieldSize(into, fp.field);
  for (int i = 0; i < existing; ++i) index.emplace(mapEntryKeyText(r->GetRepeatedMessage(into, fp.field, i)), i);
  for (int i = 0; i < n; ++i) {
    const Message& entry = r->GetRepeatedMessage(from, fp.field, i);
    auto [it, fresh] = index.emplace(mapEntryKeyText(entry), r->FieldSize(into, fp.field));
    if (fresh) {
      r->AddMessage(&into, fp.field)->CopyFrom(entry);
    } else {
      r->MutableRepeatedMessage(&into, fp.field, it->second)->CopyFrom(entry);
    }
  }
}

void appendRepeated(Message& into, const Message& from, const FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const FieldDescriptor* f = fp.field;
  const int n = r->FieldSize(from, f);
  for (int i = 0; i < n; ++i) {
    switch (fp.cppType) {
      case FieldDescriptor::CPPTYPE_INT32:
        r->AddInt32(&into, f, r->GetRepeatedInt32(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        r->AddInt64(&into, f, r->GetRepeatedInt64(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        r->AddUInt32(&into, f, r->GetRepeatedUInt32(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        r->AddUInt64(&into, f, r->GetRepeatedUInt64(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        r->AddDouble(&into, f, r->GetRepeatedDouble(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        r->AddFloat(&into, f, r->GetRepeatedFloat(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        r->AddBool(&into, f, r->GetRepeatedBool(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_ENUM:
        r->AddEnumValue(&into, f, r->GetRepeatedEnumValue(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_STRING:
        r->AddString(&into, f, r->GetRepeatedString(from, f, i));
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        r->AddMessage(&into, f)->CopyFrom(r->GetRepeatedMessage(from, f, i));
        break;
    }
  }
}

void setSingular(Message& into, const Message& from, const FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const FieldDescriptor* f = fp.field;
  switch (fp.cppType) {
    case FieldDescriptor::CPPTYPE_INT32:
      return r->SetInt32(&into, f, r->GetInt32(from, f));
    case FieldDescriptor::CPPTYPE_INT64:
      return r->SetInt64(&into, f, r->GetInt64(from, f));
    case FieldDescriptor::CPPTYPE_UINT32:
      return r->SetUInt32(&into, f, r->GetUInt32(from, f));
    case FieldDescriptor::CPPTYPE_UINT64:
      return r->SetUInt64(&into, f, r->GetUInt64(from, f));
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return r->SetDouble(&into, f, r->GetDouble(from, f));
    case FieldDescriptor::CPPTYPE_FLOAT:
      return r->SetFloat(&into, f, r->GetFloat(from, f));
    case FieldDescriptor::CPPTYPE_BOOL:
      return r->SetBool(&into, f, r->GetBool(from, f));
    case FieldDescriptor::CPPTYPE_ENUM:
      return r->SetEnumValue(&into, f, r->GetEnumValue(from, f));
    case FieldDescriptor::CPPTYPE_STRING:
      return r->SetString(&into, f, r->GetString(from, f));
    case FieldDescriptor::CPPTYPE_MESSAGE:
      if (r->HasField(into, f)) {
        mergeImpl(*r->MutableMessage(&into, f), r->GetMessage(from, f), *fp.message);
      } else {
        r->MutableMessage(&into, f)->CopyFrom(r->GetMessage(from, f));
      }
      return;
  }
}

void mergeImpl(Message& into, const Message& from, const MessagePlan& plan) {
  // Without map fields below, the generated merge does exactly this, faster.
  if (!plan.reachesMap) {
    into.MergeFrom(from);
    return;
  }
  const Reflection* r = plan.reflection;
  for (const FieldDescriptor* f : detail::PresentFields(from, r)) {
    const FieldPlan& fp = *plan.byIndex[f->index()];
    if (fp.isMap) {
      putEntries(into, from, fp);
    } else if (fp.repeated) {
      appendRepeated(into, from, fp);
    } else {
      setSingular(into, from, fp);
    }
  }
  const auto& unknown = r->GetUnknownFields(from);
  if (!unknown.empty()) r->MutableUnknownFields(&into)->MergeFrom(unknown);
}

}  // namespace

bool mergeMessage(Message& into, const Message& from) {
  if (into.GetDescriptor() != from.GetDescriptor()) return false;
  if (detail::planOf(into) == nullptr || detail::planOf(from) == nullptr) {
    auto a = detail::generatedCopy(into);
    auto b = detail::generatedCopy(from);
    if (!a || !b) return false;
    mergeMessage(*a, *b);
    into.ParsePartialFromString(a->SerializePartialAsString());
    return true;
  }
  if (&into == &from) {
    std::unique_ptr<Message> copy(from.New());
    copy->CopyFrom(from);
    mergeImpl(into, *copy, detail::planFor(into.GetDescriptor()));
    return true;
  }
  mergeImpl(into, from, detail::planFor(into.GetDescriptor()));
  return true;
}

}  // namespace vt
