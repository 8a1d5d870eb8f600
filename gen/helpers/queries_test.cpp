#include "gen/helpers/queries.h"

#include <gtest/gtest.h>

namespace vt {
namespace {

TEST(Queries, SqliteQueriesAndEndpoints) {
  vantrel::VtProject project;
  auto* sqlite = project.mutable_backend()->mutable_sqlite_config();
  sqlite->add_read_queries()->mutable_identifier()->set_key("q");
  sqlite->add_read_queries()->mutable_identifier()->set_key("r");
  auto* update = sqlite->add_update_queries();
  update->mutable_identifier()->set_key("q");
  const auto all = sqliteQueriesMap(project);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].second, update);  // replaced in place
  EXPECT_EQ(sqliteQueriesMap(project, true)[0].second, &sqlite->read_queries(0));
  EXPECT_EQ(getSQLiteQuery(project, nullptr), nullptr);

  auto* api = project.mutable_backend()->mutable_api_config();
  api->add_endpoints();
  for (int g = 0; g < 2; ++g) {
    auto* group = api->add_api_groups();
    group->add_endpoints();
    group->add_endpoints();
  }
  const auto endpoints = apiEndpoints(project);
  ASSERT_EQ(endpoints.size(), 5u);
  EXPECT_EQ(endpoints[0], &api->endpoints(0));
  EXPECT_FALSE(isCount(vantrel::VtDatabaseRequest()));
}

TEST(Queries, WhereClauses) {
  auto filter = [](const std::string& field) {
    vantrel::VtFirestoreWhere::NestedFilter element;
    element.mutable_base_filter()->mutable_collection_field_identifier()->set_name(field);
    element.mutable_base_filter()->set_relation(vantrel::VtFirestoreFilter::EQUAL_TO);
    return element;
  };
  vantrel::VtFirestoreWhere where;
  where.set_is_and(true);
  *where.add_filters() = filter("A");
  auto* nested = where.add_filters()->mutable_nested_filter();
  *nested->add_filters() = filter("B");
  *nested->add_filters()->mutable_nested_filter()->add_filters() = filter("C");
  *where.add_filters() = filter("D");
  std::string order;
  for (const auto* f : allBaseFilters(where)) order += f->collection_field_identifier().name();
  EXPECT_EQ(order, "ABCD");

  vantrel::VtFirestoreWhere clause;
  clause.set_is_and(true);
  auto city = filter("address");
  city.mutable_base_filter()->add_data_struct_field_identifiers()->set_name("city");
  city.mutable_base_filter()->mutable_input_value()->set_serialized_value("x");
  *clause.add_filters() = city;
  clause.add_filters()->mutable_nested_filter();
  const auto spell = [](const vantrel::VtFirestoreFilter& f) { return "\"" + f.input_value().serialized_value() + "\""; };
  EXPECT_EQ(whereClauseText(clause, spell), "AND(EQUAL_TO(address.city, \"x\"), OR())");
  EXPECT_EQ(whereClauseText(vantrel::VtFirestoreWhere(), spell), "OR()");

  vantrel::VtFirestoreOrderBy firestore;
  firestore.mutable_collection_field_identifier()->set_name("createdAt");
  firestore.set_descending(true);
  vantrel::VtPostgresOrderBy postgres;
  postgres.mutable_field_identifier()->set_name("createdAt");
  postgres.set_ascending(false);
  EXPECT_EQ(stringify(firestore), "createdAt > Decreasing");
  EXPECT_EQ(stringify(postgres), "createdAt > Decreasing");
  EXPECT_EQ(stringify(vantrel::VtPostgresOrderBy()), " > Decreasing");
}

}  // namespace
}  // namespace vt
