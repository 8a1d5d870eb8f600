#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/core/overlay_layer.h"
#include "ui/core/ui_events.h"
#include "ui/widgets/color_picker.h"
#include "ui/widgets/editable_text.h"
#include "ui/widgets/kit_test_support.h"
#include "ui/widgets/modal_menu.h"
#include "ui/widgets/panel_resizer.h"
#include "ui/widgets/searchable_modal_button.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/toggles.h"
#include "ui/theme/vantrel_theme.h"

namespace vt {
namespace {

using testing::KitWindow;

ModalMenuButton* menuButton(QWidget* parent, bool removeLast, QPoint at) {
  ModalMenuButton::Options o;
  o.removeLastMenu = removeLast;
  o.alignment = ModalMenuAlignment::alignLeftSides;
  auto* b = new ModalMenuButton(
      [](ModalMenuButton::Toggle toggle) {
        auto* button = new QPushButton("Open");
        QObject::connect(button, &QPushButton::clicked, [toggle] { toggle("open-menu"); });
        return button;
      },
      [](std::function<void()>) { return new ModalMenu(200, {new QWidget}); }, o, parent);
  b->move(at);
  return b;
}

TEST(ModalMenuButton, OneMenuAtATimeUnlessKept) {
  KitWindow kit;
  QStringList events;
  setUiEventSink([&](const QString& n, const QVariantMap&) { events << n; });
  auto* first = menuButton(kit.window.get(), true, {10, 10});
  auto* second = menuButton(kit.window.get(), true, {300, 10});
  kit.show();
  EXPECT_TRUE(first->toggleMenu("open-menu"));
  EXPECT_TRUE(second->toggleMenu("open-menu"));
  QApplication::processEvents();
  EXPECT_FALSE(first->isShowing());
  EXPECT_TRUE(second->isShowing());
  EXPECT_TRUE(first->toggleMenu("open-menu"));  // opens again
  EXPECT_EQ(events, (QStringList{"open-menu", "open-menu", "open-menu"}));

  auto* kept = menuButton(kit.window.get(), false, {500, 10});
  EXPECT_TRUE(kept->toggleMenu("open-menu", false));
  EXPECT_FALSE(kept->toggleMenu("open-menu", false));  // a second toggle leaves it open
  EXPECT_TRUE(kept->isShowing());
  EXPECT_TRUE(first->isShowing());
  setUiEventSink({});
}

TEST(ModalMenuButton, OutsideTapClosesAndMenuSitsBelowTheButton) {
  KitWindow kit;
  auto* b = menuButton(kit.window.get(), true, {40, 50});
  kit.show();
  b->toggleMenu("x");
  QApplication::processEvents();
  QWidget* entry = b->menuEntry();
  ASSERT_NE(entry, nullptr);
  QWidget* menu = entry->findChild<ModalMenu*>();
  ASSERT_NE(menu, nullptr);
  const QRect buttonRect(b->button()->mapTo(kit.window.get(), QPoint()), b->button()->size());
  const QPoint menuTopLeft = menu->mapTo(kit.window.get(), QPoint());
  EXPECT_EQ(menuTopLeft.y(), buttonRect.bottom() + 1 + 10);
  EXPECT_EQ(menuTopLeft.x(), buttonRect.left() + 3);
  QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(700, 500));
  EXPECT_FALSE(b->isShowing());
}

TEST(SearchableModal, KeyboardMovesTheHighlightAndEnterPicks) {
  KitWindow kit(1200, 800);
  VantrelSearchableModalButton::Options o;
  for (int i = 0; i < 20; ++i) o.items.push_back({QString("k%1").arg(i), QString("Item %1").arg(i)});
  o.itemHeight = 36;
  o.numItemsToShow = 6;
  auto* anchorHolder = new QWidget(kit.window.get());
  anchorHolder->setGeometry(1100, 10, 80, 30);
  auto* button = new VantrelSearchableModalButton([](std::function<void()>) { return new QPushButton("Pick"); }, o,
                                                  anchorHolder);
  QStringList picked;
  QObject::connect(button, &VantrelSearchableModalButton::selected, [&](const QString& k) { picked << k; });
  kit.show();
  button->toggle();
  QApplication::processEvents();
  SearchableMenu* menu = button->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->width(), 88);  // 1200 - 1100 - 12
  QLineEdit* search = menu->searchField();
  EXPECT_TRUE(search->hasFocus());
  QTest::keyClick(search, Qt::Key_A);  // any key highlights the first row
  EXPECT_EQ(menu->selectedIndex(), 0);
  search->clear();
  for (int i = 0; i < 6; ++i) QTest::keyClick(search, Qt::Key_Down);
  EXPECT_EQ(menu->selectedIndex(), 6);
  EXPECT_EQ(menu->firstVisibleIndex(), 1);
  QTest::keyClick(search, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(menu->selectedIndex(), 5);
  QTest::keyClick(search, Qt::Key_Return);
  EXPECT_EQ(picked, QStringList{"k5"});
  EXPECT_FALSE(button->isOpen());
}

TEST(PanelResizer, DragClampsColoursAndReports) {
  KitWindow kit;
  PanelResizerWidget::Options o;
  o.initialWidth = 300;
  o.minWidth = 290;
  o.maxWidth = 600;
  auto* panel = new PanelResizerWidget(o, new QWidget, kit.window.get());
  QList<double> reported;
  QObject::connect(panel, &PanelResizerWidget::widthChanged, [&](double w) { reported << w; });
  kit.show();
  panel->setWidth(1000);  // no press: nothing happens
  EXPECT_EQ(panel->panelWidth(), 300);
  panel->press(500);
  panel->release();
  EXPECT_EQ(reported, QList<double>{300});
  panel->press(500);
  panel->setWidth(100);
  EXPECT_EQ(panel->panelWidth(), 290);
  EXPECT_EQ(panel->barColor(), theme().errorColor);
  EXPECT_EQ(panel->gripColor(), theme().white);
  panel->release();
  EXPECT_EQ(panel->barColor(), theme().dark300);
  panel->resetWidth();
  EXPECT_EQ(panel->panelWidth(), 300);
  EXPECT_EQ(PanelResizerWidget::of(panel->findChild<QWidget*>()), panel);
}

class ColorPickerTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QSettings prefs{dir.filePath("p.ini"), QSettings::IniFormat};
};

TEST_F(ColorPickerTest, HexEntryAcceptsOnlyCompleteColours) {
  ColorPickerArgs a;
  a.preferences = &prefs;
  VtColorPickerDialog picker(a);
  EXPECT_EQ(picker.hexField()->text(), "#000000");
  picker.hexField()->clear();
  QTest::keyClicks(picker.hexField(), "#abc");
  EXPECT_EQ(picker.currentColor().rgba(), 0xFFAABBCCu);
  EXPECT_EQ(picker.hexField()->text(), "#ABC");
  picker.hexField()->clear();
  QGuiApplication::clipboard()->setText("12345");  // pasted at once: five digits are no colour
  QTest::keySequence(picker.hexField(), QKeySequence::Paste);
  EXPECT_EQ(picker.hexField()->text(), "12345");
  EXPECT_EQ(picker.currentColor().rgba(), 0xFFAABBCCu);
  picker.hexField()->clear();
  QTest::keyClicks(picker.hexField(), "80FF0000zz");
  EXPECT_EQ(picker.hexField()->text(), "80FF0000");
  EXPECT_EQ(picker.currentColor().rgba(), 0x80FF0000u);
  picker.setCurrentColor(QColor::fromRgba(0x80112233));
  EXPECT_EQ(picker.hexField()->text(), "#80112233");
}

TEST_F(ColorPickerTest, ReadoutsModelsAndOpacity) {
  ColorPickerArgs a;
  a.currentColor = QColor::fromRgba(0x80FF0000);
  a.allowOpacity = false;
  a.showRecentColors = false;
  VtColorPickerDialog picker(a);
  EXPECT_EQ(picker.readouts(), (QStringList{"255", "0", "0"}));
  picker.setModel(ColorLabelType::hsv);
  EXPECT_EQ(picker.readouts(), (QStringList{QString("0") + QChar(0xB0), "100%", "100%"}));
  EXPECT_EQ(picker.currentColor().rgba(), 0x80FF0000u);  // switching models never changes the colour
  std::optional<QColor> result;
  QObject::connect(&picker, &VtColorPickerDialog::finished, [&](std::optional<QColor> c) { result = c; });
  picker.select();
  ASSERT_TRUE(result);
  EXPECT_EQ(result->alpha(), 255);
  EXPECT_FALSE(prefs.contains(kRecentColorsKey));
}

TEST_F(ColorPickerTest, RecentColoursAreStoredOnceAndBounded) {
  for (int i = 0; i < 20; ++i) recordRecentColor(prefs, QColor(i, 0, 0));
  recordRecentColor(prefs, QColor(19, 0, 0));
  const QList<QColor> stored = readRecentColors(prefs);
  EXPECT_EQ(stored.size(), kMaxRecentColors);
  EXPECT_EQ(stored.last(), QColor(19, 0, 0));
  EXPECT_EQ(recentColorsToShow(stored).first(), QColor(19, 0, 0));
  EXPECT_EQ(recentColorString(QColor::fromRgba(0x0A000000)), "a000000");
  ColorPickerArgs a;
  a.preferences = &prefs;
  VtColorPickerDialog picker(a);
  EXPECT_EQ(picker.shownRecentColors().size(), 14);
}

TEST_F(ColorPickerTest, ShownOverTheWindowAnswersOnce) {
  KitWindow kit;
  kit.show();
  QList<std::optional<QColor>> answers;
  ColorPickerArgs a;
  a.currentColor = QColor(1, 2, 3);
  a.preferences = &prefs;
  a.displayAsBottomSheet = true;
  showVtColorPicker(kit.window.get(), a, [&](std::optional<QColor> c) { answers << c; });
  QApplication::processEvents();
  auto* picker = kit.window->findChild<VtColorPickerDialog*>();
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->parentWidget()->width(), kit.window->width());  // a bottom sheet spans the window
  picker->select();
  QApplication::processEvents();
  ASSERT_EQ(answers.size(), 1);
  EXPECT_EQ(*answers[0], QColor(1, 2, 3));
  EXPECT_EQ(readRecentColors(prefs), QList<QColor>{QColor(1, 2, 3)});

  a.displayAsBottomSheet = false;
  showVtColorPicker(kit.window.get(), a, [&](std::optional<QColor> c) { answers << c; });
  QApplication::processEvents();
  kit.window->findChild<VtColorPickerDialog*>()->cancel();
  ASSERT_EQ(answers.size(), 2);
  EXPECT_FALSE(answers[1].has_value());
}

TEST(ColorMath, SlidersAndHexText) {
  EXPECT_EQ(hueFromSliderX(220 - 15, 220), 359);
  EXPECT_EQ(hueFromSliderX(0, 220), 0);
  EXPECT_EQ(hueSliderThumbX(180, 220), 190.0 * 0.5 + 15);
  EXPECT_EQ(colorToHexText(QColor::fromRgba(0x80000000)), "#80000000");
  EXPECT_FALSE(parseHexColor("#12").has_value());
  EXPECT_EQ(parseHexColor("abcdef")->rgba(), 0xFFABCDEFu);
}

TEST(EditableText, DebouncedCommitEnterAndRevert) {
  KitWindow kit;
  EditableTextWidget::Options o;
  o.key = "page-name";
  o.validator = [](const QString& s) { return variableNameValidator(s, {}); };
  auto* w = new EditableTextWidget("homePage", o, kit.window.get());
  auto* other = new QLineEdit(kit.window.get());
  other->move(0, 100);
  QStringList committed;
  QObject::connect(w, &EditableTextWidget::changed, [&](const QString& t) { committed << t; });
  kit.show();
  QLineEdit* edit = w->field()->lineEdit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "abc");
  kit.scheduler.advance(400);
  QTest::keyClicks(edit, "de");
  kit.scheduler.advance(499);
  EXPECT_TRUE(committed.isEmpty());
  kit.scheduler.advance(1);
  EXPECT_EQ(committed, QStringList{"abcde"});

  QTest::keyClicks(edit, "f");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(committed, (QStringList{"abcde", "abcdef"}));
  EXPECT_FALSE(edit->hasFocus());
  kit.scheduler.advance(1000);
  EXPECT_EQ(committed.size(), 2);  // the pending commit was replaced by the one at Enter

  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "9x");  // invalid: schedules nothing
  kit.scheduler.advance(1000);
  other->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(committed.last(), "abcdef");
  EXPECT_EQ(w->shownText(), "abcdef");
}

TEST(RenameWidget, SameTextSameAnswerAndInvalidNamesAreDropped) {
  KitWindow kit;
  RenameWidget::Options o;
  o.initialText = "myVar";
  o.existingNames = {"user_name"};
  auto* label = new QLabel("myVar");
  auto* w = new RenameWidget(label, o, kit.window.get());
  auto* other = new QLineEdit(kit.window.get());
  other->move(0, 100);
  QStringList renamed;
  QObject::connect(w, &RenameWidget::renamed, [&](const QString& t) { renamed << t; });
  kit.show();
  EXPECT_EQ(w->validate("9abc"), QString("First character can't be number."));
  EXPECT_EQ(w->validate("9abc"), QString("First character can't be number."));
  EXPECT_TRUE(w->validate("userName").has_value());
  QTest::mouseDClick(label, Qt::LeftButton);
  ASSERT_TRUE(w->isEditing());
  EXPECT_EQ(w->input()->selectedText(), "myVar");
  QTest::keyClicks(w->input(), "9abc");
  other->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(w->isEditing());
  EXPECT_TRUE(renamed.isEmpty());
  QTest::mouseDClick(label, Qt::LeftButton);
  QTest::keyClicks(w->input(), "newName");
  QTest::keyClick(w->input(), Qt::Key_Return);
  EXPECT_EQ(renamed, QStringList{"newName"});
}

TEST(BubbleToggle, OptionWidthsAndIconSizes) {
  KitWindow kit;
  BubbleToggle::Options o;
  o.labels = {"Light", "Dark"};
  o.itemWidth = 39;
  o.iconSizes = {18};
  auto* t = new BubbleToggle(o, 0, kit.window.get());
  EXPECT_EQ(*t->optionWidth(0), 42);
  EXPECT_EQ(*t->optionWidth(1), 36);
  EXPECT_EQ(t->iconSizeFor(1), 22);
  t->setSelectedIndex(1);
  EXPECT_EQ(*t->optionWidth(1), 42);
  EXPECT_EQ(t->option(1)->fill(), theme().primaryColor);
}

TEST(RadioGroup, PickedKeepsControl) {
  RadioButtonGroup free({"A", "B"}, std::nullopt, GroupedButtonsOrientation::VERTICAL);
  EXPECT_EQ(free.checkedIndex(), -1);
  free.choose(1);
  EXPECT_EQ(free.selected(), "B");
  RadioButtonGroup controlled({"A", "B"}, QString("A"), GroupedButtonsOrientation::HORIZONTAL);
  QStringList chosen;
  QObject::connect(&controlled, &RadioButtonGroup::selectedLabel, [&](const QString& l) { chosen << l; });
  controlled.choose(1);
  EXPECT_EQ(chosen, QStringList{"B"});
  EXPECT_EQ(controlled.selected(), "A");
}

TEST(ActionTexts, LinksNeedAddressesAndCopyConfirms) {
  KitWindow kit;
  int taps = 0;
  ActionText* link = makeLinkText("Docs", "", [&] { ++taps; });
  link->setParent(kit.window.get());
  link->tap();
  EXPECT_EQ(taps, 0);
  ActionText* copy = makeCopyText("id-1", "id-1", "Project ID copied!");
  copy->setParent(kit.window.get());
  kit.show();
  copy->tap();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "id-1");
  EXPECT_TRUE(copy->isConfirming());
  kit.scheduler.advance(1000);
  EXPECT_TRUE(copy->isConfirming());
  kit.scheduler.advance(1000);
  EXPECT_FALSE(copy->isConfirming());
  copy->tap();
  kit.scheduler.advance(1000);
  EXPECT_FALSE(copy->isConfirming());  // later taps show the tick for one tick
}

TEST(LabeledCheckbox, RowTogglesTrailingDoesNot) {
  KitWindow kit;
  auto* label = new QLabel("Enable");
  auto* trailing = new QLabel("?");
  auto* box = new LabeledCheckbox(label, false, std::nullopt, trailing, kit.window.get());
  QList<bool> values;
  box->setOnChanged([&](bool v) { values << v; });
  kit.show();
  QTest::mouseClick(label->parentWidget(), Qt::LeftButton, {}, label->geometry().center());
  QTest::mouseClick(trailing, Qt::LeftButton);
  EXPECT_EQ(values, QList<bool>{true});
}

TEST(DateRange, CalendarValuesAndText) {
  const DateRange r = dateRangeFromCalendar(QDate(2024, 3, 5), QDate(2024, 3, 5));
  EXPECT_EQ(r.start->time(), QTime(0, 0));
  EXPECT_EQ(r.end->time(), QTime(23, 59));
  DateRange onlyStart;
  onlyStart.start = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
  EXPECT_TRUE(formatDateRange(onlyStart).endsWith(" - "));
  EXPECT_EQ(formatDateRange({}), "Pick a date range...");
}

}  // namespace
}  // namespace vt
