#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>

#include "geometry.h"

class QPainter;

namespace vt {

enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

struct FittedSizes {
  QSizeF source;       // part of the input that is shown
  QSizeF destination;  // size it is drawn at
};

FittedSizes applyBoxFit(BoxFit fit, QSizeF input, QSizeF output);

// Draws the image into `rect` by the fit and alignment, clipped to `rect`.
void paintImage(QPainter& painter, const QRectF& rect, const QImage& image, BoxFit fit, Alignment alignment,
                double opacity = 1);

}  // namespace vt
