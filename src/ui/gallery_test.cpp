// Renders every kit widget in each theme variant to PNG files for a person to look at, and
// checks that icons are real glyphs and that light and dark surfaces differ.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTextEdit>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "ui/core/overlay_layer.h"
#include "ui/icons/icon_fonts.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/color_picker.h"
#include "ui/widgets/data_table.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/editable_text.h"
#include "ui/widgets/expandable.h"
#include "ui/widgets/floating_modal.h"
#include "ui/widgets/kit_extras.h"
#include "ui/widgets/kit_test_support.h"
#include "ui/widgets/modal_menu.h"
#include "ui/widgets/panel_resizer.h"
#include "ui/widgets/progress_indicators.h"
#include "ui/widgets/scroll_views.h"
#include "ui/widgets/searchable_modal_button.h"
#include "ui/widgets/small_widgets.h"
#include "ui/widgets/snack_bar.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/text_field_drop_down.h"
#include "ui/widgets/toggles.h"
#include "ui/widgets/tooltip.h"
#include "ui/widgets/vt_button.h"

namespace vt {
namespace {

QString outputDir() {
  QString dir = qEnvironmentVariable("VT_TEST_OUTPUT_DIR");
  if (dir.isEmpty()) dir = QStringLiteral(VT_UI_DEFAULT_TEST_OUTPUT);
  dir += "/ui_gallery";
  QDir().mkpath(dir);
  return dir;
}

QLabel* heading(const QString& text) {
  auto* l = new QLabel(text);
  const TextStyle s = propertyGroupName(theme()).withSize(15);
  l->setFont(s.font());
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, s.color);
  l->setPalette(p);
  return l;
}

QLabel* caption(const QString& text) {
  auto* l = new QLabel(text);
  const TextStyle s = bodyTextSmall(theme());
  l->setFont(s.font());
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, s.color);
  l->setPalette(p);
  return l;
}

// A window painted in the theme's background.
struct Scene {
  explicit Scene(int w, int h) : kit(w, h) {
    kit.window->setAutoFillBackground(true);
    root = new QVBoxLayout(kit.window.get());
    root->setContentsMargins(24, 20, 24, 20);
    root->setSpacing(14);
  }
  QWidget* window() { return kit.window.get(); }
  QImage grab(const QString& name, ThemeVariant v) {
    kit.show();
    QApplication::processEvents();
    OverlayLayer::of(window())->relayout();
    QApplication::processEvents();
    const QImage img = window()->grab().toImage();
    img.save(QString("%1/%2_%3.png").arg(outputDir(), name, themeVariantName(v)));
    return img;
  }
  testing::KitWindow kit;
  QVBoxLayout* root;
};

QWidget* row(std::initializer_list<QWidget*> widgets, int spacing = 12) {
  auto* w = new QWidget;
  auto* l = new QHBoxLayout(w);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(spacing);
  for (QWidget* x : widgets) l->addWidget(x);
  l->addStretch();
  return w;
}

VtButtonWidget* button(const QString& text, ButtonPreset p, bool enabled = true) {
  auto* b = new VtButtonWidget(text, preset(p));
  if (enabled) b->setOnPressed([] {});
  return b;
}

QImage sceneButtons(ThemeVariant v) {
  Scene s(1040, 820);
  s.root->addWidget(heading("Buttons"));
  s.root->addWidget(row({button("Create", &smallPrimary), button("Cancel", &smallSecondary), button("Hollow", &smallHollow),
                         button("Text", &smallText), button("Disabled", &smallPrimary, false)}));
  s.root->addWidget(row({button("Medium", &mediumPrimary), button("Medium hollow", &mediumHollow),
                         button("Large", &largePrimary), button("Large secondary", &largeSecondary),
                         button("Large hollow", &largeHollow)}));
  auto* iconButton = button("Add page", &mediumPrimary);
  iconButton->setIcon(roundedIcon("add"));
  auto* iconOnly = new VtButtonWidget("", [](const ThemeTokens& t) {
    VtButtonOptions o = smallSecondary(t);
    o.width = 36;
    return o;
  });
  iconOnly->setIcon(materialIcon("settings"));
  iconOnly->setOnPressed([] {});
  auto* loading = button("Saving", &dialogMediumPrimary);
  loading->setLoading(true);
  auto* loadingText = button("Publish", &smallPrimary);
  loadingText->setLoadingText("Publishing");
  loadingText->setLoading(true);
  s.root->addWidget(row({button("Yes", &dialogMediumPrimary), button("No", &dialogMediumSecondary),
                         button("Confirm", &dialogSmallPrimary), button("Close", &dialogSmallSecondary),
                         button("Continue", &dialogLargeBluePrimary), button("Upgrade", &dialogLargeOrangePrimary),
                         button("Back", &dialogLargeSecondary)}));
  auto* simple = new VtButtonWidget("Simple", [](const ThemeTokens& t) { return simpleButtonOptions(t); });
  simple->setOnPressed([] {});
  VantrelIconButton::Style ib;
  ib.borderColor = theme().panelBorderColor;
  ib.borderWidth = 1;
  ib.borderRadius = Radii::all(8);
  ib.buttonSize = 36;
  auto* ib1 = new VantrelIconButton(fontAwesomeIcon(0xF121), ib);
  ib1->setOnPressed([] {});
  VantrelIconButton::Style ib2s;
  ib2s.fillColor = theme().primaryColor;
  ib2s.iconColor = QColor(0xFF, 0xFF, 0xFF);
  ib2s.borderRadius = Radii::all(18);
  ib2s.buttonSize = 36;
  auto* ib2 = new VantrelIconButton(fontAwesomeIcon(0xF09B, IconFont::FontAwesomeBrands), ib2s);
  ib2->setOnPressed([] {});
  s.root->addWidget(row({iconButton, iconOnly, loading, loadingText, simple, ib1, ib2}));

  s.root->addWidget(heading("Toggles and choices"));
  BubbleToggle::Options bt;
  bt.labels = {"Light", "Dark"};
  bt.icons = {roundedIcon("light_mode"), roundedIcon("dark_mode")};
  bt.backgroundColor = theme().dark400;
  bt.borderColor = theme().panelBorderColor;
  bt.innerPadding = 3;
  bt.itemHeight = 34;
  BubbleToggle::Options bt2;
  bt2.labels = {"Data Types", "Enums", "Constants"};
  bt2.backgroundColor = theme().dark400;
  bt2.itemHeight = 32;
  bt2.innerPadding = 3;
  BubbleToggle::Options bt3;
  bt3.labels = {"", "", ""};
  bt3.icons = {materialIcon("format_align_left"), materialIcon("format_align_center"), materialIcon("format_align_right")};
  bt3.backgroundColor = theme().dark400;
  bt3.itemHeight = 32;
  bt3.iconSize = 18;
  bt3.innerPadding = 3;
  bt3.tooltips = {"Left", "Centre", "Right"};
  auto* check1 = new LabeledCheckbox(caption("Include in build"), true);
  auto* check2 = new LabeledCheckbox(caption("Enable analytics"), false, std::nullopt, new InfoIconTooltip("Sends events", {}));
  s.root->addWidget(row({new BubbleToggle(bt, 1), new BubbleToggle(bt2, 0), new BubbleToggle(bt3, 2), check1, check2}, 20));
  s.root->addWidget(row({new RadioButtonGroup({"Viewer", "Editor", "Admin"}, QString("Editor"), GroupedButtonsOrientation::HORIZONTAL)}));

  s.root->addWidget(heading("Texts, links and small controls"));
  s.root->addWidget(row({makeLinkText("Open documentation", "https://example.org/docs", {}, theme().primaryColor, true),
                         makeCopyText("Project ID: my-app-42", "my-app-42", "Project ID copied!", 14, theme().dark300,
                                      theme().primaryColor, true),
                         new UrlLink("Data Types", [] {}, std::nullopt, std::nullopt, 14, true),
                         new CollapseExpandIcon(true, 18), new CollapseExpandIcon(false, 18),
                         makeReleaseTag(caption("Agents"), ReleaseTagType::beta),
                         new InfoIconTooltip("Information", {}),
                         [] { InfoIconTooltip::Options o; o.warning = "Careful"; return new InfoIconTooltip("", o); }(),
                         new DescriptionTooltip("A property description.")}, 18));
  s.root->addWidget(row({new MaybeAutoSizeText("A label that shrinks to fit its room", true, productSans(theme(), std::nullopt, 16)),
                         new VtProgressIndicator(28), new RotatingVtIndicator}));
  auto* linear = new VtLinearProgressIndicator;
  linear->setFixedWidth(300);
  s.root->addWidget(linear);
  s.root->addStretch();
  return s.grab("buttons_and_controls", v);
}

QImage sceneFields(ThemeVariant v) {
  Scene s(900, 760);
  s.root->addWidget(heading("Text fields"));
  auto field = [](std::function<void(VantrelTextField::Options&)> f, const QString& text = {}) {
    VantrelTextField::Options o;
    o.autofocus = false;
    o.maxLines = 1;
    f(o);
    auto* w = new VantrelTextField(o);
    w->setText(text);
    w->setFixedWidth(260);
    return w;
  };
  auto* error = field([](auto& o) {
    o.filled = true;
    o.labelText = "Page name";
    o.validator = [](const QString&) { return std::optional<QString>("Name cannot be empty"); };
  });
  error->validate();
  s.root->addWidget(row({field([](auto& o) { o.hintText = "Search pages..."; o.prefixIcon = roundedIcon("search"); }),
                         field([](auto& o) { o.labelText = "Project name"; o.filled = true; }, "My App"),
                         error}));
  auto* focused = field([](auto& o) { o.filled = true; o.hintText = "Focused"; }, "home_page");
  s.root->addWidget(row({focused, field([](auto& o) { o.readOnly = true; o.filled = true; }, "read only value"),
                         field([](auto& o) { o.obscureText = true; o.filled = true; }, "secret")}));
  VantrelTextField::Options multi;
  multi.autofocus = false;
  multi.filled = true;
  multi.hintText = "Commit message";
  auto* multiField = new VantrelTextField(multi);
  multiField->setText("Fix the layout of the settings page\nand the icons of the tree");
  multiField->setFixedWidth(400);
  s.root->addWidget(multiField);

  s.root->addWidget(heading("Editable texts and drop-down"));
  EditableTextWidget::Options eo;
  eo.key = "gallery";
  auto* editable = new EditableTextWidget("HomePage", eo);
  editable->setFixedWidth(240);
  auto* renameLabel = caption("userName (double-click to rename)");
  auto* rename = new RenameWidget(renameLabel, RenameWidget::Options{"userName"});
  VantrelTextFieldDropDown::Options dd;
  dd.options = {{"container", "Container"}, {"row", "Row"}, {"column", "Column"}};
  dd.field.autofocus = false;
  dd.field.filled = true;
  dd.field.hintText = "Select widget...";
  auto* drop = new VantrelTextFieldDropDown(dd);
  drop->setFixedWidth(260);
  s.root->addWidget(row({editable, rename, drop}));
  auto* range = new VantrelDateRangeModal("Date range", DateRange{QDateTime(QDate(2024, 3, 1), QTime(0, 0)),
                                                                  QDateTime(QDate(2024, 3, 9), QTime(23, 59))}, {});
  range->setFixedWidth(300);
  s.root->addWidget(row({range, new TypeEmptyError(VtBaseDataType::Enum, {})}, 40));
  s.root->addStretch();
  QApplication::processEvents();
  s.kit.show();
  focused->lineEdit()->setFocus();
  return s.grab("text_fields", v);
}

QImage sceneDropDownOpen(ThemeVariant v) {
  Scene s(560, 460);
  s.root->addWidget(heading("Suggestion drop-down"));
  VantrelTextFieldDropDown::Options dd;
  dd.options = {{"container", "Container"}, {"row", "Row"},       {"column", "Column"}, {"stack", "Stack"},
                {"text", "Text"},           {"image", "Image"},   {"bad", "Legacy Widget"}};
  dd.leadingIcons = {{"container", materialIcon("check_box_outline_blank")}, {"row", materialIcon("view_column")},
                     {"column", materialIcon("view_stream")},               {"stack", materialIcon("layers")},
                     {"text", materialIcon("text_fields")},                 {"image", materialIcon("image")}};
  dd.trailingTexts = {{"container", "Layout"}, {"row", "Layout"}, {"text", "Base"}};
  dd.isOptionValid = [](const QString& l) { return l != "Legacy Widget"; };
  dd.field.autofocus = false;
  dd.field.filled = true;
  dd.field.fontSize = 14;
  dd.field.contentPadding = QMargins(12, 10, 12, 10);
  dd.maxOverlayHeight = 250;
  auto* drop = new VantrelTextFieldDropDown(dd);
  drop->setFixedWidth(320);
  s.root->addWidget(drop);
  s.root->addStretch();
  s.kit.show();
  drop->field()->lineEdit()->setFocus();
  QApplication::processEvents();
  QTest::keyClick(drop->field()->lineEdit(), Qt::Key_Down);
  QTest::keyClick(drop->field()->lineEdit(), Qt::Key_Down);
  return s.grab("drop_down_open", v);
}

QWidget* menuContent() {
  const ThemeTokens& t = theme();
  ModalMenuItem::Options top;
  top.icon = roundedIcon("edit");
  top.isTop = true;
  ModalMenuItem::Options mid;
  mid.icon = roundedIcon("content_copy");
  ModalMenuItem::Options dis;
  dis.icon = roundedIcon("lock");
  dis.disabled = true;
  ModalMenuItem::Options bottom;
  bottom.icon = roundedIcon("delete_outline");
  bottom.isBottom = true;
  return new ModalMenu(200, {new ModalMenuItem("Rename", t.primaryText, [] {}, top),
                             new ModalMenuItem("Duplicate", t.primaryText, [] {}, mid),
                             new ModalMenuItem("Locked", t.secondaryText, [] {}, dis),
                             new ModalMenuItem("Delete", t.errorColor, [] {}, bottom)});
}

QImage sceneMenus(ThemeVariant v) {
  Scene s(900, 560);
  s.root->addWidget(heading("Menus and modal panels"));
  ModalMenuButton::Options mo;
  mo.alignment = ModalMenuAlignment::alignLeftSides;
  auto* menu = new ModalMenuButton(
      [](ModalMenuButton::Toggle toggle) {
        auto* b = new VtButtonWidget("Page options", preset(&smallSecondary));
        b->setIcon(roundedIcon("more_vert"));
        b->setOnPressed([toggle] { toggle("gallery-menu"); });
        return b;
      },
      [](std::function<void()>) { return menuContent(); }, mo);
  auto* filter = makeFilterModal(
      "Filters",
      [](ModalMenuButton::Toggle toggle) {
        auto* b = new VtButtonWidget("Filter", preset(&smallSecondary));
        b->setIcon(roundedIcon("filter_list"));
        b->setOnPressed([toggle] { toggle("gallery-filter"); });
        return b;
      },
      [] {
        return QList<QWidget*>{new LabeledCheckbox(caption("Only mine"), true), new LabeledCheckbox(caption("Unread"), false)};
      },
      [] {});
  auto* items = new QWidget;
  auto* itemsLayout = new QVBoxLayout(items);
  itemsLayout->setContentsMargins(0, 0, 0, 0);
  itemsLayout->setSpacing(0);
  itemsLayout->addWidget(new VantrelModalItem(roundedIcon("folder"), "Move to folder", [] {}, {}));
  itemsLayout->addWidget(new VantrelModalItem(roundedIcon("share"), "Share", [] {}, {}));
  itemsLayout->addWidget(new VantrelModalItem(roundedIcon("archive"), "Archive (not allowed)", nullptr, {}));
  auto* modal = new VantrelModal(items, 260);
  s.root->addWidget(row({menu, new QWidget, filter}, 240));
  s.root->addSpacing(210);
  s.root->addWidget(row({modal}));
  s.root->addStretch();
  s.kit.show();
  menu->toggleMenu("gallery-menu");
  filter->toggleMenu("gallery-filter", false);
  return s.grab("menus", v);
}

QImage sceneSearchable(ThemeVariant v) {
  Scene s(560, 420);
  s.root->addWidget(heading("Searchable list"));
  VantrelSearchableModalButton::Options o;
  const QStringList triggers = {"On Tap", "On Double Tap", "On Long Press", "On Page Load", "On Text Changed",
                                "On Submit", "On Swipe", "On Focus"};
  for (const QString& t : triggers) o.items.push_back({t.toLower(), t});
  o.menuWidth = 300;
  auto* b = new VantrelSearchableModalButton([](std::function<void()> toggle) {
    auto* btn = new VtButtonWidget("Add trigger", preset(&smallPrimary));
    btn->setIcon(roundedIcon("add"));
    btn->setOnPressed(toggle);
    return btn;
  }, o);
  s.root->addWidget(row({b}));
  s.root->addStretch();
  s.kit.show();
  b->toggle();
  QApplication::processEvents();
  QTest::keyClicks(b->menu()->searchField(), "on");
  QTest::keyClick(b->menu()->searchField(), Qt::Key_Down);
  return s.grab("searchable_list", v);
}

QImage sceneSnackBars(ThemeVariant v) {
  Scene s(900, 520);
  s.root->addWidget(heading("Message bars"));
  const SnackBarType types[] = {SnackBarType::success, SnackBarType::neutral, SnackBarType::warning, SnackBarType::error};
  const char* texts[] = {"Project saved.", "Generating code...", "Your plan expires in 3 days.", "Could not connect to the server."};
  for (int i = 0; i < 4; ++i) {
    SnackBarOptions o;
    if (i == 1) o.showLoadingIndicator = true;
    if (i == 2) o.title = "Heads up";
    if (i == 3) o.actionButtonText = "Retry";
    if (i == 0) o.icon = roundedIcon("check_circle");
    auto* bar = new SnackBar(texts[i], types[i], o);
    bar->setFixedSize(bar->cardSizeFor(520) + QSize(20, 20));
    s.root->addWidget(bar);
  }
  s.root->addStretch();
  return s.grab("snack_bars", v);
}

QImage sceneDialog(ThemeVariant v) {
  Scene s(900, 560);
  s.root->addWidget(heading("Confirm dialog over a page"));
  for (int i = 0; i < 3; ++i) s.root->addWidget(row({button("Background " + QString::number(i), &smallSecondary)}));
  s.root->addStretch();
  s.kit.show();
  ConfirmDialogOptions o;
  o.requiredTextInputToConfirm = "MyApp";
  o.confirmButton = "Delete";
  showConfirmDialog(s.window(), "Delete project \"MyApp\"?", o, [](bool) {});
  return s.grab("confirm_dialog", v);
}

QImage sceneTooltip(ThemeVariant v) {
  Scene s(520, 300);
  s.root->addWidget(heading("Tooltips"));
  auto* anchor = button("Hover me", &smallSecondary);
  auto* up = button("Above", &smallSecondary);
  s.root->addWidget(row({anchor}));
  s.root->addSpacing(90);
  s.root->addWidget(row({new QWidget, up}, 180));
  s.root->addStretch();
  s.kit.show();
  StyledTooltipOptions o;
  o.forceWrapAtLength = 260;
  VantrelTooltip* t = attachStyledTooltip(anchor, "Creates a new page from a template. The page opens in the canvas.", o);
  t->anchorEntered();
  VantrelTooltip* t2 = attachTwoLineTooltip(up, "Container", "Layout widget");
  t2->anchorEntered();
  s.kit.scheduler.advance(600);
  QTest::qWait(200);  // the fade-in animation
  return s.grab("tooltips", v);
}

QImage scenePanels(ThemeVariant v) {
  Scene s(1100, 720);
  s.root->setContentsMargins(0, 0, 0, 0);
  auto* body = new QWidget;
  auto* h = new QHBoxLayout(body);
  h->setContentsMargins(0, 0, 0, 0);
  // Left: a resizable panel of settings items and sections.
  auto* side = new QWidget;
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 12, 0, 12);
  sideLayout->setSpacing(4);
  sideLayout->addWidget(new SettingsItem({"App Details", roundedIcon("info"), {}, "Name, package and icons."}, true));
  sideLayout->addWidget(new SettingsItem({"Theme", roundedIcon("palette"), {}, "Colours and typography."}, false));
  sideLayout->addWidget(new SettingsItem({"Languages", roundedIcon("translate"), {}, "Translations."}, false));
  auto* body1 = caption("Section content shown when expanded.");
  ExpandableWidget::Options eo;
  eo.initiallyExpanded = true;
  sideLayout->addWidget(new ExpandableWidget(heading("Advanced"), body1, eo));
  sideLayout->addWidget(new ExpandableWidget(heading("Collapsed section"), caption("Hidden"), ExpandableWidget::Options{}));
  auto* list = new QListWidget;
  list->setFrameShape(QFrame::NoFrame);
  for (int i = 0; i < 30; ++i) list->addItem(QString("Widget %1").arg(i));
  QPalette lp = list->palette();
  lp.setColor(QPalette::Base, theme().panelColor);
  list->setPalette(lp);
  sideLayout->addWidget(new VantrelGradientScrollView(list), 1);
  PanelResizerWidget::Options po;
  po.showShadow = true;
  h->addWidget(new PanelResizerWidget(po, side));
  // Right: data table, wrappers, gradient border.
  auto* right = new QWidget;
  auto* rl = new QVBoxLayout(right);
  rl->setContentsMargins(24, 20, 24, 20);
  rl->setSpacing(14);
  rl->addWidget(heading("Data table"));
  const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));
  QList<QList<QWidget*>> rows;
  rows << QList<QWidget*>{textDataCell("1.0.3"), dateDataCell(QDateTime(QDate(2024, 3, 5), QTime(15, 7)), now),
                          userDataCell(QString("Ada Lovelace"), QString("ada@example.org"), std::nullopt),
                          linkDataCell("a1b2c3d", "https://example.org/commit/a1b2c3d"),
                          new DataTableIcon(theme().messageRed, [] {})};
  rows << QList<QWidget*>{textDataCell("1.0.2"), dateDataCell(QDateTime(QDate(2023, 11, 20), QTime(9, 30)), now),
                          userDataCell(std::nullopt, QString("grace@example.org"), std::nullopt),
                          linkDataCell("", " "), new DataTableIcon(theme().messageRed, [] {})};
  auto* table = new VantrelDataTable({"Version", "Published On", "Published By", "Commit", ""}, rows, {1, 2, 2, 2, 1});
  rl->addWidget(table);
  rl->addWidget(heading("Wrappers"));
  auto* disabled = new ConditionallyDisableWidget(true, "To enable this setting, turn on Deep Linking.",
                                                  button("Configure", &mediumPrimary));
  auto* readOnly = new ReadOnlyWrapperWidget(button("Read only", &smallSecondary), true);
  auto* glow = new AnimatedGradientBorder(button("Highlighted", &smallSecondary),
                                          {QColor(0x4B, 0x39, 0xEF), QColor(0x39, 0xD2, 0xC0), QColor(0xEE, 0x8B, 0x60)}, 8);
  rl->addWidget(row({disabled, readOnly, glow}, 24));
  rl->addStretch();
  h->addWidget(right, 1);
  s.root->addWidget(body);
  s.kit.show();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QApplication::sendEvent(disabled, &enter);
  VantrelFloatingModal::Options fo;
  fo.title = "Debug Panel";
  fo.icon = roundedIcon("bug_report");
  fo.width = 320;
  fo.height = 220;
  fo.resizable = true;
  fo.releaseTag = ReleaseTagType::beta;
  fo.position = QPointF(720, 380);
  auto* content = new QWidget;
  auto* cl = new QVBoxLayout(content);
  cl->addWidget(caption("Variables and widget state appear here."));
  cl->addStretch();
  VantrelFloatingModal::show(s.window(), fo, content, [] {});
  return s.grab("panels_and_tables", v);
}

// Stock Qt widgets follow the theme through the palette and the kit's style.
QImage sceneStockWidgets(ThemeVariant v) {
  Scene s(640, 360);
  s.root->addWidget(heading("Stock widgets under the kit's palette and style"));
  auto* line = new QLineEdit("A stock line edit");
  auto* combo = new QComboBox;
  combo->addItems({"First", "Second"});
  auto* spin = new QSpinBox;
  spin->setValue(42);
  auto* check = new QCheckBox("A stock check box");
  check->setChecked(true);
  s.root->addWidget(row({line, combo, spin, check}));
  auto* text = new QTextEdit;
  QString body;
  for (int i = 0; i < 30; ++i) body += QString("Line %1 of a long text that scrolls.\n").arg(i);
  text->setPlainText(body);
  text->setFixedHeight(180);
  s.root->addWidget(text);
  s.root->addStretch();
  return s.grab("stock_widgets", v);
}

QImage sceneEmptyState(ThemeVariant v) {
  Scene s(520, 560);
  s.root->addWidget(new EmptyConstantsWidget);
  s.root->addStretch();
  return s.grab("empty_constants", v);
}

QImage sceneColorPicker(ThemeVariant v, QSettings* prefs) {
  Scene s(480, 640);
  const ThemeTokens& t = theme();
  ColorPickerArgs a;
  a.currentColor = QColor(0x4B, 0x39, 0xEF);
  a.textColor = t.primaryText;
  a.secondaryTextColor = t.secondaryText;
  a.backgroundColor = t.panelColor;
  a.primaryButtonBackgroundColor = t.primaryColor;
  a.primaryButtonBorderColor = t.primaryColor;
  a.preferences = prefs;
  s.root->addWidget(new VtColorPickerDialog(a), 0, Qt::AlignHCenter);
  s.root->addStretch();
  return s.grab("color_picker", v);
}

double meanLightness(const QImage& img) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7, ++n) sum += QColor(img.pixel(x, y)).lightnessF();
  return sum / std::max(1, n);
}

class Gallery : public ::testing::Test {
 protected:
  void useVariant(ThemeVariant v) {
    const bool light = isLightVariant(v);
    theme_ = std::make_unique<VantrelTheme>(nullptr, [] { return QDateTime(QDate(2024, 12, 20), QTime(12, 0)); });
    theme_->initIsLightMode(light);
    theme_->setHolidayTheme(isHolidayVariant(v));
    VantrelTheme::setCurrent(theme_.get());
  }
  void TearDown() override {
    VantrelTheme::setCurrent(nullptr);
    VantrelTheme::current().applyToApplication();
  }
  std::unique_ptr<VantrelTheme> theme_;
};

TEST_F(Gallery, RendersEveryWidgetInEveryVariant) {
  QTemporaryDir dir;
  QSettings prefs(dir.filePath("p.ini"), QSettings::IniFormat);
  for (quint32 c : {0xFF4B39EFu, 0xFF39D2C0u, 0xFFEE8B60u, 0xFFFF5963u, 0xFF249689u, 0xFF1D2429u, 0xFFFFA130u, 0x80FF0000u})
    recordRecentColor(prefs, QColor::fromRgba(c));
  QHash<int, double> lightness;
  for (ThemeVariant v : {ThemeVariant::Light, ThemeVariant::Dark, ThemeVariant::HolidayLight, ThemeVariant::HolidayDark}) {
    useVariant(v);
    ASSERT_EQ(VantrelTheme::current().variant(), v);
    const QImage buttons = sceneButtons(v);
    sceneFields(v);
    sceneDropDownOpen(v);
    sceneMenus(v);
    sceneSearchable(v);
    sceneSnackBars(v);
    sceneDialog(v);
    sceneTooltip(v);
    const QImage panels = scenePanels(v);
    sceneColorPicker(v, &prefs);
    sceneEmptyState(v);
    sceneStockWidgets(v);
    lightness.insert(static_cast<int>(v), meanLightness(panels));
    EXPECT_FALSE(buttons.isNull());
  }
  EXPECT_GT(lightness[int(ThemeVariant::Light)], lightness[int(ThemeVariant::Dark)] + 0.3);
  EXPECT_GT(lightness[int(ThemeVariant::HolidayLight)], lightness[int(ThemeVariant::HolidayDark)] + 0.3);
  EXPECT_TRUE(QFile::exists(outputDir() + "/menus_dark.png"));
}

TEST(GalleryGlyphs, EveryKitIconIsARealGlyph) {
  const IconGlyph used[] = {
      roundedIcon("add"), materialIcon("settings"), roundedIcon("light_mode"), roundedIcon("dark_mode"),
      materialIcon("format_align_left"), materialIcon("format_align_center"), materialIcon("format_align_right"),
      roundedIcon("search"), roundedIcon("edit"), roundedIcon("content_copy"), roundedIcon("lock"),
      roundedIcon("delete_outline"), roundedIcon("more_vert"), roundedIcon("filter_list"), roundedIcon("folder"),
      roundedIcon("share"), roundedIcon("archive"), roundedIcon("check_circle"), roundedIcon("info"),
      roundedIcon("palette"), roundedIcon("translate"), roundedIcon("bug_report"), roundedIcon("close"), roundedIcon("data_object"),
      roundedIcon("open_in_new"), roundedIcon("check"), roundedIcon("warning_amber"), outlinedIcon("info"),
      materialIcon("clear"), materialIcon("close"), materialIcon("calendar_today"), materialIcon("arrow_drop_down"),
      materialIcon("check_box_outline_blank"), materialIcon("view_column"), materialIcon("view_stream"),
      materialIcon("layers"), materialIcon("text_fields"), materialIcon("image"), fontAwesomeIcon(0xF121),
      fontAwesomeIcon(0xF09B, IconFont::FontAwesomeBrands), vtIcon(kVtChevronDown), vtIcon(kVtInfo)};
  for (const IconGlyph& g : used) EXPECT_TRUE(iconGlyphAvailable(g)) << g.name.toStdString();
  // The editor's text face resolves to an installed family.
  EXPECT_EQ(QFontInfo(productSans(theme()).font()).family(), "Roboto");
}

}  // namespace
}  // namespace vt
