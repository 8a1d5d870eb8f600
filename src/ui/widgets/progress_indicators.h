#pragma once

#include <QWidget>

namespace vt {

// The kit's circular spinner in the theme's primary colour.
class VtProgressIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit VtProgressIndicator(double size = 36, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  double size_;
  int timer_ = 0;
  int angle_ = 0;
};

// Indeterminate linear bar: track 0xFF424E5A, bar 0xFF4B39EF, square ends; not themed.
class VtLinearProgressIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit VtLinearProgressIndicator(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(200, 4); }
  static QColor trackColor() { return QColor::fromRgba(0xFF424E5A); }
  static QColor barColor() { return QColor::fromRgba(0xFF4B39EF); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  int timer_ = 0;
  double phase_ = 0.3;
};

// A 120 x 120 branded indicator: a pulsing mark (period 2400 ms) inside the spinner.
class RotatingVtIndicator : public QWidget {
  Q_OBJECT
 public:
  explicit RotatingVtIndicator(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(120, 120); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  int timer_ = 0;
  qint64 elapsed_ = 0;
  VtProgressIndicator* spinner_;
};

}  // namespace vt
