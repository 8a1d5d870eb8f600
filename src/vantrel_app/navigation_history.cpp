#include "vantrel_app/navigation_history.h"

namespace vt {

void NavigationHistory::safePushBase(const std::string& route) {
  for (int i = 0; i < 2 && !routes_.empty(); ++i) routes_.pop_back();
  routes_.push_back(route);
}

}  // namespace vt
