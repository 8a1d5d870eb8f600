#include "code_generation/update_project/update_node.h"

#include "code_generation/update_project/legacy_actions.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/node_keys.h"
#include "code_generation/update_project/steps_v37_to_v48.h"
#include "code_generation/update_project/steps_v49_to_v58.h"
#include "code_generation/update_project/widget_property_migration.h"
#include "gen/schema.h"

namespace vt::update_project {

void updateNode(vantrel::VtNode& node, MigrationInfo&, MigrationEnvironment& environment) {
  updateLegacyIcons(node, environment.services);
  updateLegacyUploadMediaActions(node);
  updateLegacyDatePickers(node);
  recursiveUpdateNodeLegacyActions(node, environment);
  // The variable upgrade of version 7 joins before this line.
  recursivelyUpdateNodeExpanded(node);
  // The trigger-action update of version 33 joins here.
  recursivelyUpdateNodeConditionalActions(node);
  migrateWidgetPropertyValues(node, &currentlyMigratedTypes(), nullptr, environment);
}

}  // namespace vt::update_project
