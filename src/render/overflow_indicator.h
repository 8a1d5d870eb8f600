#pragma once

#include <QRectF>
#include <QString>

class QPainter;

namespace vt {

// Paints the toolkit's overflow warning: yellow-and-black striped bars on each edge of
// `container` that `child` reaches past, labelled with the overflow in pixels.
void paintOverflowIndicator(QPainter& painter, const QRectF& container, const QRectF& child);

// "RIGHT OVERFLOWED BY 20 PIXELS" and the like, with the toolkit's number format.
QString overflowLabel(const char* side, double pixels);
QString formatOverflowPixels(double pixels);

}  // namespace vt
