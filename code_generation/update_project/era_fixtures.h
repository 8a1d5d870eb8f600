#pragma once
// Whole-project fixtures of past schema versions, read from testdata/, and
// what the end-to-end migration tests check on them.

#include <set>
#include <string>

#include "gen/schema.h"

namespace vt::update_project::testing {

// The fixture `name` of testdata/, parsed; a failed read or parse fails the test.
vantrel::VtProject readEraFixture(const std::string& name);

// "Type.field" of every set field named legacy_* anywhere in the tree.
std::set<std::string> setLegacyFields(const google::protobuf::Message& message);

}  // namespace vt::update_project::testing
