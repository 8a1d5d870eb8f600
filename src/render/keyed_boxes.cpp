#include "keyed_boxes.h"

namespace vt {
namespace {

void walk(RenderBox& box, const QTransform& toRoot, QHash<QString, RenderBox*>& boxes,
          QHash<QString, QTransform>& transforms) {
  if (!box.key().isEmpty() && !boxes.contains(box.key())) {
    boxes.insert(box.key(), &box);
    transforms.insert(box.key(), toRoot);
  }
  for (const auto& child : box.children()) walk(*child, box.childTransform(*child) * toRoot, boxes, transforms);
}

}  // namespace

void KeyedBoxes::rebuild(RenderBox& root) {
  boxes_.clear();
  transforms_.clear();
  walk(root, QTransform(), boxes_, transforms_);
}

std::optional<BoxGeometry> KeyedBoxes::geometry(const QString& key) const {
  RenderBox* box = find(key);
  if (!box) return std::nullopt;
  BoxGeometry g;
  g.rendered = box->isRendered();
  g.rect = transforms_.value(key).mapRect(QRectF(QPointF(), box->size()));
  g.constraints = box->constraints();
  g.childConstraints = box->firstChildConstraints();
  g.overflow = box->overflow();
  if (box->layoutError()) g.error = box->layoutError()->message;
  return g;
}

}  // namespace vt
