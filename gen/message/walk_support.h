#pragma once
// What the generated equality and hash walks (walks.h) call for scalars,
// lists, map fields kept as entries, and unknown fields. Included by walks.h
// after the walks' declarations, so that the templates here find them.

#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>
#include <google/protobuf/unknown_field_set.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vt::walk {

inline constexpr uint64_t kHashSeed = 0xcbf29ce484222325ULL;

inline uint64_t mix(uint64_t h, uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

inline uint64_t finalize(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

// ---- Scalars: doubles by value (0.0 equals -0.0, NaN equals NaN) ----

template <typename T, typename = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
inline bool same(T a, T b) {
  return a == b;
}
inline bool same(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }
inline bool same(float a, float b) { return same(static_cast<double>(a), static_cast<double>(b)); }
inline bool same(const std::string& a, const std::string& b) { return a == b; }

inline uint64_t hashOf(int32_t v) { return static_cast<uint64_t>(v); }
inline uint64_t hashOf(int64_t v) { return static_cast<uint64_t>(v); }
inline uint64_t hashOf(uint32_t v) { return v; }
inline uint64_t hashOf(uint64_t v) { return v; }
inline uint64_t hashOf(bool v) { return v ? 1 : 2; }
inline uint64_t hashOf(double d) {
  if (d == 0) return 0;  // 0.0 and -0.0
  if (std::isnan(d)) return 0x7ff8000000000000ULL;
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits;
}
inline uint64_t hashOf(float f) { return hashOf(static_cast<double>(f)); }
inline uint64_t hashOf(const std::string& s) { return std::hash<std::string_view>{}(s); }
template <typename E, typename = std::enable_if_t<std::is_enum_v<E>>>
inline uint64_t hashOf(E e) {
  return static_cast<uint64_t>(static_cast<int>(e));
}

// Set, for scalars without presence: other than the default, bit for bit.
template <typename T, typename = std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>>>
inline bool isSet(T v) {
  return v != T{};
}
inline bool isSet(double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  return bits != 0;
}
inline bool isSet(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits != 0;
}
inline bool isSet(const std::string& s) { return !s.empty(); }

// ---- Unknown fields: compared and hashed as their encoding ----

inline bool sameUnknown(const google::protobuf::UnknownFieldSet& a, const google::protobuf::UnknownFieldSet& b) {
  if (a.empty() && b.empty()) return true;
  std::string ea, eb;
  a.SerializeToString(&ea);
  b.SerializeToString(&eb);
  return ea == eb;
}

inline uint64_t mixUnknown(uint64_t h, const google::protobuf::UnknownFieldSet& unknown) {
  if (unknown.empty()) return h;
  std::string bytes;
  unknown.SerializeToString(&bytes);
  return mix(h, hashOf(bytes));
}

// ---- Lists: in order ----

template <typename List>
bool sameList(const List& a, const List& b) {
  if (a.size() != b.size()) return false;
  for (int i = 0; i < a.size(); ++i) {
    if (!same(a.Get(i), b.Get(i))) return false;
  }
  return true;
}

template <typename List>
uint64_t hashList(const List& list) {
  uint64_t h = static_cast<uint64_t>(list.size());
  for (int i = 0; i < list.size(); ++i) h = mix(h, hashOf(list.Get(i)));
  return h;
}

// ---- Map fields kept as entries: a key held twice counts with its last
// entry; an entry's value has no presence (unset reads as the default) ----

template <typename Entry>
using KeyOf = std::conditional_t<std::is_same_v<std::decay_t<decltype(std::declval<Entry>().key())>, std::string>,
                                 std::string_view, std::decay_t<decltype(std::declval<Entry>().key())>>;

template <typename Entry>
bool sameEntry(const Entry& a, const Entry& b) {
  return &a == &b ||
         (same(a.key(), b.key()) && same(a.value(), b.value()) && sameUnknown(a.unknown_fields(), b.unknown_fields()));
}

template <typename Entry>
uint64_t hashEntry(const Entry& e) {
  return mixUnknown(mix(hashOf(e.key()), hashOf(e.value())), e.unknown_fields());
}

// Key to the entry read last under it.
template <typename Entry>
std::unordered_map<KeyOf<Entry>, const Entry*> lastByKey(const google::protobuf::RepeatedPtrField<Entry>& entries) {
  std::unordered_map<KeyOf<Entry>, const Entry*> byKey;
  byKey.reserve(entries.size());
  for (const Entry& e : entries) byKey[KeyOf<Entry>(e.key())] = &e;
  return byKey;
}

template <typename Entry>
bool sameMap(const google::protobuf::RepeatedPtrField<Entry>& a, const google::protobuf::RepeatedPtrField<Entry>& b) {
  if (a.size() == b.size()) {
    bool inOrder = true;
    for (int i = 0; i < a.size() && inOrder; ++i) inOrder = sameEntry(a.Get(i), b.Get(i));
    if (inOrder) return true;
  }
  const auto ma = lastByKey(a);
  const auto mb = lastByKey(b);
  if (ma.size() != mb.size()) return false;
  for (const auto& [key, entry] : ma) {
    auto it = mb.find(key);
    if (it == mb.end() || !sameEntry(*entry, *it->second)) return false;
  }
  return true;
}

// Order-independent: the count of keys and the sum of their entries' hashes.
template <typename Entry>
uint64_t hashMap(const google::protobuf::RepeatedPtrField<Entry>& entries) {
  const int n = entries.size();
  bool duplicates = false;
  if (n <= 16) {
    for (int i = 0; i < n && !duplicates; ++i)
      for (int j = i + 1; j < n && !duplicates; ++j) duplicates = entries.Get(i).key() == entries.Get(j).key();
  } else {
    std::unordered_set<KeyOf<Entry>> keys;
    keys.reserve(n);
    for (const Entry& e : entries) keys.insert(KeyOf<Entry>(e.key()));
    duplicates = static_cast<int>(keys.size()) != n;
  }
  uint64_t sum = 0;
  if (!duplicates) {
    for (const Entry& e : entries) sum += finalize(hashEntry(e));
    return mix(static_cast<uint64_t>(n), sum);
  }
  const auto byKey = lastByKey(entries);
  for (const auto& [key, e] : byKey) sum += finalize(hashEntry(*e));
  return mix(static_cast<uint64_t>(byKey.size()), sum);
}

template <typename T>
bool erasedSame(const google::protobuf::Message& a, const google::protobuf::Message& b) {
  return same(static_cast<const T&>(a), static_cast<const T&>(b));
}

template <typename T>
uint64_t erasedHash(const google::protobuf::Message& m) {
  return hashOf(static_cast<const T&>(m));
}

}  // namespace vt::walk
