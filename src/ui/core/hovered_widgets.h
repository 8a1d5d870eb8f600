#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace vt {

struct StackPosition {
  QString stackKey;
  int childIndex = 0;
  QString toString() const;
};

struct LayoutInfo {
  int generation = 0;
  QVector<StackPosition> stackPositions;
  bool insideFloatingActionButton = false;
  QString toString() const;
};

// What the canvas knows about one rendered widget.
struct OverlayWidgetInfo {
  QString nodeKey;
  QPointF globalPosition;
  QSizeF globalSize;
  QPointF localPosition;
  QSizeF localSize;
  LayoutInfo layoutInfo;
  bool rendered = true;

  bool contains(const QPointF& p) const { return rendered && QRectF(globalPosition, globalSize).contains(p); }
  QString toString() const;
};

// Keys (in the records' order) of the widgets under the pointer: outside the widget-name labels
// and, where the parent has a record, inside the parent too.
QStringList getHoveredOverWidgets(const QVector<OverlayWidgetInfo>& overlays, const QRectF& widgetNamesBox,
                                  const QPointF& pointer,
                                  const std::function<std::optional<QString>(const QString&)>& parentKey);
// The one widget whose hover outline is drawn: the first of `sortAndFilter`'s order, or none.
std::optional<QString> widgetOverlayToDisplay(const QStringList& hovered,
                                              const std::function<QStringList(const QStringList&)>& sortAndFilter);

}  // namespace vt
