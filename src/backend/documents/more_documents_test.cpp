// AI documents, service requests, libraries and the marketplace.

#include <gtest/gtest.h>

#include "backend/documents/ai_documents.h"
#include "backend/documents/collection_registry.h"
#include "backend/documents/document_messages.h"
#include "backend/documents/library_documents.h"
#include "backend/documents/marketplace_documents.h"
#include "backend/documents/service_requests.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;
using vt::testing::awaitStatus;

TEST(AiDocuments, ModelsOfAProvider) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("ai_agent_builder_models/a", {{"provider", "OPENAI"}, {"enabled", true}, {"name", "Fast"},
                                             {"model_id", "m1"}}, false);
  store.setNow("ai_agent_builder_models/b", {{"provider", "OPENAI"}, {"enabled", true}, {"model_id", "m2"}}, false);
  store.setNow("ai_agent_builder_models/c", {{"provider", "OPENAI"}, {"enabled", false}, {"name", "Old"},
                                             {"model_id", "m3"}}, false);
  using Labels = std::map<std::string, std::string>;
  const auto labels = await<Labels>([&](auto cb) { providerModelMap(store, common::OPENAI, cb); });
  EXPECT_EQ(*labels, (Labels{{"Fast (m1)", "m1"}}));
  const auto none = await<Labels>([&](auto cb) { providerModelMap(store, common::AI_MODEL_PROVIDER_UNDEFINED, cb); });
  EXPECT_TRUE(none->empty());
  EXPECT_TRUE(await<Stored<vantrel::AiAgentBuilderModel>>([&](auto cb) { findModelConfig(store, "m1", "OPENAI", cb); }).ok());
  EXPECT_EQ(await<Stored<vantrel::AiAgentBuilderModel>>([&](auto cb) { findModelConfig(store, "m3", "OPENAI", cb); })
                .error()
                .message,
            "Model not found or disabled");
}

TEST(AiDocuments, HistoryEntries) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const auto put = [&](const std::string& id, int64_t micros) {
    store.setNow("ai_gen_user_history/" + id, {{"user", Reference{"users/u1"}}, {"project", Reference{"projects/p1"}},
                                               {"request_time", Timestamp{micros}}}, false);
  };
  put("old", kHistoryStartMicros - 1);
  put("new", kHistoryStartMicros + 1);
  const auto listed = store.queryNow(generationHistoryQuery("u1", "p1"));
  ASSERT_EQ(listed->documents.size(), 1u);
  EXPECT_EQ(listed->documents[0].id(), "new");

  vantrel::AiGenUserHistory entry;
  entry.set_status(vantrel::AiGenUserHistory::FAILED);
  EXPECT_FALSE(canOpenHistoryEntry(entry));
  EXPECT_EQ(openedResult(entry), nullptr);
  entry.add_gen_request_refs()->set_rank(2);
  entry.add_gen_request_refs()->set_rank(1);
  EXPECT_EQ(openedResult(entry)->rank(), 1);
  EXPECT_EQ(generationTitle(std::nullopt, true), "New Page Gen");
  EXPECT_EQ(generationTitle("GPT-4o error: x", false), "Component Generation Request");
}

TEST(ServiceRequests, FeedbackAndTranslation) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  auto feedback = newFeedback(std::string("u1"), "projects/p1");
  EXPECT_FALSE(await<std::optional<std::string>>([&](auto cb) { sendFeedback(store, feedback, cb); })->has_value());
  feedback.set_feedback("More charts");
  const auto sent = await<std::optional<std::string>>([&](auto cb) { sendFeedback(store, feedback, cb); });
  ASSERT_TRUE(sent.ok() && sent->has_value());
  const auto doc = store.getNow(**sent)->fields;
  EXPECT_EQ(doc.at("version"), Value("v1"));
  EXPECT_EQ(doc.at("feedback_type"), Value("FEATURE_REQUEST"));

  const auto request = newTranslateRequest("projects/p1", "en", {"en", "de", "fr"},
                                           {{"k1", "  Hello "}, {"", "No key"}, {"k3", "   "}});
  ASSERT_EQ(request.translation_requests_size(), 1);
  EXPECT_EQ(request.translation_requests(0).text(), "Hello");
  EXPECT_EQ(request.languages_size(), 2);
  EXPECT_EQ(translationWait(std::nullopt, 1), RequestWait::Failed);
  EXPECT_EQ(translationWait(request, 359), RequestWait::Waiting);
  EXPECT_EQ(translationWait(request, 360), RequestWait::TimedOut);
  EXPECT_EQ(completionWait(std::nullopt, 1), RequestWait::TimedOut);

  vantrel::ManagedFirebaseRequest managed;
  managed.set_status(vantrel::ManagedFirebaseRequest::IN_PROGRESS);
  managed.mutable_request_time()->set_seconds(0);
  EXPECT_TRUE(managedRequestCounts(managed, 3'600'000'000LL));
  EXPECT_FALSE(managedRequestCounts(managed, 3'600'000'001LL));
  EXPECT_EQ(managedFirebaseRequestArgument(managed).at("request_time"), Value::serverTimestamp());
}

TEST(LibraryDocuments, SignaturesAndSources) {
  vantrel::VtDependency a;
  a.set_project_id("lib1");
  a.set_version("1.0");
  vantrel::VtDependency b;
  b.set_project_id("lib2");
  b.set_version("current");
  vantrel::DependencySignature signature;
  EXPECT_FALSE(signatureMatches(signature, {}));
  *signature.add_dependency_proto_maps()->mutable_dependency() = b;
  *signature.add_dependency_proto_maps()->mutable_dependency() = a;
  EXPECT_TRUE(signatureMatches(signature, {a, b}));
  b.set_is_nested(true);
  EXPECT_FALSE(signatureMatches(signature, {a, b}));

  EXPECT_EQ(librarySource(std::string("latest"), false), LibrarySource::LibraryProject);
  EXPECT_EQ(librarySource(std::string("2.0"), false), LibrarySource::Nothing);
  EXPECT_EQ(librarySource(std::nullopt, false), LibrarySource::LibraryProject);
  EXPECT_EQ(librarySource(std::string("2.0"), true), LibrarySource::VersionDocument);
  EXPECT_TRUE(storeTreeInline(990'000, false));
  EXPECT_FALSE(storeTreeInline(990'001, false));
  EXPECT_FALSE(storeTreeInline(10, true));
}

TEST(LibraryDocuments, AssetsAndAccessLabels) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("vantrel_assets/a", {{"project", Reference{"projects/p1"}}, {"asset_type", "JSON"}}, false);
  store.setNow("vantrel_assets/b", {{"project", Reference{"projects/p1"}}, {"asset_type", "LOTTIE_ANIMATION"}}, false);
  store.setNow("vantrel_assets/c", {{"project", Reference{"projects/p1"}}, {"asset_type", "IMAGE"},
                                    {"storage_path", "x.png"}}, false);
  EXPECT_EQ(store.queryNow(projectAssetsQuery("projects/p1", std::string("JSON")))->documents.size(), 2u);
  EXPECT_EQ(store.queryNow(projectAssetsQuery("projects/p1", std::nullopt))->documents.size(), 3u);

  std::vector<Stored<vantrel::VantrelAsset>> images(1);
  images[0].message.set_storage_path("x.png");
  images[0].message.set_asset_type(common::IMAGE);
  EXPECT_EQ(*await<int>([&](auto cb) { copyAssets(store, images, "projects/p2", "u1", cb); }), 1);
  const auto copied = store.queryNow(projectAssetsQuery("projects/p2", std::nullopt));
  ASSERT_EQ(copied->documents.size(), 1u);
  EXPECT_EQ(copied->documents[0].fields.at("storage_path"), Value("x.png"));
  EXPECT_EQ(copied->documents[0].fields.at("user"), Value(Reference{"users/u1"}));

  std::vector<Stored<vantrel::VantrelAccessLabel>> labels(2);
  labels[0].path = "access_control_labels/sales";
  labels[0].message.set_name("Sales");
  labels[1].path = "access_control_labels/emea";
  labels[1].message.set_name("Sales/EMEA");
  const auto request = accessLabelRequest(labels, "Sales/EMEA/North");
  ASSERT_TRUE(request.has_value());
  EXPECT_EQ(request->parentPath, "access_control_labels/emea");
  EXPECT_EQ(request->name, "North");
  EXPECT_FALSE(accessLabelRequest(labels, "Sales/EMEA").has_value());
  EXPECT_EQ(accessLabelRequest(labels, "Support")->parentPath, "");
}

TEST(MarketplaceDocuments, SavingRules) {
  EXPECT_EQ(priceCents(12.345), 1235);
  EXPECT_EQ(priceCents(0.1), 10);
  EXPECT_EQ(splitKeywords("charts, maps"), (std::vector<std::string>{"charts", " maps"}));
  EXPECT_EQ(projectNameFromItem("Shop Kit (Pro) "), "Shop Kit");

  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  vantrel::MarketplaceItem item;
  item.set_name("Kit");
  ASSERT_TRUE(awaitStatus([&](auto cb) { saveMarketplaceItem(store, item, {"i1", std::nullopt, false, 0}, cb); }).ok());
  auto doc = store.getNow("marketplace_items/i1")->fields;
  EXPECT_EQ(doc.at("status"), Value("PENDING_APPROVAL"));
  EXPECT_EQ(doc.at("version"), Value(1));
  EXPECT_EQ(doc.at("num_times_added"), Value(0));

  // Published by review; saving it twice raises the version by two and writes no status.
  store.updateNow("marketplace_items/i1", {{"status", "PUBLISHED"}});
  for (int i = 0; i < 2; ++i) {
    vantrel::MarketplaceItem existing;
    ASSERT_TRUE(readDocumentInto("marketplace_items/i1", store.getNow("marketplace_items/i1")->fields, existing).ok());
    ASSERT_TRUE(awaitStatus([&](auto cb) {
                  saveMarketplaceItem(store, item, {"i1", existing, false, f.clock.nowMicros()}, cb);
                }).ok());
  }
  doc = store.getNow("marketplace_items/i1")->fields;
  EXPECT_EQ(doc.at("status"), Value("PUBLISHED"));
  EXPECT_EQ(doc.at("version"), Value(3));

  vantrel::MarketplaceItem listed;
  listed.set_status(vantrel::MarketplaceItem::PUBLISHED);
  listed.mutable_price_last_updated()->set_seconds(0);
  EXPECT_FALSE(mayChangePrice(listed, 86'400'000'000LL));
  EXPECT_TRUE(mayChangePrice(listed, 86'400'000'001LL));
}

TEST(MarketplaceDocuments, UsageDocuments) {
  vantrel::MarketplaceItem item;
  item.set_type(vantrel::TEMPLATE);
  item.set_name("Kit");
  item.set_version(4);
  const auto usage = itemUsageDocument(item, "marketplace_items/i1", "u1", "projects/p2", 3'000'000);
  EXPECT_EQ(usage.at("type"), Value("TEMPLATE"));
  EXPECT_EQ(usage.at("time_added"), Value(Timestamp{3'000'000}));
  EXPECT_TRUE(usage.count("_extras"));
  const auto library = libraryUsageDocument(item, "marketplace_items/i1", "u1", "projects/p2", "Shop");
  EXPECT_EQ(library.at("type"), Value("LIBRARY"));
  EXPECT_EQ(library.at("item_version"), Value(4));
  EXPECT_EQ(library.at("added_project_name"), Value("Shop"));
  EXPECT_EQ(library.at("time_added"), Value::serverTimestamp());
  EXPECT_EQ(documentPathOf(vantrel::marketplace_item_usages, "x"), "marketplace_item_usages/x");
}

}  // namespace
