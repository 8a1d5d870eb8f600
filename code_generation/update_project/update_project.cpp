#include "code_generation/update_project/update_project.h"

#include <algorithm>

#include "code_generation/update_project/load_fixups.h"
#include "code_generation/update_project/pre_version6.h"
#include "code_generation/update_project/versions_89_to_189.h"
#include "code_generation/update_project/proto_walk.h"
#include "code_generation/update_project/steps_v6_to_v88.h"
#include "code_generation/update_project/widget_property_migration.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

constexpr int kFirstVersion = 5;
constexpr int kNewestVersion = 189;
constexpr int kCurrentNamesVersion = 36;

std::vector<UpdateProjectFunctions> buildChain() {
  std::vector<UpdateProjectFunctions> chain;
  chain.push_back(preVersion6Updates());
  for (int version = kFirstVersion + 1; version <= kNewestVersion; ++version) {
    UpdateProjectFunctions entry;
    entry.version = version;
    entry.recollectVariables = version == 6;
    entry.updateTranslationsAfterSteps = version == 137;
    entry.migratesWidgetProperties = version == 145 || version == 146 || (version >= 148 && version <= 168);
    if (version <= 88) fillVersions6To88(entry);
    if (version >= 89) entry.functions = stepsOfVersions89To189(version);
    chain.push_back(std::move(entry));
  }
  return chain;
}

std::vector<vantrel::VtVariable*> allVariables(vantrel::VtProject& project) {
  return allProtosOfType<vantrel::VtVariable>(project);
}

}  // namespace

const std::vector<UpdateProjectFunctions>& allProjectUpdateFunctions() {
  static const std::vector<UpdateProjectFunctions> chain = buildChain();
  return chain;
}

const VersionContext& versionContext() {
  static const VersionContext context{allProjectUpdateFunctions().back().version};
  return context;
}

UpdateProjectResult updateProjectProto(vantrel::VtProject& project, const UpdateProjectOptions& options) {
  return updateProjectProtoWithChain(project, options, allProjectUpdateFunctions());
}

UpdateProjectResult updateProjectProtoWithChain(vantrel::VtProject& project, const UpdateProjectOptions& options,
                                                const std::vector<UpdateProjectFunctions>& chain) {
  MigrationEnvironment& env = options.environment ? *options.environment : defaultMigrationEnvironment();
  const int maxProtoVersion = chain.empty() ? 0 : chain.back().version;

  removeDuplicateKeys(project);
  env.services.addEditMetadataKeys(project, env.random);
  if (project.update_project_version() < kCurrentNamesVersion) {
    legacySyncWidgetClassNames(project);
    legacySyncPageGroupsAndPages(project);
  } else {
    syncWidgetClassNames(project);
    syncPageGroupsAndPages(project);
  }

  const int startVersion = project.update_project_version();
  const bool upToDate = startVersion == maxProtoVersion;
  const int bound = options.maxProjectUpdateVersion.value_or(maxProtoVersion);
  const bool translationsLate = std::any_of(chain.begin(), chain.end(), [&](const UpdateProjectFunctions& e) {
    return e.version > startVersion && e.version <= bound && e.updateTranslationsAfterSteps;
  });

  if (options.ignoreUnchangedWidgetClasses && upToDate) {
    updateChangedTranslations(project, env.services);
  } else if (!translationsLate) {
    env.services.updateAndReturnTranslations(project);
  }
  updateEmptyBreakpoints(project);
  env.services.ensureCustomWidgetParametersHaveKeys(project);
  ensureUniqueAppStateFields(project);
  ensureUniqueAppConstantFields(project);

  if (upToDate) return {};
  const bool anyEntryRuns = std::any_of(chain.begin(), chain.end(), [&](const UpdateProjectFunctions& e) {
    return e.version > startVersion && e.version <= bound;
  });
  if (!anyEntryRuns) {
    // A project newer than this build, or a bound at or below its version.
    if (translationsLate) env.services.updateAndReturnTranslations(project);
    return {};
  }

  // Steps run on a copy so that a failure leaves the loaded project as it was.
  vantrel::VtProject working(project);
  MigrationInfo info(working, options.projectDependencies);
  CollectedList<vantrel::VtVariable> variables([&working] { return allVariables(working); });
  CollectedList<vantrel::VtAction> actions([&working] { return allProtosOfType<vantrel::VtAction>(working); });
  int runningVersion = startVersion;
  bool propertiesMigrated = false;

  for (const auto& entry : chain) {
    if (entry.version > bound || startVersion >= entry.version) continue;
    StepArgs args{info, variables, actions, env};
    for (const auto& function : entry.functions) {
      StepOutcome outcome = function(args);
      if (!outcome.ok()) return {false, entry.version, outcome.error};
    }
    if (entry.migratesWidgetProperties && !propertiesMigrated) {
      migrateWidgetPropertyValues(working, &currentlyMigratedTypes(), &info, env);
      propertiesMigrated = true;
    }
    runningVersion = std::max(runningVersion, entry.version);
    // Steps free and add variables and actions (dropped overrides, replaced
    // values): each entry collects the lists afresh when it first uses them.
    variables.recollect();
    actions.recollect();
  }
  if (translationsLate) env.services.updateAndReturnTranslations(working);
  working.set_update_project_version(runningVersion);
  project.Swap(&working);
  return {};
}

}  // namespace vt::update_project
