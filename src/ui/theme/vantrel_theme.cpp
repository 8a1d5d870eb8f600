#include "ui/theme/vantrel_theme.h"

#include <QApplication>
#include <QStyle>

#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_style.h"
#include "ui/icons/icon_fonts.h"
#include "ui/theme/text_styles.h"

namespace vt {
namespace {
QPointer<VantrelTheme> g_current;
const QDateTime& holidayCutoff() {
  static const QDateTime cutoff(QDate(2025, 1, 5), QTime(0, 0), Qt::LocalTime);
  return cutoff;
}
}  // namespace

VantrelTheme::VantrelTheme(QSettings* settings, Clock clock, QObject* parent)
    : QObject(parent), settings_(settings), clock_(std::move(clock)) {
  if (!clock_) clock_ = [] { return QDateTime::currentDateTime(); };
  if (settings_) {
    lightMode_ = settings_->value(kThemeModeKey, false).toBool();
    holiday_ = settings_->value(kHolidayThemeKey, false).toBool();
  }
}

VantrelTheme& VantrelTheme::current() {
  if (!g_current) {
    static VantrelTheme* fallback = new VantrelTheme;
    return *fallback;
  }
  return *g_current;
}

VantrelTheme* VantrelTheme::initialize(QSettings* store, Clock clock) {
  auto* theme = new VantrelTheme(store, std::move(clock), qApp);
  setCurrent(theme);
  return theme;
}

void VantrelTheme::setCurrent(VantrelTheme* theme) {
  if (g_current) QObject::disconnect(g_current.data(), &VantrelTheme::changed, nullptr, nullptr);
  g_current = theme;
  if (!theme || !qApp) return;
  QObject::connect(theme, &VantrelTheme::changed, theme, [theme] { theme->applyToApplication(); });
  theme->applyToApplication();
}

bool VantrelTheme::holidayLookApplies() const { return holiday_ && clock_() < holidayCutoff(); }

ThemeVariant VantrelTheme::variant() const {
  const bool holiday = holidayLookApplies();
  if (lightMode_) return holiday ? ThemeVariant::HolidayLight : ThemeVariant::Light;
  return holiday ? ThemeVariant::HolidayDark : ThemeVariant::Dark;
}

void VantrelTheme::emitIfVariantChanged(ThemeVariant before) {
  if (variant() != before) emit changed();
}

void VantrelTheme::initIsLightMode(bool light, bool fromUser) {
  if (fromUser && modeSet_) return;
  modeSet_ = true;
  const ThemeVariant before = variant();
  lightMode_ = light;
  if (settings_) settings_->setValue(kThemeModeKey, light);
  emitIfVariantChanged(before);
}

void VantrelTheme::setIsLightMode(bool light) {
  initIsLightMode(light, false);
  if (userRecordWriter_) userRecordWriter_(light);
}

void VantrelTheme::setHolidayTheme(bool on) {
  const ThemeVariant before = variant();
  holiday_ = on;
  if (settings_) settings_->setValue(kHolidayThemeKey, on);
  emitIfVariantChanged(before);
}

QPalette VantrelTheme::palette() const { return paletteFromTokens(tokens()); }

void VantrelTheme::applyToApplication() const {
  registerKitFonts();
  if (!qobject_cast<VantrelStyle*>(QApplication::style())) QApplication::setStyle(new VantrelStyle);
  QApplication::setPalette(palette());
  // Stock widgets use the editor's text face.
  QFont font(kProductSans);
  font.setPixelSize(14);
  QApplication::setFont(font);
}

const ThemeTokens& theme() { return VantrelTheme::current().tokens(); }

QPalette paletteFromTokens(const ThemeTokens& t) {
  QPalette p;
  const QColor pureWhite(0xFF, 0xFF, 0xFF);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool disabled = group == QPalette::Disabled;
    const QColor text = disabled ? applyAlpha(t.secondaryText, 0.6) : t.primaryText;
    p.setColor(group, QPalette::Window, t.backgroundColor);
    p.setColor(group, QPalette::WindowText, text);
    p.setColor(group, QPalette::Base, t.dark800);
    p.setColor(group, QPalette::AlternateBase, t.dark400);
    p.setColor(group, QPalette::Text, text);
    p.setColor(group, QPalette::PlaceholderText, applyAlpha(t.secondaryText, 0.8));
    p.setColor(group, QPalette::Button, t.panelColor);
    p.setColor(group, QPalette::ButtonText, text);
    p.setColor(group, QPalette::BrightText, pureWhite);
    p.setColor(group, QPalette::Highlight, disabled ? t.dark300 : t.primaryColor);
    p.setColor(group, QPalette::HighlightedText, pureWhite);
    p.setColor(group, QPalette::ToolTipBase, t.isLightMode() ? t.panelColor : t.dark200);
    p.setColor(group, QPalette::ToolTipText, t.isLightMode() ? t.panelTextColor1 : pureWhite);
    p.setColor(group, QPalette::Link, t.highlightColor);
    p.setColor(group, QPalette::LinkVisited, t.highlightColor);
    p.setColor(group, QPalette::Light, t.dark200);
    p.setColor(group, QPalette::Midlight, t.dark300);
    p.setColor(group, QPalette::Mid, t.panelBorderColor);
    p.setColor(group, QPalette::Dark, t.dark600);
    p.setColor(group, QPalette::Shadow, QColor(0, 0, 0, 90));
  }
  return p;
}

}  // namespace vt
