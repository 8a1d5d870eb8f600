#include "ui/widgets/progress_indicators.h"

#include <QPainter>
#include <QTimerEvent>
#include <QtMath>

#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/vt_button.h"

namespace vt {

VtProgressIndicator::VtProgressIndicator(double size, QWidget* parent) : QWidget(parent), size_(size) {
  setFixedSize(sizeHint());
}

QSize VtProgressIndicator::sizeHint() const { return QSize(qCeil(size_), qCeil(size_)); }

void VtProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeTokens& t = theme();
  const double stroke = std::max(3.0, size_ / 12);
  p.setPen(QPen(applyAlpha(t.primaryColor, 0.2), stroke));
  p.drawEllipse(QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2));
  paintSpinner(p, QRectF(rect()), t.primaryColor, stroke, angle_);
}

void VtProgressIndicator::timerEvent(QTimerEvent* e) {
  if (e->timerId() != timer_) return;
  angle_ = (angle_ + 6) % 360;
  update();
}

void VtProgressIndicator::showEvent(QShowEvent*) {
  if (!timer_) timer_ = startTimer(16);
}

void VtProgressIndicator::hideEvent(QHideEvent*) {
  if (timer_) killTimer(timer_);
  timer_ = 0;
}

VtLinearProgressIndicator::VtLinearProgressIndicator(QWidget* parent) : QWidget(parent) {
  setFixedHeight(4);
  timer_ = startTimer(16);
}

void VtLinearProgressIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), trackColor());
  const double w = width();
  const double start = (phase_ - 0.3) * w * 1.6 - 0.2 * w;
  p.fillRect(QRectF(start, 0, w * 0.4, height()).intersected(QRectF(rect())), barColor());
}

void VtLinearProgressIndicator::timerEvent(QTimerEvent* e) {
  if (e->timerId() != timer_) return;
  phase_ += 0.012;
  if (phase_ > 1.3) phase_ = 0.3;
  update();
}

RotatingVtIndicator::RotatingVtIndicator(QWidget* parent) : QWidget(parent), spinner_(new VtProgressIndicator(120, this)) {
  setFixedSize(120, 120);
  timer_ = startTimer(33);
}

void RotatingVtIndicator::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeTokens& t = theme();
  // Heartbeat: the 72 x 72 mark pulses by up to 50 over a 2400 ms period.
  const double phase = (elapsed_ % 2400) / 2400.0;
  const double pulse = 1.0 + (50.0 / 72.0) * 0.15 * std::sin(phase * 2 * M_PI);
  const double s = 72 * pulse * 0.6;
  const QRectF mark(60 - s / 2, 60 - s / 2, s, s);
  p.setPen(Qt::NoPen);
  p.setBrush(isHolidayVariant(t.variant) ? t.primaryColor : t.primaryColor);
  p.drawRoundedRect(mark, s * 0.28, s * 0.28);
  p.setBrush(QColor(0xFF, 0xFF, 0xFF));
  const double r = s * 0.18;
  p.drawEllipse(mark.center(), r, r);
}

void RotatingVtIndicator::timerEvent(QTimerEvent* e) {
  if (e->timerId() != timer_) return;
  elapsed_ += 33;
  update();
}

}  // namespace vt
