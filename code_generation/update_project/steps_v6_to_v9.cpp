#include "code_generation/update_project/steps_v6_to_v9.h"

#include <google/protobuf/reflection.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/action_trees.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

namespace pb = google::protobuf;

// Variables held below `message`, not looking inside the variables found;
// node lists are searched only with `recurseOnNodes`.
void collectVariables(pb::Message& message, bool recurseOnNodes, std::vector<vantrel::VtVariable*>& out) {
  const pb::Reflection* reflection = message.GetReflection();
  std::vector<const pb::FieldDescriptor*> fields;
  reflection->ListFields(message, &fields);
  for (const auto* field : fields) {
    if (field->cpp_type() != pb::FieldDescriptor::CPPTYPE_MESSAGE) continue;
    const pb::Descriptor* type = field->message_type();
    if (type == vantrel::VtNode::descriptor() && !recurseOnNodes) continue;
    auto visit = [&](pb::Message* child) {
      if (type == vantrel::VtVariable::descriptor()) {
        out.push_back(static_cast<vantrel::VtVariable*>(child));
      } else {
        collectVariables(*child, recurseOnNodes, out);
      }
    };
    if (field->is_repeated()) {
      for (int i = 0; i < reflection->FieldSize(message, field); ++i) visit(reflection->MutableRepeatedMessage(&message, field, i));
    } else {
      visit(reflection->MutableMessage(&message, field));
    }
  }
}

bool signsUpWithEmail(const vantrel::VtNode& node) {
  for (const auto* action : allActions(node)) {
    if (action->has_auth() && action->auth().provider() == vantrel::EMAIL &&
        action->auth().type() == vantrel::VtAuthAction::CREATE_ACCOUNT) {
      return true;
    }
  }
  return false;
}

std::vector<vantrel::VtVariable*> createUserDocumentVariables(MigrationInfo& info, const vantrel::VtNode& node) {
  std::vector<vantrel::VtVariable*> out;
  auto& project = info.project();
  const bool createsUser = project.authentication().firebase().has_create_user_document();
  if (!createsUser || !signsUpWithEmail(node)) return out;
  collectVariables(*project.mutable_authentication()->mutable_firebase()->mutable_create_user_document(), true, out);
  return out;
}

void updateVariableToV1(MigrationInfo& info, vantrel::VtNode& node, vantrel::VtVariable& variable,
                        bool forUpdateProject) {
  std::vector<vantrel::VtVariable*> inner;
  collectVariables(variable, true, inner);
  for (auto* nested : inner) updateVariableToV1(info, node, *nested, forUpdateProject);
  auto& converters = variableToV1Converters();
  if (auto it = converters.find(variable.source()); it != converters.end() && it->second) {
    it->second(info, node, variable, forUpdateProject);
  }
}

void updateUploadDataVariables(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (!variable->has_legacy_initial_parameter()) continue;
    auto* parameter = variable->mutable_legacy_initial_parameter();
    if (parameter->identifier().name() != "UPLOADED_DATA_VARIABLE") continue;
    if (parameter->data_type().has_list_type()) continue;
    // Setting the list flag to false on a non-list type only materialises the type.
    parameter->mutable_data_type();
  }
}

void updateCurrentUserIdentifier(std::vector<vantrel::VtVariable*>& variables) {
  for (auto* variable : variables) {
    if (variable->source() != vantrel::GLOBAL_PROPERTIES || !variable->has_legacy_initial_parameter()) continue;
    auto* identifier = variable->mutable_legacy_initial_parameter()->mutable_identifier();
    if (identifier->name() == "Current User Location") identifier->set_name("Current Device Location");
  }
}

void updateVariablesToV1(MigrationInfo& info) {
  for (auto* node : info.allNodes()) updateNodeVariablesToV1(info, *node);
}

void updateTypography(vantrel::VtTheme& theme) {
  if (!theme.has_typography_old()) return;
  *theme.mutable_default_typography() = theme.typography_old();
  theme.clear_typography_old();
  auto* typography = theme.mutable_default_typography();
  if (!typography->secondary_font_family().empty()) return;
  typography->set_secondary_font_family(typography->primary_font_family());
}

void updateButtonBorderRadius(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    vantrel::VtButton* button = nullptr;
    if (node->type() == vantrel::Button && node->props().has_button()) {
      button = node->mutable_props()->mutable_button();
    } else if (node->type() == vantrel::PlacePicker && node->props().place_picker().has_button_options()) {
      button = node->mutable_props()->mutable_place_picker()->mutable_button_options();
    }
    if (!button || !button->has_border_radius_deprecated()) continue;
    const double r = button->border_radius_deprecated();
    auto* radius = button->mutable_border_radius();
    radius->Clear();
    radius->set_legacy_top_left(r);
    radius->set_legacy_top_right(r);
    radius->set_legacy_bottom_left(r);
    radius->set_legacy_bottom_right(r);
  }
}

void updateApiHeaders(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.has_backend() || !project.backend().has_api_config()) return;
  for (auto& entry : *project.mutable_backend()->mutable_api_config()->mutable_legacy_endpoints()) {
    auto* endpoint = entry.mutable_value();
    if (endpoint->legacy_headers().empty() || !endpoint->headers().empty()) continue;
    for (const auto& header : endpoint->legacy_headers()) {
      endpoint->add_headers(header.identifier().name() + ": " + header.legacy_default_value());
    }
  }
}

void updateAlgolia(MigrationInfo& info) {
  auto& project = info.project();
  if (project.backend().algolia_config().has_enabled()) return;
  auto* config = project.mutable_backend()->mutable_algolia_config();
  config->set_enabled(!config->indexed_collections().empty());
}

UpdateProjectFunctions entry(int version, std::vector<StepFunction> functions, bool recollect = false) {
  UpdateProjectFunctions out;
  out.version = version;
  out.functions = std::move(functions);
  out.recollectVariables = recollect;
  return out;
}

}  // namespace

std::map<int, VariableToV1Converter>& variableToV1Converters() {
  static std::map<int, VariableToV1Converter> converters;
  return converters;
}

void updateNodeVariablesToV1(MigrationInfo& info, vantrel::VtNode& node, bool forUpdateProject, bool recurseOnNodes) {
  std::vector<vantrel::VtVariable*> variables = createUserDocumentVariables(info, node);
  collectVariables(node, recurseOnNodes, variables);
  for (auto* variable : variables) updateVariableToV1(info, node, *variable, forUpdateProject);
}

std::vector<UpdateProjectFunctions> steps6To9() {
  std::vector<UpdateProjectFunctions> out;
  out.push_back(entry(6,
                      {alwaysSucceeds([](StepArgs& a) { updateUploadDataVariables(a.variables); }),
                       alwaysSucceeds([](StepArgs& a) { updateCurrentUserIdentifier(a.variables); })},
                      true));
  out.push_back(entry(7, {alwaysSucceeds([](StepArgs& a) { updateVariablesToV1(a.info); }),
                          alwaysSucceeds([](StepArgs& a) {
                            if (a.info.project().has_theme()) updateTypography(*a.info.project().mutable_theme());
                          }),
                          alwaysSucceeds([](StepArgs& a) { updateButtonBorderRadius(a.info); })}));
  out.push_back(entry(8, {alwaysSucceeds([](StepArgs& a) { updateApiHeaders(a.info); })}));
  out.push_back(entry(9, {alwaysSucceeds([](StepArgs& a) { updateAlgolia(a.info); })}));
  return out;
}

}  // namespace vt::update_project
