#include "ui/core/hovered_widgets.h"

namespace vt {

namespace {
QString pointText(const QPointF& p) { return QStringLiteral("Offset(%1, %2)").arg(p.x(), 0, 'f', 1).arg(p.y(), 0, 'f', 1); }
QString sizeText(const QSizeF& s) { return QStringLiteral("Size(%1, %2)").arg(s.width(), 0, 'f', 1).arg(s.height(), 0, 'f', 1); }
}  // namespace

QString StackPosition::toString() const { return "{" + stackKey + ", " + QString::number(childIndex) + "}"; }

QString LayoutInfo::toString() const {
  QStringList parts;
  for (const auto& p : stackPositions) parts << p.toString();
  return "(gen: " + QString::number(generation) + ", positions: [" + parts.join(", ") + "])";
}

QString OverlayWidgetInfo::toString() const {
  return "Key: " + nodeKey + ", GP: " + pointText(globalPosition) + ", LP: " + pointText(localPosition) +
         ", GS: " + sizeText(globalSize) + ", LS: " + sizeText(localSize) + ", Info: " + layoutInfo.toString();
}

QStringList getHoveredOverWidgets(const QVector<OverlayWidgetInfo>& overlays, const QRectF& namesBox,
                                  const QPointF& pointer,
                                  const std::function<std::optional<QString>(const QString&)>& parentKey) {
  QStringList out;
  if (namesBox.contains(pointer)) return out;
  auto find = [&overlays](const QString& key) -> const OverlayWidgetInfo* {
    for (const auto& o : overlays)
      if (o.nodeKey == key) return &o;
    return nullptr;
  };
  for (const OverlayWidgetInfo& o : overlays) {
    if (!o.contains(pointer)) continue;
    if (parentKey) {
      if (auto parent = parentKey(o.nodeKey)) {
        if (const OverlayWidgetInfo* p = find(*parent); p && !p->contains(pointer)) continue;
      }
    }
    out << o.nodeKey;
  }
  return out;
}

std::optional<QString> widgetOverlayToDisplay(const QStringList& hovered,
                                              const std::function<QStringList(const QStringList&)>& sortAndFilter) {
  const QStringList ordered = sortAndFilter ? sortAndFilter(hovered) : hovered;
  if (ordered.isEmpty()) return std::nullopt;
  return ordered.first();
}

}  // namespace vt
