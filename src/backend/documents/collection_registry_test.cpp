// Collection names, the registry and reading documents by their collection.

#include <gtest/gtest.h>

#include "backend/documents/collection_registry.h"
#include "backend/documents/document_messages.h"
#include "gen/message/map_field.h"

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
  const BackendStatus wrongType = readDocumentInto("users/u1", {{"display_name", "Ann"}}, project);
  ASSERT_FALSE(wrongType.ok());
  EXPECT_NE(wrongType.error().message.find("VantrelUser"), std::string::npos);

  vantrel::VantrelProject filled;
  ASSERT_TRUE(readDocumentInto("projects/x", {{"name", "Shop"}, {"unknown", 1}}, filled).ok());
  EXPECT_EQ(filled.name(), "Shop");
}

TEST(CollectionRegistry, EveryValueHasAMessageExceptTheUnregisteredOnes) {
  const std::set<std::string> unregistered{"COLLECTION_TYPE_UNDEFINED", "private_documents", "bug_report_assets",
                                           "failed_build_requests", "student_typeform_responses", "test_projects",
                                           "test_runs", "team_members", "ai_gen_requests",
                                           "ai_component_gen_requests", "figma_api_tokens", "marketplace_submissions"};
  const auto* type = vantrel::CollectionType_descriptor();
  std::set<std::string> failing;
  for (int i = 0; i < type->value_count(); ++i)
    if (!newDocumentMessage(type->value(i)->number()).ok()) failing.insert(type->value(i)->name());
  EXPECT_EQ(failing, unregistered);
}

TEST(CollectionRegistry, EntryMessagesOfTheDocumentSchemaAreMaps) {
  for (const auto* file : {vantrel::VantrelProject::descriptor()->file(), UserCollabInfo::descriptor()->file()}) {
    std::vector<const google::protobuf::Descriptor*> pending;
    for (int i = 0; i < file->message_type_count(); ++i) pending.push_back(file->message_type(i));
    while (!pending.empty()) {
      const auto* message = pending.back();
      pending.pop_back();
      for (int i = 0; i < message->nested_type_count(); ++i) pending.push_back(message->nested_type(i));
      for (int i = 0; i < message->field_count(); ++i) {
        const auto* field = message->field(i);
        const bool entryType = field->message_type() && field->message_type()->name().ends_with("Entry");
        EXPECT_EQ(entryType, vt::isMapField(field)) << field->full_name();
      }
    }
  }
}

}  // namespace
