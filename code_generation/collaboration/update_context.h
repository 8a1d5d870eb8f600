#pragma once
// The values the update pipeline and the update classes pass between them.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "code_generation/collaboration/project_update_type.h"
#include "gen/services/service_messages.h"

namespace vt {

class ProjectIndex;

// What the edit said about itself beyond its kinds.
struct AdditionalUpdateInfo {
  std::optional<std::string> codeIdentifierKey;
  std::optional<std::set<std::string>> translationKeys;
  bool onlyNewTranslations = false;
  std::optional<project_update::ProjectUpdateMetadata> updateMetadata;
};

// What an update kind is told about one edit. The node and the page or
// component are named by key and looked up when needed.
struct ProjectUpdateContext {
  std::optional<std::string> updatedNodeKey;
  std::optional<std::string> widgetClassKey;  // root node key, its key in widgetClasses
  std::optional<AdditionalUpdateInfo> additionalUpdateInfo;
  int64_t userUidHash = 0;
  int64_t updateTime = 0;  // milliseconds since the epoch

  // The context of an update read from a record, after it was applied.
  static ProjectUpdateContext fromCollaborationUpdate(const vantrel::ProjectUpdateRecord& record,
                                                      const project_update::ProjectUpdate& update, ProjectIndex& index,
                                                      const std::function<int64_t(std::string_view)>& uidHash);
};

template <typename T>
struct ProjectUpdateResult {
  T result;
  std::vector<project_update::ProjectUpdate> updates;
};

struct ApplySingleProjectUpdateResult {
  std::optional<std::string> failureReason;
  std::optional<ProjectUpdateType> updateType;

  static ApplySingleProjectUpdateResult success() { return {}; }
  static ApplySingleProjectUpdateResult failure(std::string reason, ProjectUpdateType type) {
    return {std::move(reason), type};
  }
  bool isSuccess() const { return !failureReason.has_value(); }
  // "Update ProjectUpdateType.<kind>: <reason>."
  std::string failureSummary() const;
};

struct ApplyProjectUpdateResult {
  std::vector<ApplySingleProjectUpdateResult> results;

  bool success() const;
  std::string failureSummary() const;
  static ApplyProjectUpdateResult toResult(std::vector<ApplySingleProjectUpdateResult> results) {
    return {std::move(results)};
  }
};

struct ReferenceKeyAndUpdate {
  std::string key;
  vantrel::ProjectUpdateRecord update;
};

}  // namespace vt
