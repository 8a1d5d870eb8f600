#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/paint_helpers.h"

class QVBoxLayout;

namespace vt {

class VantrelTextField;
class VtButtonWidget;

// The frame of the editor's dialogs: a rounded, bordered panel.
class VantrelDialog : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    std::optional<double> width, height;
    std::optional<QColor> backgroundColor;  // dark800
    std::optional<QColor> borderColor;      // dark300
    double borderRadius = 8;
    QMargins padding = QMargins(20, 20, 20, 20);
    QMargins insetPadding;
    std::optional<double> maxWidth, minWidth;
    bool blurBackground = true;
    bool scrollable = false;
  };
  explicit VantrelDialog(QWidget* parent = nullptr);
  explicit VantrelDialog(Options options, QWidget* parent = nullptr);
  // The whole content; wins over children.
  void setChild(QWidget* child);
  void addChild(QWidget* child);
  const Options& options() const { return options_; }
  QWidget* child() const { return child_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  Options options_;
  QVBoxLayout* layout_;
  QWidget* child_ = nullptr;
};

// A dialog shown modally over its window: a blurred, dimmed backdrop that catches every click,
// with the dialog centred on it. Closing runs the callback once with the answer.
class DialogOverlay : public QWidget {
  Q_OBJECT
 public:
  using Closed = std::function<void(bool answer)>;
  static DialogOverlay* show(QWidget* context, VantrelDialog* dialog, bool barrierDismissible, Closed onClosed = {});
  VantrelDialog* dialog() const { return dialog_; }
  void close(bool answer);
  bool isClosed() const { return closed_; }
  // Shows the dialog as a sheet along the bottom edge, full width.
  void setBottomSheet(bool on);

 signals:
  void finished(bool answer);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  DialogOverlay(VantrelDialog* dialog, bool barrierDismissible, Closed onClosed);
  void captureBackdrop(QWidget* window);

  VantrelDialog* dialog_;
  bool barrierDismissible_;
  Closed onClosed_;
  bool closed_ = false;
  bool bottomSheet_ = false;
  QPixmap backdrop_;
  QPointer<QWidget> previousFocus_;
};

struct ConfirmDialogOptions {
  bool barrierDismissible = false;
  std::optional<QString> cancelButton = QStringLiteral("No");  // none: no cancel button
  std::optional<double> cancelButtonWidth;
  QString confirmButton = QStringLiteral("Yes");
  std::optional<int> confirmShortcutKey;  // a Qt::Key
  int fontWeight = 500;
  bool isWarning = true;
  QString requiredTextInputTitle = QStringLiteral("Please type this to confirm: ");
  QString requiredTextInputToConfirm;
  std::function<QWidget*()> subtitleWidget;
  std::function<QWidget*()> confirmationTextWidget;
  std::optional<double> width;  // 520 with a text to type, else 440
};

// The yes/no question before an action. `onAnswer` receives true only when the user confirmed.
DialogOverlay* showConfirmDialog(QWidget* context, const QString& message, ConfirmDialogOptions options,
                                 std::function<void(bool)> onAnswer);

// The text the user must type before a confirm dialog can be confirmed.
std::optional<QString> confirmationTextValidator(const QString& typed, const QString& required);

// A blocking progress dialog with a title and a message; the caller closes it.
DialogOverlay* showLoadingDialog(QWidget* context, const QString& title, const QString& message);

}  // namespace vt
