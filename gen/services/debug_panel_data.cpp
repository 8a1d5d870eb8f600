#include "gen/services/debug_panel_data.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"

namespace vt {

struct DebugPanelData::Sources {
  std::optional<schema::AppStateDebugData> appState;
  std::optional<schema::AppConstantDebugData> appConstants;
  std::optional<schema::EnvironmentValueDebugData> environmentValues;
  std::optional<schema::GlobalPropertyDebugData> globalProperties;
  std::optional<schema::AuthenticatedUserDebugData> authenticatedUser;
  std::optional<schema::WidgetClassDebugData> widgetClass;
};

DebugPanelData::DebugPanelData() : sources_(std::make_unique<Sources>()) {}
DebugPanelData::~DebugPanelData() = default;
DebugPanelData::DebugPanelData(DebugPanelData&&) noexcept = default;
DebugPanelData& DebugPanelData::operator=(DebugPanelData&&) noexcept = default;

namespace {

template <typename Message>
bool replaceWith(std::optional<Message>& slot, const std::string& data) {
  Message message;
  if (!fromSerializedBufferString(data, message)) return false;
  slot = std::move(message);
  return true;
}

}  // namespace

bool DebugPanelData::applyEvent(std::string_view eventText) {
  const auto event = nlohmann::json::parse(eventText, nullptr, false);
  if (!event.is_object()) return false;
  const auto type = event.find("event_type");
  const auto source = event.find("data_source");
  const auto data = event.find("data");
  if (type == event.end() || *type != "variable" || source == event.end() || !source->is_string() ||
      data == event.end() || !data->is_string()) {
    return false;
  }
  const std::string s = source->get<std::string>();
  const std::string d = data->get<std::string>();
  if (s == "appState") return replaceWith(sources_->appState, d);
  if (s == "appConstant") return replaceWith(sources_->appConstants, d);
  if (s == "environmentValue") return replaceWith(sources_->environmentValues, d);
  if (s == "globalProperty") return replaceWith(sources_->globalProperties, d);
  if (s == "authenticatedUser") return replaceWith(sources_->authenticatedUser, d);
  if (s == "widgetClass") return replaceWith(sources_->widgetClass, d);
  return false;
}

const schema::AppStateDebugData* DebugPanelData::appState() const {
  return sources_->appState ? &*sources_->appState : nullptr;
}
const schema::AppConstantDebugData* DebugPanelData::appConstants() const {
  return sources_->appConstants ? &*sources_->appConstants : nullptr;
}
const schema::EnvironmentValueDebugData* DebugPanelData::environmentValues() const {
  return sources_->environmentValues ? &*sources_->environmentValues : nullptr;
}
const schema::GlobalPropertyDebugData* DebugPanelData::globalProperties() const {
  return sources_->globalProperties ? &*sources_->globalProperties : nullptr;
}
const schema::AuthenticatedUserDebugData* DebugPanelData::authenticatedUser() const {
  return sources_->authenticatedUser ? &*sources_->authenticatedUser : nullptr;
}
const schema::WidgetClassDebugData* DebugPanelData::widgetClass() const {
  return sources_->widgetClass ? &*sources_->widgetClass : nullptr;
}

std::string dynamicComponentsSectionTitle(const schema::DynamicWidgetClassDebugData& data) {
  std::string name = "Component";
  if (data.component_states_size() > 0 && !data.component_states(0).value().widget_class_name().empty()) {
    name = data.component_states(0).value().widget_class_name();
  }
  return "Dynamically Generated " + name + "s";
}

std::string debugValueText(const schema::DebugDataField& field) {
  switch (field.data_case()) {
    case schema::DebugDataField::DATA_NOT_SET: return "Null";
    case schema::DebugDataField::kSerializedValue:
      return field.serialized_value().empty() ? "Empty" : field.serialized_value();
    default: return {};
  }
}

}  // namespace vt
