#pragma once

#include <QColor>
#include <QImage>

#include "render_box.h"

class QPainter;

namespace vt {

// Lays the tree out at exactly `size` and paints it into an image (screenshots,
// thumbnails, previews). `pixelRatio` sets the image's pixels per logical pixel; from 1 up
// it is also the image's device pixel ratio.
QImage renderToImage(RenderBox& root, QSizeF size, double pixelRatio = 1, QColor background = Qt::white);

// Paints the laid-out tree at `offset`, skipping boxes outside `visible` (in the painter's
// logical coordinates before the offset).
void paintVisibleRegion(QPainter& painter, const RenderBox& root, QPointF offset, const QRectF& visible);

// A raster picture of a laid-out tree at the resolution it is shown at. Drawing it again under
// a changing overlay (hover) is one image blit; a new zoom repaints the tree into the picture
// without laying it out; a tree that asked for paint is painted again.
class PictureCache {
public:
  // What a new scale does: paint the picture again at the new resolution (sharp), or draw
  // the picture as it is, scaled (for the frames of a running zoom gesture).
  enum class OnScaleChange { repaint, stretch };

  void draw(QPainter& painter, RenderBox& root, QPointF at = {}, double scale = 1,
            OnScaleChange onScaleChange = OnScaleChange::repaint);
  void invalidate() { valid_ = false; }
  bool isValid() const { return valid_; }
  int recordCount() const { return recordCount_; }

private:
  QImage picture_;
  double pixelScale_ = 0;
  bool valid_ = false;
  int recordCount_ = 0;
};

}  // namespace vt
