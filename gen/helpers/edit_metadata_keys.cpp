#include "gen/helpers/edit_metadata_keys.h"

#include "gen/helpers/hashes.h"
#include "gen/schema.h"

namespace vt {

std::int32_t createMetadataKey(KeyRandomSource& random) {
  return static_cast<std::int32_t>(random.nextBelow(0x7FFFFFFFu));
}

void maybeAddMetadataKey(vantrel::VtEditMetadata& metadata, std::set<std::int32_t>* keys,
                         std::optional<std::int32_t> key, KeyRandomSource& random) {
  if (!metadata.has_key() || (keys != nullptr && keys->count(metadata.key()) > 0)) {
    metadata.set_key(key ? *key : createMetadataKey(random));
  }
  if (keys != nullptr) keys->insert(metadata.key());
}

std::int32_t widgetClassMetadataKey(const vantrel::VtWidgetClass& widgetClass) {
  return sha1Hash(widgetClass.node().key());
}

void addEditMetadataKeys(vantrel::VtProject& project, KeyRandomSource& random) {
  std::set<std::int32_t> keys;
  auto keyed = [&](vantrel::VtEditMetadata* metadata, std::optional<std::int32_t> key = std::nullopt) {
    maybeAddMetadataKey(*metadata, &keys, key, random);
  };
  for (auto& entry : *project.mutable_widget_classes()) {
    auto* widgetClass = entry.mutable_value();
    keyed(widgetClass->mutable_edit_metadata(), widgetClassMetadataKey(*widgetClass));
  }
  if (project.has_custom_code()) {
    auto* code = project.mutable_custom_code();
    for (auto& function : *code->mutable_custom_functions()) keyed(function.mutable_edit_metadata());
    for (auto& widget : *code->mutable_custom_widgets()) keyed(widget.mutable_edit_metadata());
    for (auto& action : *code->mutable_custom_actions()) keyed(action.mutable_edit_metadata());
  }
  if (!project.has_backend()) return;
  auto* backend = project.mutable_backend();
  for (auto& entry : *backend->mutable_collections()) keyed(entry.mutable_value()->mutable_edit_metadata());
  if (!backend->has_api_config()) return;
  auto* api = backend->mutable_api_config();
  for (auto& endpoint : *api->mutable_endpoints()) keyed(endpoint.mutable_edit_metadata());
  for (auto& group : *api->mutable_api_groups()) {
    for (auto& endpoint : *group.mutable_endpoints()) keyed(endpoint.mutable_edit_metadata());
  }
  for (auto& group : *api->mutable_api_groups()) keyed(group.mutable_edit_metadata());
}

}  // namespace vt
