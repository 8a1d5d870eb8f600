#pragma once
// API tokens of a user. A token is shown once when it is made; the store keeps
// only its digest (tokenDigest), so a token never sits in a document in the clear.

#include <string>

#include "backend/document_store.h"

namespace vt {
class RandomSource;
}

namespace vt::documents {

// Makes a token for the user, stores its digest under "token_hash" beside the
// owner and the "_extras" times, and answers the token itself.
void createApiToken(DocumentStore& store, RandomSource& random, const std::string& userUid,
                    ResultCallback<std::string> done);

// The user's token documents.
Query apiTokensQuery(const std::string& userUid);

// Deletes every token document of the user, one by one; answers how many.
void revokeApiTokens(DocumentStore& store, const std::string& userUid, ResultCallback<int> done);

// The uid of the owner of a presented token; Unauthenticated when none matches.
void verifyApiToken(DocumentStore& store, const std::string& token, ResultCallback<std::string> done);

}  // namespace vt::documents
