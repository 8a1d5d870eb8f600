#pragma once
// The generator behind generated keys: the model helpers' seedable source,
// so that a seeded run gives the same keys on every machine.

#include "gen/helpers/random_key.h"

namespace vt::update_project {

using UpdateRandom = KeyRandomSource;

}  // namespace vt::update_project
