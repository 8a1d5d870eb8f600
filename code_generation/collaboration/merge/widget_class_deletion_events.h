#pragma once
// Analytics events reporting the pages and components a merge dropped.

#include <string>
#include <utility>
#include <vector>

#include "code_generation/collaboration/merge/merge_class.h"

namespace vt::version_merge {

struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
  bool operator==(const AnalyticsEvent&) const = default;
};

// Up to 10 deletions give one event each; more give one event with a count.
// `mergeType`: "Undo" or "Redo".
std::vector<AnalyticsEvent> widgetClassDeletionEvents(const std::vector<WidgetClassDeletion>& deletions,
                                                      const std::string& mergeType);

}  // namespace vt::version_merge
