#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "vantrel_app/analytics.h"

namespace vt::testing {

// Installs an analytics instance without files and records every event.
struct RecordedEvents {
  Analytics analytics{Analytics::Options{}};
  std::vector<std::pair<std::string, nlohmann::json>> events;

  RecordedEvents() {
    analytics.addObserver([this](const std::string& n, const nlohmann::json& p) { events.emplace_back(n, p); });
    Analytics::setInstance(&analytics);
  }
  ~RecordedEvents() {
    if (Analytics::instance() == &analytics) Analytics::setInstance(nullptr);
  }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.first);
    return out;
  }
  bool has(const std::string& name) const {
    for (const auto& e : events)
      if (e.first == name) return true;
    return false;
  }
};

}  // namespace vt::testing
