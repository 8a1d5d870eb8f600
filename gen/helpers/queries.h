#pragma once
// Lookups and text forms over the project's data-access configuration.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gen/schema.h"

namespace vt {

// Read queries by key (first wins), then, unless `readOnly`, update queries
// (a repeated key replaces the query and keeps the position).
std::vector<std::pair<std::string, const vantrel::VtSQLiteQueryConfig*>> sqliteQueriesMap(
    const vantrel::VtProject& project, bool readOnly = false);
const vantrel::VtSQLiteQueryConfig* getSQLiteQuery(const vantrel::VtProject& project,
                                                   const vantrel::VtIdentifier* identifier);
// Ungrouped endpoints, then each group's.
std::vector<const vantrel::VtApiEndpoint*> apiEndpoints(const vantrel::VtProject& project);
bool isCount(const vantrel::VtDatabaseRequest& request);
// Every plain filter of a where-clause, depth first.
std::vector<const vantrel::VtFirestoreFilter*> allBaseFilters(const vantrel::VtFirestoreWhere& where);
bool isParamList(const vantrel::VtFirestoreFilter& filter);
std::string stringify(const vantrel::VtFirestoreOrderBy& orderBy);
std::string stringify(const vantrel::VtPostgresOrderBy& orderBy);

// One-line text of a where-clause, e.g. AND(EQUAL_TO(city, "x"), OR(...)).
// `spellValue` writes a filter's literal or variable; filters with neither read "TODO".
using FilterValueSpeller = std::function<std::string(const vantrel::VtFirestoreFilter&)>;
std::string whereClauseText(const vantrel::VtFirestoreWhere& where, const FilterValueSpeller& spellValue);

}  // namespace vt
