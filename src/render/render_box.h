#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

#include "box_constraints.h"
#include "geometry.h"

class QPainter;

namespace vt {

class RenderBox;

enum class FlexFit { tight, loose };

// Where a stack places a positioned child; unset edges are free.
struct Positioned {
  std::optional<double> left, top, right, bottom, width, height;
  bool isPositioned() const { return left || top || right || bottom || width || height; }
  bool operator==(const Positioned&) const = default;
};

// What a parent stores on its child: the child's offset and the parent's per-child settings.
struct ParentData {
  QPointF offset;
  int flex = 0;
  FlexFit fit = FlexFit::tight;
  Positioned positioned;
};

// Why a box could not be laid out ("not rendered").
struct LayoutError {
  QString message;
};

// How far the content of a box reaches past its edges (0 when it fits).
struct Overflow {
  double horizontal = 0;
  double vertical = 0;
  bool any() const { return horizontal > 0 || vertical > 0; }
};

struct HitTestEntry {
  RenderBox* box;
  QPointF localPosition;
};

// Deepest box first, then its ancestors.
struct HitTestResult {
  std::vector<HitTestEntry> path;
  void add(RenderBox* box, QPointF local) { path.push_back({box, local}); }
};

// A painter plus the visible region in device coordinates; boxes outside it are skipped.
class PaintContext {
public:
  explicit PaintContext(QPainter& painter, std::optional<QRectF> deviceCull = std::nullopt)
      : painter_(painter), deviceCull_(deviceCull) {}
  QPainter& painter() const { return painter_; }
  bool isCulled(const QRectF& localRect) const;
  void paintChild(const RenderBox& child, QPointF offset);

private:
  QPainter& painter_;
  std::optional<QRectF> deviceCull_;
};

// A node of the retained render tree: box-constraint layout, painting and hit testing.
class RenderBox {
public:
  RenderBox() = default;
  RenderBox(const RenderBox&) = delete;
  RenderBox& operator=(const RenderBox&) = delete;
  virtual ~RenderBox();

  virtual const char* typeName() const = 0;

  // Tree.
  RenderBox* parent() const { return parent_; }
  const std::vector<std::unique_ptr<RenderBox>>& children() const { return children_; }
  RenderBox* child() const { return children_.empty() ? nullptr : children_.front().get(); }
  RenderBox* appendChild(std::unique_ptr<RenderBox> child);
  template <class T>
  T* append(std::unique_ptr<T> c) {
    T* raw = c.get();
    appendChild(std::move(c));
    return raw;
  }
  void setChild(std::unique_ptr<RenderBox> child);
  std::unique_ptr<RenderBox> takeChild(std::size_t index);
  void clearChildren();
  ParentData& parentData() { return parentData_; }
  const ParentData& parentData() const { return parentData_; }
  QPointF offset() const { return parentData_.offset; }

  // The node key this box draws, for the keyed box map.
  const QString& key() const { return key_; }
  void setKey(QString key) { key_ = std::move(key); }

  // Layout.
  void layout(const BoxConstraints& constraints);
  bool hasSize() const { return hasSize_; }
  QSizeF size() const { return size_; }
  const BoxConstraints& constraints() const { return constraints_; }
  // Constraints handed to the first child at the last layout, when it has one.
  std::optional<BoxConstraints> firstChildConstraints() const;
  const std::optional<LayoutError>& layoutError() const { return error_; }
  bool isRendered() const { return hasSize_ && !error_; }
  const Overflow& overflow() const { return overflow_; }
  bool needsLayout() const { return needsLayout_; }
  bool needsPaint() const { return needsPaint_; }
  void markNeedsLayout();
  void markNeedsPaint();
  void clearNeedsPaint() { needsPaint_ = false; }

  // Intrinsic sizes and baseline.
  double minIntrinsicWidth(double height) const { return computeMinIntrinsicWidth(height); }
  double maxIntrinsicWidth(double height) const { return computeMaxIntrinsicWidth(height); }
  double minIntrinsicHeight(double width) const { return computeMinIntrinsicHeight(width); }
  double maxIntrinsicHeight(double width) const { return computeMaxIntrinsicHeight(width); }
  // Distance from the top to the first alphabetic baseline, when the box has text.
  std::optional<double> distanceToBaseline() const { return computeDistanceToBaseline(); }

  // Painting.
  void paintAt(PaintContext& context, QPointF offset) const;
  // Area this box and its unclipped descendants paint, in its own coordinates.
  const QRectF& paintBounds() const { return paintBounds_; }

  // Hit testing, with the position in this box's coordinates.
  virtual bool hitTest(HitTestResult& result, QPointF position);

  // Maps a child's coordinates into this box's.
  virtual QTransform childTransform(const RenderBox& child) const;
  // Maps this box's coordinates into the ancestor's (the root when null).
  QTransform transformTo(const RenderBox* ancestor = nullptr) const;
  QRectF boundsIn(const RenderBox* ancestor = nullptr) const;

protected:
  virtual void performLayout() = 0;
  virtual void paint(PaintContext& context, QPointF offset) const;
  virtual bool hitTestChildren(HitTestResult& result, QPointF position);
  virtual bool hitTestSelf(QPointF) { return false; }
  virtual bool clipsContent() const { return false; }
  virtual QRectF computePaintBounds() const;

  virtual double computeMinIntrinsicWidth(double height) const;
  virtual double computeMaxIntrinsicWidth(double height) const;
  virtual double computeMinIntrinsicHeight(double width) const;
  virtual double computeMaxIntrinsicHeight(double width) const;
  virtual std::optional<double> computeDistanceToBaseline() const;

  void setSize(QSizeF size) {
    size_ = size;
    hasSize_ = true;
  }
  void setOverflow(Overflow o) { overflow_ = o; }
  // Marks this box not rendered; layout goes on for the rest of the tree.
  void reportError(QString message);
  bool hasError() const { return error_.has_value(); }
  static void positionChild(RenderBox& child, QPointF offset) { child.parentData_.offset = offset; }
  // Marks a child (and its subtree) as not laid out, for children skipped this layout.
  static void skipLayout(RenderBox& child);
  QRectF localBounds() const { return QRectF(QPointF(), size_); }

private:
  void markSubtreeNotLaidOut();

  RenderBox* parent_ = nullptr;
  std::vector<std::unique_ptr<RenderBox>> children_;
  ParentData parentData_;
  QString key_;
  BoxConstraints constraints_;
  QSizeF size_;
  QRectF paintBounds_;
  std::optional<LayoutError> error_;
  Overflow overflow_;
  bool hasSize_ = false;
  bool needsLayout_ = true;
  bool needsPaint_ = true;
};

using RenderBoxes = std::vector<std::unique_ptr<RenderBox>>;

// Collects children of any render box types into a list.
template <class... Ts>
RenderBoxes boxes(std::unique_ptr<Ts>... children) {
  RenderBoxes list;
  (list.push_back(std::move(children)), ...);
  return list;
}

// Sets a child's flex factor and fit (as Expanded and Flexible do).
template <class T>
std::unique_ptr<T> flexible(std::unique_ptr<T> child, int flex = 1, FlexFit fit = FlexFit::tight) {
  child->parentData().flex = flex;
  child->parentData().fit = fit;
  return child;
}

template <class T>
std::unique_ptr<T> positioned(std::unique_ptr<T> child, Positioned p) {
  child->parentData().positioned = p;
  return child;
}

// One line per box, indented by depth: type, key, offset, size, constraints and any error.
QString describeTree(const RenderBox& root);

// Every box of the tree whose layout failed, in paint order.
std::vector<const RenderBox*> collectLayoutErrors(const RenderBox& root);
// The first box that carries the key, searching depth first.
RenderBox* findByKey(RenderBox& root, const QString& key);

}  // namespace vt
