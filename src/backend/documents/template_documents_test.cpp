// Templates: listing order, visibility and the older user-template form.

#include <gtest/gtest.h>

#include "backend/documents/document_messages.h"
#include "backend/documents/template_documents.h"
#include "backend/local/test_support.h"

namespace {

using namespace vt;
using namespace vt::documents;
using vt::testing::await;

Stored<vantrel::VantrelTemplate> templ(const std::string& name, bool withProject = true) {
  Stored<vantrel::VantrelTemplate> t{"templates/" + name, {}};
  t.message.set_name(name);
  if (withProject) t.message.set_serialized_project_proto("x");
  return t;
}

TEST(TemplateDocuments, ListingOrder) {
  std::vector<Stored<vantrel::VantrelTemplate>> all{templ("Alpha LEGACY"), templ("Zeta"),     templ("Onboarding Tour"),
                                                   templ("Beta"),         templ("Onboarding Welcome 2"),
                                                   templ("No project", false)};
  std::vector<std::string> names;
  for (const auto& t : listedTemplates(all)) names.push_back(t.message.name());
  EXPECT_EQ(names, (std::vector<std::string>{"Onboarding Welcome 2", "Onboarding Tour", "Beta", "Zeta",
                                             "Alpha LEGACY"}));
}

TEST(TemplateDocuments, NewSharedTemplatesAreListedOnlyForAdministrators) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  vantrel::VantrelTemplate t;
  t.set_name("Login");
  t.set_type(vantrel::VantrelTemplate::PAGE);
  t.mutable_page()->set_category(vantrel::PageTemplate::LOGIN);
  t.set_serialized_project_proto("x");
  const auto path = await<std::string>([&](auto cb) { addSharedTemplate(store, t, "admin@x.io", cb); });
  ASSERT_TRUE(path.ok());
  const auto fields = store.getNow(*path)->fields;
  EXPECT_EQ(fields.at("enabled"), Value(false));
  EXPECT_EQ(fields.at("type"), Value("PAGE"));
  EXPECT_EQ(fields.at("created_at").type(), ValueType::Timestamp);

  EXPECT_TRUE(store.queryNow(sharedTemplatesQuery("PAGE", false))->documents.empty());
  EXPECT_EQ(store.queryNow(sharedTemplatesQuery("PAGE", true))->documents.size(), 1u);
  EXPECT_TRUE(store.queryNow(sharedTemplatesQuery("COMPONENT", true))->documents.empty());
  EXPECT_EQ(templateCategoryName(t), "LOGIN");
}

TEST(TemplateDocuments, UserTemplates) {
  vt::testing::BackendFixture f;
  auto& store = f.backend->documents();
  vantrel::UserTemplate t;
  t.set_name("Card");
  t.set_node_key("n1");
  t.set_serialized_project_proto("x");
  ASSERT_TRUE(await<std::string>([&](auto cb) { addUserTemplate(store, t, "u1", cb); }).ok());
  const auto mine = store.queryNow(userTemplatesQuery("u1"))->documents;
  ASSERT_EQ(mine.size(), 1u);
  EXPECT_EQ(mine[0].fields.at("type"), Value("COMPONENT"));
  EXPECT_FALSE(isOlderUserTemplate(t));

  vantrel::UserTemplate older;
  older.set_serialized_node("n");
  EXPECT_TRUE(isOlderUserTemplate(older));
}

}  // namespace
