#pragma once
// Keyed merge and stamping of repeated entry lists.

#include <vector>

#include "code_generation/collaboration/merge/merge_class.h"
#include "gen/message/equality.h"

namespace vt::version_merge {

template <class T>
KeyedEntries<T> keyedByContent(const google::protobuf::RepeatedPtrField<T>& list) {
  std::vector<const T*> entries;
  for (const auto& e : list) entries.push_back(&e);
  return keyEntries<T>(entries, [](const T& e) { return contentKey(e); });
}

template <class T>
const T* findKeyed(const KeyedEntries<T>& entries, std::int32_t key) {
  for (const auto& e : entries)
    if (e.key == key) return e.entry;
  return nullptr;
}

template <class T>
void replaceList(google::protobuf::RepeatedPtrField<T>& list, const KeyedEntries<T>& merged) {
  std::vector<T> copies;
  for (const auto& e : merged) copies.push_back(*e.entry);
  list.Clear();
  for (auto& c : copies) *list.Add() = std::move(c);
}

// Stamps the changed entries of `list` (each under the key it merges by) and
// appends the keys of `other`'s entries that `list` lacks to `deleted`.
template <class T, class Stamp>
void stampKeyedList(google::protobuf::RepeatedPtrField<T>& list, const google::protobuf::RepeatedPtrField<T>& other,
                    std::vector<std::int32_t>& deleted, Stamp stamp) {
  const auto a = keyedByContent(list);
  const auto b = keyedByContent(other);
  std::vector<bool> changed;
  for (const auto& e : a) {
    const T* theirs = findKeyed(b, e.key);
    changed.push_back(theirs == nullptr || !messagesEqual(*e.entry, *theirs));
  }
  for (int i = 0; i < list.size(); ++i) {
    if (!changed[i]) continue;
    auto* metadata = list.Mutable(i)->mutable_edit_metadata();
    if (metadata->key() != a[i].key || !metadata->has_key()) metadata->set_key(a[i].key);
    stamp(*metadata);
  }
  for (const auto& e : b)
    if (findKeyed(a, e.key) == nullptr) deleted.push_back(e.key);
}

}  // namespace vt::version_merge
