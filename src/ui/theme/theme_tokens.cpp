#include "ui/theme/theme_tokens.h"

#include <array>

namespace vt {
namespace {

QColor argb(quint32 v) { return QColor::fromRgba(v); }

constexpr quint32 kBlack = 0xFF000000;
constexpr quint32 kWhite = 0xFFFFFFFF;

// Columns: light, dark, holiday light, holiday dark.
using Row = std::array<quint32, 4>;

ThemeTokens build(ThemeVariant v) {
  const int i = static_cast<int>(v);
  const bool holiday = isHolidayVariant(v);
  auto pick = [i](const Row& r) { return argb(r[static_cast<size_t>(i)]); };
  auto base = [holiday](quint32 normal, quint32 holidayValue) {
    return argb(holiday ? holidayValue : normal);
  };

  ThemeTokens t;
  t.variant = v;
  t.coralRed = argb(0xFFFF5963);
  t.errorTint = argb(0x4CDF3F3F);
  t.warningOrange = argb(0xFFFB8C00);
  t.lightOrange = argb(0xFFFFA130);
  t.tealGreen = argb(0xFF249689);

  t.primaryColor = base(0xFF4B39EF, 0xFFBB8E3F);
  t.primaryAccent = base(0x4C4B39EF, 0xFFBB8E3F);
  if (holiday) t.primaryAccent.setAlphaF(0.25);
  t.secondaryColor = base(0xFFEE8B60, 0xFFFF5963);
  t.tertiaryColor = base(0xFF1D2429, 0xFF1D2429);
  t.successToastColor = base(0xFF39D2C0, 0xFF4B986C);
  t.errorColor = base(0xFFDF3F3F, 0xFFFF5963);
  t.homeScreenBlue = base(0xFF3474E0, 0xFFFF5963);
  t.buttonColor = base(0xFF4542E6, 0xFF928163);
  t.panelOrange = base(0xFFEE8B60, 0xFFFF5963);
  t.panelPink = base(0xFFFF1493, 0xFFC8424A);
  t.panelButtonGreen = base(0xFF39D2C0, 0xFF4B986C);
  t.messageRed = base(0xFFDF3F3F, 0xFFFF5963);
  t.greenAccent = base(0xFF31BFAE, 0xFF336A4A);
  t.tooltip = base(0xFF57636C, 0xFF658593);

  t.highlightColor = pick({0xFF4B39EF, 0xFF31BFAE, 0, 0});
  if (v == ThemeVariant::HolidayLight) t.highlightColor = t.greenAccent;
  if (v == ThemeVariant::HolidayDark) t.highlightColor = t.primaryColor;
  t.backgroundColor = pick({0xFFF1F4F8, 0xFF1E2428, 0xFFE1ECFB, 0xFF17282E});
  t.primaryBackground = pick({0xFFF1F4F8, 0xFF1E2428, 0xFFF1F4F8, 0xFF1E2428});
  t.secondaryBackground = pick({kWhite, 0xFF14181B, kWhite, 0xFF14181B});
  t.primaryText = pick({0xFF090F13, kWhite, 0xFF090F13, kWhite});
  t.secondaryText = pick({0xFF59636B, 0xFF95A1AC, 0xFF59636B, 0xFF95A1AC});
  t.primaryColorText = pick({0xFF4B39EF, 0xFF786AFF, 0xFF4B39EF, 0xFF786AFF});
  t.panelColor = pick({kWhite, 0xFF14181B, kWhite, 0xFF0B191E});
  t.navPanelColor = pick({kWhite, 0xFF101213, kWhite, 0xFF0B1519});
  t.panelTextColor1 = pick({0xFF59636B, 0xFF7C8791, 0xFF384E58, 0xFF658593});
  t.panelTextColor2 = pick({0xFF59636B, 0xFF9AA6B6, 0xFF384E58, 0xFF658593});
  t.workspaceOptionsTextColor1 = pick({0xFF59636B, 0xFF8B97A2, 0xFF384E58, 0xFF658593});
  t.panelBorderColor = pick({0xFFE3E7ED, 0xFF323B45, 0xFFD1DDEE, 0xFF1E353D});
  t.panelIconColor = pick({0xFF59636B, 0xFF97A1AB, 0xFF384E58, 0xFF658593});
  t.workspaceButtonColor = pick({0xFF59636B, 0xFFC8C8C8, 0xFF748891, 0xFFB8C7CE});
  t.panelGrey = pick({0xFF59636B, 0xFF95A1AC, 0xFF384E58, 0xFF658593});
  t.dark200 = pick({0xFFC4CDD6, 0xFF2D353D, 0xFFC8D7E4, 0xFF1D2F35});
  t.dark300 = pick({0xFFE3E7ED, 0xFF262D34, 0xFFB6C1D0, 0xFF1E353D});
  t.dark400 = pick({0xFFF1F4F8, 0xFF1D2428, 0xFFE1ECFB, 0xFF17282E});
  t.dark600 = pick({kWhite, 0xFF14181B, kWhite, 0xFF0B191E});
  t.dark800 = pick({kWhite, 0xFF090F13, kWhite, 0xFF0B1519});
  t.white = pick({kBlack, kWhite, kBlack, kWhite});
  t.toggleIconHighlight = pick({0xFFEE8B60, kWhite, 0xFFEE8B60, kWhite});
  t.lineColor = pick({0xFFE0E3E7, 0xFF323B45, 0xFFE0E3E7, 0xFF323B45});
  t.alternate = pick({0xFFE0E3E7, 0xFF323B45, 0xFFE0E3E7, 0xFF323B45});
  t.accent4 = pick({0xCCFFFFFF, 0xCB1A1F24, 0xCCFFFFFF, 0xCB1A1F24});
  return t;
}

}  // namespace

bool isLightVariant(ThemeVariant variant) {
  return variant == ThemeVariant::Light || variant == ThemeVariant::HolidayLight;
}

bool isHolidayVariant(ThemeVariant variant) {
  return variant == ThemeVariant::HolidayLight || variant == ThemeVariant::HolidayDark;
}

const char* themeVariantName(ThemeVariant variant) {
  switch (variant) {
    case ThemeVariant::Light: return "light";
    case ThemeVariant::Dark: return "dark";
    case ThemeVariant::HolidayLight: return "holiday_light";
    case ThemeVariant::HolidayDark: return "holiday_dark";
  }
  return "dark";
}

const ThemeTokens& themeTokens(ThemeVariant variant) {
  static const std::array<ThemeTokens, 4> all = {build(ThemeVariant::Light), build(ThemeVariant::Dark),
                                                 build(ThemeVariant::HolidayLight),
                                                 build(ThemeVariant::HolidayDark)};
  return all[static_cast<size_t>(variant)];
}

QColor candidateGradientColor(int index) {
  static const std::array<quint32, 4> colors = {0xFFF44336, 0xFFFFFF00, 0xFF673AB7, 0xFF2196F3};
  const int i = ((index % 4) + 4) % 4;
  return QColor::fromRgba(colors[static_cast<size_t>(i)]);
}

}  // namespace vt
