#pragma once

#include <QColor>
#include <QImage>
#include <QPicture>

#include "render_box.h"

class QPainter;

namespace vt {

// Lays the tree out at exactly `size` and paints it into an image (screenshots,
// thumbnails, previews). `pixelRatio` sets the image's pixels per logical pixel.
QImage renderToImage(RenderBox& root, QSizeF size, double pixelRatio = 1, QColor background = Qt::white);

// Paints the laid-out tree at `offset`, skipping boxes outside `visible` (in the painter's
// logical coordinates before the offset).
void paintVisibleRegion(QPainter& painter, const RenderBox& root, QPointF offset, const QRectF& visible);

// A recorded picture of a laid-out tree. Drawing it again at another zoom, or under a
// changing overlay, replays the record; it is re-recorded only after the tree asked for paint.
class PictureCache {
public:
  void draw(QPainter& painter, RenderBox& root, QPointF at = {}, double scale = 1);
  void invalidate() { valid_ = false; }
  bool isValid() const { return valid_; }
  int recordCount() const { return recordCount_; }

private:
  QPicture picture_;
  bool valid_ = false;
  int recordCount_ = 0;
};

}  // namespace vt
