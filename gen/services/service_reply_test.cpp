// Decoding the answers of backend functions and endpoints.

#include <gtest/gtest.h>

#include "gen/services/branch_replies.h"
#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"
#include "gen/services/service_reply.h"

namespace {

using nlohmann::json;
using vt::ServiceReply;

ServiceReply reply(json map) { return ServiceReply::fromFunctionResult(map); }

TEST(ServiceReply, OnlyABooleanTrueIsSuccessAndOddShapesAreFailures) {
  EXPECT_TRUE(reply({{"success", true}}).success);
  for (const json& odd : {json{{"success", "true"}}, json{{"success", 1}}, json::array({1, 2}), json("text"),
                          json(nullptr), json::object()}) {
    const ServiceReply r = reply(odd);
    EXPECT_FALSE(r.success) << odd.dump();
    EXPECT_EQ(r.reasonOr("fallback"), "fallback");
  }
}

TEST(ServiceReply, ResponseMessagesDecodeFromBase64Values) {
  cloud_functions::DeleteLabelResponse sent;
  sent.set_label_id("label-1");
  cloud_functions::DeleteLabelResponse got;
  ASSERT_TRUE(vt::decodeReplyMessage(reply({{"success", true}, {"value", vt::serializedBufferString(sent)}}), got));
  EXPECT_EQ(got.label_id(), "label-1");

  struct Case {
    json map;
    std::string errorPart;
  };
  const std::vector<Case> failures = {
      {{{"success", false}, {"reason", "Authentication required"}}, "Authentication required"},
      {{{"success", true}, {"value", {1, 2}}}, "Did not receive valid response"},
      {{{"success", true}}, "Did not receive valid response"},
      {{{"success", true}, {"value", "%%%"}}, "base64"},
      {{{"success", true}, {"value", "/w=="}}, "Malformed"},
  };
  for (const Case& c : failures) {
    const vt::ServiceStatus s = vt::decodeReplyMessage(reply(c.map), got);
    ASSERT_FALSE(s) << c.map.dump();
    EXPECT_NE(s.error().find(c.errorPart), std::string::npos) << s.error();
  }
}

TEST(ServiceReply, DecodedSuccessFlagDecidesStoredRecords) {
  cloud_functions::AddProjectUpdateRecordResponse yes;
  yes.set_success(true);
  cloud_functions::AddProjectUpdateRecordResponse no;
  no.set_success(false);
  cloud_functions::AddProjectUpdateRecordResponse scratch;
  EXPECT_TRUE(vt::replyResponseSucceeded(reply({{"success", true}, {"value", vt::serializedBufferString(yes)}}), scratch));
  EXPECT_FALSE(vt::replyResponseSucceeded(reply({{"success", true}, {"value", vt::serializedBufferString(no)}}), scratch));
  EXPECT_FALSE(vt::replyResponseSucceeded(reply({{"success", false}, {"value", vt::serializedBufferString(yes)}}), scratch));
  EXPECT_FALSE(vt::replyResponseSucceeded(reply({{"success", true}, {"value", 3}}), scratch));
}

TEST(ServiceReply, ListsTextsAndMaps) {
  EXPECT_EQ(vt::decodeUploadAssetsReply(reply({{"success", true}, {"value", {"a", "b"}}})).value(),
            (std::vector<std::string>{"a", "b"}));
  for (const json& bad : {json::array(), json("a"), json{1, 2}, json(nullptr)}) {
    const auto r = vt::decodeUploadAssetsReply(reply({{"success", true}, {"value", bad}}));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.error(), "Did not receive valid response");
  }
  EXPECT_EQ(vt::decodeKeystoreReply(reply({{"success", true}, {"value", {0, 255, 65}}})).value(), std::string("\0\xff" "A", 3));
  EXPECT_FALSE(vt::decodeKeystoreReply(reply({{"success", true}, {"value", {0, 256}}})).ok());
  EXPECT_FALSE(vt::decodeKeystoreReply(reply({{"success", true}, {"value", "bytes"}})).ok());

  EXPECT_EQ(vt::replyText(reply({{"success", true}, {"value", "Success!"}})), "Success!");
  EXPECT_TRUE(vt::isBuildServiceErrorPage("<html><body>Build failed</body></html>"));
  EXPECT_FALSE(vt::isBuildServiceErrorPage("skipped: <body>x</body>"));
  cloud_functions::ListProjectUsersResponse users;
  EXPECT_EQ(vt::decodeReplyMessage(reply({{"success", false}}), users, "unknown").error(), "unknown");
  EXPECT_FALSE(vt::replyText(reply({{"success", true}, {"value", {{"a", 1}}}})).has_value());

  EXPECT_EQ(vt::decodeUnsplashImageReply(reply({{"success", true}, {"value", {{"url", "https://img/x.jpg"}}}})),
            "https://img/x.jpg");
  EXPECT_FALSE(vt::decodeUnsplashImageReply(reply({{"success", false}, {"value", {{"url", "u"}}}})).has_value());
  EXPECT_FALSE(vt::decodeUnsplashImageReply(reply({{"success", true}, {"value", {{"url", 5}}}})).has_value());

  EXPECT_EQ(vt::decodeCloneMarketplaceItemReply(reply({{"success", true}, {"value", {{"project_id", "p9"}}}})), "p9");
  EXPECT_FALSE(vt::decodeCloneMarketplaceItemReply(reply({{"success", true}})).has_value());
}

TEST(LockReplies, RefusalsAsEncodedResponsesOrPlainSentences) {
  cloud_functions::AcquireMergeLockResponse refused;
  refused.set_error_message("Another merge into main is in progress.");
  const auto encoded =
      vt::decodeAcquireMergeLockReply(reply({{"success", false}, {"reason", vt::serializedBufferString(refused)}}));
  EXPECT_EQ(encoded.error_message(), "Another merge into main is in progress.");

  const auto plain = vt::decodeAcquireMergeLockReply(reply({{"success", false}, {"reason", "Project is locked"}}));
  EXPECT_EQ(plain.error_message(), "Project is locked");

  // A reason that happens to be valid base64 but names no refusal is still the refusal's text.
  const auto lookalike = vt::decodeAcquireMergeLockReply(reply({{"success", false}, {"reason", "Lock"}}));
  EXPECT_EQ(lookalike.error_message(), "Lock");
}

TEST(LockReplies, SuccessCarriesTheSessionAndAnythingElseIsTheDefaultRefusal) {
  cloud_functions::AcquireRefactorLockResponse taken;
  taken.mutable_refactor_session_ref()->set_path("refactor_sessions/s1");
  const auto ok = vt::decodeAcquireRefactorLockReply(reply({{"success", true}, {"value", vt::serializedBufferString(taken)}}));
  EXPECT_EQ(ok.refactor_session_ref().path(), "refactor_sessions/s1");
  EXPECT_FALSE(ok.has_error_message());

  const std::vector<json> others = {
      {{"success", true}, {"value", ""}},  {{"success", true}, {"value", "   "}}, {{"success", true}},
      {{"success", true}, {"value", 12}},  {{"success", false}},                  {{"success", true}, {"value", "!!"}},
      json("garbage"),
  };
  for (const json& other : others) {
    EXPECT_EQ(vt::decodeAcquireMergeLockReply(reply(other)).error_message(), "Failed to lock project for merge.")
        << other.dump();
  }
  EXPECT_EQ(vt::decodeAcquireCommitRevertLockReply(reply({{"success", true}, {"value", ""}})).error_message(),
            "Failed to lock project for commit revert.");
  EXPECT_EQ(vt::decodeAcquireRefactorLockReply(reply({{"success", false}})).error_message(),
            "Failed to lock project for refactor.");
}

TEST(ComputeBranchDiffsReply, EveryOutcomeIsAResponse) {
  using Response = cloud_functions::ComputeProjectBranchDiffsResponse;
  Response ready;
  ready.set_merge_storage_folder("merges/m1");
  ready.mutable_initial_commit_ref()->set_path("commits/c0");
  const Response got = vt::decodeComputeBranchDiffsReply(
      ServiceReply::fromApiResponse(true, vt::serializedBufferString(ready), ""));
  EXPECT_EQ(got.merge_storage_folder(), "merges/m1");
  EXPECT_EQ(got.initial_commit_ref().path(), "commits/c0");

  Response uncommitted;
  uncommitted.mutable_error_info()->set_type(Response::UNCOMMITTED_CHANGES);
  uncommitted.mutable_error_info()->set_offending_branch_info_id("b2");
  const Response refused = vt::decodeComputeBranchDiffsReply(
      ServiceReply::fromApiResponse(false, nullptr, vt::serializedBufferString(uncommitted)));
  EXPECT_EQ(refused.error_info().type(), Response::UNCOMMITTED_CHANGES);
  EXPECT_EQ(refused.error_info().offending_branch_info_id(), "b2");

  for (const ServiceReply& r : {ServiceReply::fromApiResponse(true, "", ""), ServiceReply::fromApiResponse(true, 5, ""),
                                ServiceReply::fromApiResponse(false, nullptr, "Server timeout, try again later"),
                                ServiceReply::fromApiResponse(false, nullptr, "")}) {
    const Response undefined = vt::decodeComputeBranchDiffsReply(r);
    ASSERT_TRUE(undefined.has_error_info());
    EXPECT_EQ(undefined.error_info().type(), Response::ERROR_TYPE_UNDEFINED);
  }
  EXPECT_EQ(vt::computeBranchDiffsTimedOut().error_info().type(), Response::TIMEOUT);

  Response both = ready;
  both.mutable_error_info();
  both.set_no_changes_to_merge(true);
  EXPECT_FALSE(both.has_error_info());
}

}  // namespace
