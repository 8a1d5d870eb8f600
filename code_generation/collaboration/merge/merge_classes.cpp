#include "code_generation/collaboration/merge/merge_classes.h"

#include "code_generation/collaboration/merge/app_settings_merge.h"
#include "code_generation/collaboration/merge/backend_merge.h"
#include "code_generation/collaboration/merge/base_project_merge.h"
#include "code_generation/collaboration/merge/custom_code_merge.h"
#include "code_generation/collaboration/merge/widget_classes_merge.h"
#include "code_generation/collaboration/merge/whole_area_merge.h"

namespace vt::version_merge {

std::vector<std::unique_ptr<MergeClass>> getMergeClasses(const MergePass& pass) {
  std::vector<std::unique_ptr<MergeClass>> classes;
  auto whole = [&](const char* area) {
    classes.push_back(std::make_unique<WholeAreaMergeClass>(pass, wholeAreaFieldTag(area)));
  };
  classes.push_back(std::make_unique<BaseProjectMergeClass>(pass));
  classes.push_back(std::make_unique<WidgetClassesMergeClass>(pass));
  whole("AuthPageInfo");
  whole("Theme");
  whole("NavBar");
  whole("Authentication");
  classes.push_back(std::make_unique<BackendMergeClass>(pass));
  classes.push_back(std::make_unique<AppSettingsMergeClass>(pass));
  classes.push_back(std::make_unique<InternationalizationSettingsMergeClass>(pass));
  whole("RoutingSettings");
  classes.push_back(std::make_unique<CustomCodeMergeClass>(pass));
  whole("AppState");
  whole("CodeGenerationSettings");
  return classes;
}

}  // namespace vt::version_merge
