#pragma once
// An insertion-ordered map from file key to a value, with a sorted index for
// finding a key's nested files ("<key>/...") without scanning every key.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt {

template <typename V>
class KeyedFiles {
 public:
  // Puts `value` under `key`; an existing key keeps its position.
  void put(const std::string& key, V value) {
    auto [it, inserted] = index_.emplace(key, entries_.size());
    if (inserted) {
      entries_.emplace_back(key, std::move(value));
    } else {
      entries_[it->second].second = std::move(value);
    }
  }
  const V* find(std::string_view key) const {
    auto it = index_.find(std::string(key));
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  bool contains(std::string_view key) const { return index_.count(std::string(key)) > 0; }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  const std::vector<std::pair<std::string, V>>& entries() const { return entries_; }
  // Positions of the keys that start with `key` + "/", in insertion order.
  std::vector<size_t> nestedPositions(std::string_view key) const {
    std::string prefix = std::string(key) + "/";
    std::vector<size_t> out;
    for (auto it = index_.lower_bound(prefix); it != index_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
      out.push_back(it->second);
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  const std::pair<std::string, V>& at(size_t position) const { return entries_[position]; }

 private:
  std::vector<std::pair<std::string, V>> entries_;
  std::map<std::string, size_t> index_;
};

}  // namespace vt
