#include "code_generation/collaboration/merge/widget_class_deletion_events.h"

namespace vt::version_merge {

namespace {

std::vector<std::pair<std::string, std::string>> parametersOf(const WidgetClassDeletion& deletion,
                                                              const std::string& mergeType) {
  std::vector<std::pair<std::string, std::string>> parameters{{"merge_type", mergeType}};
  if (!deletion.name.empty()) parameters.emplace_back("name", deletion.name);
  if (!deletion.nodeKey.empty()) parameters.emplace_back("node_key", deletion.nodeKey);
  if (deletion.metadataKey > 0) parameters.emplace_back("metadata_key", std::to_string(deletion.metadataKey));
  parameters.emplace_back("reason", deletion.reason);
  return parameters;
}

}  // namespace

std::vector<AnalyticsEvent> widgetClassDeletionEvents(const std::vector<WidgetClassDeletion>& deletions,
                                                      const std::string& mergeType) {
  std::vector<AnalyticsEvent> events;
  if (deletions.size() <= 10) {
    for (const auto& deletion : deletions) {
      events.push_back({"widget_class_merge_deletion", parametersOf(deletion, mergeType)});
    }
    return events;
  }
  auto parameters = parametersOf(deletions.front(), mergeType);
  parameters.emplace_back("count", std::to_string(deletions.size()));
  events.push_back({"widget_class_merge_deletions", std::move(parameters)});
  return events;
}

}  // namespace vt::version_merge
