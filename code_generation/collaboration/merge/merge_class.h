#pragma once
// The base of the area objects of a version merge and the rules they share.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "code_generation/collaboration/merge/merge_clock.h"
#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt::version_merge {

// One page or component dropped by a merge, for reporting.
struct WidgetClassDeletion {
  std::string name;
  std::string nodeKey;
  std::int32_t metadataKey = 0;
  std::string reason;
  bool operator==(const WidgetClassDeletion&) const = default;
};

// What every area object of one pass shares.
struct MergePass {
  std::int32_t userUidHash = 0;
  std::int64_t nowMillis = 0;
  const MergeClock* clock = nullptr;
  KeyRandomSource* random = nullptr;
  std::vector<WidgetClassDeletion>* deletedWidgetClasses = nullptr;
};

using RecentlyDeletedList = std::vector<vantrel::VtEditMetadata_RecentlyDeleted>;

// An entry of a keyed collection under its edit-metadata key.
template <class T>
struct KeyedEntry {
  std::int32_t key = 0;
  const T* entry = nullptr;
};
template <class T>
using KeyedEntries = std::vector<KeyedEntry<T>>;

// The metadata of a message: its first set field of type VtEditMetadata.
const vantrel::VtEditMetadata* getEditMetadata(const google::protobuf::Message& message);

// True when `key` was deleted less than 30 seconds before `time`.
bool isRecentlyDeleted(const vantrel::VtEditMetadata& metadata, std::int32_t key, std::int64_t time);

// Entries under their keys, in order. An entry without a key, or repeating a key
// of an entry before it, takes `fallbackKey` (probing upward past keys in use),
// so that no entry is lost or merged with another.
template <class T>
KeyedEntries<T> keyEntries(const std::vector<const T*>& entries, const std::function<std::int32_t(const T&)>& fallbackKey) {
  KeyedEntries<T> keyed;
  std::set<std::int32_t> used;
  for (const T* entry : entries) {
    const auto* metadata = getEditMetadata(*entry);
    std::optional<std::int32_t> key;
    if (metadata != nullptr && metadata->has_key() && used.count(metadata->key()) == 0) key = metadata->key();
    if (!key) {
      std::int32_t candidate = fallbackKey(*entry);
      while (used.count(candidate) > 0) candidate = (candidate + 1) & 0x7FFFFFFF;
      key = candidate;
    }
    used.insert(*key);
    keyed.push_back({*key, entry});
  }
  return keyed;
}

// A content-based key for an entry that has none: equal entries on two sides
// get equal keys.
std::int32_t contentKey(const google::protobuf::Message& entry);

class MergeClass {
 public:
  explicit MergeClass(const MergePass& pass) : pass_(pass) {}
  virtual ~MergeClass() = default;

  // Both change `project` only.
  virtual void mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) = 0;
  virtual void updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) = 0;

  std::int32_t userUidHash() const { return pass_.userUidHash; }

  // The message with the newer metadata; equal times and no metadata on
  // either side give `first`.
  static const google::protobuf::Message& getMoreRecentValue(const google::protobuf::Message& first,
                                                             const google::protobuf::Message& second);
  std::int64_t nowMillis() const { return pass_.nowMillis; }

 protected:
  // Copies field `tag` of the more recent of the two into `target`.
  static void setMoreRecentValueField(int tag, google::protobuf::Message& target, const google::protobuf::Message& other);
  // Sets `target` to the more recent of itself and `other`.
  static void takeMoreRecent(google::protobuf::Message& target, const google::protobuf::Message& other);
  // Key kept or drawn, user and time of the pass; `recentlyDeleted`, when given, replaces the list.
  void setEditMetadata(vantrel::VtEditMetadata& metadata, const RecentlyDeletedList* recentlyDeleted = nullptr) const;
  RecentlyDeletedList deletedAtNow(const std::vector<std::int32_t>& keys) const;

  // The keyed merge: entries of the other side deleted lately on this side stay
  // deleted and the other way round; entries on both sides take the more recent.
  template <class T>
  KeyedEntries<T> getMergedProtoMap(const KeyedEntries<T>& a, const KeyedEntries<T>& b,
                                    const vantrel::VtEditMetadata& metadataA,
                                    const vantrel::VtEditMetadata& metadataB) const {
    KeyedEntries<T> merged;
    auto find = [](const KeyedEntries<T>& entries, std::int32_t key) -> const T* {
      for (const auto& e : entries)
        if (e.key == key) return e.entry;
      return nullptr;
    };
    for (const auto& e : a) {
      if (const T* other = find(b, e.key)) {
        merged.push_back({e.key, static_cast<const T*>(&getMoreRecentValue(*e.entry, *other))});
      } else if (!isRecentlyDeleted(metadataB, e.key, nowMillis())) {
        merged.push_back(e);
      }
    }
    for (const auto& e : b) {
      if (find(a, e.key) == nullptr && !isRecentlyDeleted(metadataA, e.key, nowMillis())) merged.push_back(e);
    }
    return merged;
  }

  const MergePass& pass() const { return pass_; }

 private:
  MergePass pass_;
};

}  // namespace vt::version_merge
