#include "code_generation/testing/synthetic_project.h"

#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "gen/schema.h"

namespace vt::synthetic {
namespace {

using vantrel::VtAction;
using vantrel::VtActionNode;
using vantrel::VtNode;
using vantrel::VtProject;
using vantrel::VtWidgetClass;

// SplitMix64: the same sequence on every machine and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int bound) { return bound <= 1 ? 0 : static_cast<int>(next() % static_cast<std::uint64_t>(bound)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  std::uint64_t state_;
};

constexpr std::string_view kAlphabet = "abcdefghijklmnopqrstuvwxyz1234567890";
constexpr const char* kLanguages[] = {"en", "de", "fr", "es", "it", "pt", "ja", "zh", "ar", "hi"};

struct ClassPlan {
  std::string key;
  bool isPage = false;
  int nodes = 0;
  int actions = 0;
};

class Builder {
 public:
  explicit Builder(const SyntheticProjectParams& params) : p_(params), random_(params.seed) {}

  VtProject build() {
    VtProject project;
    project.set_name(p_.name);
    addLanguages(project);
    addAppState(project);
    planClasses();
    for (const ClassPlan& plan : plans_) addClass(project, plan);
    addAppActionBlocks(project);
    return project;
  }

 private:
  std::string newKey() {
    for (;;) {
      std::string key(8, 'a');
      for (char& c : key) c = kAlphabet[random_.below(static_cast<int>(kAlphabet.size()))];
      if (usedKeys_.insert(key).second) return key;
    }
  }

  static void setIdentifier(vantrel::VtIdentifier* id, std::string name, std::string key) {
    id->set_name(std::move(name));
    id->set_key(std::move(key));
  }

  void addLanguages(VtProject& project) {
    auto* i18n = project.mutable_app_settings()->mutable_internationalization_settings();
    const int count = std::clamp(p_.languages, 0, static_cast<int>(std::size(kLanguages)));
    for (int i = 0; i < count; ++i) i18n->add_languages()->set_language(kLanguages[i]);
    if (count > 0) {
      i18n->mutable_primary_language()->set_language(kLanguages[0]);
      i18n->mutable_display_language()->set_language(kLanguages[0]);
    }
    for (int t = 0; t < p_.translations; ++t) {
      auto* entry = i18n->add_text_translations();
      entry->set_key(newKey());
      auto* value = entry->mutable_value();
      setIdentifier(value->mutable_translation_identifier(), "text_" + std::to_string(t), entry->key());
      for (int i = 0; i < count; ++i) {
        auto* translation = value->add_translations();
        translation->mutable_language()->set_language(kLanguages[i]);
        translation->set_text(std::string(kLanguages[i]) + " text " + std::to_string(t));
      }
    }
  }

  void addAppState(VtProject& project) {
    for (int i = 0; i < p_.appStateVariables; ++i) {
      auto* field = project.mutable_app_state()->add_fields();
      auto* parameter = field->mutable_parameter();
      std::string key = newKey();
      setIdentifier(parameter->mutable_identifier(), "appValue" + std::to_string(i), key);
      parameter->mutable_data_type()->set_scalar_type(i % 3 == 0 ? vantrel::Integer : vantrel::String);
      field->set_persisted(i % 4 == 0);
      field->add_serialized_default_value(i % 3 == 0 ? std::to_string(i) : "value " + std::to_string(i));
      appStateKeys_.push_back(std::move(key));
    }
  }

  void planClasses() {
    const int classes = p_.pages + p_.components;
    const long long totalNodes =
        static_cast<long long>(p_.pages) * p_.nodesPerPage + static_cast<long long>(p_.components) * p_.nodesPerComponent;
    long long assignedActions = 0;
    long long nodesSoFar = 0;
    // Components first, so that pages and later components can place instances of them.
    for (int i = 0; i < classes; ++i) {
      ClassPlan plan;
      plan.isPage = i >= p_.components;
      plan.key = newKey();
      plan.nodes = std::max(1, plan.isPage ? p_.nodesPerPage : p_.nodesPerComponent);
      nodesSoFar += plan.nodes;
      const long long target = totalNodes > 0 ? static_cast<long long>(p_.actions) * nodesSoFar / totalNodes : 0;
      plan.actions = static_cast<int>(target - assignedActions);
      assignedActions = target;
      plans_.push_back(std::move(plan));
    }
  }

  void addClass(VtProject& project, const ClassPlan& plan) {
    auto* entry = project.add_widget_classes();
    entry->set_key(plan.key);
    VtWidgetClass* widgetClass = entry->mutable_value();
    const int index = plan.isPage ? pageIndex_++ : componentIndex_++;
    widgetClass->set_name((plan.isPage ? "page " : "component ") + std::to_string(index));
    if (plan.isPage) {
      project.add_page_keys(plan.key);
      if (index % 3 != 0) widgetClass->mutable_page_route_settings()->set_route_path("page" + std::to_string(index));
    } else {
      project.add_component_keys(plan.key);
    }
    currentParams_.clear();
    for (int i = 0; i < 2; ++i) {
      auto* param = widgetClass->add_params();
      param->set_key(newKey());
      auto* parameter = param->mutable_value();
      setIdentifier(parameter->mutable_identifier(), "param" + std::to_string(i), param->key());
      parameter->mutable_data_type()->set_scalar_type(i == 0 ? vantrel::String : vantrel::Integer);
      currentParams_.push_back(param->key());
    }
    currentStateKeys_.clear();
    auto* model = widgetClass->mutable_class_model();
    for (int i = 0; i < p_.stateVariablesPerClass; ++i) {
      auto* field = model->add_state_fields();
      std::string key = newKey();
      setIdentifier(field->mutable_parameter()->mutable_identifier(), "state" + std::to_string(i), key);
      field->mutable_parameter()->mutable_data_type()->set_scalar_type(i % 2 ? vantrel::Boolean : vantrel::String);
      field->add_serialized_default_value(i % 2 ? "false" : "");
      currentStateKeys_.push_back(std::move(key));
    }
    if (plan.isPage && index % 10 == 5) {
      auto* block = model->mutable_action_components_config()->add_action_components();
      setIdentifier(block->mutable_identifier(), "pageBlock" + std::to_string(index), newKey());
      fillTrigger(*block->mutable_actions(), 2);
    }

    VtNode* root = widgetClass->mutable_node();
    root->set_key(plan.key);
    if (plan.isPage) {
      root->set_type(vantrel::Scaffold);
      auto* scaffold = root->mutable_props()->mutable_scaffold();
      scaffold->set_safe_area(true);
      scaffold->mutable_nav_bar_item()->set_show(index % 2 == 0);
    } else {
      root->set_type(vantrel::Container);
      root->set_is_dummy_root(true);
    }
    std::vector<VtNode*> nodes = buildTree(*root, plan.nodes);
    spreadActions(nodes, plan.actions);
    if (!plan.isPage) componentKeys_.push_back(plan.key);
    else pageKeys_.push_back(plan.key);
  }

  // Grows a tree of `count` nodes under `root`; returns every node but the root.
  std::vector<VtNode*> buildTree(VtNode& root, int count) {
    std::vector<VtNode*> containers{&root};
    std::vector<VtNode*> nodes;
    nodes.reserve(count);
    for (int n = 1; n < count; ++n) {
      // Recent containers are likelier parents: trees get some depth.
      const int window = std::min<int>(static_cast<int>(containers.size()), 6);
      VtNode* parent = containers[containers.size() - 1 - random_.below(window)];
      VtNode* node = parent->add_children();
      node->set_key(newKey());
      if (fillNode(*node)) containers.push_back(node);
      nodes.push_back(node);
    }
    return nodes;
  }

  // Fills a node of a random kind; true when it can hold children.
  bool fillNode(VtNode& node) {
    const int roll = random_.below(100);
    auto* props = node.mutable_props();
    if (roll < 12) {
      node.set_type(vantrel::Column);
      props->mutable_column()->set_main_axis_alignment(vantrel::VtMainAxisAlignment(1 + random_.below(3)));
      return true;
    }
    if (roll < 22) {
      node.set_type(vantrel::Row);
      props->mutable_row()->set_scrollable(random_.chance(20));
      return true;
    }
    if (roll < 36) {
      node.set_type(vantrel::Container);
      auto* dims = props->mutable_container()->mutable_dimensions();
      dims->mutable_width()->mutable_pixels_value()->set_input_value(40 + random_.below(300));
      dims->mutable_height()->mutable_pixels_value()->set_input_value(20 + random_.below(200));
      return true;
    }
    if (roll < 39) {
      node.set_type(vantrel::ListView);
      props->mutable_list_view();
      auto* generator = node.mutable_generator_variable();
      setIdentifier(generator->mutable_identifier(), "item", newKey());
      generator->mutable_variable()->set_source(vantrel::LOCAL_STATE);
      return true;
    }
    if (roll < 62) {
      node.set_type(vantrel::Text);
      auto* text = props->mutable_text();
      if (!currentStateKeys_.empty() && random_.chance(15)) {
        auto* variable = text->mutable_text_value()->mutable_variable();
        variable->set_source(vantrel::LOCAL_STATE);
        auto* local = variable->mutable_base_variable()->mutable_local_state();
        local->mutable_field_identifier()->set_key(currentStateKeys_[random_.below(currentStateKeys_.size())]);
        local->set_state_variable_type(vantrel::WIDGET_CLASS_STATE);
      } else {
        text->mutable_text_value()->set_input_value("Text " + std::to_string(random_.below(10000)));
      }
      text->set_theme_style(vantrel::VtText::BODY_MEDIUM);
      text->mutable_font_size_value()->set_input_value(12 + random_.below(12));
      return false;
    }
    if (roll < 72) {
      node.set_type(vantrel::Button);
      props->mutable_button()->mutable_text()->mutable_text_value()->set_input_value("Button");
      return false;
    }
    if (roll < 79) {
      node.set_type(vantrel::Image);
      props->mutable_image()->mutable_path_value()->set_input_value("https://example.invalid/" + node.key() + ".png");
      return false;
    }
    if (roll < 85) {
      node.set_type(vantrel::TextField);
      props->mutable_text_field()->mutable_initial_text()->mutable_text_value()->set_input_value("");
      return false;
    }
    if (roll < 93 || componentKeys_.empty()) {
      node.set_type(vantrel::Icon);
      props->mutable_icon();
      return false;
    }
    // A component instance with its parameters passed.
    node.clear_props();
    node.set_type(vantrel::Container);
    const std::string& classKey = componentKeys_[random_.below(componentKeys_.size())];
    node.mutable_component_class_key_ref()->set_key(classKey);
    auto* passed = node.mutable_parameter_values();
    passed->mutable_widget_class_node_key_ref()->set_key(classKey);
    auto* pass = passed->add_parameter_passes();
    pass->set_key(newKey());
    pass->mutable_value()->mutable_param_identifier()->set_key(pass->key());
    pass->mutable_value()->mutable_input_value()->set_serialized_value("passed");
    return false;
  }

  // Each trigger type at most once per node, as the editor holds them.
  void spreadActions(const std::vector<VtNode*>& nodes, int actions) {
    static constexpr vantrel::VtActionTriggerType kTypes[] = {vantrel::ON_TAP, vantrel::ON_LONG_PRESS, vantrel::ON_DOUBLE_TAP,
                                                             vantrel::ON_SECONDARY_TAP};
    constexpr int kTypeCount = static_cast<int>(std::size(kTypes));
    const int count = static_cast<int>(nodes.size());
    int full = 0;
    while (actions > 0 && full < count) {
      int index = random_.below(count);
      for (int step = 0; step < count && nodes[index]->trigger_actions_size() == kTypeCount; ++step) index = (index + 1) % count;
      VtNode* node = nodes[index];
      auto* trigger = node->add_trigger_actions();
      trigger->mutable_trigger()->set_trigger_type(kTypes[node->trigger_actions_size() - 1]);
      if (node->trigger_actions_size() == kTypeCount) ++full;
      const int chain = 1 + random_.below(3);
      actions -= fillTrigger(*trigger, std::min(chain, actions));
    }
  }

  // A chain of `count` top-level actions; returns the actions made, nested ones included.
  int fillTrigger(vantrel::VtTriggerActions& trigger, int count) {
    int made = 0;
    VtActionNode* current = trigger.mutable_root_action();
    for (int i = 0; i < count; ++i) {
      if (i > 0) current = current->mutable_follow_up_action();
      current->set_key(newKey());
      if (random_.chance(8)) {
        // A condition whose true branch holds the action.
        auto* condition = current->mutable_condition_actions();
        condition->set_key(newKey());
        auto* branch = condition->add_true_actions();
        branch->mutable_condition()->mutable_variable()->set_source(vantrel::LOCAL_STATE);
        VtActionNode* inner = branch->mutable_true_action();
        inner->set_key(newKey());
        made += fillAction(*inner->mutable_action(), true);
      } else {
        made += fillAction(*current->mutable_action(), true);
      }
    }
    return made;
  }

  int fillAction(VtAction& action, bool mayNest) {
    action.set_key(newKey());
    const int roll = random_.below(100);
    if (roll < 25 && !pageKeys_.empty()) {
      auto* navigate = action.mutable_navigate();
      const std::string& page = pageKeys_[random_.below(pageKeys_.size())];
      navigate->mutable_page_node_key_ref()->set_key(page);
      navigate->set_allow_back(true);
      auto* pass = navigate->mutable_passed_parameters()->add_parameter_passes();
      pass->set_key(newKey());
      pass->mutable_value()->mutable_input_value()->set_serialized_value("1");
      return 1;
    }
    if (roll < 50) {
      auto* update = action.mutable_local_state_update();
      const bool app = appStateKeys_.empty() ? false : random_.chance(50);
      update->set_update_type(app ? vantrel::VtLocalStateUpdate::APPLICATION : vantrel::VtLocalStateUpdate::CONTAINING_PAGE);
      auto* field = update->add_updates();
      const auto& keys = app ? appStateKeys_ : currentStateKeys_;
      if (!keys.empty()) field->mutable_field_identifier()->set_key(keys[random_.below(keys.size())]);
      return 1;
    }
    if (roll < 65) {
      auto* snack = action.mutable_snack_bar();
      snack->mutable_text_message()->mutable_input_value()->set_serialized_value("Saved");
      snack->set_duration_millis(4000);
      return 1;
    }
    if (roll < 75 && mayNest) {
      // A custom action with an action argument.
      auto* call = action.mutable_custom_action();
      setIdentifier(call->mutable_custom_action_identifier(), "customAction", newKey());
      auto* argument = call->mutable_argument_values()->add_arguments();
      argument->set_key(newKey());
      VtActionNode* inner = argument->mutable_value()->mutable_action()->mutable_root_action();
      inner->set_key(newKey());
      return 1 + fillAction(*inner->mutable_action(), false);
    }
    if (roll < 82 && mayNest && !componentKeys_.empty()) {
      // A bottom sheet showing a component, with an action parameter.
      auto* sheet = action.mutable_bottom_sheet();
      const std::string& component = componentKeys_[random_.below(componentKeys_.size())];
      sheet->mutable_component_class_node_key_ref()->set_key(component);
      auto* passed = sheet->mutable_passed_parameters();
      passed->mutable_widget_class_node_key_ref()->set_key(component);
      auto* pass = passed->add_parameter_passes();
      pass->set_key(newKey());
      VtActionNode* inner = pass->mutable_value()->mutable_action()->mutable_root_action();
      inner->set_key(newKey());
      return 1 + fillAction(*inner->mutable_action(), false);
    }
    if (roll < 88 && !componentKeys_.empty()) {
      auto* dialog = action.mutable_alert_dialog()->mutable_custom_dialog();
      dialog->mutable_component_class_node_key_ref()->set_key(componentKeys_[random_.below(componentKeys_.size())]);
      return 1;
    }
    if (roll < 94) {
      setIdentifier(action.mutable_database()->mutable_api_call()->mutable_endpoint_identifier(), "endpoint", newKey());
      return 1;
    }
    action.mutable_wait_action();
    return 1;
  }

  void addAppActionBlocks(VtProject& project) {
    auto* config = project.mutable_app_state()->mutable_action_components_config();
    for (int i = 0; i < p_.appActionBlocks; ++i) {
      auto* block = config->add_action_components();
      setIdentifier(block->mutable_identifier(), "appBlock" + std::to_string(i), newKey());
      block->set_description("App-level action block");
      fillTrigger(*block->mutable_actions(), 2);
    }
  }

  const SyntheticProjectParams& p_;
  Random random_;
  std::unordered_set<std::string> usedKeys_;
  std::vector<ClassPlan> plans_;
  std::vector<std::string> appStateKeys_;
  std::vector<std::string> componentKeys_;
  std::vector<std::string> pageKeys_;
  std::vector<std::string> currentParams_;
  std::vector<std::string> currentStateKeys_;
  int pageIndex_ = 0;
  int componentIndex_ = 0;
};

void countActionTree(const VtActionNode& node, int& actions);

void countAction(const VtAction& action, int& actions) {
  ++actions;
  if (action.has_custom_action())
    for (const auto& argument : action.custom_action().argument_values().arguments())
      if (argument.value().has_action()) countActionTree(argument.value().action().root_action(), actions);
  if (action.has_bottom_sheet())
    for (const auto& pass : action.bottom_sheet().passed_parameters().parameter_passes())
      if (pass.value().has_action()) countActionTree(pass.value().action().root_action(), actions);
}

void countActionTree(const VtActionNode& node, int& actions) {
  if (node.has_action()) countAction(node.action(), actions);
  if (node.has_condition_actions())
    for (const auto& branch : node.condition_actions().true_actions()) countActionTree(branch.true_action(), actions);
  if (node.has_follow_up_action()) countActionTree(node.follow_up_action(), actions);
}

void countNode(const VtNode& node, ProjectCounts& counts) {
  ++counts.nodes;
  for (const auto& trigger : node.trigger_actions()) countActionTree(trigger.root_action(), counts.actions);
  for (const VtNode& child : node.children()) countNode(child, counts);
}

}  // namespace

SyntheticProjectParams typicalProjectParams() { return {}; }

SyntheticProjectParams largeProjectParams() {
  SyntheticProjectParams params;
  params.pages = 300;
  params.components = 150;
  params.nodesPerPage = 150;
  params.nodesPerComponent = 33;
  params.actions = 13000;
  params.appStateVariables = 80;
  params.appActionBlocks = 20;
  params.languages = 5;
  params.translations = 400;
  return params;
}

SyntheticProjectParams scaledProjectParams(int totalNodes) {
  SyntheticProjectParams params = largeProjectParams();
  const double scale = static_cast<double>(totalNodes) / 49950.0;
  params.pages = std::max(1, static_cast<int>(params.pages * scale + 0.5));
  params.components = std::max(1, static_cast<int>(params.components * scale + 0.5));
  params.actions = static_cast<int>(params.actions * scale + 0.5);
  params.appActionBlocks = std::max(1, static_cast<int>(params.appActionBlocks * scale + 0.5));
  params.translations = static_cast<int>(params.translations * scale + 0.5);
  return params;
}

vantrel::VtProject buildSyntheticProject(const SyntheticProjectParams& params) { return Builder(params).build(); }

ProjectCounts countProject(const vantrel::VtProject& project) {
  ProjectCounts counts;
  counts.pages = project.page_keys_size();
  counts.components = project.component_keys_size();
  for (const auto& entry : project.widget_classes()) countNode(entry.value().node(), counts);
  return counts;
}

}  // namespace vt::synthetic
