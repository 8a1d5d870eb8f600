#include "backend/documents/api_tokens.h"

#include <memory>

#include "backend/documents/document_writes.h"
#include "backend/random_source.h"
#include "backend/token_digest.h"

namespace vt::documents {

namespace {

constexpr char kTokenAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

void deleteFrom(DocumentStore& store, std::shared_ptr<std::vector<std::string>> paths, size_t i,
                ResultCallback<int> done) {
  if (i == paths->size()) return done(static_cast<int>(i));
  store.remove((*paths)[i], [&store, paths, i, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    deleteFrom(store, paths, i + 1, done);
  });
}

}  // namespace

void createApiToken(DocumentStore& store, RandomSource& random, const std::string& userUid,
                    ResultCallback<std::string> done) {
  std::string token;
  for (int i = 0; i < 40; ++i) token += kTokenAlphabet[random.nextBelow(sizeof kTokenAlphabet - 1)];
  const ValueMap fields{{"user", Reference{"users/" + userUid}},
                        {"token_hash", tokenDigest(token)},
                        {"_extras", newExtras()}};
  store.set("api_tokens/" + store.newDocumentId(), fields, false, [token, done](const BackendStatus& s) {
    if (!s) return done(s.error());
    done(token);
  });
}

Query apiTokensQuery(const std::string& userUid) {
  return queryOf("api_tokens").where("user", FilterOp::Equal, Reference{"users/" + userUid});
}

void revokeApiTokens(DocumentStore& store, const std::string& userUid, ResultCallback<int> done) {
  store.runQuery(apiTokensQuery(userUid), [&store, done](const BackendResult<QuerySnapshot>& found) {
    if (!found) return done(found.error());
    auto paths = std::make_shared<std::vector<std::string>>();
    for (const auto& doc : found->documents) paths->push_back(doc.path);
    deleteFrom(store, paths, 0, done);
  });
}

void verifyApiToken(DocumentStore& store, const std::string& token, ResultCallback<std::string> done) {
  const Query q = queryOf("api_tokens").where("token_hash", FilterOp::Equal, tokenDigest(token)).limitTo(1);
  store.runQuery(q, [done](const BackendResult<QuerySnapshot>& found) {
    if (!found) return done(found.error());
    if (found->documents.empty()) return done(makeError(ErrorCode::Unauthenticated, "Unknown API token"));
    const auto& fields = found->documents[0].fields;
    const auto user = fields.find("user");
    if (user == fields.end() || user->second.type() != ValueType::Reference)
      return done(makeError(ErrorCode::Unauthenticated, "Unknown API token"));
    const std::string& path = user->second.asReference().path;
    done(path.substr(path.rfind('/') + 1));
  });
}

}  // namespace vt::documents
