// Build, publishing and custom-code analysis requests.

#include <gtest/gtest.h>

#include "backend/documents/analysis_requests.h"
#include "backend/documents/build_requests.h"
#include "backend/documents/document_messages.h"
#include "backend/documents/publishing_documents.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;

constexpr int64_t kMinute = 60'000'000;

TEST(BuildRequests, WebPublishingWritesNoStatusAndAnEmptyDomainList) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  vantrel::BuildRequest request;
  request.set_project_id("p1");
  request.set_type(vantrel::BuildRequest::web_publish);
  request.add_web_subdomains("shop");
  const auto id = await<std::string>([&](auto cb) { addBuildRequest(store, request, cb); });
  ASSERT_TRUE(id.ok());
  const auto doc = store.getNow("build_requests/" + *id)->fields;
  EXPECT_FALSE(doc.count("status"));
  EXPECT_EQ(doc.at("web_domains"), Value(ValueArray{}));
  EXPECT_EQ(doc.at("type"), Value("web_publish"));
  EXPECT_EQ(doc.at("request_time"), Value(Timestamp{f.clock.nowMicros()}));
}

TEST(BuildRequests, EnvironmentsAndRunModePolling) {
  Stored<vantrel::BuildRequest> noKey{"build_requests/a", {}};
  noKey.message.mutable_request_time()->set_seconds(5);
  Stored<vantrel::BuildRequest> staging{"build_requests/b", {}};
  staging.message.set_environment_key("STAGING");
  EXPECT_EQ(mergeWebPublishRequests({noKey, staging}, "PROD").size(), 1u);
  EXPECT_EQ(mergeWebPublishRequests({noKey, staging}, "STAGING").size(), 1u);
  EXPECT_EQ(webPublishQueries("p", std::string("main"), std::string("PROD"), false).size(), 4u);
  EXPECT_EQ(webPublishQueries("p", std::nullopt, std::nullopt, false).size(), 1u);

  vantrel::BuildRequest pending;
  EXPECT_EQ(runModePoll(pending, 60), RunModePoll::AskAgain);
  EXPECT_EQ(runModePoll(pending, 61), RunModePoll::TimedOut);
  pending.set_status(vantrel::BuildRequest::failed);
  EXPECT_EQ(runModePoll(pending, 61), RunModePoll::Ready);
}

TEST(PublishingDocuments, CustomDomainRequests) {
  vantrel::ConnectCustomDomainRequest r;
  r.set_status(vantrel::ConnectCustomDomainRequest::IN_PROGRESS);
  r.mutable_request_time()->set_seconds(0);
  EXPECT_TRUE(countsAsRequest(r, 15 * kMinute));
  EXPECT_FALSE(countsAsRequest(r, 15 * kMinute + 1));

  r.set_status(vantrel::ConnectCustomDomainRequest::FAILED);
  r.set_is_renewal(true);
  r.set_domain("shop.io");
  r.set_external_error_message("no DNS record");
  EXPECT_FALSE(failedRenewalError(r, true).has_value());  // not the user's own doing
  r.set_is_user_error(true);
  EXPECT_EQ(failedRenewalMessage(r), "We are unable to renew the SSL certificate for your domain:\nno DNS record\n"
                                     "Please address the error and press the button below.");
  EXPECT_EQ(failedRenewalError(r, true), "SSL certificate for custom domain \"shop.io\" could not be renewed.");
  EXPECT_FALSE(failedRenewalError(r, false).has_value());
  EXPECT_EQ(publicProjectIdOf("p1?page=home"), "p1");
}

TEST(PublishingDocuments, ScreenshotSettingsCreatedOnceThenUpdated) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  const auto path = await<std::string>(
      [&](auto cb) { saveScreenshotSettings(store, std::nullopt, "projects/main", "AAA", cb); });
  ASSERT_TRUE(path.ok());
  ASSERT_TRUE(await<std::string>([&](auto cb) { saveScreenshotSettings(store, *path, "projects/main", "BBB", cb); }).ok());
  const auto found = store.queryNow(firstOfProjectQuery("screenshot_infos", "projects/main"));
  ASSERT_EQ(found->documents.size(), 1u);
  EXPECT_EQ(found->documents[0].fields.at("serialized_screenshot_info"), Value("BBB"));
}

TEST(AnalysisRequests, ErrorsOfTheAnalysisMessage) {
  const std::string message =
      "error - lib/custom_code/widgets/card.dart:12:5 - Undefined name 'x'.\n"
      "warning - lib/custom_code/actions/a.dart:1:1 - Unused import.\n"
      "error - lib/main.dart:3 - Missing column.\n"
      "error - lib/custom_code/actions/b.dart:7:9 - Expected ';'.";
  const auto errors = analysisErrors(message);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].path, "lib/custom_code/widgets/card.dart");
  EXPECT_EQ(errors[0].line, 12);
  EXPECT_EQ(errors[1].message, "Expected ';'.");
  EXPECT_TRUE(pubGetFailed("x Failed running flutter pub get y"));
  EXPECT_FALSE(webCompileFailed(message));

  EXPECT_EQ(clientAnalysisResult(true, {"e1"}),
            (FieldUpdates{{"status", "success"}, {"analysis_message", "success\ne1"}}));
  EXPECT_EQ(clientAnalysisResult(false, {}), (FieldUpdates{{"status", "success"}, {"analysis_message", ""}}));
  EXPECT_EQ(clientAnalysisResult(false, {"a", "b"})[0].second, Value("failed"));
}

TEST(AnalysisRequests, NewestResultsAndRunningWindow) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  vantrel::CustomCodeAnalysisRequest request;
  request.set_project_id("p1");
  request.set_mode(vantrel::CustomCodeAnalysisRequest::client);
  request.set_code_type(vantrel::CustomCodeAnalysisRequest::widgets_and_actions);
  request.set_code_hash_string("h1");
  const auto path = await<std::string>([&](auto cb) { addAnalysisRequest(store, request, cb); });
  ASSERT_TRUE(path.ok());
  EXPECT_TRUE(store.queryNow(newestAnalysisQuery("p1", "widgets_and_actions", true))->documents.empty());
  store.updateNow(*path, clientAnalysisResult(false, {}));
  const auto newest = store.queryNow(newestAnalysisQuery("p1", "widgets_and_actions", true));
  ASSERT_EQ(newest->documents.size(), 1u);

  vantrel::CustomCodeAnalysisRequest stored;
  ASSERT_TRUE(readDocumentInto(*path, newest->documents[0].fields, stored).ok());
  EXPECT_TRUE(appliesToCode(stored, "h1"));
  EXPECT_FALSE(appliesToCode(stored, "h2"));
  stored.set_status(vantrel::CustomCodeAnalysisRequest::requested);
  EXPECT_TRUE(isAnalysisRunning(stored, f.clock.nowMicros() + 4 * kMinute));
  EXPECT_FALSE(isAnalysisRunning(stored, f.clock.nowMicros() + 5 * kMinute));
}

TEST(PublishingDocuments, DomainsAreReadWithoutTheirKeys) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  store.setNow("custom_domain_infos/d1", {{"domain", "shop.io"}, {"project_id", "p1"}, {"include_www", true},
                                          {"privkey", "-----BEGIN PRIVATE KEY-----"}, {"cert", "C"}}, false);
  const auto domains = await<std::vector<Stored<vantrel::CustomDomainInfo>>>(
      [&](auto cb) { readCustomDomains(store, projectDomainsQuery("p1"), cb); });
  ASSERT_TRUE(domains.ok());
  ASSERT_EQ(domains->size(), 1u);
  const auto& d = domains->front().message;
  EXPECT_EQ(d.domain(), "shop.io");
  EXPECT_TRUE(d.include_www());
  EXPECT_FALSE(d.has_privkey());
  EXPECT_FALSE(d.has_cert());
}

}  // namespace
