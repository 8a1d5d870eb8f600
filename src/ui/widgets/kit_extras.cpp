#include "ui/widgets/kit_extras.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"
#include "ui/widgets/small_widgets.h"

namespace vt {

BoxStyle panelDecoration(const ThemeTokens& t) {
  BoxStyle b;
  b.border = t.panelBorderColor;
  b.borderWidth = 1;
  b.radii = Radii::all(8);
  return b;
}

BoxStyle dashboardContainerDecoration(const ThemeTokens& t) {
  BoxStyle b;
  b.fill = t.secondaryBackground;
  b.radii = Radii::all(8);
  b.elevation = 2;
  return b;
}

TypeEmptyErrorText typeEmptyErrorText(VtBaseDataType type) {
  switch (type) {
    case VtBaseDataType::Enum: return {"an enum", "Data Types", WorkspaceTab::dataTypes};
    case VtBaseDataType::DataStruct: return {"a data structure", "Data Types", WorkspaceTab::dataTypes};
    case VtBaseDataType::DocumentReference: return {"a collection", "Firestore", WorkspaceTab::database};
    default: return {"a type", "Type", WorkspaceTab::appValues};
  }
}

namespace {
QLabel* styledLabel(const QString& text, const TextStyle& s) {
  auto* l = new QLabel(text);
  l->setFont(s.font());
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, s.color);
  l->setPalette(pal);
  return l;
}
}  // namespace

TypeEmptyError::TypeEmptyError(VtBaseDataType type, std::function<void(WorkspaceTab)> openTab, QWidget* parent)
    : QWidget(parent), parts_(typeEmptyErrorText(type)) {
  const ThemeTokens& t = theme();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  const TextStyle s = productSans(t, t.errorColor, 16, 400);
  row->addWidget(styledLabel("Define " + parts_.noun + " in the ", s));
  const WorkspaceTab tab = parts_.tab;
  row->addWidget(new UrlLink(parts_.link, [openTab, tab] {
    if (openTab) openTab(tab);
  }, t.errorColor, std::nullopt, 16, true));
  row->addWidget(styledLabel(" tab to use it.", s));
  row->addStretch();
}

QString TypeEmptyError::text() const { return "Define " + parts_.noun + " in the " + parts_.link + " tab to use it."; }

namespace {
// The empty-state picture: a soft card with a large constants glyph.
class EmptyPicture : public QWidget {
 public:
  EmptyPicture() { setFixedSize(200, 200); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = theme();
    BoxStyle b;
    b.fill = t.dark400;
    b.border = t.panelBorderColor;
    b.borderWidth = 1;
    b.radii = Radii::all(100);
    paintBox(p, QRectF(rect()).adjusted(20, 20, -20, -20), b);
    paintIcon(p, QRectF(rect()), roundedIcon("data_object"), t.primaryColor, 88);
  }
};
}  // namespace

EmptyConstantsWidget::EmptyConstantsWidget(QWidget* parent) : QWidget(parent) {
  const ThemeTokens& t = theme();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 75, 0, 75);
  column->setSpacing(0);
  column->addWidget(new EmptyPicture, 0, Qt::AlignHCenter);
  column->addSpacing(44);
  column->addWidget(styledLabel("No App Constants", title3(t)), 0, Qt::AlignHCenter);
  column->addSpacing(20);
  column->addWidget(styledLabel("Add a constant to use across your app.", subtitle2(t)), 0, Qt::AlignHCenter);
}

void onThemeModeToggled(int option) {
  const bool light = option == 0;
  VantrelTheme::current().setIsLightMode(light);
  logUiEvent("toggle_light_dark_mode", {{"mode", light ? "light" : "dark"}});
}

}  // namespace vt
