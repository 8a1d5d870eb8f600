#include "code_generation/update_project/team_resources.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

#include "code_generation/update_project/find_matching_protos.h"
#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/update_project.h"
#include "gen/helpers/project_queries.h"

namespace vt::update_project {

namespace {

vantrel::VtTeamResourceInfo teamMark(const std::string& teamProjectId) {
  vantrel::VtTeamResourceInfo info;
  info.set_team_project_id(teamProjectId);
  return info;
}

// Appends `item` after removing the items of the same name.
template <typename Item>
void setCustomItem(google::protobuf::RepeatedPtrField<Item>& items, const Item& item) {
  const std::string& name = item.identifier().name();
  for (int i = items.size() - 1; i >= 0; --i)
    if (items.Get(i).identifier().name() == name) items.DeleteSubrange(i, 1);
  *items.Add() = item;
}

// Adds the library's marked items whose key the project lacks.
template <typename Item>
void addMissingTeamItems(google::protobuf::RepeatedPtrField<Item>& projectItems,
                         const google::protobuf::RepeatedPtrField<Item>& libraryItems) {
  std::unordered_set<std::string> keys;
  for (const auto& item : projectItems) keys.insert(item.identifier().key());
  for (const auto& item : libraryItems) {
    if (keys.count(item.identifier().key()) || item.team_resource_info().team_project_id().empty()) continue;
    setCustomItem(projectItems, item);
  }
}

template <typename Item>
void refreshTeamItems(google::protobuf::RepeatedPtrField<Item>& projectItems,
                      const google::protobuf::RepeatedPtrField<Item>& teamItems) {
  std::unordered_map<std::string, const Item*> index;
  for (const auto& item : teamItems) index.emplace(item.identifier().key(), &item);
  for (auto& item : projectItems) {
    const vantrel::VtTeamResourceInfo mark = item.team_resource_info();
    if (mark.team_project_id().empty()) continue;
    auto found = index.find(item.identifier().key());
    if (found == index.end()) {
      item.clear_team_resource_info();
      continue;
    }
    item = *found->second;
    *item.mutable_team_resource_info() = mark;
  }
}

template <typename Item>
void appendMarkedCopies(google::protobuf::RepeatedPtrField<Item>& out,
                        const google::protobuf::RepeatedPtrField<Item>& items, const std::string& libraryId) {
  for (const auto& item : items) {
    auto* copy = out.Add();
    *copy = item;
    *copy->mutable_team_resource_info() = teamMark(libraryId);
  }
}

}  // namespace

vantrel::VtProject& updateTeamResources(vantrel::VtProject& project, TeamLibraries* libraries,
                                        vantrel::VtProject* designSystemProject,
                                        const vantrel::VtCustomCode* teamCustomCode, const TeamEventLog& logEvent) {
  if (!designSystemProject) designSystemProject = getDesignSystemProject(project, libraries);
  updateDesignSystem(project, designSystemProject);

  std::optional<vantrel::VtCustomCode> computed;
  if (!teamCustomCode) {
    computed = getTeamCustomCode(libraries);
    if (computed) teamCustomCode = &*computed;
  }
  updateTeamCustomCode(project, teamCustomCode);

  updateTeamApiLibrary(project, libraries, logEvent);
  return project;
}

vantrel::VtProject* getDesignSystemProject(const vantrel::VtProject& project, TeamLibraries* libraries,
                                           MigrationEnvironment* environment) {
  if (!libraries) return nullptr;
  const std::string& designSystemId = project.legacy_design_system().team_project_id();
  for (auto& library : *libraries) {
    if (library.project.team_resource_type() != vantrel::VantrelProject::DESIGN_SYSTEM || library.id != designSystemId)
      continue;
    vantrel::VtProject* tree = library.getProjectProto();
    if (!tree) return nullptr;
    UpdateProjectOptions options;
    options.environment = environment;
    // A library left at an older schema would be read as the newest one.
    if (!updateProjectProto(*tree, options).ok) return nullptr;
    return tree;
  }
  return nullptr;
}

void updateDesignSystem(vantrel::VtProject& project, vantrel::VtProject* designSystemProject) {
  if (!designSystemProject) return;
  vantrel::VtProject& library = *designSystemProject;

  const auto keep = findCustomColorsToKeep(project, library.theme());
  if (!keep.empty()) {
    auto* palette = library.mutable_theme()->mutable_color_scheme()->mutable_custom_palette_colors();
    for (const auto& color : keep) *palette->Add() = color;
  }
  *project.mutable_theme() = library.theme();

  std::unordered_map<std::string, const vantrel::VtWidgetClass*> libraryComponents;
  for (const auto* component : getComponents(library)) libraryComponents.emplace(component->node().key(), component);

  syncWidgetClassNames(project);

  const std::string& designSystemId = project.legacy_design_system().team_project_id();
  for (const auto* found : getComponents(project)) {
    // The project is ours to change; the query hands out read-only views.
    auto* component = const_cast<vantrel::VtWidgetClass*>(found);
    if (!component->has_team_resource_info()) continue;
    auto libraryComponent = libraryComponents.find(component->node().key());
    if (libraryComponent == libraryComponents.end()) continue;
    *component = *libraryComponent->second;
    *component->mutable_team_resource_info() = teamMark(designSystemId);
  }

  if (!project.has_custom_code()) return;
  auto& code = *project.mutable_custom_code();
  const auto& libraryCode = library.custom_code();
  addMissingTeamItems(*code.mutable_custom_functions(), libraryCode.custom_functions());
  addMissingTeamItems(*code.mutable_custom_widgets(), libraryCode.custom_widgets());
  addMissingTeamItems(*code.mutable_custom_actions(), libraryCode.custom_actions());
}

std::vector<vantrel::VtColor> findCustomColorsToKeep(const vantrel::VtProject& project, const vantrel::VtTheme& theme) {
  std::set<std::string> defined;
  for (const auto& color : theme.color_scheme().custom_palette_colors()) defined.insert(color.palette_color_name());

  std::vector<const vantrel::VtColor*> candidates;
  std::set<std::string> candidateNames;
  for (const auto& color : project.theme().color_scheme().custom_palette_colors()) {
    if (defined.count(color.palette_color_name())) continue;
    candidates.push_back(&color);
    candidateNames.insert(color.palette_color_name());
  }
  if (candidates.empty()) return {};

  const std::map<std::string, MessageTest> matchers{
      {"color", [&](const google::protobuf::Message& message) {
         if (message.GetDescriptor() != vantrel::VtColor::descriptor()) return false;
         const auto& name = static_cast<const vantrel::VtColor&>(message).palette_color_name();
         return !name.empty() && candidateNames.count(name) > 0;
       }}};
  // The project as if its theme had no colour scheme: the palette itself is no use.
  std::set<std::string> used;
  auto collect = [&](const google::protobuf::Message& message) {
    for (const auto& hit : findMatchingProtos(message, matchers))
      used.insert(static_cast<const vantrel::VtColor*>(hit.proto)->palette_color_name());
  };
  const auto* themeField = vantrel::VtProject::descriptor()->FindFieldByNumber(vantrel::VtProject::kThemeFieldNumber);
  const auto* schemeField =
      vantrel::VtTheme::descriptor()->FindFieldByNumber(vantrel::VtTheme::kColorSchemeFieldNumber);
  forEachChildMessage(
      project, [&](const google::protobuf::FieldDescriptor* field, const google::protobuf::Message& child) {
        if (field != themeField) return collect(child);
        forEachChildMessage(
            child, [&](const google::protobuf::FieldDescriptor* themeChild, const google::protobuf::Message& m) {
              if (themeChild != schemeField) collect(m);
            });
      });

  std::vector<vantrel::VtColor> keep;
  for (const auto* color : candidates)
    if (used.count(color->palette_color_name())) keep.push_back(*color);
  return keep;
}

std::optional<vantrel::VtCustomCode> getTeamCustomCode(TeamLibraries* libraries) {
  if (!libraries) return std::nullopt;
  vantrel::VtCustomCode code;
  for (auto& library : *libraries) {
    if (library.project.team_resource_type() != vantrel::VantrelProject::CUSTOM_CODE) continue;
    const vantrel::VtProject* tree = library.getProjectProto();
    if (!tree) continue;
    const auto& libraryCode = tree->custom_code();
    appendMarkedCopies(*code.mutable_custom_functions(), libraryCode.custom_functions(), library.id);
    appendMarkedCopies(*code.mutable_custom_widgets(), libraryCode.custom_widgets(), library.id);
    appendMarkedCopies(*code.mutable_custom_actions(), libraryCode.custom_actions(), library.id);
  }
  return code;
}

vantrel::VtProject& updateTeamCustomCode(vantrel::VtProject& project, const vantrel::VtCustomCode* teamCustomCode) {
  if (!teamCustomCode || !project.has_custom_code()) return project;
  auto& code = *project.mutable_custom_code();
  refreshTeamItems(*code.mutable_custom_functions(), teamCustomCode->custom_functions());
  refreshTeamItems(*code.mutable_custom_widgets(), teamCustomCode->custom_widgets());
  refreshTeamItems(*code.mutable_custom_actions(), teamCustomCode->custom_actions());
  return project;
}

}  // namespace vt::update_project
