#include "vantrel_app/experiments.h"

#include <QDateTime>
#include <QTimeZone>

#include "backend/random_source.h"

namespace vt {
namespace {

constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;

int64_t utcMidnight(int y, int m, int d) {
  return QDateTime(QDate(y, m, d), QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
}
int64_t localMidnight(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)).toMSecsSinceEpoch(); }

ExperimentInfo info(std::vector<std::string> values, std::optional<std::vector<double>> weights, int64_t start,
                    std::optional<int64_t> duration, std::optional<int64_t> end, std::string defaultValue,
                    std::optional<std::string> endValue) {
  return ExperimentInfo{std::move(values), start, std::move(defaultValue), duration, end, std::move(endValue),
                        std::move(weights)};
}

// FNV-1a over the text: the seed of a user's draw for one experiment.
uint64_t textHash(const std::string& s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  return h;
}

const std::optional<std::string>* find(const std::map<std::string, std::optional<std::string>>& values,
                                       const std::string& key) {
  auto it = values.find(key);
  return it == values.end() ? nullptr : &it->second;
}

bool valueIs(const std::map<std::string, std::optional<std::string>>& values, const std::string& key,
             const std::string& want) {
  auto* v = find(values, key);
  return v && *v && **v == want;
}

}  // namespace

const std::vector<std::pair<std::string, ExperimentInfo>>& experimentTable() {
  static const std::vector<std::pair<std::string, ExperimentInfo>> table = {
      {"show_tutorial", info({"true", "false"}, {}, localMidnight(2021, 10, 20), 7 * kDayMs, {}, "true", {})},
      {"show_tutorial_v0", info({"true", "false"}, {}, localMidnight(2023, 3, 27), 14 * kDayMs, {}, "false", "false")},
      {"guided_project_setup", info({"true", "false"}, {}, utcMidnight(2022, 1, 15), 14 * kDayMs, {}, "true", {})},
      {"segmentation_dialog_on_sign_up",
       info({"false", "true", "true", "true", "true"}, {}, utcMidnight(2022, 5, 2), 21 * kDayMs, {}, "true", "true")},
      {"segmentation_dialog_skippable",
       info({"false", "true"}, std::vector<double>{0.1, 0.9}, utcMidnight(2023, 8, 1), 3650 * kDayMs, {}, "true", {})},
      {"segmentation_dialog_ask_source",
       info({"false", "true"}, std::vector<double>{0.85, 0.15}, utcMidnight(2022, 5, 16), 3650 * kDayMs, {}, "false", {})},
      {"use_debugger_v1", info({"false", "true"}, std::vector<double>{0.0, 1.0}, utcMidnight(2022, 1, 1), 365 * kDayMs,
                               utcMidnight(2022, 6, 15), "true", "true")},
      {"build_slowdown",
       info({"0", "30", "60"}, std::vector<double>{0.8, 0.1, 0.1}, utcMidnight(2022, 5, 25), 28 * kDayMs, {}, "0", {})},
      {"search_docs", info({"true", "false"}, {}, utcMidnight(2022, 11, 8), 14 * kDayMs, {}, "true", {})},
      {"go_to_onboarding_on_create", info({"true", "false"}, std::vector<double>{0.25, 0.75}, utcMidnight(2023, 3, 22),
                                          14 * kDayMs, {}, "false", "false")},
      {"time_user_interaction",
       info({"true", "false"}, std::vector<double>{0.1, 0.9}, 0, 365000 * kDayMs, {}, "false", {})},
      {"background_error_checking",
       info({"true", "false"}, std::vector<double>{0.5, 0.5}, 0, utcMidnight(2024, 6, 14), {}, "false", {})},
      {"default_workspace_tab", info({"ui_builder", "widget_tree"}, std::vector<double>{1.0, 0.0},
                                     utcMidnight(2025, 5, 1), {}, utcMidnight(2025, 6, 3), "ui_builder", "ui_builder")},
      {"vt6_features", info({"enabled", "disabled"}, std::vector<double>{1.0, 0.0}, utcMidnight(2024, 5, 1),
                            365000 * kDayMs, {}, "enabled", {})},
  };
  return table;
}

std::map<std::string, std::optional<std::string>> getExperimentValues(const ExperimentUser& user, int64_t nowMs) {
  std::map<std::string, std::optional<std::string>> out;
  if (user.uid.empty()) return out;
  for (const auto& [key, e] : experimentTable()) {
    const int64_t end = e.experimentEndTimeMs();
    if (nowMs > end && (!user.createdAtMs || end < *user.createdAtMs)) {
      out[key] = e.endValue;
      continue;
    }
    if (!user.createdAtMs || *user.createdAtMs < e.startTimeMs) {
      out[key] = e.defaultValue;
      continue;
    }
    SeededRandom random(textHash(user.uid + key));
    size_t index = 0;
    if (!e.weights) {
      index = random.nextBelow(uint32_t(e.values.size()));
    } else {
      const double r = double(random.next() >> 11) / double(1ULL << 53);
      double sum = 0;
      for (size_t i = 0; i < e.weights->size(); ++i) {
        sum += (*e.weights)[i];
        if (r <= sum) {
          index = i;
          break;
        }
        if (i + 1 == e.weights->size()) index = 0;
      }
    }
    out[key] = e.values[index];
  }
  return out;
}

bool experimentShowTutorial(const std::map<std::string, std::optional<std::string>>& v) {
  return !valueIs(v, "show_tutorial", "false");
}
bool experimentShowProjectSetup(const std::map<std::string, std::optional<std::string>>& v) {
  return !valueIs(v, "guided_project_setup", "false");
}
bool experimentSearchDocs(const std::map<std::string, std::optional<std::string>>& v) {
  return valueIs(v, "search_docs", "true");
}
int experimentBuildSlowdownSeconds(const std::map<std::string, std::optional<std::string>>& v) {
  auto* value = find(v, "build_slowdown");
  const std::string text = value && *value ? **value : "0";
  try {
    size_t used = 0;
    const int n = std::stoi(text, &used);
    return used == text.size() ? n : 0;
  } catch (...) {
    return 0;
  }
}

}  // namespace vt
