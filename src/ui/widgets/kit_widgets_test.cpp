#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/core/overlay_layer.h"
#include "ui/core/ui_events.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/kit_test_support.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/tooltip.h"
#include "ui/widgets/vt_button.h"

namespace vt {
namespace {

using testing::KitWindow;

TEST(TextField, DefaultsFocusAndValidationLook) {
  KitWindow kit;
  auto* layout = new QVBoxLayout(kit.window.get());
  VantrelTextField::Options o;
  o.filled = true;
  o.maxLines = 1;
  o.showValidationText = false;
  o.validator = [](const QString& s) -> std::optional<QString> {
    if (s.isEmpty()) return QString("Name cannot be empty");
    return std::nullopt;
  };
  auto* field = new VantrelTextField(o);
  auto* other = new QLineEdit;
  layout->addWidget(field);
  layout->addWidget(other);
  kit.show();
  const ThemeTokens& t = theme();
  EXPECT_TRUE(field->hasFieldFocus());  // autofocus
  EXPECT_EQ(field->currentBorderColor(), t.primaryColor);
  EXPECT_EQ(field->currentBorderWidth(), 2);
  EXPECT_EQ(*field->currentFill(), QColor::fromRgbF(t.primaryColor.redF(), t.primaryColor.greenF(),
                                                    t.primaryColor.blueF(), 0.2f));
  EXPECT_EQ(field->textColor(), t.white);
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(field->currentBorderColor(), t.dark200);
  EXPECT_EQ(*field->currentFill(), t.dark800);
  EXPECT_FALSE(field->validate());
  EXPECT_EQ(field->currentBorderColor(), t.errorColor);
  EXPECT_EQ(field->currentBorderWidth(), 1);
}

TEST(TextField, AllowedCharactersFilterTyping) {
  KitWindow kit;
  VantrelTextField::Options o;
  o.maxLines = 1;
  o.allowedCharacters = QRegularExpression("[a-z0-9_]");
  auto* field = new VantrelTextField(o, kit.window.get());
  kit.show();
  QTest::keyClicks(field->lineEdit(), "ab C-d_9");
  EXPECT_EQ(field->text(), "abd_9");
}

TEST(SnackBar, ReplacesLoadingBarsAndHidesOnTime) {
  KitWindow kit;
  kit.show();
  QWidget* w = kit.window.get();
  SnackBarOptions loading;
  loading.showLoadingIndicator = true;
  loading.dismissable = false;
  SnackBar* bar = showSnackBar(w, "Working", SnackBarType::neutral, loading);
  EXPECT_TRUE(bar->hasCloseButton());
  kit.scheduler.advance(60 * 60 * 1000);
  EXPECT_EQ(currentSnackBar(w), bar);
  SnackBar* second = showSnackBar(w, "Done", SnackBarType::success);
  EXPECT_EQ(currentSnackBar(w), second);
  kit.scheduler.advance(3999);
  EXPECT_EQ(currentSnackBar(w), second);
  kit.scheduler.advance(1);
  EXPECT_EQ(currentSnackBar(w), nullptr);

  SnackBarOptions timed = loading;
  timed.useLoadingDuration = true;
  SnackBar* third = showSnackBar(w, "Working", SnackBarType::warning, timed);
  EXPECT_FALSE(third->hasCloseButton());
  kit.scheduler.advance(4000);
  EXPECT_EQ(currentSnackBar(w), nullptr);
}

TEST(SnackBar, ErrorColoursFollowTheVariant) {
  const ThemeTokens& hl = themeTokens(ThemeVariant::HolidayLight);
  EXPECT_EQ(snackBarBorderColor(hl, SnackBarType::error).rgba(), 0xFFFF5963u);
  EXPECT_EQ(snackBarBorderColor(themeTokens(ThemeVariant::Dark), SnackBarType::error).rgba(), 0xFFFF5963u);
  const QColor card = snackBarCardColor(hl, SnackBarType::error);
  EXPECT_EQ(card.red(), 204);
  EXPECT_EQ(card.alpha(), 204);
}

class ConfirmDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setUiEventSink([this](const QString& name, const QVariantMap&) { events << name; });
    kit.show();
  }
  void TearDown() override { setUiEventSink({}); }
  KitWindow kit;
  QStringList events;
  std::optional<bool> answer;
};

TEST_F(ConfirmDialogTest, EscapeCancelsAndLogs) {
  auto* overlay = showConfirmDialog(kit.window.get(), "Delete page?", {}, [this](bool a) { answer = a; });
  QApplication::processEvents();
  testing::key(QApplication::focusWidget() ? QApplication::focusWidget() : overlay, Qt::Key_Escape);
  EXPECT_EQ(answer, false);
  EXPECT_EQ(events, QStringList{"confirm-dialog-cancel-shortcut"});
}

TEST_F(ConfirmDialogTest, TypedTextMustMatchExactly) {
  ConfirmDialogOptions o;
  o.requiredTextInputToConfirm = "MyApp";
  auto* overlay = showConfirmDialog(kit.window.get(), "Delete project?", o, [this](bool a) { answer = a; });
  QApplication::processEvents();
  auto* field = overlay->findChild<VantrelTextField*>("confirmationTextField");
  auto* confirm = overlay->findChild<VtButtonWidget*>("confirmButton");
  ASSERT_TRUE(field && confirm);
  QTest::keyClicks(field->lineEdit(), "myapp");
  confirm->click();
  EXPECT_FALSE(answer.has_value());
  EXPECT_EQ(field->errorText(), QString("Confirmation text doesn't match."));
  field->lineEdit()->clear();
  QTest::keyClicks(field->lineEdit(), "MyApp");
  testing::key(field->lineEdit(), Qt::Key_Return);
  EXPECT_EQ(answer, true);
}

TEST_F(ConfirmDialogTest, WithoutCancelButtonConfirmHasFocusAndShortcutConfirms) {
  ConfirmDialogOptions o;
  o.cancelButton.reset();
  o.confirmShortcutKey = Qt::Key_Y;
  auto* overlay = showConfirmDialog(kit.window.get(), "Proceed?", o, [this](bool a) { answer = a; });
  QApplication::processEvents();
  EXPECT_EQ(overlay->findChild<VtButtonWidget*>("cancelButton"), nullptr);
  auto* confirm = overlay->findChild<VtButtonWidget*>("confirmButton");
  EXPECT_TRUE(confirm->hasFocus());
  testing::key(confirm, Qt::Key_Y);
  EXPECT_EQ(answer, true);
  EXPECT_EQ(events, QStringList{"confirm-dialog-confirm-shortcut"});
}

class TooltipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    anchor = new QWidget(kit.window.get());
    anchor->setGeometry(100, 100, 60, 30);
    kit.show();
    tooltip = withTooltip(anchor, "Hello there");
    ASSERT_NE(tooltip, nullptr);
  }
  KitWindow kit;
  QWidget* anchor = nullptr;
  VantrelTooltip* tooltip = nullptr;
};

TEST_F(TooltipTest, ShowsAfterTheWaitAndStaysWhenMovingOntoTheBubble) {
  tooltip->anchorEntered();
  kit.scheduler.advance(499);
  EXPECT_FALSE(tooltip->isShown());
  kit.scheduler.advance(1);
  ASSERT_TRUE(tooltip->isShown());
  tooltip->anchorLeft();
  kit.scheduler.advance(150);
  tooltip->bubbleEntered();
  kit.scheduler.advance(1000);
  EXPECT_TRUE(tooltip->isShown());
  tooltip->bubbleLeft();
  kit.scheduler.advance(175);
  EXPECT_EQ(tooltip->state(), VantrelTooltip::State::hidden);
}

TEST_F(TooltipTest, ReEnteringTheAnchorCancelsThePendingHide) {
  tooltip->anchorEntered();
  kit.scheduler.advance(500);
  tooltip->anchorLeft();
  kit.scheduler.advance(100);
  tooltip->anchorEntered();
  kit.scheduler.advance(1000);
  EXPECT_TRUE(tooltip->isShown());
}

TEST_F(TooltipTest, BlankMessagesGiveNoTooltip) {
  EXPECT_EQ(withTooltip(anchor, "   "), nullptr);
  EXPECT_EQ(tooltipOf(anchor), nullptr);
}

TEST(TooltipText, WrapsAtWordsAndKeepsParagraphs) {
  auto measure = [](const QString& s) { return s.size() * 10.0; };
  EXPECT_EQ(wrapTextToFitWidth("aaa bbb ccc", measure, 75), "aaa bbb\nccc");
  EXPECT_EQ(wrapTextToFitWidth("aaaa bbbb", measure, 10), "aaaa\nbbbb");
  EXPECT_EQ(wrapTextToFitWidth("a\n\nb", measure, 100), "a\n\nb");
  EXPECT_EQ(DescriptionTooltip::normalizeDescription("one\ntwo\n\nthree"), "one two\n\nthree");
}

TEST(Buttons, PresetsFollowTheVariants) {
  const ThemeTokens& light = themeTokens(ThemeVariant::Light);
  const VtButtonOptions hollow = smallHollow(light);
  EXPECT_EQ(hollow.color->rgb(), 0xFFEE8B60u);
  EXPECT_EQ(hollow.color->alpha(), 102);
  EXPECT_EQ(hollow.hoverColor->alpha(), 153);
  EXPECT_EQ(hollow.borderSide->width, 1);
  EXPECT_EQ(hollow.hoverBorderSide->width, 2);
  EXPECT_EQ(hollow.textStyle->color.rgba(), 0xFF000000u);
  EXPECT_EQ(*hollow.height, 36);
  EXPECT_LT(smallSecondary(light).hoverColor->lightness(), light.panelColor.lightness());
  const ThemeTokens& dark = themeTokens(ThemeVariant::Dark);
  EXPECT_GT(smallSecondary(dark).hoverColor->lightness(), dark.panelColor.lightness());
  EXPECT_EQ(*dialogMediumPrimary(light).width, 80);
  EXPECT_FALSE(dialogLargeBluePrimary(light).width.has_value());
  EXPECT_EQ(mediumPrimary(themeTokens(ThemeVariant::HolidayDark)).color->rgba(), 0xFFBB8E3Fu);
}

TEST(Buttons, DisabledStateAndTaskWrapperIgnoresSecondPress) {
  KitWindow kit;
  ButtonPresetArgs a;
  a.disabledColor = Qt::red;
  auto* button = new VtButtonWidget("Create", preset(&smallPrimary, a), kit.window.get());
  kit.show();
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->currentFill(), QColor(Qt::red));
  QFutureInterface<void> task;
  int presses = 0;
  button->setOnPressedAsync([&] {
    ++presses;
    task = QFutureInterface<void>();
    task.reportStarted();
    return task.future();
  });
  button->click();
  button->click();
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(button->isLoading());
  task.reportFinished();
  QApplication::processEvents();
  EXPECT_FALSE(button->isLoading());
  button->click();
  EXPECT_EQ(presses, 2);
  task.reportFinished();
}

}  // namespace
}  // namespace vt
