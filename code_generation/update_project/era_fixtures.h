#pragma once
// Whole-project fixtures of past schema versions, read from testdata/, and
// what the end-to-end migration tests check on them.

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "code_generation/update_project/migration_services.h"
#include "gen/schema.h"

namespace vt::update_project::testing {

// The fixture `name` of testdata/, parsed; a failed read or parse fails the test.
vantrel::VtProject readEraFixture(const std::string& name);

// The fixture `name` migrated with seeded keys up to `target` (the newest
// version when none) and the given services (the defaults when null); a failed
// step fails the test.
vantrel::VtProject migratedEraFixture(const std::string& name, std::optional<int> target = std::nullopt,
                                      MigrationServices* services = nullptr, std::uint64_t seed = 7);

// "Type.field" of every set field named legacy_* anywhere in the tree.
std::set<std::string> setLegacyFields(const google::protobuf::Message& message);

}  // namespace vt::update_project::testing
