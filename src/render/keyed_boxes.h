#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "render_box.h"

namespace vt {

// What the editor reads back of one keyed box after a layout.
struct BoxGeometry {
  QRectF rect;  // in the root's coordinates
  bool rendered = false;
  BoxConstraints constraints;
  std::optional<BoxConstraints> childConstraints;
  Overflow overflow;
  QString error;  // empty when the box laid out
};

// The keyed box map: from node key to the box that draws it (the first one in paint order
// when a key occurs more than once). Rebuilt after each build; holds no ownership. Geometry
// is read from the boxes when asked, so it follows layouts and scrolling.
class KeyedBoxes {
public:
  void rebuild(RenderBox& root);
  RenderBox* find(const QString& key) const { return boxes_.value(key, nullptr); }
  std::optional<BoxGeometry> geometry(const QString& key) const;
  qsizetype size() const { return boxes_.size(); }

private:
  RenderBox* root_ = nullptr;
  QHash<QString, RenderBox*> boxes_;
};

}  // namespace vt
