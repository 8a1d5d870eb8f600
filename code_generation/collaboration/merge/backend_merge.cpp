#include "code_generation/collaboration/merge/backend_merge.h"

#include <map>
#include <set>

#include "code_generation/collaboration/merge/keyed_lists.h"
#include "code_generation/collaboration/merge/whole_area_merge.h"

namespace vt::version_merge {

namespace {

// Blocks of the backend taken whole, in merge order around the keyed parts.
constexpr int kDataSchemaConfig = vantrel::VtBackend::kDataSchemaConfigFieldNumber;
constexpr int kFirestore = vantrel::VtBackend::kFirestoreFieldNumber;
constexpr int kAlgolia = vantrel::VtBackend::kAlgoliaConfigFieldNumber;
constexpr int kAnalytics = vantrel::VtBackend::kFirebaseAnalyticsConfigFieldNumber;

KeyedEntries<vantrel::VtCollection> keyedCollections(const vantrel::VtBackend& backend) {
  std::vector<const vantrel::VtCollection*> collections;
  for (const auto& entry : backend.collections()) collections.push_back(&entry.value());
  return keyEntries<vantrel::VtCollection>(collections, [](const vantrel::VtCollection& c) { return contentKey(c); });
}

// Entries by identifier key; of repeats the first stays.
template <class T>
std::vector<const T*> byIdentifier(const google::protobuf::RepeatedPtrField<T>& list) {
  std::vector<const T*> entries;
  std::set<std::string> seen;
  for (const auto& e : list)
    if (seen.insert(e.identifier().key()).second) entries.push_back(&e);
  return entries;
}

template <class T>
KeyedEntries<T> keyedByMetadata(const std::vector<const T*>& entries) {
  return keyEntries<T>(entries, [](const T& e) { return contentKey(e); });
}

template <class T>
std::int32_t entryKey(const T& entry) {
  return entry.edit_metadata().has_key() ? entry.edit_metadata().key() : contentKey(entry);
}

}  // namespace

void BackendMergeClass::mergeProjects(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.has_backend() && !other.has_backend()) return;
  auto& backend = *project.mutable_backend();
  const auto& theirs = other.backend();
  mergeCollections(project, other);
  takeMoreRecentField(backend, kDataSchemaConfig, theirs);
  takeMoreRecentField(backend, kFirestore, theirs);
  mergeApiConfig(project, other);
  takeMoreRecentField(backend, kAlgolia, theirs);
  takeMoreRecentField(backend, kAnalytics, theirs);
  if (&getMoreRecentValue(backend, theirs) == &theirs) *backend.mutable_edit_metadata() = theirs.edit_metadata();
}

void BackendMergeClass::mergeCollections(vantrel::VtProject& project, const vantrel::VtProject& other) {
  auto& backend = *project.mutable_backend();
  const auto merged = getMergedProtoMap(keyedCollections(backend), keyedCollections(other.backend()),
                                        backend.edit_metadata(), other.backend().edit_metadata());
  std::vector<vantrel::VtCollection> copies;
  for (const auto& e : merged) copies.push_back(*e.entry);
  backend.clear_collections();
  for (auto& c : copies) {
    auto* entry = backend.add_collections();
    entry->set_key(c.identifier().name());
    *entry->mutable_value() = std::move(c);
  }
}

void BackendMergeClass::mergeApiConfig(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.backend().has_api_config() && !other.backend().has_api_config()) return;
  auto& api = *project.mutable_backend()->mutable_api_config();
  const auto& theirs = other.backend().api_config();
  const auto endpoints = getMergedProtoMap(keyedByMetadata(byIdentifier(api.endpoints())),
                                           keyedByMetadata(byIdentifier(theirs.endpoints())), api.edit_metadata(),
                                           theirs.edit_metadata());
  const auto groups = getMergedProtoMap(keyedByMetadata(byIdentifier(api.api_groups())),
                                        keyedByMetadata(byIdentifier(theirs.api_groups())), api.edit_metadata(),
                                        theirs.edit_metadata());
  replaceList(*api.mutable_endpoints(), endpoints);
  replaceList(*api.mutable_api_groups(), groups);
}

void BackendMergeClass::updateEditMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.has_backend() && !other.has_backend()) return;
  auto& backend = *project.mutable_backend();
  const auto& theirs = other.backend();
  auto block = [&](int tag) {
    if (messagesEqual(areaOrEmpty(backend, tag), areaOrEmpty(theirs, tag))) return;
    setEditMetadata(mutableAreaMetadata(mutableArea(backend, tag)));
  };
  updateCollectionsMetadata(project, other);
  block(kDataSchemaConfig);
  block(kFirestore);
  updateApiCallsMetadata(project, other);
  block(kAlgolia);
  block(kAnalytics);
}

void BackendMergeClass::updateCollectionsMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  auto& backend = *project.mutable_backend();
  std::map<std::string, const vantrel::VtCollection*> theirs;
  for (const auto& entry : other.backend().collections()) theirs.emplace(entry.key(), &entry.value());
  std::set<std::string> mine;
  for (auto& entry : *backend.mutable_collections()) {
    mine.insert(entry.key());
    auto it = theirs.find(entry.key());
    if (it == theirs.end() || !messagesEqual(entry.value(), *it->second)) {
      setEditMetadata(*entry.mutable_value()->mutable_edit_metadata());
    }
  }
  std::vector<std::int32_t> deleted;
  for (const auto& entry : other.backend().collections())
    if (mine.count(entry.key()) == 0) deleted.push_back(entryKey(entry.value()));
  if (!deleted.empty()) {
    const auto list = deletedAtNow(deleted);
    setEditMetadata(*backend.mutable_edit_metadata(), &list);
  }
}

void BackendMergeClass::updateApiCallsMetadata(vantrel::VtProject& project, const vantrel::VtProject& other) {
  if (!project.backend().has_api_config() && !other.backend().has_api_config()) return;
  auto& api = *project.mutable_backend()->mutable_api_config();
  const auto& theirs = other.backend().api_config();
  std::vector<std::int32_t> deleted;
  auto stampList = [&](auto& list, const auto& otherList) {
    std::map<std::string, const std::remove_cvref_t<decltype(otherList[0])>*> byKey;
    for (const auto* e : byIdentifier(otherList)) byKey.emplace(e->identifier().key(), e);
    std::set<std::string> seen;
    for (auto& e : list) {
      if (!seen.insert(e.identifier().key()).second) continue;
      auto it = byKey.find(e.identifier().key());
      if (it == byKey.end() || !messagesEqual(e, *it->second)) setEditMetadata(*e.mutable_edit_metadata());
    }
    for (const auto* e : byIdentifier(otherList))
      if (seen.count(e->identifier().key()) == 0) deleted.push_back(entryKey(*e));
  };
  stampList(*api.mutable_endpoints(), theirs.endpoints());
  stampList(*api.mutable_api_groups(), theirs.api_groups());
  if (!deleted.empty()) {
    const auto list = deletedAtNow(deleted);
    setEditMetadata(*api.mutable_edit_metadata(), &list);
  }
}

}  // namespace vt::version_merge
