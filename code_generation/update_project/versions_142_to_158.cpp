#include "code_generation/update_project/versions_142_to_158.h"

#include <utility>
#include <vector>

#include "code_generation/update_project/legacy_overrides.h"
#include "code_generation/update_project/migration_info.h"
#include "code_generation/update_project/step_function.h"
#include "gen/helpers/environments.h"
#include "gen/message/ordered_map.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

// A copy of `value` under the key of each environment, in environment order.
template <typename Entry, typename Value>
void putForEachEnvironment(const vantrel::VtProject& project, google::protobuf::RepeatedPtrField<Entry>* entries,
                           const Value& value) {
  for (const auto& environment : allEnvironments(project)) mapPut(entries, environment.key(), value);
}

// A legacy marker field and the variable that replaces it.
struct MarkerRow {
  const char* overridePath;
  bool (vantrel::VtGoogleMap::*hasLegacy)() const;
  vantrel::VtVariable* (vantrel::VtGoogleMap::*variable)();
};

const MarkerRow kMarkerRows[] = {
    {"googleMap.legacyDocMarkers", &vantrel::VtGoogleMap::has_legacy_doc_markers,
     &vantrel::VtGoogleMap::mutable_doc_markers},
    {"googleMap.legacyLatLngMarkers", &vantrel::VtGoogleMap::has_legacy_lat_lng_markers,
     &vantrel::VtGoogleMap::mutable_lat_lng_markers},
    {"googleMap.legacySingleDocMarker", &vantrel::VtGoogleMap::has_legacy_single_doc_marker,
     &vantrel::VtGoogleMap::mutable_single_doc_marker},
    {"googleMap.legacySingleLatLngMarker", &vantrel::VtGoogleMap::has_legacy_single_lat_lng_marker,
     &vantrel::VtGoogleMap::mutable_single_lat_lng_marker},
};

// An entry after whose functions the driver runs the property value migration.
UpdateProjectFunctions propertiesMigrationEntry(int version, std::vector<StepFunction> functions = {}) {
  auto entry = stepsEntry(version, std::move(functions));
  entry.migratesWidgetProperties = true;
  return entry;
}

}  // namespace

void migrateVtWebSettings(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.app_settings().has_legacy_web_settings()) return;
  auto* settings = project.mutable_app_settings();
  const vantrel::VtWebSettings legacy = settings->legacy_web_settings();
  *settings->mutable_advanced_settings()->mutable_canvas_kit_settings() = legacy.legacy_canvas_kit_settings();
  putForEachEnvironment(project, settings->mutable_all_web_settings()->mutable_web_settings(), legacy);
  settings->clear_legacy_web_settings();
}

void updateGeminiSettings(MigrationInfo& info) {
  auto& project = info.project();
  if (project.app_settings().has_gemini_settings()) {
    project.mutable_app_settings()->mutable_gemini_settings()->set_enable_gemini(true);
  }
}

void migrateCodemagicSettings(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.app_settings().has_legacy_codemagic_settings()) return;
  auto* settings = project.mutable_app_settings();
  const vantrel::VtCodemagicSettings legacy = settings->legacy_codemagic_settings();
  putForEachEnvironment(project, settings->mutable_all_codemagic_settings()->mutable_codemagic_settings_map(), legacy);
  settings->clear_legacy_codemagic_settings();
}

void migrateAppNames(MigrationInfo& info) {
  auto& project = info.project();
  if (!project.has_legacy_display_name() && !project.has_legacy_package_name()) return;
  vantrel::VtAppNames names;
  names.set_package_name(project.legacy_package_name());
  names.set_display_name(project.legacy_display_name());
  putForEachEnvironment(project, project.mutable_all_app_names()->mutable_app_names(), names);
  project.clear_legacy_display_name();
  project.clear_legacy_package_name();
}

void migrateGoogleMapMarkerVariables(MigrationInfo& info) {
  for (auto* node : info.allNodes()) {
    if (node->type() != vantrel::GoogleMap || !node->has_props()) continue;
    for (const auto& row : kMarkerRows) {
      if (!node->props().has_google_map() || !(node->props().google_map().*row.hasLegacy)()) continue;
      const vantrel::VtPropertyOverride* override = getLegacyOverride(*node, row.overridePath);
      vantrel::VtVariable* variable = (node->mutable_props()->mutable_google_map()->*row.variable)();
      if (override != nullptr) *variable = override->variable();
    }
    for (const auto& row : kMarkerRows) removeExistingLegacyOverride(*node->mutable_props(), row.overridePath);
  }
}

UpdateProjectFunctions version142Updates() {
  return singleStepEntry(142, [](StepArgs& a) { migrateVtWebSettings(a.info); });
}
UpdateProjectFunctions version143Updates() {
  return singleStepEntry(143, [](StepArgs& a) { updateGeminiSettings(a.info); });
}
UpdateProjectFunctions version144Updates() {
  return singleStepEntry(144, [](StepArgs& a) { migrateCodemagicSettings(a.info); });
}
UpdateProjectFunctions version145Updates() { return propertiesMigrationEntry(145); }
UpdateProjectFunctions version146Updates() { return propertiesMigrationEntry(146); }
UpdateProjectFunctions version147Updates() {
  return singleStepEntry(147, [](StepArgs& a) { migrateAppNames(a.info); });
}
UpdateProjectFunctions version148Updates() { return propertiesMigrationEntry(148); }
UpdateProjectFunctions version149Updates() { return propertiesMigrationEntry(149); }
UpdateProjectFunctions version150Updates() { return propertiesMigrationEntry(150); }
UpdateProjectFunctions version151Updates() { return propertiesMigrationEntry(151); }
UpdateProjectFunctions version152Updates() { return propertiesMigrationEntry(152); }
UpdateProjectFunctions version153Updates() { return propertiesMigrationEntry(153); }
UpdateProjectFunctions version154Updates() { return propertiesMigrationEntry(154); }
UpdateProjectFunctions version155Updates() { return propertiesMigrationEntry(155); }
UpdateProjectFunctions version156Updates() {
  return propertiesMigrationEntry(156, {alwaysSucceeds([](StepArgs& a) { migrateGoogleMapMarkerVariables(a.info); })});
}
UpdateProjectFunctions version157Updates() { return propertiesMigrationEntry(157); }
UpdateProjectFunctions version158Updates() { return propertiesMigrationEntry(158); }

}  // namespace vt::update_project
