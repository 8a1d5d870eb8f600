#pragma once
// Folds runs of queued update records that change the same thing into fewer
// records. A merged update keeps the `before` values of the earlier update and
// the `after` values of the later one, so applying it equals applying both in
// turn. Combinations that cannot be merged keep the records apart.

#include <optional>
#include <vector>

#include "gen/services/service_result.h"

namespace project_update {
class ProjectUpdate;
class ProtoUpdate;
}  // namespace project_update
namespace vantrel {
class ProjectUpdateRecord;
}

namespace vt {

// The merged list, in queue order. Fails when an update text does not read.
ServiceResult<std::vector<vantrel::ProjectUpdateRecord>> mergeProjectUpdates(
    std::vector<vantrel::ProjectUpdateRecord> records);

// One update doing what `earlier` then `later` do, or none.
std::optional<project_update::ProjectUpdate> mergeProjectUpdate(const project_update::ProjectUpdate& earlier,
                                                                const project_update::ProjectUpdate& later);

std::optional<project_update::ProtoUpdate> mergeProtoUpdates(const project_update::ProtoUpdate& earlier,
                                                             const project_update::ProtoUpdate& later);

}  // namespace vt
