#include "ui/widgets/text_field_drop_down.h"

#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/core/fuzzy_search.h"
#include "ui/core/overlay_layer.h"
#include "ui/core/paint_helpers.h"
#include "ui/core/placement.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/hover_widget.h"
#include "ui/widgets/snack_bar.h"

namespace vt {

QVector<DropDownOption> sortByValidity(const QVector<DropDownOption>& options,
                                       const std::function<bool(const QString&)>& valid) {
  QVector<DropDownOption> ok, bad;
  for (const DropDownOption& o : options) (!valid || valid(o.label) ? ok : bad).push_back(o);
  return ok + bad;
}

namespace {

// The overlay's frame: card, border and the list inside.
class DropDownFrame : public QWidget {
 public:
  DropDownFrame(VantrelTextFieldDropDown* owner, DropDownList* list) : owner_(owner) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 8);  // room for the card's shadow
    layout->addWidget(list);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const ThemeTokens& t = theme();
    const QRectF card = QRectF(rect()).adjusted(6, 2, -6, -8);
    BoxStyle box;
    box.fill = owner_->options().overlayBackgroundColor.value_or(t.panelColor);
    box.border = t.dark200;
    box.borderWidth = 1.5;
    box.radii = Radii::all(owner_->options().overlayBorderRadius);
    box.elevation = 4;
    paintBox(p, card, box);
  }

 private:
  VantrelTextFieldDropDown* owner_;
};

class DropDownSuffix : public QWidget {
 public:
  DropDownSuffix(bool clear, std::function<void()> onClear) : onClear_(std::move(onClear)) {
    setFocusPolicy(Qt::NoFocus);
    setFixedSize(20, 20);
    setClear(clear);
  }
  bool isClear() const { return clear_; }
  void setClear(bool clear) {
    clear_ = clear;
    setCursor(clear ? Qt::PointingHandCursor : Qt::ArrowCursor);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const ThemeTokens& t = theme();
    if (clear_) paintIcon(p, QRectF(rect()), materialIcon("close"), t.secondaryText, 20);
    else paintIcon(p, QRectF(rect()), vtIcon(kVtChevronDown), t.secondaryText, 16);
  }
  void mousePressEvent(QMouseEvent* e) override {
    e->accept();
    if (clear_ && onClear_) onClear_();
  }

 private:
  bool clear_ = false;
  std::function<void()> onClear_;
};

}  // namespace

// ---- list

DropDownList::DropDownList(VantrelTextFieldDropDown* owner) : owner_(owner) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setFocusPolicy(Qt::NoFocus);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_NoSystemBackground);
  QPalette pal = palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  setPalette(pal);
}

int DropDownList::rowAt(int y) const {
  const auto& o = owner_->options();
  const double pos = y + scrollOffset() - o.overlayPadding.top();
  if (pos < 0) return -1;
  const int row = static_cast<int>(pos / (o.itemHeight + o.itemSpacing));
  const double within = pos - row * (o.itemHeight + o.itemSpacing);
  if (within > o.itemHeight || row >= owner_->visibleOptions().size()) return -1;
  return row;
}

double DropDownList::scrollOffset() const { return verticalScrollBar()->value(); }
double DropDownList::maxScrollExtent() const { return verticalScrollBar()->maximum(); }
void DropDownList::scrollToOffset(double offset) { verticalScrollBar()->setValue(qRound(offset)); }

void DropDownList::updateScrollRange() {
  const auto& o = owner_->options();
  const int n = owner_->visibleOptions().size();
  const double content = n == 0 ? 0 : n * o.itemHeight + (n - 1) * o.itemSpacing + o.overlayPadding.top() +
                                          o.overlayPadding.bottom();
  verticalScrollBar()->setRange(0, std::max(0, qCeil(content - viewport()->height())));
  verticalScrollBar()->setPageStep(viewport()->height());
  verticalScrollBar()->setSingleStep(qRound(o.itemHeight));
}

void DropDownList::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  updateScrollRange();
}

void DropDownList::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const ThemeTokens& t = theme();
  const auto& o = owner_->options();
  const bool readOnly = o.field.readOnly;
  const QColor textColor = readOnly ? t.secondaryText : t.white;
  const QColor trailingColor = readOnly ? applyAlpha(t.secondaryText, 0.6) : t.secondaryText;
  const TextStyle base = TextStyle{}.withSize(o.field.fontSize.value_or(16)).withWeight(o.field.fontWeight.value_or(400));
  const QStringList& keys = owner_->visibleOptions();
  const double y0 = o.overlayPadding.top() - scrollOffset();
  const int first = std::max(0, static_cast<int>(-y0 / (o.itemHeight + o.itemSpacing)));
  for (int i = first; i < keys.size(); ++i) {
    const double y = y0 + i * (o.itemHeight + o.itemSpacing);
    if (y > viewport()->height()) break;
    const QString& key = keys[i];
    const bool valid = owner_->isValidKey(key);
    const QRectF row(o.overlayPadding.left(), y, viewport()->width() - o.overlayPadding.left() - o.overlayPadding.right(),
                     o.itemHeight);
    QColor bg = Qt::transparent;
    if (i == owner_->highlightedIndex()) bg = valid ? t.dark300 : QColor::fromRgba(0x4CDF3F3F);
    else if (i == hoveredRow_) bg = t.dark200;
    if (bg.alpha()) p.fillRect(row, bg);
    if (o.rowPainter) {
      p.save();
      o.rowPainter(p, row, key, i == owner_->highlightedIndex());
      p.restore();
      continue;
    }
    QRectF content = row.marginsRemoved(QMarginsF(o.itemPadding));
    if (o.leadingIcons.contains(key)) {
      paintIcon(p, QRectF(content.left(), content.top(), 16, content.height()), o.leadingIcons.value(key), textColor, 16);
      content.setLeft(content.left() + 24);
    }
    if (!o.trailingTexts.isEmpty()) {
      const QString trailing = o.trailingTexts.value(key);
      const double tw = textSize(base, trailing).width();
      paintText(p, QRectF(content.right() - tw, content.top(), tw + 1, content.height()), base.withColor(trailingColor),
                trailing, Qt::AlignRight | Qt::AlignVCenter);
      content.setRight(content.right() - tw - 8);
    }
    paintText(p, content, base.withColor(applyAlpha(textColor, valid ? 1.0 : 0.4)), owner_->labelOf(key),
              Qt::AlignLeft | Qt::AlignVCenter);
  }
}

void DropDownList::mouseMoveEvent(QMouseEvent* e) {
  const int row = rowAt(e->position().toPoint().y());
  if (row != hoveredRow_) {
    hoveredRow_ = row;
    viewport()->update();
  }
  setCursor(row >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void DropDownList::leaveEvent(QEvent*) {
  hoveredRow_ = -1;
  viewport()->update();
}

void DropDownList::mouseReleaseEvent(QMouseEvent* e) {
  const int row = rowAt(e->position().toPoint().y());
  if (row < 0 || !owner_->isValidKey(owner_->visibleOptions()[row])) return;
  owner_->selectIndex(row, SelectionTrigger::mouseClick);
}

// ---- drop-down

VantrelTextFieldDropDown::VantrelTextFieldDropDown(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
  VantrelTextField::Options fo = options_.field;
  fo.maxLines = 1;
  if (!fo.prefixIconFocusColor) fo.prefixIconFocusColor = theme().secondaryText;
  if (!fo.prefixIconColor) fo.prefixIconColor = theme().secondaryText;
  fo.prefixIconSize = 16;
  field_ = new VantrelTextField(fo, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  setFocusProxy(field_);
  sortByValidity();
  field_->editor()->installEventFilter(this);
  connect(field_, &VantrelTextField::focusChanged, this, &VantrelTextFieldDropDown::onFocusChanged);
  connect(field_, &VantrelTextField::textChanged, this, &VantrelTextFieldDropDown::onEdited);
  search();
  updateSuffix();
}

VantrelTextFieldDropDown::~VantrelTextFieldDropDown() {
  // The field outlives this part of the object: destroying a focused field reports the lost
  // focus, which must not reach the slots of a half-destroyed drop-down.
  field_->editor()->removeEventFilter(this);
  disconnect(field_, nullptr, this, nullptr);
  removeOverlay();
}

void VantrelTextFieldDropDown::sortByValidity() { ordered_ = vt::sortByValidity(options_.options, options_.isOptionValid); }

void VantrelTextFieldDropDown::setOptions(QVector<DropDownOption> options) {
  options_.options = std::move(options);
  sortByValidity();
  search();
  if (list_) list_->updateScrollRange();
}

void VantrelTextFieldDropDown::setText(const QString& text) {
  field_->setText(text);
  updateSuffix();
}

QString VantrelTextFieldDropDown::labelOf(const QString& key) const {
  for (const auto& o : ordered_)
    if (o.key == key) return o.label;
  return QString();
}

bool VantrelTextFieldDropDown::isValidKey(const QString& key) const {
  return !options_.isOptionValid || options_.isOptionValid(labelOf(key));
}

DropDownList* VantrelTextFieldDropDown::overlayList() const { return list_; }

double VantrelTextFieldDropDown::fullContentHeight() const {
  return dropDownFullContentHeight(visible_.size(), options_.itemHeight, options_.itemSpacing,
                                   options_.overlayPadding.top() + options_.overlayPadding.bottom());
}

double VantrelTextFieldDropDown::overlayHeight() const {
  return options_.maxOverlayHeight + options_.overlayPadding.top() + options_.overlayPadding.bottom();
}

double VantrelTextFieldDropDown::heightLimit() const {
  double roomBelow = 0;
  if (window()) roomBelow = window()->height() - mapTo(window(), QPoint(0, height())).y() - options_.overlayGap;
  return dropDownHeightLimit(options_.expandOverlay, overlayHeight(), fullContentHeight(), roomBelow);
}

void VantrelTextFieldDropDown::search() {
  const QString q = field_->text();
  visible_.clear();
  if (q.isEmpty()) {
    for (const auto& o : ordered_) visible_ << o.key;
  } else {
    QVector<FuzzyEntry> entries;
    for (const auto& o : ordered_) entries.push_back({o.key, {toTitleCase(o.label), options_.trailingTexts.value(o.key)}});
    visible_ = fuzzySearch(q, entries, 2.0);
  }
  if (list_) {
    list_->updateScrollRange();
    list_->viewport()->update();
  }
  if (overlay_) OverlayLayer::of(this)->relayout();
}

void VantrelTextFieldDropDown::onEdited() {
  emit changed();
  search();
  highlighted_ = !visible_.isEmpty() && !field_->text().isEmpty() ? 0 : -1;
  updateSuffix();
  if (list_) list_->viewport()->update();
}

void VantrelTextFieldDropDown::onFocusChanged(bool focused) {
  focused_ = focused;
  if (focused) {
    showOverlay();
    makeRoomOnPage();
  } else {
    highlighted_ = -1;
    removeOverlay();
  }
  updateSuffix();
}

void VantrelTextFieldDropDown::updateSuffix() {
  if (!options_.showSuffixIcon) {
    field_->setSuffixWidget(nullptr);
    return;
  }
  const bool clear = focused_ && !field_->text().isEmpty();
  if (auto* current = dynamic_cast<DropDownSuffix*>(field_->suffixWidget())) {
    current->setClear(clear);
    return;
  }
  field_->setSuffixWidget(new DropDownSuffix(clear, [this] {
    field_->setText(QString());
    search();
    updateSuffix();
  }));
}

void VantrelTextFieldDropDown::showOverlay() {
  visible_.clear();
  for (const auto& o : ordered_) visible_ << o.key;
  if (options_.selectAllOnFocus) field_->selectAll();
  if (overlay_) return;
  auto* list = new DropDownList(this);
  auto* frame = new DropDownFrame(this, list);
  list_ = list;
  overlay_ = frame;
  OverlayLayer* layer = OverlayLayer::of(this);
  QPointer<VantrelTextFieldDropDown> self(this);
  layer->insert(frame, [self, layer](const QSize&) {
    if (!self) return QRect();
    const QRect field = layer->rectInWindow(self->field_);
    const double width = std::max(self->options_.minOverlayWidth, static_cast<double>(field.width()));
    const double limit = self->heightLimit();
    const int h = limit <= 0 ? 0 : qCeil(limit) + 10;
    return QRect(field.left() - 6, field.bottom() + 1 + qRound(self->options_.overlayGap) - 2, qCeil(width) + 12, h);
  }, field_);
  list->updateScrollRange();
}

void VantrelTextFieldDropDown::makeRoomOnPage() {
  QScrollArea* area = nullptr;
  for (QWidget* w = parentWidget(); w && !area; w = w->parentWidget()) area = qobject_cast<QScrollArea*>(w);
  if (!area || !area->widget()) return;
  QScrollBar* bar = area->verticalScrollBar();
  const double viewport = area->viewport()->height();
  const double needed = options_.expandOverlay ? std::min(fullContentHeight(), viewport / 2) : overlayHeight();
  const double y = field_->mapTo(area->viewport(), QPoint(0, 0)).y();
  const auto target = scrollForFocusedField(y, field_->height(), viewport, needed, bar->value(), bar->maximum());
  if (!target) return;
  auto* anim = new QPropertyAnimation(bar, "value", bar);
  anim->setDuration(100);
  anim->setEasingCurve(QEasingCurve::InOutQuad);
  anim->setEndValue(qRound(*target));
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void VantrelTextFieldDropDown::removeOverlay() {
  if (overlay_ && window()) OverlayLayer::of(this)->remove(overlay_);
  overlay_ = nullptr;
  list_ = nullptr;
}

void VantrelTextFieldDropDown::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (overlay_) OverlayLayer::of(this)->relayout();
}

void VantrelTextFieldDropDown::selectIndex(int index, SelectionTrigger trigger) {
  if (index < 0 || index >= visible_.size()) return;
  const QString key = visible_[index];
  field_->setText(labelOf(key));
  emit selected(key);
  search();
  // The Enter key (or a "next" action) advances to the next control; a click drops the focus.
  if (trigger == SelectionTrigger::enterKey || options_.nextOnSelect) {
    QWidget* next = field_->editor()->nextInFocusChain();
    while (next && next != field_->editor() && (isAncestorOf(next) || next->focusPolicy() == Qt::NoFocus ||
                                                !next->isVisible() || !next->isEnabled()))
      next = next->nextInFocusChain();
    if (next && next != field_->editor()) next->setFocus(Qt::TabFocusReason);
    else field_->editor()->clearFocus();
  } else {
    field_->editor()->clearFocus();
  }
}

void VantrelTextFieldDropDown::scrollToHighlighted(bool movingDown) {
  if (!list_) return;
  const auto target = dropDownScrollToHighlighted(highlighted_, visible_.size(), movingDown, options_.itemHeight,
                                                  options_.itemSpacing, overlayHeight(), list_->scrollOffset(),
                                                  list_->maxScrollExtent());
  if (target) list_->scrollToOffset(*target);
  list_->viewport()->update();
}

bool VantrelTextFieldDropDown::handleKey(QKeyEvent* e) {
  const int key = e->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (highlighted_ < 0 || highlighted_ >= visible_.size()) return true;
    if (isValidKey(visible_[highlighted_])) selectIndex(highlighted_, SelectionTrigger::enterKey);
    else showSnackBar(this, "Invalid selection", SnackBarType::error);
    return true;
  }
  if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && (e->modifiers() & Qt::ShiftModifier))) {
    QWidget* prev = field_->editor()->previousInFocusChain();
    while (prev && prev != field_->editor() && (isAncestorOf(prev) || prev == this || prev->focusPolicy() == Qt::NoFocus ||
                                                !prev->isVisible()))
      prev = prev->previousInFocusChain();
    if (prev && prev != field_->editor()) prev->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  if (visible_.isEmpty()) return false;
  const int n = visible_.size();
  if (key == Qt::Key_Down) {
    highlighted_ = std::clamp(highlighted_ + 1, 0, n - 1);
    scrollToHighlighted(true);
    return true;
  }
  if (key == Qt::Key_Up) {
    highlighted_ = std::clamp(highlighted_ - 1, 0, n - 1);
    scrollToHighlighted(false);
    return true;
  }
  return false;
}

bool VantrelTextFieldDropDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_->editor() && event->type() == QEvent::KeyPress) {
    if (handleKey(static_cast<QKeyEvent*>(event))) return true;
  }
  if (watched == field_->editor() && event->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) event->accept();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vt
