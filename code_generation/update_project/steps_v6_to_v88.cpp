#include "code_generation/update_project/steps_v6_to_v88.h"

#include <map>

#include "code_generation/update_project/steps_v10.h"
#include "code_generation/update_project/steps_v11_to_v19.h"
#include "code_generation/update_project/steps_v20_to_v35.h"
#include "code_generation/update_project/steps_v36.h"
#include "code_generation/update_project/steps_v37_to_v48.h"
#include "code_generation/update_project/steps_v49_to_v58.h"
#include "code_generation/update_project/steps_v59_to_v65.h"
#include "code_generation/update_project/steps_v66_to_v77.h"
#include "code_generation/update_project/steps_v6_to_v9.h"
#include "code_generation/update_project/update_project.h"
#include "code_generation/update_project/version_85.h"
#include "code_generation/update_project/version_86.h"
#include "code_generation/update_project/versions_78_to_84.h"
#include "code_generation/update_project/versions_87_to_88.h"

namespace vt::update_project {
namespace {

std::map<int, UpdateProjectFunctions> byVersion() {
  std::map<int, UpdateProjectFunctions> out;
  for (auto& entry : steps6To9()) out[entry.version] = std::move(entry);
  for (auto& entry : steps10()) out[entry.version] = std::move(entry);
  for (auto& entry : steps11To19()) out[entry.version] = std::move(entry);
  for (auto& entry : steps20To35()) out[entry.version] = std::move(entry);
  for (auto& entry : steps36()) out[entry.version] = std::move(entry);
  for (auto& entry : steps37To48()) out[entry.version] = std::move(entry);
  for (auto& entry : steps49To58()) out[entry.version] = std::move(entry);
  for (auto& entry : steps59To65()) out[entry.version] = std::move(entry);
  for (auto& entry : steps66To77()) out[entry.version] = std::move(entry);
  for (auto& entry : versions78To84()) out[entry.version] = std::move(entry);
  out[85] = version85Updates();
  out[86] = version86Updates();
  for (auto& entry : versions87To88()) out[entry.version] = std::move(entry);
  return out;
}

}  // namespace

void fillVersions6To88(UpdateProjectFunctions& entry) {
  static const std::map<int, UpdateProjectFunctions> entries = byVersion();
  if (auto it = entries.find(entry.version); it != entries.end()) entry = it->second;
}

}  // namespace vt::update_project
