// Collection names, the registry and reading documents by their collection.

#include <gtest/gtest.h>

#include "backend/documents/collection_registry.h"
#include "backend/documents/document_messages.h"

namespace {

using namespace vt;
using namespace vt::documents;

TEST(CollectionRegistry, NamesAreExactAndCaseSensitive) {
  EXPECT_EQ(*collectionTypeByName("project_summarys"), vantrel::project_summarys);
  EXPECT_EQ(*collectionTypeByName(""), vantrel::COLLECTION_TYPE_UNDEFINED);
  const auto upper = collectionTypeByName("Projects");
  ASSERT_FALSE(upper.ok());
  const std::string& text = upper.error().message;
  EXPECT_EQ(text.rfind("Could not find CollectionType enum value for Projects [COLLECTION_TYPE_UNDEFINED, users, "
                       "projects, ",
                       0),
            0u)
      << text;
  EXPECT_EQ(text.substr(text.size() - 22), ", ai_gen_user_history]");
}

TEST(CollectionRegistry, EachCollectionBuildsItsMessage) {
  struct Case {
    std::string path;
    std::string type;
  } cases[] = {{"projects/x", "VantrelProject"},
               {"templates/t", "VantrelTemplate"},
               {"users/u", "VantrelUser"},
               {"windows_users_collaboration_infos/p", "ProjectUsersCollaborationInfo"},
               {"project_update_records/r", "ProjectUpdateRecord"}};
  for (const auto& c : cases) {
    auto message = messageFromDocument(c.path, {}, nullptr);
    ASSERT_TRUE(message.ok()) << c.path << ": " << message.error().message;
    EXPECT_EQ((*message)->GetDescriptor()->name(), c.type);
  }
}

TEST(CollectionRegistry, UnregisteredCollectionsAndWrongTypesFail) {
  const auto missing = messageFromDocument("ai_gen_requests/a", {}, nullptr);
  ASSERT_FALSE(missing.ok());
  EXPECT_EQ(missing.error().message, "Corresponding proto message missing in _collectionTypeRegistry for ai_gen_requests");
  EXPECT_FALSE(messageFromDocument("marketplace_submissions/m", {}, nullptr).ok());
  EXPECT_FALSE(messageFromDocument("nonsense/a", {}, nullptr).ok());

  vantrel::VantrelProject project;
  const Status wrongType = readDocumentInto("users/u1", {{"display_name", "Ann"}}, project);
  ASSERT_FALSE(wrongType.ok());
  EXPECT_NE(wrongType.error().message.find("VantrelUser"), std::string::npos);

  vantrel::VantrelProject filled;
  ASSERT_TRUE(readDocumentInto("projects/x", {{"name", "Shop"}, {"unknown", 1}}, filled).ok());
  EXPECT_EQ(filled.name(), "Shop");
}

}  // namespace
