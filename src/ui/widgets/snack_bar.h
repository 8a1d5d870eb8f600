#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/ui_scheduler.h"
#include "ui/icons/icon_fonts.h"
#include "ui/theme/theme_tokens.h"

class QLabel;

namespace vt {

class VtButtonWidget;
class HoverableIcon;

enum class SnackBarType { success, neutral, warning, error };

QColor snackBarCardColor(const ThemeTokens& t, SnackBarType type);
QColor snackBarBorderColor(const ThemeTokens& t, SnackBarType type);

struct SnackBarOptions {
  QString actionButtonText;
  bool dismissable = true;
  int durationMs = 4000;
  QString vtLogMessage;
  std::optional<IconGlyph> icon;
  std::function<void()> onPressed;
  bool showLoadingIndicator = false;
  QString title;
  bool useLoadingDuration = false;
  // Replaces the message text.
  std::function<QWidget*()> customTextWidget;
};

// The editor-wide message bar: a card at the top of the window. Showing one replaces the last.
class SnackBar : public QWidget {
  Q_OBJECT
 public:
  SnackBar(const QString& message, SnackBarType type, SnackBarOptions options);
  ~SnackBar() override;
  SnackBarType type() const { return type_; }
  QString message() const { return message_; }
  bool hasCloseButton() const { return closeButton_ != nullptr; }
  // How long the bar stays: a day for a long-lived loading bar.
  int effectiveDurationMs() const;
  void dismiss();
  QSize sizeHint() const override;
  QSize cardSizeFor(int maxWidth) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  QMargins textPadding() const;
  void relayout();

  QString message_;
  SnackBarType type_;
  SnackBarOptions options_;
  QLabel* title_ = nullptr;
  QLabel* text_ = nullptr;
  QWidget* custom_ = nullptr;
  HoverableIcon* closeButton_ = nullptr;
  VtButtonWidget* action_ = nullptr;
  UiScheduler::TaskId hideTask_ = 0;
  int spinnerTimer_ = 0;
  int spinnerAngle_ = 0;
};

SnackBar* showSnackBar(QWidget* context, const QString& message, SnackBarType type, SnackBarOptions options = {});
SnackBar* currentSnackBar(QWidget* context);
void hideCurrentSnackBar(QWidget* context);

}  // namespace vt
