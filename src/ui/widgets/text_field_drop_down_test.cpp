#include "ui/widgets/text_field_drop_down.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/core/fuzzy_search.h"
#include "ui/core/overlay_layer.h"
#include "ui/widgets/kit_test_support.h"
#include "ui/widgets/snack_bar.h"

namespace vt {
namespace {

using testing::KitWindow;

class DropDownTest : public ::testing::Test {
 protected:
  void build(VantrelTextFieldDropDown::Options o) {
    auto* layout = new QVBoxLayout(kit.window.get());
    before = new QLineEdit;
    layout->addWidget(before);
    o.field.autofocus = false;
    dropDown = new VantrelTextFieldDropDown(o);
    layout->addWidget(dropDown);
    after = new QLineEdit;
    layout->addWidget(after);
    layout->addStretch();
    QObject::connect(dropDown, &VantrelTextFieldDropDown::selected, [this](const QString& k) { selectedKeys << k; });
    kit.show();
  }
  QLineEdit* editor() { return dropDown->field()->lineEdit(); }
  void focusField() {
    editor()->setFocus();
    QApplication::processEvents();
  }

  KitWindow kit;
  QLineEdit* before = nullptr;
  QLineEdit* after = nullptr;
  VantrelTextFieldDropDown* dropDown = nullptr;
  QStringList selectedKeys;
};

VantrelTextFieldDropDown::Options colours() {
  VantrelTextFieldDropDown::Options o;
  o.options = {{"red", "Red"}, {"green", "Green"}, {"blue", "Blue"}, {"black", "Black"}, {"bad", "Broken"}};
  o.isOptionValid = [](const QString& label) { return label != "Broken"; };
  o.itemHeight = 36;
  o.maxOverlayHeight = 250;
  return o;
}

TEST_F(DropDownTest, FocusListsEveryOptionValidFirstThenTypingNarrows) {
  auto o = colours();
  o.options.prepend({"bad0", "Broken"});
  build(o);
  dropDown->setText("Gre");
  focusField();
  ASSERT_TRUE(dropDown->isOverlayShown());
  EXPECT_EQ(dropDown->visibleOptions(), (QStringList{"red", "green", "blue", "black", "bad0", "bad"}));
  QTest::keyClicks(editor(), "e");
  EXPECT_EQ(dropDown->visibleOptions().first(), "green");
  EXPECT_EQ(dropDown->highlightedIndex(), 0);
}

TEST_F(DropDownTest, ArrowKeysClampAndEnterSelectsTheLabel) {
  build(colours());
  focusField();
  EXPECT_EQ(dropDown->highlightedIndex(), -1);
  testing::key(editor(), Qt::Key_Up);
  EXPECT_EQ(dropDown->highlightedIndex(), 0);
  for (int i = 0; i < 10; ++i) testing::key(editor(), Qt::Key_Down);
  EXPECT_EQ(dropDown->highlightedIndex(), 4);
  testing::key(editor(), Qt::Key_Up);
  testing::key(editor(), Qt::Key_Up);
  testing::key(editor(), Qt::Key_Return);
  EXPECT_EQ(selectedKeys, QStringList{"blue"});
  EXPECT_EQ(dropDown->text(), "Blue");
  // Enter advances the focus and the overlay closes with it.
  EXPECT_TRUE(after->hasFocus());
  EXPECT_FALSE(dropDown->isOverlayShown());
}

TEST_F(DropDownTest, InvalidOptionIsReportedAndNoMatchConsumesEnter) {
  build(colours());
  focusField();
  QTest::keyClicks(editor(), "Broken");
  ASSERT_EQ(dropDown->visibleOptions(), QStringList{"bad"});
  testing::key(editor(), Qt::Key_Return);
  EXPECT_TRUE(selectedKeys.isEmpty());
  ASSERT_NE(currentSnackBar(kit.window.get()), nullptr);
  EXPECT_EQ(currentSnackBar(kit.window.get())->message(), "Invalid selection");
  EXPECT_TRUE(editor()->hasFocus());

  editor()->clear();
  QTest::keyClicks(editor(), "zzzz");
  EXPECT_TRUE(dropDown->visibleOptions().isEmpty());
  EXPECT_EQ(dropDown->highlightedIndex(), -1);
  testing::key(editor(), Qt::Key_Return);
  EXPECT_TRUE(selectedKeys.isEmpty());
}

TEST_F(DropDownTest, ShiftTabLandsOnTheControlBefore) {
  build(colours());
  focusField();
  testing::key(editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(before->hasFocus());
}

TEST_F(DropDownTest, OverlayHeightAndRemovalWithTheWidget) {
  auto o = colours();
  o.options.clear();
  for (int i = 0; i < 20; ++i) o.options.push_back({QString::number(i), QString("Option %1").arg(i)});
  o.isOptionValid = nullptr;
  build(o);
  focusField();
  EXPECT_EQ(dropDown->fullContentHeight(), 20 * 36 + 3);
  EXPECT_EQ(std::min(dropDown->overlayHeight(), dropDown->fullContentHeight()), 250);
  for (int i = 0; i < 8; ++i) testing::key(editor(), Qt::Key_Down);
  EXPECT_GT(dropDown->overlayList()->scrollOffset(), 0);
  const int entries = OverlayLayer::of(kit.window.get())->entries().size();
  delete dropDown;
  QApplication::processEvents();
  EXPECT_EQ(OverlayLayer::of(kit.window.get())->entries().size(), entries - 1);
}

TEST(FuzzySearch, TitleCaseAndScoring) {
  EXPECT_EQ(toTitleCase("myLabel_name.v2"), "My Label Name V2");
  EXPECT_EQ(toTitleCase("HTTP_CALL"), "Http Call");
  EXPECT_EQ(fuzzyScore("green", "Green"), 0);
  EXPECT_LT(fuzzyScore("gre", "Green"), fuzzyScore("ren", "Green"));
  EXPECT_GE(fuzzyScore("xyz", "Green"), 2.0);
  EXPECT_EQ(fuzzySearch("bl", {{"a", {"Black"}}, {"b", {"Blue"}}, {"c", {"Red"}}}), (QStringList{"a", "b"}));
}

}  // namespace
}  // namespace vt
