#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vt {

// One A/B experiment of the editor's fixed table.
struct ExperimentInfo {
  std::vector<std::string> values;
  int64_t startTimeMs = 0;
  std::string defaultValue;
  std::optional<int64_t> durationMs;
  std::optional<int64_t> endTimeMs;
  std::optional<std::string> endValue;
  std::optional<std::vector<double>> weights;

  int64_t experimentEndTimeMs() const { return endTimeMs ? *endTimeMs : startTimeMs + durationMs.value_or(0); }
};

// The experiments in table order.
const std::vector<std::pair<std::string, ExperimentInfo>>& experimentTable();

struct ExperimentUser {
  std::string uid;                        // empty: nobody signed in
  std::optional<int64_t> createdAtMs;     // account creation time, when known
};

// One value per experiment for the user, drawn deterministically from the user id and the key.
// Signed out: an empty map.
std::map<std::string, std::optional<std::string>> getExperimentValues(const ExperimentUser& user, int64_t nowMs);

bool experimentShowTutorial(const std::map<std::string, std::optional<std::string>>& values);
bool experimentShowProjectSetup(const std::map<std::string, std::optional<std::string>>& values);
bool experimentSearchDocs(const std::map<std::string, std::optional<std::string>>& values);
int experimentBuildSlowdownSeconds(const std::map<std::string, std::optional<std::string>>& values);

}  // namespace vt
