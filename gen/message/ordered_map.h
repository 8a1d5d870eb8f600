#pragma once
// The ordered-map view over map fields. A key keeps the position where it was
// first put; putting it again replaces the value in place. When the binary
// form holds a key twice, the last value read wins (parseMessage collapses the
// duplicates to the first position with the last value).
//
// Two ways in:
//  - typed helpers over the generated entry lists, for code that knows the
//    field: `vt::mapFind(params.parameter_passes(), "k")`,
//    `vt::mapPut(params.mutable_parameter_passes(), "k", pass)`;
//  - `OrderedMapView`, over reflection, for code that does not.

#include <google/protobuf/repeated_ptr_field.h>

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "gen/message/result.h"

namespace google::protobuf {
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace vt {

// ---- Typed helpers over generated entry lists ----

// The entry under `key` (the last one when the list holds the key twice), or null.
template <typename Entry>
const Entry* mapFind(const google::protobuf::RepeatedPtrField<Entry>& entries, std::string_view key) {
  for (int i = entries.size() - 1; i >= 0; --i) {
    if (entries.Get(i).key() == key) return &entries.Get(i);
  }
  return nullptr;
}

template <typename Entry>
Entry* mapFindMutable(google::protobuf::RepeatedPtrField<Entry>* entries, std::string_view key) {
  for (int i = entries->size() - 1; i >= 0; --i) {
    if (entries->Get(i).key() == key) return entries->Mutable(i);
  }
  return nullptr;
}

template <typename Entry>
bool mapContains(const google::protobuf::RepeatedPtrField<Entry>& entries, std::string_view key) {
  return mapFind(entries, key) != nullptr;
}

// Puts `value` under `key`: an existing entry keeps its position and gets the
// new value; otherwise an entry is appended. Returns the entry.
template <typename Entry, typename Value>
Entry& mapPut(google::protobuf::RepeatedPtrField<Entry>* entries, std::string_view key, Value&& value) {
  Entry* entry = nullptr;
  for (int i = 0; i < entries->size(); ++i) {
    if (entries->Get(i).key() == key) {
      entry = entries->Mutable(i);
      break;
    }
  }
  if (entry == nullptr) {
    entry = entries->Add();
    entry->set_key(std::string(key));
  }
  if constexpr (requires { entry->set_value(std::forward<Value>(value)); }) {
    entry->set_value(std::forward<Value>(value));
  } else {
    *entry->mutable_value() = std::forward<Value>(value);
  }
  return *entry;
}

// The entry under `key`, appended with an empty value when absent; the value
// of an existing entry is left as it is.
template <typename Entry>
Entry& mapEntry(google::protobuf::RepeatedPtrField<Entry>* entries, std::string_view key) {
  if (Entry* found = mapFindMutable(entries, key)) return *found;
  Entry* entry = entries->Add();
  entry->set_key(std::string(key));
  return *entry;
}

// Removes every entry under `key`; false when there was none. Later entries
// keep their order.
template <typename Entry>
bool mapErase(google::protobuf::RepeatedPtrField<Entry>* entries, std::string_view key) {
  int out = 0;
  const int n = entries->size();
  for (int i = 0; i < n; ++i) {
    if (entries->Get(i).key() == key) continue;
    if (out != i) entries->SwapElements(out, i);
    ++out;
  }
  if (out == n) return false;
  entries->DeleteSubrange(out, n - out);
  return true;
}

// ---- The view over reflection ----

class OrderedMapView {
 public:
  // A view of the map field `field` of `message`; an error when the field is
  // not a map field of the message's type.
  static Result<OrderedMapView> of(google::protobuf::Message& message,
                                   const google::protobuf::FieldDescriptor* field);
  static Result<OrderedMapView> of(google::protobuf::Message& message, int tag);

  int size() const;
  bool empty() const { return size() == 0; }

  // Entries in order; `entryAt(i)` is the entry message (key = 1, value = 2).
  std::string keyAt(int index) const;
  const google::protobuf::Message& entryAt(int index) const;
  google::protobuf::Message& mutableEntryAt(int index);

  // Index of the entry under `key` (the last one if it occurs twice), or -1.
  int indexOf(std::string_view key) const;
  bool contains(std::string_view key) const { return indexOf(key) >= 0; }
  // The entry under `key`, or null.
  const google::protobuf::Message* find(std::string_view key) const;
  // The value message under `key` for a map of messages, or null.
  const google::protobuf::Message* findMessageValue(std::string_view key) const;

  // The entry under `key` with its value cleared, ready to be given the new
  // value; an existing entry keeps its position, a new one is appended.
  // Fails when `key` is not valid text for the key type.
  Result<google::protobuf::Message*> putEntry(std::string_view key);
  // Puts a copy of `value` (of the value type) under `key`.
  Status putMessage(std::string_view key, const google::protobuf::Message& value);

  // Removes the entry under `key`; false when absent.
  bool erase(std::string_view key);
  void clear();

  const google::protobuf::FieldDescriptor* field() const { return field_; }
  const google::protobuf::FieldDescriptor* keyField() const;
  const google::protobuf::FieldDescriptor* valueField() const;

 private:
  OrderedMapView(google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field)
      : message_(&message), field_(field) {}
  google::protobuf::Message* message_;
  const google::protobuf::FieldDescriptor* field_;
};

// Collapses keys that occur more than once in any map field, at any depth:
// the key keeps its first position and takes its last value.
void collapseDuplicateMapKeys(google::protobuf::Message& message);

}  // namespace vt
