#include "image_effects.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "render_box.h"

namespace vt {
namespace {

// Box sizes whose three passes approximate a Gaussian of `sigma`.
std::array<int, 3> boxSizes(double sigma) {
  const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int lower = static_cast<int>(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  const int upper = lower + 2;
  const double m = std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
  std::array<int, 3> sizes{};
  for (int i = 0; i < 3; ++i) sizes[i] = i < m ? lower : upper;
  return sizes;
}

// One box pass along a line of `count` pixels spaced `stride` apart.
void boxLine(const QRgb* src, QRgb* dst, int count, int stride, int radius) {
  if (radius <= 0) {
    for (int i = 0; i < count; ++i) dst[i * stride] = src[i * stride];
    return;
  }
  const int window = 2 * radius + 1;
  int sum[4] = {0, 0, 0, 0};
  auto add = [&](int index, int sign) {
    if (index < 0 || index >= count) return;
    QRgb p = src[index * stride];
    sum[0] += sign * qAlpha(p);
    sum[1] += sign * qRed(p);
    sum[2] += sign * qGreen(p);
    sum[3] += sign * qBlue(p);
  };
  for (int i = -radius; i <= radius; ++i) add(i, 1);
  for (int i = 0; i < count; ++i) {
    dst[i * stride] = qRgba(sum[1] / window, sum[2] / window, sum[3] / window, sum[0] / window);
    add(i - radius, -1);
    add(i + radius + 1, 1);
  }
}

}  // namespace

void blurImage(QImage& image, double sigma) {
  if (sigma <= 0 || image.isNull()) return;
  if (image.format() != QImage::Format_ARGB32_Premultiplied)
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const int w = image.width(), h = image.height();
  std::vector<QRgb> buffer(static_cast<std::size_t>(w) * h);
  QRgb* pixels = reinterpret_cast<QRgb*>(image.bits());
  // 32-bit rows carry no padding, so a row is exactly w pixels.
  for (int size : boxSizes(sigma)) {
    const int r = (size - 1) / 2;
    for (int y = 0; y < h; ++y) boxLine(pixels + y * w, buffer.data() + y * w, w, 1, r);
    for (int x = 0; x < w; ++x) boxLine(buffer.data() + x, pixels + x, h, w, r);
  }
}

double painterScale(const QPainter& painter) {
  const QTransform t = painter.deviceTransform();
  return std::max(1e-3, std::sqrt(std::abs(t.determinant())));
}

void paintLayer(QPainter& painter, const QRectF& rect, const std::function<void(PaintContext&)>& paint,
                const std::function<void(QImage&, double)>& effect, double opacity) {
  if (rect.isEmpty()) return;
  const double scale = painterScale(painter);
  const QSize pixels(std::max(1, static_cast<int>(std::ceil(rect.width() * scale))),
                     std::max(1, static_cast<int>(std::ceil(rect.height() * scale))));
  QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter p(&layer);
    p.setRenderHints(painter.renderHints());
    p.scale(scale, scale);
    p.translate(-rect.topLeft());
    PaintContext context(p);
    paint(context);
  }
  if (effect) effect(layer, scale);
  painter.save();
  painter.setOpacity(painter.opacity() * opacity);
  painter.drawImage(QRectF(rect.topLeft(), QSizeF(pixels.width() / scale, pixels.height() / scale)), layer);
  painter.restore();
}

}  // namespace vt
