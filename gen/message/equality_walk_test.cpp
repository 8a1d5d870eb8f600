// The generated equality and hash walks against the reflection-driven
// implementation they replaced, on random trees of every schema type.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <set>
#include <vector>

#include "gen/message/equality.h"
#include "gen/message/equality_reference.h"
#include "gen/message/map_field.h"
#include "gen/schema.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Values chosen to collide: few strings, signed zeros, NaN, small numbers.
class RandomTrees {
 public:
  explicit RandomTrees(unsigned seed) : rng_(seed) {}

  bool chance(double p) { return std::uniform_real_distribution<>(0, 1)(rng_) < p; }
  int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }

  double number() {
    static const double values[] = {0.0, -0.0, std::numeric_limits<double>::quiet_NaN(), 1.5, -2.0, 1e300};
    return values[below(6)];
  }
  std::string text() {
    static const char* values[] = {"", "a", "b", "key", "Node_1"};
    return values[below(5)];
  }

  void setScalar(Message& m, const FieldDescriptor* f) {
    const Reflection* r = m.GetReflection();
    const bool rep = f->is_repeated();
    switch (f->cpp_type()) {
      case FieldDescriptor::CPPTYPE_INT32:
        rep ? r->AddInt32(&m, f, below(3) - 1) : r->SetInt32(&m, f, below(3) - 1);
        break;
      case FieldDescriptor::CPPTYPE_INT64:
        rep ? r->AddInt64(&m, f, below(3) - 1) : r->SetInt64(&m, f, below(3) - 1);
        break;
      case FieldDescriptor::CPPTYPE_UINT32:
        rep ? r->AddUInt32(&m, f, below(3)) : r->SetUInt32(&m, f, below(3));
        break;
      case FieldDescriptor::CPPTYPE_UINT64:
        rep ? r->AddUInt64(&m, f, below(3)) : r->SetUInt64(&m, f, below(3));
        break;
      case FieldDescriptor::CPPTYPE_DOUBLE:
        rep ? r->AddDouble(&m, f, number()) : r->SetDouble(&m, f, number());
        break;
      case FieldDescriptor::CPPTYPE_FLOAT:
        rep ? r->AddFloat(&m, f, static_cast<float>(number())) : r->SetFloat(&m, f, static_cast<float>(number()));
        break;
      case FieldDescriptor::CPPTYPE_BOOL:
        rep ? r->AddBool(&m, f, chance(0.5)) : r->SetBool(&m, f, chance(0.5));
        break;
      case FieldDescriptor::CPPTYPE_ENUM: {
        const int v = f->enum_type()->value(below(std::min(3, f->enum_type()->value_count())))->number();
        rep ? r->AddEnumValue(&m, f, v) : r->SetEnumValue(&m, f, v);
        break;
      }
      case FieldDescriptor::CPPTYPE_STRING:
        rep ? r->AddString(&m, f, text()) : r->SetString(&m, f, text());
        break;
      case FieldDescriptor::CPPTYPE_MESSAGE:
        break;
    }
  }

  void fill(Message& m, int depth) {
    const Descriptor* d = m.GetDescriptor();
    const Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      const bool isMessage = f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
      if (isMessage && depth == 0) continue;
      if (!chance(isMessage ? 0.25 : 0.35)) continue;
      if (vt::isMapField(f)) {
        // Keys from a small set: duplicates and entries without a value occur.
        const int n = 1 + below(4);
        for (int k = 0; k < n; ++k) {
          Message* entry = r->AddMessage(&m, f);
          fillEntry(*entry, depth - 1);
        }
      } else if (f->is_repeated()) {
        const int n = 1 + below(3);
        for (int k = 0; k < n; ++k) {
          if (isMessage) {
            fill(*r->AddMessage(&m, f), depth - 1);
          } else {
            setScalar(m, f);
          }
        }
      } else if (isMessage) {
        fill(*r->MutableMessage(&m, f), depth - 1);
      } else {
        setScalar(m, f);
      }
    }
    if (chance(0.03)) r->MutableUnknownFields(&m)->AddVarint(9999, below(2));
  }

  void fillEntry(Message& entry, int depth) {
    const Reflection* r = entry.GetReflection();
    const FieldDescriptor* key = entry.GetDescriptor()->field(0);
    const FieldDescriptor* value = entry.GetDescriptor()->field(1);
    if (key->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
      r->SetString(&entry, key, std::string(1, static_cast<char>('a' + below(3))));
    } else {
      setScalar(entry, key);
    }
    if (!chance(0.8)) return;
    if (value->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      if (depth > 0) fill(*r->MutableMessage(&entry, value), depth);
      else r->MutableMessage(&entry, value);
    } else {
      setScalar(entry, value);
    }
  }

  // A change somewhere in the tree that may or may not keep it equal: a
  // scalar set anew, a field cleared, a list or map reversed, an entry repeated.
  void mutate(Message& m, int depth) {
    const Reflection* r = m.GetReflection();
    std::vector<const FieldDescriptor*> present;
    r->ListFields(m, &present);
    if (present.empty()) {
      fill(m, 1);
      return;
    }
    const FieldDescriptor* f = present[below(static_cast<int>(present.size()))];
    const bool isMessage = f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE;
    if (isMessage && depth > 0 && chance(0.6)) {
      Message* sub = f->is_repeated() ? r->MutableRepeatedMessage(&m, f, below(r->FieldSize(m, f)))
                                      : r->MutableMessage(&m, f);
      mutate(*sub, depth - 1);
      return;
    }
    switch (below(4)) {
      case 0:
        r->ClearField(&m, f);
        break;
      case 1:
        if (f->is_repeated()) {
          const int n = r->FieldSize(m, f);
          for (int i = 0; i < n / 2; ++i) r->SwapElements(&m, f, i, n - 1 - i);
        }
        break;
      case 2:
        if (vt::isMapField(f)) {
          const Message& first = r->GetRepeatedMessage(m, f, 0);
          std::unique_ptr<Message> again(first.New());
          again->CopyFrom(first);
          r->AddAllocatedMessage(&m, f, again.release());
        } else if (!isMessage && !f->is_repeated()) {
          setScalar(m, f);
        }
        break;
      default:
        if (!isMessage && !f->is_repeated()) setScalar(m, f);
        break;
    }
  }

 private:
  std::mt19937 rng_;
};

std::vector<const Descriptor*> schemaTypes() {
  std::vector<const Descriptor*> out;
  std::set<const Descriptor*> seen;
  std::vector<const Descriptor*> todo{vantrel::VtProject::descriptor()};
  const auto* file = vantrel::VtProject::descriptor()->file();
  for (int i = 0; i < file->message_type_count(); ++i) todo.push_back(file->message_type(i));
  while (!todo.empty()) {
    const Descriptor* d = todo.back();
    todo.pop_back();
    if (!seen.insert(d).second) continue;
    out.push_back(d);
    for (int i = 0; i < d->nested_type_count(); ++i) todo.push_back(d->nested_type(i));
    for (int i = 0; i < d->field_count(); ++i) {
      if (d->field(i)->message_type() != nullptr) todo.push_back(d->field(i)->message_type());
    }
  }
  return out;
}

std::unique_ptr<Message> newOf(const Descriptor* d) {
  return std::unique_ptr<Message>(
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

TEST(EqualityWalks, AgreeWithTheReflectionWalkOnRandomTrees) {
  const auto types = schemaTypes();
  RandomTrees random(23);
  int equalPairs = 0;
  for (int i = 0; i < 3000; ++i) {
    const Descriptor* type = i < 300 ? vantrel::VtProject::descriptor() : types[i % types.size()];
    auto a = newOf(type);
    random.fill(*a, i < 300 ? 4 : 3);
    auto b = newOf(type);
    b->CopyFrom(*a);
    if (random.chance(0.7)) random.mutate(*b, 3);
    SCOPED_TRACE(type->full_name() + " #" + std::to_string(i));

    const bool expected = vt::reference::messagesEqual(*a, *b);
    ASSERT_EQ(vt::messagesEqual(*a, *b), expected) << a->DebugString() << "\n----\n" << b->DebugString();
    ASSERT_EQ(vt::messagesEqual(*b, *a), expected);
    ASSERT_EQ(vt::messageHash(*a), vt::reference::messageHash(*a)) << a->DebugString();
    ASSERT_EQ(vt::messageHash(*b), vt::reference::messageHash(*b)) << b->DebugString();
    equalPairs += expected;
  }
  // Both outcomes were exercised in earnest.
  EXPECT_GT(equalPairs, 600);
  EXPECT_LT(equalPairs, 2400);
}

TEST(EqualityWalks, DynamicMessagesAreComparedAsTheirGeneratedClass) {
  vantrel::VtWidgetClass generated;
  generated.set_name("Card");
  generated.add_params()->set_key("a");
  google::protobuf::DynamicMessageFactory factory;
  std::unique_ptr<Message> dynamic(factory.GetPrototype(generated.GetDescriptor())->New());
  dynamic->ParseFromString(generated.SerializeAsString());
  EXPECT_TRUE(vt::messagesEqual(*dynamic, generated));
  EXPECT_TRUE(vt::messagesEqual(generated, *dynamic));
  EXPECT_EQ(vt::messageHash(*dynamic), vt::messageHash(generated));
  generated.set_name("Other");
  EXPECT_FALSE(vt::messagesEqual(*dynamic, generated));
}

}  // namespace
