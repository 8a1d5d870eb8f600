#pragma once

#include <QColor>

namespace vt {

enum class ThemeVariant { Light, Dark, HolidayLight, HolidayDark };

bool isLightVariant(ThemeVariant variant);
bool isHolidayVariant(ThemeVariant variant);
const char* themeVariantName(ThemeVariant variant);

// The editor's colour tokens. Names are the same in every variant; only the values differ.
// `white` is the contrast colour: black in the light variants, white in the dark ones.
struct ThemeTokens {
  ThemeVariant variant = ThemeVariant::Dark;

  // Fixed in every variant.
  QColor coralRed, errorTint, warningOrange, lightOrange, tealGreen;

  // Shared by light and dark, overridden by the holiday variants.
  QColor primaryColor, primaryAccent, secondaryColor, tertiaryColor, successToastColor, errorColor,
      homeScreenBlue, buttonColor, panelOrange, panelPink, panelButtonGreen, messageRed, greenAccent,
      tooltip;

  // Per variant.
  QColor highlightColor, backgroundColor, primaryBackground, secondaryBackground, primaryText,
      secondaryText, primaryColorText, panelColor, navPanelColor, panelTextColor1, panelTextColor2,
      workspaceOptionsTextColor1, panelBorderColor, panelIconColor, workspaceButtonColor, panelGrey,
      dark200, dark300, dark400, dark600, dark800, white, toggleIconHighlight, lineColor, alternate,
      accent4;

  bool isLightMode() const { return isLightVariant(variant); }
};

// The immutable token set of a variant (built once, shared).
const ThemeTokens& themeTokens(ThemeVariant variant);

// Colours proposed for new gradient stops, cycling red, yellow, deep purple, blue.
QColor candidateGradientColor(int index);

}  // namespace vt
