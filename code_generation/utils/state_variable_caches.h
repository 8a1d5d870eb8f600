#pragma once
// Caches that outlive one index, keyed by a class's content hash: a second index
// over an unchanged class reuses what the first computed. One set per thread.

#include <cstdint>

#include "code_generation/utils/insertion_ordered_map.h"
#include "gen/schema.h"

namespace vt {

inline constexpr std::size_t kContentCacheLimit = 1000;

template <typename Value>
class ContentKeyedCache {
 public:
  const Value* find(std::uint64_t key) const { return entries_.find(key); }
  // Stores a value; the oldest entry goes first once more than the limit are held.
  const Value& put(std::uint64_t key, Value value) {
    if (entries_.size() > kContentCacheLimit) entries_.eraseFirst();
    return entries_.put(key, std::move(value));
  }
  std::size_t size() const { return entries_.size(); }
  bool contains(std::uint64_t key) const { return entries_.contains(key); }
  void clear() { entries_.clear(); }

 private:
  InsertionOrderedMap<std::uint64_t, Value, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>> entries_;
};

using VariablesByName = OrderedStringMap<vantrel::VtVariable>;

struct ContentCaches {
  ContentKeyedCache<VariablesByName> stateVariablesMap;
  ContentKeyedCache<VariablesByName> focusStateVariablesMap;
  ContentKeyedCache<VariablesByName> algoliaActionVariablesMap;
  ContentKeyedCache<VariablesByName> simpleSearchActionVariablesMap;
};

// This thread's caches.
ContentCaches& contentCaches();

}  // namespace vt
