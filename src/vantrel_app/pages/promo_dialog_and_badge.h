#pragma once

#include <QWidget>

class QLabel;

namespace vt {

struct AppContext;
class VtButtonWidget;
class DialogOverlay;

// The conference promo-code dialog: asks the backend for a code once per opening; its four
// elements fade in one after another.
class VtdcEasterEggDialog : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kFadeDelaysMs[4] = {4800, 5000, 5200, 5400};
  static constexpr int kFadeMs = 300;

  explicit VtdcEasterEggDialog(AppContext& context, QWidget* parent = nullptr);
  static DialogOverlay* show(QWidget* window, AppContext& context);

  VtButtonWidget* codeButton() const { return code_; }
  bool isLoading() const { return loading_; }
  QString value() const { return value_; }

 private:
  AppContext& context_;
  VtButtonWidget* code_ = nullptr;
  QString value_;
  bool loading_ = true;
};

// A round badge marking a component of the team's design system.
class TeamProjectInfoBadge : public QWidget {
  Q_OBJECT
 public:
  explicit TeamProjectInfoBadge(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace vt
