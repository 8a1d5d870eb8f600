#include "render_image.h"

#include <QPainter>

namespace vt {

RenderImage::RenderImage(Props props) : props_(std::move(props)) {}

void RenderImage::setProps(Props p) {
  if (p == props_) return;
  props_ = std::move(p);
  markNeedsLayout();
}

QSizeF RenderImage::sizeFor(const BoxConstraints& outer) const {
  const BoxConstraints c = BoxConstraints::tightFor(props_.width, props_.height).enforce(outer);
  if (props_.image.isNull()) return c.smallest();
  return c.constrainSizeAndAttemptToPreserveAspectRatio(props_.image.size() / props_.image.devicePixelRatio());
}

void RenderImage::performLayout() { setSize(sizeFor(constraints())); }

QImage RenderImage::tinted() const {
  QImage out = props_.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter p(&out);
  p.setCompositionMode(QPainter::CompositionMode_SourceIn);
  p.fillRect(out.rect(), props_.color);
  return out;
}

void RenderImage::paint(PaintContext& context, QPointF offset) const {
  if (props_.image.isNull()) return;
  const BoxFit fit = props_.fit.value_or(BoxFit::scaleDown);
  paintImage(context.painter(), QRectF(offset, size()), props_.color.isValid() ? tinted() : props_.image, fit,
             props_.alignment, props_.opacity);
}

double RenderImage::computeMaxIntrinsicWidth(double height) const {
  return sizeFor(BoxConstraints::tightForFinite(kInfinity, height)).width();
}

double RenderImage::computeMaxIntrinsicHeight(double width) const {
  return sizeFor(BoxConstraints::tightForFinite(width, kInfinity)).height();
}

}  // namespace vt
