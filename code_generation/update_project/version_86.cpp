#include "code_generation/update_project/version_86.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/step_function.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

enum class Rule { Single, List };

// A legacy key text (or list of texts) and the reference field replacing it.
struct Conversion {
  const char* legacy;
  const char* reference;
  Rule rule = Rule::Single;
};

// Where a conversion applies: the message fields leading to it from the start.
struct Row {
  std::vector<const char*> path;
  Conversion conversion;
};

class Converter {
 public:
  // Follows `path` through present fields; a missing one means nothing to convert.
  void apply(Message& start, const Row& row) {
    Message* message = &start;
    for (const char* name : row.path) {
      const FieldDescriptor* field = fieldOf(*message, name);
      if (!field) return;
      if (!message->GetReflection()->HasField(*message, field)) return;
      message = message->GetReflection()->MutableMessage(message, field);
    }
    convert(*message, row.conversion);
  }

  void convert(Message& message, const Conversion& conversion) {
    const FieldDescriptor* legacy = fieldOf(message, conversion.legacy);
    const FieldDescriptor* reference = fieldOf(message, conversion.reference);
    if (!legacy || !reference) return;
    const auto* reflection = message.GetReflection();
    if (conversion.rule == Rule::Single) {
      const std::string text = reflection->GetString(message, legacy);
      if (text.empty()) return;
      // Setting the reference may clear the legacy text when both share a oneof.
      Message* ref = reflection->MutableMessage(&message, reference);
      ref->Clear();
      setKey(*ref, text);
      reflection->ClearField(&message, legacy);
      return;
    }
    const int count = reflection->FieldSize(message, legacy);
    for (int i = 0; i < count; ++i) {
      setKey(*reflection->AddMessage(&message, reference), reflection->GetRepeatedString(message, legacy, i));
    }
    reflection->ClearField(&message, legacy);
  }

  // Names the table gets wrong, for the step's error.
  const std::string& error() const { return error_; }

 private:
  const FieldDescriptor* fieldOf(const Message& message, const char* name) {
    const FieldDescriptor* field = message.GetDescriptor()->FindFieldByName(name);
    if (!field && error_.empty()) error_ = message.GetDescriptor()->full_name() + " has no field " + name;
    return field;
  }

  void setKey(Message& ref, const std::string& key) {
    const FieldDescriptor* field = fieldOf(ref, "key");
    if (field) ref.GetReflection()->SetString(&ref, field, key);
  }

  std::string error_;
};

const std::vector<Row> kVariableRows = {
    {{}, {"legacy_node_key", "node_key_ref"}},
    {{"component_node_path"}, {"legacy_key_path", "key_path", Rule::List}},
    {{"base_variable", "widget_state"}, {"legacy_action_key", "action_key_ref"}},
    {{"base_variable", "action_output"}, {"legacy_action_key", "action_key_ref"}},
    {{}, {"legacy_action_component_key", "action_component_key_ref"}},
};

const std::vector<Row> kActionRows = {
    {{"navigate"}, {"legacy_page_node_key", "page_node_key_ref"}},
    {{"bottom_sheet"}, {"legacy_component_class_node_key", "component_class_node_key_ref"}},
    {{"clear_text_field_action"}, {"legacy_text_field_node_keys", "legacy_text_field_node_key_refs", Rule::List}},
    {{"clear_swipeable_stack_action"}, {"legacy_swipeable_stack_node_keys", "swipeable_stack_node_key_refs", Rule::List}},
    {{"multiselect_widget_action"}, {"legacy_multiselect_widget_node_key", "multiselect_widget_node_key_ref"}},
    {{"google_map"}, {"legacy_map_node_key", "map_node_key_ref"}},
    {{"alert_dialog", "custom_dialog"}, {"legacy_component_class_node_key", "component_class_node_key_ref"}},
    {{"validate_form_action"}, {"legacy_form_key", "legacy_form_key_ref"}},
    {{"refresh_database_request"}, {"legacy_database_request_node_key", "database_request_node_key_ref"}},
    {{"auth"}, {"legacy_email_field_key", "email_field_key_ref"}},
    {{"auth"}, {"legacy_password_field_key", "password_field_key_ref"}},
    {{"auth"}, {"legacy_confirm_password_field_key", "confirm_password_field_key_ref"}},
    {{"auth"}, {"legacy_sms_code_verify_page_node_key", "sms_code_verify_page_node_key_ref"}},
    {{"page_view"}, {"legacy_page_view_key", "page_view_node_key_ref"}},
    {{"carousel"}, {"legacy_carousel_key", "carousel_node_key_ref"}},
    {{"tab_bar"}, {"legacy_tab_bar_key", "tab_bar_node_key_ref"}},
    {{"swipeable_stack"}, {"legacy_swipeable_stack_key", "swipeable_stack_node_key_ref"}},
    {{"upload_signature"}, {"legacy_signature_key", "signature_node_key_ref"}},
    {{"clear_signature"}, {"legacy_signature_node_keys", "signature_node_key_refs", Rule::List}},
    {{"animation", "widget_animation"}, {"legacy_animation_key", "animation_node_key_ref"}},
    {{"animation", "lottie_animation"}, {"legacy_animation_key", "animation_node_key_ref"}},
    {{"animation", "rive_animation"}, {"legacy_animation_key", "animation_node_key_ref"}},
    {{"timer"}, {"legacy_timer_node_key", "timer_node_key_ref"}},
    {{"scroll_to_percentage"}, {"legacy_scrollable_key", "scrollable_node_key_ref"}},
    {{"reset_form_field"}, {"legacy_node_keys", "legacy_node_key_refs", Rule::List}},
    {{"set_form_field", "form_field_info"}, {"legacy_node_key", "legacy_node_key_ref"}},
    {{"stop_periodic"}, {"legacy_timer_action_key", "timer_action_key_ref"}},
};

const Conversion kRequestManager{"legacy_original_node_key", "original_node_key_ref"};
const Conversion kPassedParameters{"legacy_widget_class_node_key", "widget_class_node_key_ref"};
const Conversion kKeyPath{"legacy_key_path", "key_path", Rule::List};
const Conversion kComponentClass{"legacy_component_class_node_key", "component_class_node_key_ref"};

void convertClassModel(Converter& converter, google::protobuf::RepeatedPtrField<vantrel::VtDatabaseRequestManager>& managers) {
  for (auto& manager : managers) converter.convert(manager, kRequestManager);
}

void convertActionComponents(Converter& converter, vantrel::VtActionComponentsConfig& config) {
  for (auto* passed : allProtosOfType<vantrel::VtPassedParameters>(config)) converter.convert(*passed, kPassedParameters);
}

void convertNode(Converter& converter, vantrel::VtNode& node) {
  if (node.has_props()) {
    auto& props = *node.mutable_props();
    if (props.has_form()) {
      for (auto& validation : *props.mutable_form()->mutable_validations()) {
        converter.convert(validation, {"legacy_node_key", "node_key_ref"});
      }
    }
    if (props.has_empty_list_widget()) converter.convert(*props.mutable_empty_list_widget(), kComponentClass);
    for (auto* loading : allProtosOfType<vantrel::VtLoadingWidget>(props)) converter.convert(*loading, kComponentClass);
  }
  const WalkOptions ownOnly{.recurseOnNodes = false};
  for (auto* passed : allProtosOfType<vantrel::VtPassedParameters>(node, ownOnly)) {
    converter.convert(*passed, kPassedParameters);
  }
  for (auto* path : allProtosOfType<vantrel::VtNodeKeyPath>(node, ownOnly)) converter.convert(*path, kKeyPath);
  for (auto& entry : *node.mutable_child_property_map()) {
    if (!entry.value().legacy_keys().empty()) {
      converter.convert(*entry.mutable_value(), {"legacy_keys", "key_refs", Rule::List});
    }
  }
  converter.convert(node, {"legacy_component_class_key", "component_class_key_ref"});
}

// The name of the first field a table names that its message lacks, or empty.
std::string missingField(const google::protobuf::Descriptor* start, const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    const google::protobuf::Descriptor* type = start;
    for (const char* name : row.path) {
      const FieldDescriptor* field = type->FindFieldByName(name);
      if (!field || !field->message_type()) return type->full_name() + "." + name;
      type = field->message_type();
    }
    for (const char* name : {row.conversion.legacy, row.conversion.reference}) {
      if (!type->FindFieldByName(name)) return type->full_name() + "." + name;
    }
  }
  return {};
}

StepOutcome updateNodeAndActionReferences(StepArgs& args) {
  for (const auto& missing : {missingField(vantrel::VtVariable::descriptor(), kVariableRows),
                              missingField(vantrel::VtAction::descriptor(), kActionRows)}) {
    if (!missing.empty()) return {"unknown field " + missing};
  }
  Converter converter;
  auto& project = args.info.project();
  for (auto* variable : args.variables) {
    for (const auto& row : kVariableRows) converter.apply(*variable, row);
  }
  for (auto& entry : *project.mutable_widget_classes()) {
    auto& widgetClass = *entry.mutable_value();
    if (widgetClass.has_class_model()) {
      convertClassModel(converter, *widgetClass.mutable_class_model()->mutable_database_request_managers());
    }
  }
  if (project.has_app_state()) convertClassModel(converter, *project.mutable_app_state()->mutable_database_request_managers());
  for (auto& entry : *project.mutable_widget_classes()) {
    auto& widgetClass = *entry.mutable_value();
    if (widgetClass.class_model().has_action_components_config()) {
      convertActionComponents(converter, *widgetClass.mutable_class_model()->mutable_action_components_config());
    }
  }
  if (project.app_state().has_action_components_config()) {
    convertActionComponents(converter, *project.mutable_app_state()->mutable_action_components_config());
  }
  for (auto* node : args.info.allNodes()) convertNode(converter, *node);
  for (auto* action : args.actions) {
    for (const auto& row : kActionRows) converter.apply(*action, row);
  }
  return {converter.error()};
}

}  // namespace

UpdateProjectFunctions version86Updates() { return stepsEntry(86, {updateNodeAndActionReferences}); }

}  // namespace vt::update_project
