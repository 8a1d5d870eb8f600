#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vt {

class BuildEnvironment;

// One entry of the route table.
struct RouteEntry {
  std::string pattern;  // "^" + prefix + rest
  std::string screen;   // the page the entry builds
  bool requiresAuth = false;
  bool waitForAuth = false;
  bool blocksSmallScreens = false;
  std::optional<std::string> title;
  std::string view;  // dashboard view of the dashboard entries
};

struct RouteMatch {
  const RouteEntry* entry = nullptr;
  int index = -1;
  std::optional<std::string> id;
  // The page's arguments taken from the path (project id, refactor id, prompt...).
  nlohmann::json params = nlohmann::json::object();
};

// The ordered route table and the navigation's matching of a route name.
class RouteConfiguration {
 public:
  explicit RouteConfiguration(const BuildEnvironment& env);

  const std::vector<RouteEntry>& paths() const { return paths_; }
  // Logs "navigate"; the first matching entry wins; no match logs "navigate-missed-path".
  std::optional<RouteMatch> onGenerateRoute(const std::string& name) const;
  // Matching alone, without events.
  std::optional<RouteMatch> match(const std::string& name) const;

  static bool couldBePublicProject(const RouteEntry& entry);

 private:
  std::vector<RouteEntry> paths_;
  std::string aiGenProjectId_;
};

}  // namespace vt
