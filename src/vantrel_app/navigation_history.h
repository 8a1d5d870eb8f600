#pragma once

#include <string>
#include <vector>

namespace vt {

// The root window's route history.
class NavigationHistory {
 public:
  void push(const std::string& route) { routes_.push_back(route); }
  // Pushes the route and removes the two routes directly below it, keeping deeper ones
  // (leaving a sign-in or set-up flow).
  void safePushBase(const std::string& route);
  const std::vector<std::string>& routes() const { return routes_; }

 private:
  std::vector<std::string> routes_;
};

// Whether a window of this logical width is too small for the editor.
inline bool isSmallScreen(int logicalWidth) { return logicalWidth < 1000; }

}  // namespace vt
