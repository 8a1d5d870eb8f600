#pragma once
// Marketplace items, their usages and purchases.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/document_store.h"
#include "backend/documents/document_writes.h"

namespace vantrel {
class MarketplaceItem;
}

namespace vt::documents {

// BackendStatus and version of a save: a published item keeps its status (none is
// written) and goes up one version; otherwise a draft or a submission, version 1.
struct ItemStatusAndVersion {
  std::optional<std::string> status;
  int version = 1;
};
ItemStatusAndVersion itemStatusAndVersion(const std::optional<vantrel::MarketplaceItem>& existing, bool asDraft);

// The keyword text split at every ",", parts kept as typed.
std::vector<std::string> splitKeywords(const std::string& text);
// The price in cents, rounded half away from zero (12.345 -> 1235).
int64_t priceCents(double price);
// A draft's price may change at any time, a listed item's once a day.
bool mayChangePrice(const vantrel::MarketplaceItem& item, int64_t nowMicros);
// "marketplace/items/<item>/<uid>/serialized_proto.pbtxt"
std::string itemContentPath(const std::string& itemId, const std::string& userUid);
// The name of a project started from a template app: up to the first "(", trimmed.
std::string projectNameFromItem(const std::string& name);

struct ItemSave {
  std::string itemId;
  std::optional<vantrel::MarketplaceItem> existing;  // none when creating
  bool asDraft = false;
  int64_t editorNowMicros = 0;
};
// Writes the item built by the caller: status, version and times by the rules;
// a new item is set with fresh "_extras", an existing one updated.
void saveMarketplaceItem(DocumentStore& store, vantrel::MarketplaceItem item, const ItemSave& save,
                         StatusCallback done);
FieldUpdates removeItemUpdate();

// A usage of an item added to a project, with fresh "_extras" and the editor's time.
ValueMap itemUsageDocument(const vantrel::MarketplaceItem& item, const std::string& itemPath,
                           const std::string& userUid, const std::string& destinationProjectPath,
                           int64_t editorNowMicros);
// A library added as a dependency: also its name, the project's name and the
// item's version, with the server's "time_added".
ValueMap libraryUsageDocument(const vantrel::MarketplaceItem& item, const std::string& itemPath,
                              const std::string& userUid, const std::string& destinationProjectPath,
                              const std::string& destinationProjectName);

Query projectItemsQuery(const std::string& projectPath);
Query publishedItemsQuery();
// Purchases of the user not yet used.
Query unconsumedPurchasesQuery(const std::string& userUid);

}  // namespace vt::documents
