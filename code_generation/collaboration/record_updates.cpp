#include "code_generation/collaboration/record_updates.h"

#include "gen/services/project_update_text.h"
#include "gen/services/service_messages.h"

namespace vt {

ServiceStatus maybeDeserializeProjectUpdates(vantrel::ProjectUpdateRecord& record) {
  if (record.serialized_updates_size() == 0 || record.updates_size() > 0) return {};
  for (const std::string& text : record.serialized_updates()) {
    auto update = readProjectUpdateText(text);
    if (!update) return ServiceStatus::failure(update.error());
    *record.add_updates() = std::move(update).value();
  }
  record.clear_serialized_updates();
  return {};
}

}  // namespace vt
