#include "ui/widgets/kit_extras.h"

#include <gtest/gtest.h>

#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"
#include "ui/widgets/kit_test_support.h"
#include "ui/widgets/vt_button.h"

namespace vt {
namespace {

TEST(TypeEmptyError, TextsByType) {
  EXPECT_EQ(TypeEmptyError(VtBaseDataType::Integer, {}).text(), "Define a type in the Type tab to use it.");
  EXPECT_EQ(typeEmptyErrorText(VtBaseDataType::Integer).tab, WorkspaceTab::appValues);
  EXPECT_EQ(typeEmptyErrorText(VtBaseDataType::DocumentReference).link, "Firestore");
  EXPECT_EQ(typeEmptyErrorText(VtBaseDataType::Enum).noun, "an enum");
}

TEST(ThemeToggle, SwitchesLoggsAndKitWidgetsFollowLive) {
  testing::KitWindow kit;
  VantrelTheme theme(nullptr, [] { return QDateTime(QDate(2025, 6, 1), QTime(12, 0)); });
  VantrelTheme::setCurrent(&theme);
  QStringList events;
  setUiEventSink([&](const QString& n, const QVariantMap& p) { events << n + ":" + p.value("mode").toString(); });
  auto* button = new VtButtonWidget("Go", preset(&smallPrimary), kit.window.get());
  button->setOnPressed([] {});
  kit.show();
  const QColor darkFill = button->currentFill();
  onThemeModeToggled(0);
  EXPECT_TRUE(theme.isLightMode());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), themeTokens(ThemeVariant::Light).backgroundColor);
  EXPECT_EQ(button->currentFill(), themeTokens(ThemeVariant::Light).primaryColor);
  theme.setHolidayTheme(true);  // after the cut-off the switch has no visible effect
  EXPECT_EQ(theme.variant(), ThemeVariant::Light);
  onThemeModeToggled(1);
  EXPECT_EQ(button->currentFill(), darkFill);
  EXPECT_EQ(events, (QStringList{"toggle_light_dark_mode:light", "toggle_light_dark_mode:dark"}));
  setUiEventSink({});
  VantrelTheme::setCurrent(nullptr);
  VantrelTheme::current().applyToApplication();
}

TEST(HoverWidget, BorderOnlyWhenAskedAndHoverColours) {
  const ThemeTokens& t = theme();
  VantrelHoverWidget plain;
  VantrelHoverWidget::Style s;
  s.backgroundColor = Qt::red;
  plain.setStyle(s);
  EXPECT_FALSE(plain.borderColor().has_value());
  EXPECT_EQ(plain.backgroundColor(), QColor(Qt::red));
  QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QApplication::sendEvent(&plain, &enter);
  EXPECT_EQ(plain.backgroundColor(), t.panelBorderColor);
  VantrelHoverWidget bordered;
  VantrelHoverWidget::Style b;
  b.borderWidth = 2;
  bordered.setStyle(b);
  EXPECT_EQ(*bordered.borderColor(), t.dark200);
  QApplication::sendEvent(&bordered, &enter);
  EXPECT_EQ(*bordered.borderColor(), t.panelBorderColor);
}

TEST(Decorations, PanelAndDashboard) {
  const ThemeTokens& hd = themeTokens(ThemeVariant::HolidayDark);
  EXPECT_EQ(panelDecoration(hd).border.rgba(), 0xFF1E353Du);
  EXPECT_EQ(dashboardContainerDecoration(hd).fill, hd.secondaryBackground);
}

}  // namespace
}  // namespace vt
