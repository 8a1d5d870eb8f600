#include "code_generation/collaboration/random_tree.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <vector>

#include "gen/message/map_field.h"

namespace vt {

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

bool isMap(const FieldDescriptor* f) { return isMapField(f); }

}  // namespace

uint64_t RandomTree::next() {
  // splitmix64: the same sequence everywhere.
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

std::string RandomTree::randomText(const FieldDescriptor* field) {
  // Keys come from a small pool so lists sometimes share or lack them.
  if (field->name() == "key") {
    if (chance(5)) return "";
    return "k" + std::to_string(below(12));
  }
  static const char* const kTexts[] = {"", "a", "b", "hello", "x y", "Ünïcode", "0"};
  return kTexts[below(7)];
}

void RandomTree::setScalar(Message& m, const FieldDescriptor* f) {
  const Reflection* r = m.GetReflection();
  const bool rep = f->is_repeated();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: {
      const int32_t v = f->name() == "key" ? below(6) : below(5) - 1;
      rep ? r->AddInt32(&m, f, v) : r->SetInt32(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_INT64: rep ? r->AddInt64(&m, f, below(1000)) : r->SetInt64(&m, f, below(1000)); break;
    case FieldDescriptor::CPPTYPE_UINT32: rep ? r->AddUInt32(&m, f, below(9)) : r->SetUInt32(&m, f, below(9)); break;
    case FieldDescriptor::CPPTYPE_UINT64: rep ? r->AddUInt64(&m, f, below(9)) : r->SetUInt64(&m, f, below(9)); break;
    case FieldDescriptor::CPPTYPE_DOUBLE: {
      const double v = below(7) * 0.5 - 1;
      rep ? r->AddDouble(&m, f, v) : r->SetDouble(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_FLOAT: {
      const float v = below(7) * 0.25f;
      rep ? r->AddFloat(&m, f, v) : r->SetFloat(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_BOOL: rep ? r->AddBool(&m, f, chance(50)) : r->SetBool(&m, f, chance(50)); break;
    case FieldDescriptor::CPPTYPE_ENUM: {
      const auto* e = f->enum_type();
      const int v = e->value(below(e->value_count()))->number();
      rep ? r->AddEnumValue(&m, f, v) : r->SetEnumValue(&m, f, v);
      break;
    }
    case FieldDescriptor::CPPTYPE_STRING: rep ? r->AddString(&m, f, randomText(f)) : r->SetString(&m, f, randomText(f)); break;
    case FieldDescriptor::CPPTYPE_MESSAGE: break;
  }
}

void RandomTree::addItem(Message& m, const FieldDescriptor* f, int depth, int breadth) {
  const Reflection* r = m.GetReflection();
  if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
    setScalar(m, f);
    return;
  }
  if (isMap(f)) {
    // A fresh key, so the map never holds one twice.
    const FieldDescriptor* keyField = f->message_type()->field(0);
    std::string key;
    for (int attempt = 0; attempt < 8; ++attempt) {
      key = "m" + std::to_string(below(10));
      bool taken = false;
      for (int i = 0; i < r->FieldSize(m, f) && !taken; ++i) {
        taken = mapEntryKeyText(r->GetRepeatedMessage(m, f, i)) == key;
      }
      if (!taken) break;
      if (attempt == 7) return;
    }
    Message* entry = r->AddMessage(&m, f);
    const Reflection* er = entry->GetReflection();
    if (keyField->cpp_type() == FieldDescriptor::CPPTYPE_STRING) er->SetString(entry, keyField, key);
    else return (void)r->RemoveLast(&m, f);
    const FieldDescriptor* valueField = f->message_type()->field(1);
    if (valueField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      fill(*er->MutableMessage(entry, valueField), depth - 1, breadth);
    } else {
      setScalar(*entry, valueField);
    }
    return;
  }
  fill(*r->AddMessage(&m, f), depth - 1, breadth);
}

void RandomTree::fillField(Message& m, const FieldDescriptor* f, int depth, int breadth) {
  const Reflection* r = m.GetReflection();
  if (f->is_repeated()) {
    const int n = 1 + below(3);
    for (int i = 0; i < n; ++i) addItem(m, f, depth, breadth);
    return;
  }
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    fill(*r->MutableMessage(&m, f), depth - 1, breadth);
    return;
  }
  setScalar(m, f);
}

void RandomTree::fill(Message& m, int depth, int breadth) {
  const Descriptor* d = m.GetDescriptor();
  if (d->field_count() == 0) return;
  const bool isNode = d->full_name() == "vantrel.VtNode";
  if (isNode) {
    m.GetReflection()->SetString(&m, d->FindFieldByName("key"), randomText(d->FindFieldByName("key")));
    if (depth > 0) {
      const FieldDescriptor* children = d->FindFieldByName("children");
      const int n = below(4);
      for (int i = 0; i < n; ++i) fill(*m.GetReflection()->AddMessage(&m, children), depth - 1, breadth);
    }
  }
  const int count = below(breadth + 1);
  for (int i = 0; i < count; ++i) {
    const FieldDescriptor* f = d->field(below(d->field_count()));
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE && depth <= 0) continue;
    fillField(m, f, depth, breadth);
  }
}

void RandomTree::mutateHere(Message& m) {
  const Descriptor* d = m.GetDescriptor();
  if (d->field_count() == 0) return;
  const Reflection* r = m.GetReflection();
  std::vector<const FieldDescriptor*> present;
  r->ListFields(m, &present);
  const FieldDescriptor* f =
      !present.empty() && chance(70) ? present[below(static_cast<int>(present.size()))] : d->field(below(d->field_count()));
  if (f->is_repeated()) {
    const int n = r->FieldSize(m, f);
    switch (n == 0 ? 0 : below(5)) {
      case 0:  // insert
        addItem(m, f, 2, 3);
        if (!isMap(f) && r->FieldSize(m, f) > 1 && chance(70)) {
          // move the new item to a random position
          for (int i = r->FieldSize(m, f) - 1, to = below(r->FieldSize(m, f)); i > to; --i) r->SwapElements(&m, f, i, i - 1);
        }
        break;
      case 1: {  // delete
        const int at = below(n);
        for (int i = at; i < n - 1; ++i) r->SwapElements(&m, f, i, i + 1);
        r->RemoveLast(&m, f);
        break;
      }
      case 2:  // move
        if (n > 1) {
          const int from = below(n), to = below(n);
          if (from < to) for (int i = from; i < to; ++i) r->SwapElements(&m, f, i, i + 1);
          else for (int i = from; i > to; --i) r->SwapElements(&m, f, i, i - 1);
        }
        break;
      default:  // edit an item
        if (isMap(f)) {
          Message* entry = r->MutableRepeatedMessage(&m, f, below(n));
          const FieldDescriptor* valueField = f->message_type()->field(1);
          if (valueField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            mutate(*entry->GetReflection()->MutableMessage(entry, valueField));
          } else {
            setScalar(*entry, valueField);
          }
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
          mutate(*r->MutableRepeatedMessage(&m, f, below(n)));
        } else {
          const int at = below(n);
          setScalar(m, f);
          r->SwapElements(&m, f, at, r->FieldSize(m, f) - 1);
          r->RemoveLast(&m, f);
        }
        break;
    }
    return;
  }
  if (r->HasField(m, f) && chance(25)) {
    r->ClearField(&m, f);  // clear
    return;
  }
  if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    if (r->HasField(m, f) && chance(60)) mutate(*r->MutableMessage(&m, f));
    else fill(*r->MutableMessage(&m, f), 2, 3);  // set, or switch a oneof to this member
    return;
  }
  setScalar(m, f);
}

void RandomTree::mutate(Message& m) {
  const Reflection* r = m.GetReflection();
  // Descend into a present sub-message now and then.
  if (chance(55)) {
    std::vector<const FieldDescriptor*> present;
    r->ListFields(m, &present);
    std::vector<const FieldDescriptor*> messages;
    for (const auto* f : present) {
      if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) messages.push_back(f);
    }
    if (!messages.empty()) {
      const FieldDescriptor* f = messages[below(static_cast<int>(messages.size()))];
      if (f->is_repeated()) {
        Message* item = r->MutableRepeatedMessage(&m, f, below(r->FieldSize(m, f)));
        if (isMap(f)) {
          const FieldDescriptor* valueField = f->message_type()->field(1);
          if (valueField->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            mutate(*item->GetReflection()->MutableMessage(item, valueField));
          } else {
            setScalar(*item, valueField);
          }
        } else {
          mutate(*item);
        }
      } else {
        mutate(*r->MutableMessage(&m, f));
      }
      return;
    }
  }
  mutateHere(m);
}

}  // namespace vt
