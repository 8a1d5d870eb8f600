#include "code_generation/update_project/update_node.h"

#include "code_generation/update_project/legacy_actions.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/node_keys.h"
#include "code_generation/update_project/widget_property_migration.h"
#include "gen/schema.h"

namespace vt::update_project {

void updateNode(vantrel::VtNode& node, MigrationInfo&, MigrationEnvironment& environment) {
  updateLegacyIcons(node, environment.services);
  updateLegacyUploadMediaActions(node);
  updateLegacyDatePickers(node);
  recursiveUpdateNodeLegacyActions(node, environment);
  // The node-level steps of versions 7, 33, 44 and 51 join here with their entries.
  migrateWidgetPropertyValues(node, &currentlyMigratedTypes(), nullptr, environment);
}

}  // namespace vt::update_project
