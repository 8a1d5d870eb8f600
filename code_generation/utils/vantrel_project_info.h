#pragma once
// A summary of one of the team's projects: its project document, its id and
// its project tree, loaded on first use.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "gen/services/service_messages.h"

namespace vt {

struct VantrelProjectInfo {
  vantrel::VantrelProject project;
  std::string id;
  // The tree once loaded; `loader` fills it on first use.
  std::shared_ptr<vantrel::VtProject> projectProto;
  std::function<std::shared_ptr<vantrel::VtProject>()> loader;

  // The cached tree, else the one the loader returns (kept); null without either.
  vantrel::VtProject* getProjectProto() {
    if (!projectProto && loader) projectProto = loader();
    return projectProto.get();
  }
};

}  // namespace vt
