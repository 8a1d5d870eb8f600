#pragma once
// The latest debug data a running generated app reported, by source.

#include <memory>
#include <string>
#include <string_view>

namespace schema {
class AppStateDebugData;
class AppConstantDebugData;
class EnvironmentValueDebugData;
class GlobalPropertyDebugData;
class AuthenticatedUserDebugData;
class WidgetClassDebugData;
class DynamicWidgetClassDebugData;
class DebugDataField;
}  // namespace schema

namespace vt {

class DebugPanelData {
 public:
  DebugPanelData();
  ~DebugPanelData();
  DebugPanelData(DebugPanelData&&) noexcept;
  DebugPanelData& operator=(DebugPanelData&&) noexcept;

  // Applies one event text {"event_type": "variable", "data_source": ...,
  // "data": base64 of the source's message}. Events of another type or
  // source, and events that do not decode, change nothing (false).
  bool applyEvent(std::string_view eventText);

  // The latest message of each source; null before the first one.
  const schema::AppStateDebugData* appState() const;
  const schema::AppConstantDebugData* appConstants() const;
  const schema::EnvironmentValueDebugData* environmentValues() const;
  const schema::GlobalPropertyDebugData* globalProperties() const;
  const schema::AuthenticatedUserDebugData* authenticatedUser() const;
  const schema::WidgetClassDebugData* widgetClass() const;

 private:
  struct Sources;
  std::unique_ptr<Sources> sources_;
};

// "Dynamically Generated " + the first contained component's name (or
// "Component" when it has none) + "s".
std::string dynamicComponentsSectionTitle(const schema::DynamicWidgetClassDebugData& data);

// A value as the panel shows it: "Null" without data, "Empty" for empty text,
// the text itself otherwise; lists and maps show their items instead.
std::string debugValueText(const schema::DebugDataField& field);

}  // namespace vt
