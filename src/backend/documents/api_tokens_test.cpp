// API tokens: shown once, stored as digests.

#include <gtest/gtest.h>

#include "backend/documents/api_tokens.h"
#include "backend/local/test_support.h"
#include "backend/token_digest.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;

TEST(ApiTokens, StoredOnlyAsDigestAndVerifiable) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  SeededRandom random(9);
  const auto token = await<std::string>([&](auto cb) { createApiToken(store, random, "u1", cb); });
  ASSERT_TRUE(token.ok());
  EXPECT_EQ(token->size(), 40u);

  const auto listed = store.queryNow(apiTokensQuery("u1"));
  ASSERT_EQ(listed->documents.size(), 1u);
  const auto& fields = listed->documents[0].fields;
  EXPECT_FALSE(fields.count("token"));
  EXPECT_EQ(fields.at("token_hash"), Value(tokenDigest(*token)));
  for (const auto& [key, value] : fields) {
    if (value.isString()) {
      EXPECT_EQ(value.asString().find(*token), std::string::npos) << key;
    }
  }

  EXPECT_EQ(*await<std::string>([&](auto cb) { verifyApiToken(store, *token, cb); }), "u1");
  EXPECT_EQ(await<std::string>([&](auto cb) { verifyApiToken(store, "guess", cb); }).error().code,
            ErrorCode::Unauthenticated);
}

// A token the running backend hands out is the one the documents layer accepts.
TEST(ApiTokens, TokenFromTheBackendFunctionVerifiesThroughTheDocuments) {
  vt::testing::BackendFixture f;
  auto client = f.signedInClient("tok@example.com");
  std::optional<nlohmann::json> answer;
  client->functions().call("createApiToken", nlohmann::json::object(), 5000,
                           [&](const nlohmann::json& r) { answer = r; });
  ASSERT_TRUE(answer && (*answer)["success"] == true) << (answer ? answer->dump() : "no answer");
  const std::string token = (*answer)["value"].get<std::string>();
  EXPECT_EQ(*await<std::string>([&](auto cb) { verifyApiToken(f.backend->documents(), token, cb); }),
            client->auth().currentUser()->uid);
  EXPECT_FALSE(await<std::string>([&](auto cb) { verifyApiToken(f.backend->documents(), token + "x", cb); }).ok());
}

TEST(ApiTokens, RevokingDeletesEveryTokenOfTheUser) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  SeededRandom random(1);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(await<std::string>([&](auto cb) { createApiToken(store, random, "u1", cb); }).ok());
  ASSERT_TRUE(await<std::string>([&](auto cb) { createApiToken(store, random, "u2", cb); }).ok());
  EXPECT_EQ(*await<int>([&](auto cb) { revokeApiTokens(store, "u1", cb); }), 3);
  EXPECT_TRUE(store.queryNow(apiTokensQuery("u1"))->documents.empty());
  EXPECT_EQ(store.queryNow(apiTokensQuery("u2"))->documents.size(), 1u);
}

}  // namespace
