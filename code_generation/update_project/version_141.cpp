#include "code_generation/update_project/version_141.h"

#include <string>
#include <utility>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/random_key.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// Old map key (the collection's name) to its new key, in the order given.
using Renames = std::vector<std::pair<std::string, std::string>>;

const std::string* newKeyOf(const Renames& renames, const std::string& name) {
  for (const auto& [oldKey, newKey] : renames) {
    if (oldKey == name) return &newKey;
  }
  return nullptr;
}

// Moves the value under `from` to `to` (appended, or replacing an entry under
// `to` in place). Erasing first keeps the value when both keys are equal.
template <typename Entry>
void moveEntry(google::protobuf::RepeatedPtrField<Entry>* entries, const std::string& from, const std::string& to) {
  Entry* entry = mapFindMutable(entries, from);
  if (entry == nullptr) return;
  auto value = std::move(*entry->mutable_value());
  mapErase(entries, from);
  mapPut(entries, to, std::move(value));
}

Renames giveKeys(vantrel::VtBackend& backend, const std::string& projectId) {
  Renames renames;
  for (auto& entry : *backend.mutable_collections()) {
    if (!entry.value().identifier().key().empty()) continue;
    std::string key = generateSeededKey(projectId + entry.key());
    entry.mutable_value()->mutable_identifier()->set_key(key);
    renames.emplace_back(entry.key(), std::move(key));
  }
  return renames;
}

// Sets the identifier's key when it names a re-keyed collection.
void rekey(vantrel::VtIdentifier& identifier, const Renames& renames) {
  if (const std::string* key = newKeyOf(renames, identifier.name())) identifier.set_key(*key);
}

// The same for the `collectionIdentifier` of `message`, when it is set.
template <typename Message>
void rekeyCollectionOf(Message& message, const Renames& renames) {
  if (message.has_collection_identifier()) rekey(*message.mutable_collection_identifier(), renames);
}

void rekeyReferences(vantrel::VtProject& project, const Renames& renames) {
  for (auto* message : allProtosOfType(nullptr, project)) {
    const auto* type = message->GetDescriptor();
    if (type == vantrel::VtAlgoliaSearch::descriptor()) {
      rekeyCollectionOf(*static_cast<vantrel::VtAlgoliaSearch*>(message), renames);
    } else if (type == vantrel::VtDatabaseRequest::descriptor()) {
      auto* request = static_cast<vantrel::VtDatabaseRequest*>(message);
      if (request->has_algolia()) rekeyCollectionOf(*request->mutable_algolia(), renames);
      if (request->has_document()) rekeyCollectionOf(*request->mutable_document(), renames);
      if (request->has_firestore()) rekeyCollectionOf(*request->mutable_firestore(), renames);
    } else if (type == vantrel::VtFirestoreCreate::descriptor()) {
      rekeyCollectionOf(*static_cast<vantrel::VtFirestoreCreate*>(message), renames);
    } else if (type == vantrel::VtFirestoreDocument::descriptor()) {
      // Document reads of actions, outside a request, name collections too.
      rekeyCollectionOf(*static_cast<vantrel::VtFirestoreDocument*>(message), renames);
    } else if (type == vantrel::VtFirestoreQuery::descriptor()) {
      rekeyCollectionOf(*static_cast<vantrel::VtFirestoreQuery*>(message), renames);
    } else if (type == vantrel::VtSimpleSearchAction::descriptor()) {
      auto* search = static_cast<vantrel::VtSimpleSearchAction*>(message);
      if (search->has_collection()) rekeyCollectionOf(*search->mutable_collection(), renames);
    } else if (type == vantrel::VtSubType::descriptor()) {
      rekeyCollectionOf(*static_cast<vantrel::VtSubType*>(message), renames);
    }
  }
}

}  // namespace

void migrateCollectionIdentifiers(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.has_backend()) return;
  const auto& indexId = info.projectInfo().projectId();
  const std::string projectId = indexId && !indexId->empty() ? *indexId : "project-id";
  auto* backend = project.mutable_backend();

  const Renames renames = giveKeys(*backend, projectId);
  if (renames.empty()) return;

  for (const auto& [oldKey, newKey] : renames) moveEntry(backend->mutable_collections(), oldKey, newKey);

  for (auto& entry : *backend->mutable_collections()) {
    auto* collection = entry.mutable_value();
    if (!collection->has_parent_collection_identifier()) continue;
    auto* parent = collection->mutable_parent_collection_identifier();
    if (parent->key().empty()) rekey(*parent, renames);
  }

  if (backend->has_firestore() && backend->firestore().has_rules()) {
    auto* rules = backend->mutable_firestore()->mutable_rules()->mutable_collection_rules();
    for (const auto& [oldKey, newKey] : renames) moveEntry(rules, oldKey, newKey);
  }

  if (backend->has_algolia_config()) {
    for (auto& identifier : *backend->mutable_algolia_config()->mutable_indexed_collections()) {
      rekey(identifier, renames);
    }
  }

  if (backend->has_firestore() && backend->firestore().has_validation()) {
    auto* hashes = backend->mutable_firestore()->mutable_validation()->mutable_last_validated_collection_hash();
    for (const auto& [oldKey, newKey] : renames) {
      if (const auto* entry = mapFind(*hashes, oldKey)) {
        const std::string hash = entry->value();
        mapPut(hashes, newKey, hash);
      }
    }
  }

  // Field updates of database writes name fields, not collections: they keep their keys.
  rekeyReferences(project, renames);
}

UpdateProjectFunctions version141Updates() {
  return singleStepEntry(141, [](StepArgs& a) { migrateCollectionIdentifiers(a.info); });
}

}  // namespace vt::update_project
