#include "code_generation/update_project/versions_87_to_88.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/node_keys.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/random_key.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// BuildEnv values of the enterprise builds: India, Asia-Pacific, US central, Europe.
bool isEnterpriseBuild(int buildEnv) { return buildEnv >= 5 && buildEnv <= 8; }

void updateEnterpriseDropdownFixPosition(MigrationInfo& info, int buildEnv) {
  if (!isEnterpriseBuild(buildEnv)) return;
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::DropDown || node->props().drop_down().has_fix_position()) continue;
    node->mutable_props()->mutable_drop_down()->set_fix_position(true);
  }
}

void updateAppStateReferencesToKeys(MigrationInfo& info, std::vector<vantrel::VtVariable*>& variables,
                                    std::vector<vantrel::VtAction*>& actions) {
  auto& project = info.project();
  std::map<std::string, std::string> keyOfField;
  if (project.has_app_state()) {
    for (auto& field : *project.mutable_app_state()->mutable_fields()) {
      if (field.parameter().identifier().has_key()) continue;
      const std::string name = field.parameter().identifier().name();
      const std::string key = generateSeededKey(project.name() + "_" + name, 8);
      field.mutable_parameter()->mutable_identifier()->set_key(key);
      keyOfField[name] = key;
    }
  }
  if (keyOfField.empty()) return;
  for (auto* variable : variables) {
    const auto& state = variable->base_variable().local_state();
    if (!variable->base_variable().has_local_state() || state.state_variable_type() != vantrel::APP_STATE) continue;
    auto it = keyOfField.find(state.field_identifier().name());
    if (it == keyOfField.end()) continue;
    variable->mutable_base_variable()->mutable_local_state()->mutable_field_identifier()->set_key(it->second);
  }
  for (auto* action : actions) {
    if (!action->has_local_state_update() || action->local_state_update().state_variable_type() != vantrel::APP_STATE) {
      continue;
    }
    for (auto& update : *action->mutable_local_state_update()->mutable_updates()) {
      auto it = keyOfField.find(update.field_identifier().name());
      if (it != keyOfField.end()) update.mutable_field_identifier()->set_key(it->second);
    }
  }
}

void updateNodeBorderRadius(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (!node->has_props()) continue;
    for (auto* radius : allProtosOfType<vantrel::VtBorderRadius>(*node->mutable_props())) {
      if (radius->has_type()) continue;
      const double corner = radius->legacy_top_left();
      if (radius->legacy_top_right() == corner && radius->legacy_bottom_left() == corner &&
          radius->legacy_bottom_right() == corner) {
        radius->set_type(vantrel::VtBorderRadius::VT_BORDER_RADIUS_ALL);
        radius->set_legacy_all(corner);
      } else {
        radius->set_type(vantrel::VtBorderRadius::VT_BORDER_RADIUS_ONLY);
      }
    }
  }
}

void updateNodePadding(MigrationInfo& info) {
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (!node->has_props()) continue;
    for (auto* padding : allProtosOfType<vantrel::VtPadding>(*node->mutable_props())) {
      if (padding->has_type()) continue;
      const double side = padding->legacy_top();
      if (padding->legacy_right() == side && padding->legacy_left() == side && padding->legacy_bottom() == side) {
        padding->set_type(vantrel::VtPadding::VT_PADDING_ALL);
        padding->set_legacy_all(side);
      } else {
        padding->set_type(vantrel::VtPadding::VT_PADDING_ONLY);
      }
    }
  }
}

// A placeholder node around `child`, which keeps its key and subtree.
vantrel::VtNode* createPlaceholder(vantrel::VtNode* child, UpdateRandom& random) {
  vantrel::VtNode keySource;
  keySource.set_type(vantrel::PlaceholderWidget);
  auto placeholder = std::make_unique<vantrel::VtNode>();
  placeholder->set_key(generateNodeKey(keySource, random));
  placeholder->set_type(vantrel::PlaceholderWidget);
  placeholder->mutable_props()->mutable_placeholder_widget();
  placeholder->mutable_children()->AddAllocated(child);
  return placeholder.release();
}

// True when any stack's children were wrapped.
bool updateSwipeableStack(MigrationInfo& info, UpdateRandom& random) {
  bool wrapped = false;
  for (auto* node : info.allNodesWithProjectLevel()) {
    if (node->type() != vantrel::SwipeableStack || node->props().swipeable_stack().has_legacy_loop()) continue;
    // A stack without its properties gets them, like any other.
    auto* stack = node->mutable_props()->mutable_swipeable_stack();
    stack->set_legacy_loop(false);
    stack->set_legacy_card_display_count(3);
    stack->set_legacy_scale(0.9);
    // The children move without copying, so pointers into them stay valid.
    std::vector<vantrel::VtNode*> children;
    while (!node->children().empty()) children.push_back(node->mutable_children()->ReleaseLast());
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      node->mutable_children()->AddAllocated(createPlaceholder(*it, random));
    }
    wrapped = wrapped || !children.empty();
  }
  return wrapped;
}

}  // namespace

std::vector<UpdateProjectFunctions> versions87To88() {
  return {
      singleStepEntry(87,
                      [](StepArgs& a) {
                        updateEnterpriseDropdownFixPosition(a.info, a.environment.services.codegenBuildEnv());
                        updateAppStateReferencesToKeys(a.info, a.variables, a.actions);
                      }),
      singleStepEntry(88,
                      [](StepArgs& a) {
                        updateNodeBorderRadius(a.info);
                        updateNodePadding(a.info);
                        if (updateSwipeableStack(a.info, a.environment.random)) a.info.invalidateIndex();
                      }),
  };
}

}  // namespace vt::update_project
