#pragma once
// The schema migration driver: load-time fix-ups on every call, then the
// chain of numbered steps from the stored version to the newest one.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/migration_services.h"

namespace vantrel {
class VtAction;
class VtProject;
class VtVariable;
}  // namespace vantrel

namespace vt::update_project {

// Every message of one type in the tree being migrated, collected when a step
// of an entry first asks for it and kept for the rest of that entry; a step
// that frees or adds such messages assigns the list afresh.
template <typename T>
class CollectedList {
 public:
  explicit CollectedList(std::function<std::vector<T*>()> collect) : collect_(std::move(collect)) {}

  std::vector<T*>& get() {
    if (!list_) list_ = collect_();
    return *list_;
  }
  operator std::vector<T*>&() { return get(); }
  CollectedList& operator=(std::vector<T*> list) {
    list_ = std::move(list);
    return *this;
  }
  // The next use collects the list again.
  void recollect() { list_.reset(); }

  auto begin() { return get().begin(); }
  auto end() { return get().end(); }
  std::size_t size() { return get().size(); }
  bool empty() { return get().empty(); }
  T*& operator[](std::size_t index) { return get()[index]; }

 private:
  std::function<std::vector<T*>()> collect_;
  std::optional<std::vector<T*>> list_;
};

struct StepArgs {
  MigrationInfo& info;
  CollectedList<vantrel::VtVariable>& variables;
  CollectedList<vantrel::VtAction>& actions;
  MigrationEnvironment& environment;
};

// A step that cannot do its work says why; an empty error is success.
struct StepOutcome {
  std::string error;
  bool ok() const { return error.empty(); }
};

using StepFunction = std::function<StepOutcome(StepArgs&)>;

struct UpdateProjectFunctions {
  int version = 0;
  std::vector<StepFunction> functions;
  // Every entry collects the lists afresh (see the driver), which covers this.
  bool recollectVariables = false;
  bool updateTranslationsAfterSteps = false;
  // A widget-properties migration entry: the property value migration runs
  // after the first such entry of a call.
  bool migratesWidgetProperties = false;
};

// The chain, version 5 to the newest, built once.
const std::vector<UpdateProjectFunctions>& allProjectUpdateFunctions();

struct VersionContext {
  int maxProtoVersion = 0;
};
const VersionContext& versionContext();

struct UpdateProjectOptions {
  bool ignoreUnchangedWidgetClasses = false;
  std::optional<int> maxProjectUpdateVersion;
  ProjectDependencies projectDependencies;
  // Services and key generator; the process defaults when null.
  MigrationEnvironment* environment = nullptr;
};

struct UpdateProjectResult {
  bool ok = true;
  int failedVersion = 0;  // the entry whose step failed
  std::string error;
};

// Migrates `project` in place. The steps run on a copy that replaces the
// project only when every step succeeded: on failure the project keeps its
// loaded state (after the load-time fix-ups) and its version.
UpdateProjectResult updateProjectProto(vantrel::VtProject& project, const UpdateProjectOptions& options = {});

// The same over a given chain (tests use small chains).
UpdateProjectResult updateProjectProtoWithChain(vantrel::VtProject& project, const UpdateProjectOptions& options,
                                                const std::vector<UpdateProjectFunctions>& chain);

}  // namespace vt::update_project
