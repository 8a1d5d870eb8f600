#pragma once

#include <QDateTime>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QSettings>
#include <functional>

#include "ui/theme/theme_tokens.h"

class QWidget;

namespace vt {

inline constexpr const char* kThemeModeKey = "__theme_mode__";
inline constexpr const char* kHolidayThemeKey = "__holiday_theme__";

// Holds the light/dark and holiday switches, keeps them in the preferences store and tells
// the application when the look changes. Kit widgets read their tokens from the current theme.
class VantrelTheme : public QObject {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;

  // `settings` may be null (the store is not open): the switches then change only the running editor.
  explicit VantrelTheme(QSettings* settings = nullptr, Clock clock = {}, QObject* parent = nullptr);

  // Start-up: keeps the preferences store, installs the theme read from it as the application's
  // theme and applies it. The store must outlive the theme.
  static VantrelTheme* initialize(QSettings* store, Clock clock = {});

  // The application's theme (a dark theme without store until one is installed).
  static VantrelTheme& current();
  static void setCurrent(VantrelTheme* theme);

  bool isLightMode() const { return lightMode_; }
  bool isHolidayTheme() const { return holiday_; }
  // The holiday look applies while the switch is on and before 5 January 2025, local time.
  bool holidayLookApplies() const;
  ThemeVariant variant() const;
  const ThemeTokens& tokens() const { return themeTokens(variant()); }

  // Applies a mode. With `fromUser` (the signed-in user's stored choice), only the first setting
  // since start-up takes effect, so a later copy of the user record never undoes a toggle.
  void initIsLightMode(bool light, bool fromUser = false);
  // The mode toggles: always applies, then stores the choice in the user's record.
  void setIsLightMode(bool light);
  void setHolidayTheme(bool on);
  // Receives the new mode for the user's record (the backend call is not awaited).
  void setUserRecordWriter(std::function<void(bool)> writer) { userRecordWriter_ = std::move(writer); }

  QPalette palette() const;
  // Installs the palette and the kit's style on the application.
  void applyToApplication() const;

 signals:
  void changed();

 private:
  void emitIfVariantChanged(ThemeVariant before);

  QPointer<QSettings> settings_;
  Clock clock_;
  bool lightMode_ = false;
  bool holiday_ = false;
  bool modeSet_ = false;
  std::function<void(bool)> userRecordWriter_;
};

// Shorthand for the current theme's tokens.
const ThemeTokens& theme();

QPalette paletteFromTokens(const ThemeTokens& t);

}  // namespace vt
