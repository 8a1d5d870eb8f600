#pragma once

#include <QPointer>
#include <QRegularExpression>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/widgets/text_field.h"

class QLineEdit;
class QLabel;
class QStackedLayout;

namespace vt {

// Names the editor accepts for variables (letters, digits and underscores, not starting with a
// digit, at least 2 long, not taken in snake or camel case).
std::optional<QString> variableNameValidator(const QString& name, const QStringList& existingNames);
const QRegularExpression& validVariableCharacters();

// A text that is always an input: commits while the user types (after a pause of 500 ms on the
// channel "EditName-<key>"), on Enter and when the focus leaves, and never commits an invalid value.
class EditableTextWidget : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString key;
    QString hintText;
    double fontSize = 14;
    std::optional<int> fontWeight;
    std::optional<QColor> fillColor;
    std::optional<QRegularExpression> allowedCharacters;
    VantrelTextField::Validator validator;
    std::optional<int> maxLines = 1;
    bool showBorder = true;
    std::optional<QMargins> contentPadding;
    bool multiline = false;
  };
  EditableTextWidget(const QString& text, Options options, QWidget* parent = nullptr);
  ~EditableTextWidget() override;

  // The committed value, shown whenever the input does not have focus.
  void setText(const QString& text);
  QString shownText() const { return field_->text(); }
  VantrelTextField* field() const { return field_; }
  QString channel() const { return "EditName-" + options_.key; }

 signals:
  void changed(const QString& text);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool isValid(const QString& t) const;
  void commit(const QString& t);
  void onFocusChanged(bool focused);

  QString text_;
  Options options_;
  VantrelTextField* field_;
  bool alive_ = true;
};

// A label that turns into a one-line input on double click (or click with `editOnTap`), and
// reports the new name when the focus leaves and the name is valid.
class RenameWidget : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString initialText;
    bool editOnTap = false;
    bool disabled = false;
    VantrelTextField::Validator validator;  // replaces the variable-name rule
    std::optional<QRegularExpression> allowedCharacters;
    QStringList existingNames;
    std::function<void()> onTap;
  };
  RenameWidget(QWidget* child, Options options, QWidget* parent = nullptr);

  bool isEditing() const { return editing_; }
  void startEditing();
  QLineEdit* input() const { return input_; }
  std::optional<QString> errorText() const { return error_; }
  // The validator's answer for a text; the same text always gets the same answer.
  std::optional<QString> validate(const QString& text) const;

 signals:
  void changed(const QString& text);
  void renamed(const QString& text);
  void validSubmit();
  void focusChanged(bool focused);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void finishEditing();

  QWidget* child_;
  Options options_;
  QLineEdit* input_;
  QLabel* errorLabel_;
  QStackedLayout* stack_;
  bool editing_ = false;
  std::optional<QString> error_;
};

}  // namespace vt
