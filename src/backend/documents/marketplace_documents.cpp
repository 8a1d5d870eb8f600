#include "backend/documents/marketplace_documents.h"
#include "backend/documents/document_writes.h"

#include <cmath>

#include "backend/documents/document_messages.h"

namespace vt::documents {

namespace {

using Item = vantrel::MarketplaceItem;

int64_t micros(const google::protobuf::Timestamp& t) { return t.seconds() * 1'000'000 + t.nanos() / 1000; }

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\n\r");
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(" \t\n\r") - b + 1);
}

}  // namespace

ItemStatusAndVersion itemStatusAndVersion(const std::optional<Item>& existing, bool asDraft) {
  if (existing && existing->status() == Item::PUBLISHED) return {std::nullopt, existing->version() + 1};
  return {asDraft ? "DRAFT" : "PENDING_APPROVAL", 1};
}

std::vector<std::string> splitKeywords(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t comma = text.find(',', start);
    out.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

int64_t priceCents(double price) {
  // Thousandths first, so that a typed 12.345 is not read as 12.3449999...
  const double tenthsOfCents = std::round(price * 1000.0);
  return std::llround(tenthsOfCents / 10.0);
}

bool mayChangePrice(const Item& item, int64_t nowMicros) {
  if (item.status() == Item::DRAFT) return true;
  return nowMicros - micros(item.price_last_updated()) > 86'400'000'000LL;
}

std::string itemContentPath(const std::string& itemId, const std::string& userUid) {
  return "marketplace/items/" + itemId + "/" + userUid + "/serialized_proto.pbtxt";
}

std::string projectNameFromItem(const std::string& name) { return trim(name.substr(0, name.find('('))); }

void saveMarketplaceItem(DocumentStore& store, Item item, const ItemSave& save, StatusCallback done) {
  const auto [status, version] = itemStatusAndVersion(save.existing, save.asDraft);
  item.clear_status();
  item.set_version(version);
  item.set_is_storing_project_proto(true);
  const bool creating = !save.existing;
  if (creating) item.set_num_times_added(0);
  if (!creating && !save.existing->has_publish_time() && !save.asDraft) {
    item.mutable_publish_time()->set_seconds(save.editorNowMicros / 1'000'000);
    item.mutable_publish_time()->set_nanos(static_cast<int32_t>(save.editorNowMicros % 1'000'000) * 1000);
  }
  ValueMap fields = toMap(item);
  if (status) fields["status"] = *status;
  fields["last_updated"] = Value::serverTimestamp();
  const std::string path = "marketplace_items/" + save.itemId;
  if (creating) {
    fields["create_time"] = Value::serverTimestamp();
    fields["publish_time"] = Value::serverTimestamp();
    fields["_extras"] = newExtras();
    store.set(path, fields, false, std::move(done));
    return;
  }
  FieldUpdates updates(fields.begin(), fields.end());
  updates.push_back({"_extras.updated_at", Value::serverTimestamp()});
  store.update(path, updates, std::move(done));
}

FieldUpdates removeItemUpdate() { return {{"status", "REMOVED"}, {"_extras.updated_at", Value::serverTimestamp()}}; }

ValueMap itemUsageDocument(const Item& item, const std::string& itemPath, const std::string& userUid,
                           const std::string& destinationProjectPath, int64_t editorNowMicros) {
  vantrel::MarketplaceItemUsage usage;
  usage.mutable_user()->set_path("users/" + userUid);
  usage.mutable_destination_project()->set_path(destinationProjectPath);
  usage.mutable_item_ref()->set_path(itemPath);
  usage.mutable_time_added()->set_seconds(editorNowMicros / 1'000'000);
  usage.mutable_time_added()->set_nanos(static_cast<int32_t>(editorNowMicros % 1'000'000) * 1000);
  usage.set_type(item.type());
  return withNewExtras(usage);
}

ValueMap libraryUsageDocument(const Item& item, const std::string& itemPath, const std::string& userUid,
                              const std::string& destinationProjectPath, const std::string& destinationProjectName) {
  vantrel::MarketplaceItemUsage usage;
  usage.mutable_item_ref()->set_path(itemPath);
  usage.set_type(vantrel::LIBRARY);
  usage.mutable_user()->set_path("users/" + userUid);
  usage.mutable_destination_project()->set_path(destinationProjectPath);
  usage.set_name(item.name());
  usage.set_added_project_name(destinationProjectName);
  usage.set_item_version(item.version());
  ValueMap fields = toMap(usage);
  fields["time_added"] = Value::serverTimestamp();
  return fields;
}

Query projectItemsQuery(const std::string& projectPath) {
  return queryOf("marketplace_items")
      .where("project", FilterOp::Equal, Reference{projectPath})
      .order("_extras.updated_at", true);
}

Query publishedItemsQuery() {
  return queryOf("marketplace_items").where("status", FilterOp::Equal, "PUBLISHED").order("publish_time", true);
}

Query unconsumedPurchasesQuery(const std::string& userUid) {
  return queryOf("marketplace_item_purchases")
      .where("user", FilterOp::Equal, Reference{"users/" + userUid})
      .where("is_consumed", FilterOp::Equal, false);
}

}  // namespace vt::documents
