#include "ui/widgets/searchable_modal_button.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/core/fuzzy_search.h"
#include "ui/core/overlay_layer.h"
#include "ui/core/paint_helpers.h"
#include "ui/theme/vantrel_theme.h"

namespace vt {

class SearchableList : public QAbstractScrollArea {
 public:
  explicit SearchableList(SearchableMenu* menu, VantrelSearchableModalButton* owner) : menu_(menu), owner_(owner) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  double rowPitch() const { return owner_->options().itemHeight + 2; }
  void updateRange() {
    const double content = menu_->filtered().size() * rowPitch();
    verticalScrollBar()->setRange(0, std::max(0, qCeil(content - viewport()->height())));
    verticalScrollBar()->setSingleStep(qRound(rowPitch()));
  }
  int rowAt(int y) const {
    const int row = static_cast<int>((y + verticalScrollBar()->value()) / rowPitch());
    return row >= 0 && row < menu_->filtered().size() ? row : -1;
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    QAbstractScrollArea::resizeEvent(e);
    updateRange();
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(viewport());
    p.setRenderHint(QPainter::TextAntialiasing);
    const ThemeTokens& t = theme();
    const auto& o = owner_->options();
    const QColor rowColor = o.menuColor.value_or(t.panelColor);
    const double y0 = -verticalScrollBar()->value();
    for (int i = 0; i < menu_->filtered().size(); ++i) {
      const double y = y0 + i * rowPitch();
      if (y + rowPitch() < 0) continue;
      if (y > viewport()->height()) break;
      const QRectF row(0, y, viewport()->width(), o.itemHeight);
      QColor bg = rowColor;
      if (i == menu_->selectedIndex()) bg = t.dark300;
      else if (i == hovered_) bg = t.dark200;
      p.fillRect(row, bg);
      p.fillRect(QRectF(0, y + o.itemHeight, viewport()->width(), 2), t.dark200);
      const QString key = menu_->filtered()[i];
      const QRectF content = row.marginsRemoved(QMarginsF(o.itemPadding));
      if (o.itemPainter) {
        p.save();
        o.itemPainter(p, content, key, menu_->labelOf(key));
        p.restore();
      } else {
        paintText(p, content, productSans(t, t.primaryText, 14), menu_->labelOf(key), Qt::AlignLeft | Qt::AlignVCenter);
      }
    }
  }
  void mouseMoveEvent(QMouseEvent* e) override {
    hovered_ = rowAt(e->position().toPoint().y());
    setCursor(hovered_ >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
  }
  void leaveEvent(QEvent*) override {
    hovered_ = -1;
    viewport()->update();
  }
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override {
    const int row = rowAt(e->position().toPoint().y());
    if (row >= 0) menu_->clickRow(row);
  }

 private:
  SearchableMenu* menu_;
  VantrelSearchableModalButton* owner_;
  int hovered_ = -1;
};

VantrelSearchableModalButton::VantrelSearchableModalButton(ButtonBuilder buttonBuilder, Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  button_ = buttonBuilder([this] { toggle(); });
  layout->addWidget(button_);
}

VantrelSearchableModalButton::~VantrelSearchableModalButton() { close(); }

void VantrelSearchableModalButton::toggle() {
  if (menu_) {
    close();
    return;
  }
  auto* menu = new SearchableMenu(this);
  menu_ = menu;
  OverlayLayer* layer = OverlayLayer::of(this);
  QPointer<VantrelSearchableModalButton> self(this);
  layer->insert(menu, [self, layer](const QSize& window) {
    if (!self) return QRect();
    const QRect b = layer->rectInWindow(self->button_);
    const double w = searchableMenuWidth(self->options_.menuWidth, window.width(), b.left());
    const int rows = std::min<int>(self->options_.numItemsToShow, std::max<int>(1, self->menu_ ? self->menu_->filtered().size() : 1));
    const double h = std::min(self->listHeight(), (self->options_.itemHeight + 2) * rows + 42 + 4.0);
    return QRect(b.left(), b.bottom() + 1 + 8, qRound(w), qRound(h));
  }, button_);
  menu->searchField()->setFocus(Qt::PopupFocusReason);
}

void VantrelSearchableModalButton::close() {
  if (!menu_) return;
  QWidget* m = menu_;
  menu_ = nullptr;
  if (window()) OverlayLayer::of(this)->remove(m);
}

SearchableMenu::SearchableMenu(VantrelSearchableModalButton* owner) : owner_(owner) {
  setAttribute(Qt::WA_NoSystemBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(2, 2, 2, 2);
  column->setSpacing(0);
  search_ = new QLineEdit;
  search_->setObjectName("animationInitSearchField");
  search_->setFrame(false);
  search_->setPlaceholderText(owner->options().searchHint);
  search_->setClearButtonEnabled(true);
  search_->setFixedHeight(40);
  search_->setTextMargins(10, 0, 8, 0);
  const ThemeTokens& t = theme();
  QPalette pal = search_->palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Text, t.primaryText);
  search_->setPalette(pal);
  search_->setFont(productSans(t, t.primaryText, 14).font());
  column->addWidget(search_);
  list_ = new SearchableList(this, owner);
  column->addWidget(list_, 1);
  for (const auto& item : owner->options().items) filtered_ << item.key;
  search_->installEventFilter(this);
  connect(search_, &QLineEdit::textChanged, this, [this] { runSearch(); });
}

QString SearchableMenu::labelOf(const QString& key) const {
  for (const auto& item : owner_->options().items)
    if (item.key == key) return item.label;
  return QString();
}

double SearchableMenu::listScrollOffset() const { return list_->verticalScrollBar()->value(); }

void SearchableMenu::runSearch() {
  QVector<FuzzyEntry> entries;
  for (const auto& item : owner_->options().items) entries.push_back({item.key, {item.label}});
  filtered_ = search_->text().isEmpty() ? fuzzySearch(QString(), entries) : fuzzySearch(search_->text(), entries, 2.0);
  static_cast<SearchableList*>(list_)->updateRange();
  list_->viewport()->update();
}

void SearchableMenu::pick(int row) {
  if (row < 0 || row >= filtered_.size()) return;
  const QString key = filtered_[row];
  closing_ = true;
  QPointer<VantrelSearchableModalButton> owner(owner_);
  owner->close();
  if (owner) emit owner->selected(key);
}

void SearchableMenu::clickRow(int row) {
  if (row < 0 || row >= filtered_.size()) return;
  QPointer<VantrelSearchableModalButton> owner(owner_);
  const QString key = filtered_[row];
  closing_ = true;
  emit owner->selected(key);
  if (owner) owner->close();
}

bool SearchableMenu::eventFilter(QObject* watched, QEvent* event) {
  if (watched != search_) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusOut && !closing_) {
    closing_ = true;
    QPointer<VantrelSearchableModalButton> owner(owner_);
    QMetaObject::invokeMethod(owner_, [owner] {
      if (owner) owner->close();
    }, Qt::QueuedConnection);
    return false;
  }
  if (event->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape) event->accept();
  }
  if (event->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(event);
  if (k->isAutoRepeat()) return true;  // holding a key moves one row only
  if (k->key() == Qt::Key_Escape) {
    closing_ = true;
    owner_->close();
    return true;
  }
  const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
  if (enter && highlight_.selectedIndex >= 0 && highlight_.selectedIndex < filtered_.size()) {
    pick(highlight_.selectedIndex);
    return true;
  }
  int delta = 0;
  bool consumed = false;
  if (k->key() == Qt::Key_Down || (k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier))) {
    delta = 1;
    consumed = true;
  } else if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Backtab) {
    delta = -1;
    consumed = true;
  }
  const ListHighlight before = highlight_;
  highlight_ = moveListHighlight(highlight_, delta, filtered_.size(), owner_->options().numItemsToShow);
  if (highlight_.firstVisibleIndex != before.firstVisibleIndex)
    list_->verticalScrollBar()->setValue(qRound(highlight_.firstVisibleIndex * (owner_->options().itemHeight + 2)));
  list_->viewport()->update();
  return consumed || enter;
}

void SearchableMenu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ThemeTokens& t = theme();
  BoxStyle box;
  box.fill = owner_->options().menuColor.value_or(t.panelColor);
  box.border = t.dark200;
  box.borderWidth = 2;
  box.elevation = 0;
  paintBox(p, QRectF(rect()), box);
  p.fillRect(QRectF(10, 41, width() - 20, 1), t.dark200);
}

}  // namespace vt
