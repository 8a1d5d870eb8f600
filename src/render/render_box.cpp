#include "render_box.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>

namespace vt {
namespace {

bool isFiniteSize(QSizeF s) { return std::isfinite(s.width()) && std::isfinite(s.height()); }

QString invalidConstraintsMessage(const BoxConstraints& c) {
  if (c.hasInfiniteWidth() && c.hasInfiniteHeight())
    return QStringLiteral("BoxConstraints forces an infinite width and infinite height.");
  if (c.hasInfiniteWidth()) return QStringLiteral("BoxConstraints forces an infinite width.");
  if (c.hasInfiniteHeight()) return QStringLiteral("BoxConstraints forces an infinite height.");
  if (c.minWidth < 0 || c.minHeight < 0) return QStringLiteral("BoxConstraints has a negative minimum.");
  return QStringLiteral("BoxConstraints has non-normalized constraints.");
}

double finiteOrZero(double v) { return std::isfinite(v) ? v : 0; }

}  // namespace

bool PaintContext::isCulled(const QRectF& localRect) const {
  if (!deviceCull_) return false;
  QRectF device = painter_.deviceTransform().mapRect(localRect);
  return !device.intersects(*deviceCull_);
}

void PaintContext::paintChild(const RenderBox& child, QPointF offset) { child.paintAt(*this, offset); }

RenderBox::~RenderBox() = default;

RenderBox* RenderBox::appendChild(std::unique_ptr<RenderBox> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  markNeedsLayout();
  return children_.back().get();
}

void RenderBox::setChild(std::unique_ptr<RenderBox> child) {
  clearChildren();
  if (child) appendChild(std::move(child));
}

std::unique_ptr<RenderBox> RenderBox::takeChild(std::size_t index) {
  std::unique_ptr<RenderBox> c = std::move(children_.at(index));
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  c->parent_ = nullptr;
  markNeedsLayout();
  return c;
}

void RenderBox::clearChildren() {
  if (children_.empty()) return;
  children_.clear();
  markNeedsLayout();
}

std::optional<BoxConstraints> RenderBox::firstChildConstraints() const {
  RenderBox* c = child();
  if (!c || (!c->hasSize_ && !c->error_)) return std::nullopt;
  return c->constraints_;
}

void RenderBox::markNeedsLayout() {
  for (RenderBox* b = this; b; b = b->parent_) {
    b->needsLayout_ = true;
    b->needsPaint_ = true;
  }
}

void RenderBox::markNeedsPaint() {
  for (RenderBox* b = this; b; b = b->parent_) b->needsPaint_ = true;
}

void RenderBox::layout(const BoxConstraints& c) {
  if (!needsLayout_ && (hasSize_ || error_) && c == constraints_) return;
  constraints_ = c;
  error_.reset();
  overflow_ = {};
  hasSize_ = false;
  if (!c.isNormalized() || c.hasInfiniteWidth() || c.hasInfiniteHeight()) {
    reportError(invalidConstraintsMessage(c));
  } else {
    performLayout();
    if (!error_ && !hasSize_) reportError(QStringLiteral("%1 did not set its size during layout.").arg(typeName()));
    if (!error_ && !isFiniteSize(size_))
      reportError(QStringLiteral("%1 object was given an infinite size during layout.").arg(typeName()));
  }
  if (error_) {
    size_ = QSizeF(finiteOrZero(c.constrainWidth(0)), finiteOrZero(c.constrainHeight(0)));
    hasSize_ = false;
    markSubtreeNotLaidOut();
  }
  paintBounds_ = error_ ? localBounds() : computePaintBounds();
  needsLayout_ = false;
  needsPaint_ = true;
}

void RenderBox::reportError(QString message) {
  if (!error_) error_ = LayoutError{std::move(message)};
}

void RenderBox::skipLayout(RenderBox& child) {
  child.hasSize_ = false;
  child.needsLayout_ = true;
  child.markSubtreeNotLaidOut();
}

void RenderBox::markSubtreeNotLaidOut() {
  for (auto& c : children_) {
    c->hasSize_ = false;
    c->needsLayout_ = true;
    c->markSubtreeNotLaidOut();
  }
}

QRectF RenderBox::computePaintBounds() const {
  QRectF bounds = localBounds();
  if (clipsContent()) return bounds;
  for (const auto& c : children_) {
    if (!c->isRendered()) continue;
    bounds |= childTransform(*c).mapRect(c->paintBounds_);
  }
  return bounds;
}

void RenderBox::paintAt(PaintContext& context, QPointF offset) const {
  if (!isRendered()) return;
  if (context.isCulled(paintBounds_.translated(offset))) return;
  paint(context, offset);
}

void RenderBox::paint(PaintContext& context, QPointF offset) const {
  for (const auto& c : children_) context.paintChild(*c, offset + c->offset());
}

bool RenderBox::hitTest(HitTestResult& result, QPointF p) {
  if (!isRendered()) return false;
  if (p.x() < 0 || p.y() < 0 || p.x() >= size_.width() || p.y() >= size_.height()) return false;
  if (hitTestChildren(result, p) || hitTestSelf(p)) {
    result.add(this, p);
    return true;
  }
  return false;
}

bool RenderBox::hitTestChildren(HitTestResult& result, QPointF p) {
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    bool invertible = false;
    QTransform inverse = childTransform(**it).inverted(&invertible);
    if (invertible && (*it)->hitTest(result, inverse.map(p))) return true;
  }
  return false;
}

QTransform RenderBox::childTransform(const RenderBox& child) const {
  return QTransform::fromTranslate(child.offset().x(), child.offset().y());
}

QTransform RenderBox::transformTo(const RenderBox* ancestor) const {
  QTransform t;
  for (const RenderBox* b = this; b->parent_ && b != ancestor; b = b->parent_) t *= b->parent_->childTransform(*b);
  return t;
}

QRectF RenderBox::boundsIn(const RenderBox* ancestor) const { return transformTo(ancestor).mapRect(localBounds()); }

double RenderBox::computeMinIntrinsicWidth(double h) const {
  double v = 0;
  for (const auto& c : children_) v = std::max(v, c->minIntrinsicWidth(h));
  return v;
}
double RenderBox::computeMaxIntrinsicWidth(double h) const {
  double v = 0;
  for (const auto& c : children_) v = std::max(v, c->maxIntrinsicWidth(h));
  return v;
}
double RenderBox::computeMinIntrinsicHeight(double w) const {
  double v = 0;
  for (const auto& c : children_) v = std::max(v, c->minIntrinsicHeight(w));
  return v;
}
double RenderBox::computeMaxIntrinsicHeight(double w) const {
  double v = 0;
  for (const auto& c : children_) v = std::max(v, c->maxIntrinsicHeight(w));
  return v;
}

std::optional<double> RenderBox::computeDistanceToBaseline() const {
  for (const auto& c : children_) {
    if (!c->isRendered()) continue;
    if (auto d = c->distanceToBaseline()) return *d + c->offset().y();
  }
  return std::nullopt;
}

QString describeTree(const RenderBox& root) {
  QString out;
  std::function<void(const RenderBox&, int)> walk = [&](const RenderBox& b, int depth) {
    out += QString(depth * 2, QLatin1Char(' '));
    out += QLatin1String(b.typeName());
    if (!b.key().isEmpty()) out += QStringLiteral(" [%1]").arg(b.key());
    if (b.isRendered()) {
      out += QStringLiteral(" at (%1, %2) size %3x%4")
                 .arg(b.offset().x())
                 .arg(b.offset().y())
                 .arg(b.size().width())
                 .arg(b.size().height());
    } else {
      out += QStringLiteral(" not rendered");
    }
    out += QStringLiteral(" %1").arg(b.constraints().toString());
    if (b.layoutError()) out += QStringLiteral(" error: %1").arg(b.layoutError()->message.section(QLatin1Char('\n'), 0, 0));
    out += QLatin1Char('\n');
    for (const auto& c : b.children()) walk(*c, depth + 1);
  };
  walk(root, 0);
  return out;
}

std::vector<const RenderBox*> collectLayoutErrors(const RenderBox& root) {
  std::vector<const RenderBox*> out;
  std::function<void(const RenderBox&)> walk = [&](const RenderBox& b) {
    if (b.layoutError()) out.push_back(&b);
    for (const auto& c : b.children()) walk(*c);
  };
  walk(root);
  return out;
}

RenderBox* findByKey(RenderBox& root, const QString& key) {
  if (root.key() == key) return &root;
  for (const auto& c : root.children())
    if (RenderBox* found = findByKey(*c, key)) return found;
  return nullptr;
}

}  // namespace vt
