#pragma once
// The refresh of a project's copies of its team's shared resources: the design
// system (theme, components, custom code), the custom-code libraries and the
// API library. Synchronous; changes the given project in place.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "code_generation/utils/vantrel_project_info.h"

namespace vt {
class ProjectInfo;
}

namespace vt::update_project {

struct MigrationEnvironment;

// The team's library projects; null when not loaded.
using TeamLibraries = std::vector<VantrelProjectInfo>;
// Records an analytics event by name.
using TeamEventLog = std::function<void(const std::string& name)>;

vantrel::VtProject& updateTeamResources(vantrel::VtProject& project, TeamLibraries* libraries,
                                        vantrel::VtProject* designSystemProject,
                                        const vantrel::VtCustomCode* teamCustomCode, const TeamEventLog& logEvent = {});

// The design-system library the project names, migrated in place to the newest
// version; null without a list, without that library or its tree, or when the
// migration fails. `environment`: the process default when null.
vantrel::VtProject* getDesignSystemProject(const vantrel::VtProject& project, TeamLibraries* libraries,
                                           MigrationEnvironment* environment = nullptr);

// Takes the design system's theme (keeping the project's custom colours still
// in use, which are added to the design system's own theme), its components in
// place of the project's marked copies, and the team custom code the project lacks.
void updateDesignSystem(vantrel::VtProject& project, vantrel::VtProject* designSystemProject);

// The project's custom palette colours that `theme` lacks and the project still uses.
std::vector<vantrel::VtColor> findCustomColorsToKeep(const vantrel::VtProject& project, const vantrel::VtTheme& theme);

// The custom code of every custom-code library, each item marked with its library.
std::optional<vantrel::VtCustomCode> getTeamCustomCode(TeamLibraries* libraries);

// Marked custom code items take the team version (keeping their own mark);
// those the team code lacks are detached.
vantrel::VtProject& updateTeamCustomCode(vantrel::VtProject& project, const vantrel::VtCustomCode* teamCustomCode);

// The first API library, or null.
VantrelProjectInfo* getTeamApiProject(TeamLibraries* libraries);

// API groups and endpoints linked to the API library take its version; those
// it lacks are detached. Each case is logged.
void updateTeamApiLibrary(vantrel::VtProject& project, TeamLibraries* libraries, const TeamEventLog& logEvent = {});

// API calls naming an endpoint key the project lacks are re-pointed, by
// endpoint name, to a team endpoint.
void updateTeamApiCallsKeys(ProjectInfo& projectInfo);

}  // namespace vt::update_project
