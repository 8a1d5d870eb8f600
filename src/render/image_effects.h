#pragma once

#include <QImage>
#include <QRectF>
#include <functional>

class QPainter;

namespace vt {

class PaintContext;

// Gaussian blur (three box passes per axis) of a premultiplied ARGB image, in place.
void blurImage(QImage& image, double sigma);

// The toolkit's conversion from a blur radius to a Gaussian sigma.
inline double radiusToSigma(double radius) { return radius > 0 ? radius * 0.57735 + 0.5 : 0; }

// Scale of the painter's current transform (1 at 100 %).
double painterScale(const QPainter& painter);

// Paints `paint` into an offscreen image covering `rect` (in the painter's coordinates) at the
// painter's resolution, lets `effect` change the image, and draws it back at `opacity`.
void paintLayer(QPainter& painter, const QRectF& rect, const std::function<void(PaintContext&)>& paint,
                const std::function<void(QImage&, double scale)>& effect = {}, double opacity = 1);

}  // namespace vt
