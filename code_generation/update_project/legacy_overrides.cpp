#include "code_generation/update_project/legacy_overrides.h"

#include <algorithm>

#include "gen/message/tag_access.h"
#include "gen/schema.h"

namespace vt::update_project {
namespace {

bool sameTags(const vantrel::VtPropertyOverride& override, const std::vector<int>& tags) {
  return std::equal(override.tag_path().begin(), override.tag_path().end(), tags.begin(), tags.end());
}

}  // namespace

std::vector<int> propertyTagNumbers(std::string_view dottedPath) {
  auto path = getTagPath(vantrel::VtWidgetProperties::default_instance(), dottedPath);
  std::vector<int> tags;
  if (!path.ok()) return tags;
  for (const auto& step : path.value()) tags.push_back(step.tag);
  return tags;
}

vantrel::VtPropertyOverride* getLegacyOverride(vantrel::VtNode& node, std::string_view dottedPath) {
  if (!node.has_props()) return nullptr;
  const auto tags = propertyTagNumbers(dottedPath);
  if (tags.empty()) return nullptr;
  for (auto& override : *node.mutable_props()->mutable_legacy_overrides()) {
    if (!sameTags(override, tags)) continue;
    const bool valid = override.variable().has_base_variable() || override.variable().has_function_call();
    return valid ? &override : nullptr;
  }
  return nullptr;
}

void removeExistingLegacyOverrideByTagPath(vantrel::VtWidgetProperties& props, const std::vector<int>& tags) {
  auto* overrides = props.mutable_legacy_overrides();
  for (int i = overrides->size() - 1; i >= 0; --i) {
    if (sameTags(overrides->Get(i), tags)) overrides->DeleteSubrange(i, 1);
  }
}

void removeExistingLegacyOverride(vantrel::VtWidgetProperties& props, std::string_view dottedPath) {
  const auto tags = propertyTagNumbers(dottedPath);
  auto* overrides = props.mutable_legacy_overrides();
  for (int i = 0; i < overrides->size(); ++i) {
    if (!sameTags(overrides->Get(i), tags)) continue;
    overrides->DeleteSubrange(i, 1);
    return;
  }
}

void setLegacyOverride(vantrel::VtNode& node, std::string_view dottedPath, const vantrel::VtVariable& variable) {
  const auto tags = propertyTagNumbers(dottedPath);
  auto* props = node.mutable_props();
  removeExistingLegacyOverrideByTagPath(*props, tags);
  auto* added = props->add_legacy_overrides();
  for (int tag : tags) added->add_tag_path(tag);
  *added->mutable_variable() = variable;
}

}  // namespace vt::update_project
