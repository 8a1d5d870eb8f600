#include "gen/helpers/queries.h"

#include <algorithm>

namespace vt {

std::vector<std::pair<std::string, const vantrel::VtSQLiteQueryConfig*>> sqliteQueriesMap(
    const vantrel::VtProject& project, bool readOnly) {
  std::vector<std::pair<std::string, const vantrel::VtSQLiteQueryConfig*>> out;
  auto find = [&out](const std::string& key) {
    return std::find_if(out.begin(), out.end(), [&key](const auto& e) { return e.first == key; });
  };
  const auto& config = project.backend().sqlite_config();
  for (const auto& query : config.read_queries()) {
    if (find(query.identifier().key()) == out.end()) out.emplace_back(query.identifier().key(), &query);
  }
  if (!readOnly) {
    for (const auto& query : config.update_queries()) {
      auto it = find(query.identifier().key());
      if (it == out.end()) {
        out.emplace_back(query.identifier().key(), &query);
      } else {
        it->second = &query;
      }
    }
  }
  return out;
}

const vantrel::VtSQLiteQueryConfig* getSQLiteQuery(const vantrel::VtProject& project,
                                                   const vantrel::VtIdentifier* identifier) {
  if (identifier == nullptr) return nullptr;
  for (const auto& [key, query] : sqliteQueriesMap(project)) {
    if (key == identifier->key()) return query;
  }
  return nullptr;
}

std::vector<const vantrel::VtApiEndpoint*> apiEndpoints(const vantrel::VtProject& project) {
  std::vector<const vantrel::VtApiEndpoint*> out;
  const auto& config = project.backend().api_config();
  for (const auto& endpoint : config.endpoints()) out.push_back(&endpoint);
  for (const auto& group : config.api_groups()) {
    for (const auto& endpoint : group.endpoints()) out.push_back(&endpoint);
  }
  return out;
}

bool isCount(const vantrel::VtDatabaseRequest& request) {
  return request.firestore().aggregation().aggregation_type() == vantrel::VtFirestoreAggregation::COUNT;
}

namespace {
void collectBaseFilters(const vantrel::VtFirestoreWhere& where, std::vector<const vantrel::VtFirestoreFilter*>& out) {
  for (const auto& element : where.filters()) {
    if (element.has_base_filter()) {
      out.push_back(&element.base_filter());
    } else {
      collectBaseFilters(element.nested_filter(), out);
    }
  }
}
}  // namespace

std::vector<const vantrel::VtFirestoreFilter*> allBaseFilters(const vantrel::VtFirestoreWhere& where) {
  std::vector<const vantrel::VtFirestoreFilter*> out;
  collectBaseFilters(where, out);
  return out;
}

bool isParamList(const vantrel::VtFirestoreFilter& filter) {
  using F = vantrel::VtFirestoreFilter;
  return filter.relation() == F::IN || filter.relation() == F::NOT_IN || filter.relation() == F::ARRAY_CONTAINS_ANY;
}

std::string stringify(const vantrel::VtFirestoreOrderBy& orderBy) {
  return orderBy.collection_field_identifier().name() + " > " + (orderBy.descending() ? "Decreasing" : "Increasing");
}

std::string stringify(const vantrel::VtPostgresOrderBy& orderBy) {
  return orderBy.field_identifier().name() + " > " + (orderBy.ascending() ? "Increasing" : "Decreasing");
}

std::string whereClauseText(const vantrel::VtFirestoreWhere& where, const FilterValueSpeller& spellValue) {
  std::string parts;
  for (int i = 0; i < where.filters_size(); ++i) {
    if (i > 0) parts += ", ";
    const auto& element = where.filters(i);
    if (element.has_base_filter()) {
      const auto& filter = element.base_filter();
      std::string path = filter.collection_field_identifier().name();
      for (const auto& step : filter.data_struct_field_identifiers()) path += "." + step.name();
      const bool hasValue = filter.has_input_value() || filter.has_variable();
      parts += vantrel::VtFirestoreFilter::Relation_Name(filter.relation()) + "(" + path + ", " +
               (hasValue ? spellValue(filter) : std::string("TODO")) + ")";
    } else {
      parts += whereClauseText(element.nested_filter(), spellValue);
    }
  }
  return (where.is_and() ? "AND(" : "OR(") + parts + ")";
}

}  // namespace vt
