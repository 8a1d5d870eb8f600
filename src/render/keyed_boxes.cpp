#include "keyed_boxes.h"

namespace vt {
namespace {

void walk(RenderBox& box, QHash<QString, RenderBox*>& boxes) {
  if (!box.key().isEmpty() && !boxes.contains(box.key())) boxes.insert(box.key(), &box);
  for (const auto& child : box.children()) walk(*child, boxes);
}

}  // namespace

void KeyedBoxes::rebuild(RenderBox& root) {
  root_ = &root;
  boxes_.clear();
  walk(root, boxes_);
}

std::optional<BoxGeometry> KeyedBoxes::geometry(const QString& key) const {
  RenderBox* box = find(key);
  if (!box) return std::nullopt;
  BoxGeometry g;
  g.rendered = box->isRendered();
  g.rect = box->boundsIn(root_);
  g.constraints = box->constraints();
  g.childConstraints = box->firstChildConstraints();
  g.overflow = box->overflow();
  if (box->layoutError()) g.error = box->layoutError()->message;
  return g;
}

}  // namespace vt
