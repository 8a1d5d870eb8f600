#pragma once
// Sequence helpers with fixed tie rules. Ordered maps are vectors of pairs in
// insertion order.

#include <cstddef>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace vt {

template <typename K, typename V>
using OrderedPairs = std::vector<std::pair<K, V>>;

// Pairs to a map in order; the first pair for a key wins.
template <typename T, typename F>
auto mapMap(const std::vector<T>& items, F f) {
  using Pair = decltype(f(items.front()));
  OrderedPairs<typename Pair::first_type, typename Pair::second_type> out;
  for (const T& item : items) {
    Pair pair = f(item);
    bool seen = false;
    for (const auto& existing : out) seen = seen || existing.first == pair.first;
    if (!seen) out.push_back(std::move(pair));
  }
  return out;
}

// Keys in first-seen order, elements in sequence order.
template <typename T, typename F>
auto groupBy(const std::vector<T>& items, F key) {
  OrderedPairs<decltype(key(items.front())), std::vector<T>> out;
  for (const T& item : items) {
    auto k = key(item);
    auto it = out.begin();
    while (it != out.end() && !(it->first == k)) ++it;
    if (it == out.end()) {
      out.emplace_back(std::move(k), std::vector<T>{item});
    } else {
      it->second.push_back(item);
    }
  }
  return out;
}

// The element with the greatest key; among equal keys the later element.
template <typename T, typename F>
std::optional<T> maxBy(const std::vector<T>& items, F key) {
  if (items.empty()) return std::nullopt;
  std::size_t best = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (!(key(items[best]) > key(items[i]))) best = i;
  }
  return items[best];
}

// The element with the least key; among equal keys the later element.
template <typename T, typename F>
std::optional<T> minBy(const std::vector<T>& items, F key) {
  if (items.empty()) return std::nullopt;
  std::size_t best = 0;
  for (std::size_t i = 1; i < items.size(); ++i) {
    if (!(key(items[best]) < key(items[i]))) best = i;
  }
  return items[best];
}

template <typename T>
std::vector<T> takeFromEnd(const std::vector<T>& items, std::size_t n) {
  if (n >= items.size()) return items;
  return std::vector<T>(items.end() - static_cast<std::ptrdiff_t>(n), items.end());
}

template <typename T>
std::vector<T> skipIndexes(const std::vector<T>& items, const std::set<std::size_t>& positions) {
  std::vector<T> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!positions.count(i)) out.push_back(items[i]);
  }
  return out;
}

template <typename T>
std::vector<T> skipIndex(const std::vector<T>& items, std::size_t position) {
  return skipIndexes(items, {position});
}

template <typename T>
std::optional<T> getOrNull(const std::vector<T>& items, long long position) {
  if (position < 0 || position >= static_cast<long long>(items.size())) return std::nullopt;
  return items[static_cast<std::size_t>(position)];
}

// Each value to the keys that map to it, in map order.
template <typename K, typename V>
OrderedPairs<V, std::vector<K>> invert(const OrderedPairs<K, V>& map) {
  OrderedPairs<V, std::vector<K>> out;
  for (const auto& [k, v] : map) {
    auto it = out.begin();
    while (it != out.end() && !(it->first == v)) ++it;
    if (it == out.end()) {
      out.emplace_back(v, std::vector<K>{k});
    } else {
      it->second.push_back(k);
    }
  }
  return out;
}

// Maps each entry to a pair; a later pair with the same key replaces the earlier value in place.
template <typename K, typename V, typename F>
auto mapEntries(const OrderedPairs<K, V>& map, F f) {
  using Pair = decltype(f(map.front().first, map.front().second));
  OrderedPairs<typename Pair::first_type, typename Pair::second_type> out;
  for (const auto& [k, v] : map) {
    Pair pair = f(k, v);
    auto it = out.begin();
    while (it != out.end() && !(it->first == pair.first)) ++it;
    if (it == out.end()) {
      out.push_back(std::move(pair));
    } else {
      it->second = std::move(pair.second);
    }
  }
  return out;
}

}  // namespace vt
