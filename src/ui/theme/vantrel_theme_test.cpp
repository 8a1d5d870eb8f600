#include "ui/theme/vantrel_theme.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/theme/color_helpers.h"
#include "ui/theme/text_styles.h"

namespace vt {
namespace {

QDateTime localTime(int y, int m, int d, int h, int min) {
  return QDateTime(QDate(y, m, d), QTime(h, min), Qt::LocalTime);
}

class ThemeTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString path() const { return dir.filePath("prefs.ini"); }
  QDateTime now = localTime(2024, 12, 20, 12, 0);
  VantrelTheme::Clock clock() {
    return [this] { return now; };
  }
};

TEST_F(ThemeTest, MissingKeysStartDarkWithoutHoliday) {
  QSettings settings(path(), QSettings::IniFormat);
  VantrelTheme theme(&settings, clock());
  EXPECT_EQ(theme.variant(), ThemeVariant::Dark);
}

TEST_F(ThemeTest, SwitchesArePersistedAndRestored) {
  {
    QSettings settings(path(), QSettings::IniFormat);
    VantrelTheme theme(&settings, clock());
    int changes = 0;
    QObject::connect(&theme, &VantrelTheme::changed, [&] { ++changes; });
    theme.setIsLightMode(true);
    theme.setHolidayTheme(true);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(theme.variant(), ThemeVariant::HolidayLight);
  }
  QSettings settings(path(), QSettings::IniFormat);
  EXPECT_TRUE(settings.value(kThemeModeKey).toBool());
  VantrelTheme restored(&settings, clock());
  EXPECT_TRUE(restored.isLightMode());
  EXPECT_TRUE(restored.isHolidayTheme());
  EXPECT_EQ(restored.variant(), ThemeVariant::HolidayLight);
}

TEST_F(ThemeTest, HolidayLookEndsAtTheCutOff) {
  VantrelTheme theme(nullptr, clock());
  theme.setIsLightMode(true);
  theme.setHolidayTheme(true);
  now = localTime(2025, 1, 4, 23, 59);
  EXPECT_EQ(theme.variant(), ThemeVariant::HolidayLight);
  now = localTime(2025, 1, 5, 0, 0);
  EXPECT_EQ(theme.variant(), ThemeVariant::Light);
  theme.setHolidayTheme(false);
  now = localTime(2024, 1, 1, 0, 0);
  EXPECT_EQ(theme.variant(), ThemeVariant::Light);
}

TEST_F(ThemeTest, UserRecordAppliesOnlyBeforeAnyToggle) {
  VantrelTheme theme(nullptr, clock());
  QList<bool> written;
  theme.setUserRecordWriter([&](bool light) { written << light; });
  theme.initIsLightMode(true, /*fromUser=*/true);
  EXPECT_TRUE(theme.isLightMode());
  theme.initIsLightMode(false, /*fromUser=*/true);
  EXPECT_TRUE(theme.isLightMode());
  theme.setIsLightMode(false);
  EXPECT_FALSE(theme.isLightMode());
  EXPECT_EQ(written, QList<bool>{false});

  VantrelTheme toggledFirst(nullptr, clock());
  toggledFirst.setIsLightMode(true);
  toggledFirst.initIsLightMode(false, true);
  EXPECT_TRUE(toggledFirst.isLightMode());
}

TEST(ThemeTokens, VariantValuesFromTheTables) {
  const auto& light = themeTokens(ThemeVariant::Light);
  const auto& dark = themeTokens(ThemeVariant::Dark);
  const auto& hl = themeTokens(ThemeVariant::HolidayLight);
  const auto& hd = themeTokens(ThemeVariant::HolidayDark);
  EXPECT_EQ(light.white.rgba(), 0xFF000000u);
  EXPECT_EQ(dark.white.rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(dark.primaryBackground.rgba(), 0xFF1E2428u);
  EXPECT_EQ(dark.dark400.rgba(), 0xFF1D2428u);
  EXPECT_EQ(dark.accent4.rgba(), 0xCB1A1F24u);
  EXPECT_EQ(hl.highlightColor, hl.greenAccent);
  EXPECT_EQ(hd.highlightColor.rgba(), 0xFFBB8E3Fu);
  EXPECT_EQ(hd.primaryColor.rgba(), 0xFFBB8E3Fu);
  EXPECT_EQ(hd.panelBorderColor, hd.dark300);
  EXPECT_EQ(hl.primaryAccent.alpha(), 64);
  EXPECT_EQ(light.coralRed, hd.coralRed);
  EXPECT_TRUE(hl.isLightMode());
  EXPECT_FALSE(hd.isLightMode());
  EXPECT_EQ(titleTextStyle(light).color.rgba(), 0xFF000000u);
  EXPECT_EQ(productSans(light).color.rgba(), 0xFF090F13u);
  EXPECT_EQ(candidateGradientColor(0).rgba(), 0xFFF44336u);
  EXPECT_EQ(candidateGradientColor(5).rgba(), 0xFFFFFF00u);
  EXPECT_EQ(candidateGradientColor(-1).rgba(), 0xFF2196F3u);
}

TEST(ColorHelpers, DarkenBrightenAlpha) {
  EXPECT_EQ(darken(QColor::fromRgba(0xFFDF3F3F), 20).rgba(), QColor(178, 50, 50).rgba());
  EXPECT_EQ(brighten(QColor(100, 200, 255), 25).rgba(), QColor(139, 214, 255).rgba());
  EXPECT_EQ(brighten(QColor(1, 2, 3), 0), QColor(1, 2, 3));
  EXPECT_EQ(applyAlpha(QColor(1, 2, 3), 0.4).alpha(), 102);
}

TextStyleOverride withFamily(const QString& family, bool google) {
  TextStyleOverride o;
  o.fontFamily = family;
  o.useGoogleFonts = google;
  return o;
}

TEST(TextStyles, OverrideKeepsOrReplaces) {
  TextStyle base = bodyText1(themeTokens(ThemeVariant::Dark));
  base.lineHeight = 2;
  TextStyle same = overrideStyle(base, withFamily(kProductSans, true));
  EXPECT_EQ(same.lineHeight, 2);
  TextStyle plain = overrideStyle(base, withFamily("Inter", false));
  EXPECT_EQ(plain.family, "Inter");
  EXPECT_EQ(plain.lineHeight, 2);
  TextStyle web = overrideStyle(base, withFamily("Inter", true));
  EXPECT_EQ(web.family, "Inter");
  EXPECT_FALSE(web.lineHeight.has_value());
  EXPECT_EQ(web.color, base.color);
}

TEST(ThemePalette, StockWidgetsFollowTheVariant) {
  const QPalette light = paletteFromTokens(themeTokens(ThemeVariant::Light));
  const QPalette dark = paletteFromTokens(themeTokens(ThemeVariant::Dark));
  EXPECT_NE(light.color(QPalette::Window), dark.color(QPalette::Window));
  EXPECT_EQ(dark.color(QPalette::Text).rgba(), 0xFFFFFFFFu);
  EXPECT_EQ(light.color(QPalette::Highlight).rgba(), 0xFF4B39EFu);
}

}  // namespace
}  // namespace vt
