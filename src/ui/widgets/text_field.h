#pragma once

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/paint_helpers.h"
#include "ui/icons/icon_fonts.h"

namespace vt {

enum class AutovalidateMode { disabled, always, onUserInteraction };

// The editor's standard text input: a bordered, optionally filled field with a floating label,
// hint, prefix icon and trailing element, styled from the theme.
class VantrelTextField : public QWidget {
  Q_OBJECT
 public:
  using Validator = std::function<std::optional<QString>(const QString&)>;
  struct Options {
    bool allowNewlineOnReturn = false;
    bool autocorrect = true;
    bool autofocus = true;
    AutovalidateMode autovalidateMode = AutovalidateMode::disabled;
    std::optional<QColor> borderColor;         // dark200
    std::optional<Radii> borderRadius;         // 8
    double borderWidth = 1;
    std::optional<QMargins> contentPadding;    // 16
    std::optional<QColor> cursorColor;
    bool enabled = true;
    std::optional<QColor> fillColor;           // dark800
    bool filled = false;
    std::optional<QColor> focusedBorderColor;  // borderColor, else primaryColor
    double focusedBorderWidth = 2;
    std::optional<QColor> focusedFillColor;    // focused border colour at 0.2
    std::optional<double> fontSize;            // 16
    std::optional<int> fontWeight;             // 400
    std::optional<TextStyle> hintStyle;
    QString hintText;
    std::optional<TextStyle> labelStyle;
    QString labelText;
    std::optional<int> maxLines;               // absent: grows with its text
    int minLines = 1;
    bool obscureText = false;
    std::optional<IconGlyph> prefixIcon;
    std::optional<QColor> prefixIconColor;
    std::optional<QColor> prefixIconFocusColor;
    double prefixIconLeftPadding = 8;
    std::optional<double> prefixIconSize;      // 20
    bool readOnly = false;
    bool showValidationText = true;
    std::optional<QColor> textColor;
    Validator validator;
    // Only characters matching this can be typed (an input formatter).
    std::optional<QRegularExpression> allowedCharacters;
  };

  explicit VantrelTextField(QWidget* parent = nullptr);
  explicit VantrelTextField(Options options, QWidget* parent = nullptr);

  QString text() const;
  void setText(const QString& text);
  void selectAll();
  // The input widget (a QLineEdit for one line, else a QPlainTextEdit).
  QWidget* editor() const;
  QLineEdit* lineEdit() const { return line_; }
  void setSuffixWidget(QWidget* w);
  QWidget* suffixWidget() const { return suffix_; }
  void setPrefixIcon(std::optional<IconGlyph> icon);
  const Options& options() const { return options_; }

  // Runs the validator (as an enclosing form would); returns true when valid.
  bool validate();
  std::optional<QString> errorText() const { return error_; }
  bool hasFieldFocus() const { return focused_; }

  // Resolved look of the current state.
  QColor textColor() const;
  QColor currentBorderColor() const;
  double currentBorderWidth() const;
  std::optional<QColor> currentFill() const;
  QColor prefixIconColor() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void textChanged(const QString& text);
  void submitted(const QString& text);
  void focusChanged(bool focused);

 protected:
  void paintEvent(QPaintEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  void applyLook();
  void onEdited();
  void relayout();
  int editorHeight() const;
  QMargins padding() const;
  double labelRoom() const;

  Options options_;
  QLineEdit* line_ = nullptr;
  QPlainTextEdit* plain_ = nullptr;
  QWidget* suffix_ = nullptr;
  bool focused_ = false;
  bool interacted_ = false;
  bool autofocusDone_ = false;
  std::optional<QString> error_;
};

}  // namespace vt
