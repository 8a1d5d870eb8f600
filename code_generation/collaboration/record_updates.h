#pragma once
// The updates of a stored record: records may carry them as texts
// (base64, plain or gzip) instead of messages.

#include "gen/services/service_result.h"

namespace vantrel {
class ProjectUpdateRecord;
}

namespace vt {

// Reads the record's update texts into its updates, in place, when it has
// texts and no updates yet. On a text that does not read, the updates read
// before it stay, the texts stay, and the error is returned.
ServiceStatus maybeDeserializeProjectUpdates(vantrel::ProjectUpdateRecord& record);

}  // namespace vt
