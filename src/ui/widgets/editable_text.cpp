#include "ui/widgets/editable_text.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "ui/core/ui_scheduler.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"

namespace vt {

const QRegularExpression& validVariableCharacters() {
  static const QRegularExpression re("[a-zA-Z0-9_]");
  return re;
}

namespace {
QString toSnake(const QString& s) {
  QString out;
  for (int i = 0; i < s.size(); ++i) {
    if (s[i].isUpper() && i > 0 && s[i - 1] != '_') out += '_';
    out += s[i].toLower();
  }
  return out;
}
QString toCamel(const QString& s) {
  const QStringList parts = toSnake(s).split('_', Qt::SkipEmptyParts);
  QString out;
  for (int i = 0; i < parts.size(); ++i) out += i == 0 ? parts[i] : parts[i].left(1).toUpper() + parts[i].mid(1);
  return out;
}
}  // namespace

std::optional<QString> variableNameValidator(const QString& name, const QStringList& existingNames) {
  if (name.isEmpty()) return QStringLiteral("Name cannot be empty");
  if (name.size() < 2) return QStringLiteral("Name must be at least 2 characters long.");
  if (name[0].isDigit()) return QStringLiteral("First character can't be number.");
  static const QRegularExpression valid("^[a-zA-Z0-9_]+$");
  if (!valid.match(name).hasMatch()) return QStringLiteral("Only letters, numbers and underscores are allowed.");
  for (const QString& other : existingNames) {
    if (toSnake(other) == toSnake(name) || toCamel(other) == toCamel(name))
      return QStringLiteral("Name \"%1\" is already in use.").arg(name);
  }
  return std::nullopt;
}

// ---- EditableTextWidget

EditableTextWidget::EditableTextWidget(const QString& text, Options options, QWidget* parent)
    : QWidget(parent), text_(text), options_(std::move(options)) {
  const ThemeTokens& t = theme();
  VantrelTextField::Options fo;
  fo.hintText = options_.hintText;
  fo.fontSize = options_.fontSize;
  fo.fontWeight = options_.fontWeight;
  fo.maxLines = options_.multiline ? options_.maxLines.value_or(4) : 1;
  fo.contentPadding = options_.contentPadding.value_or(QMargins(10, 8, 10, 8));
  fo.validator = options_.validator;
  fo.borderColor = options_.showBorder ? t.panelBorderColor : QColor(Qt::transparent);
  fo.focusedBorderColor = t.primaryColor;
  fo.filled = true;
  fo.fillColor = options_.fillColor;
  QColor focusedFill = t.dark600;
  const QColor over = applyAlpha(t.primaryColor, 0.3);
  focusedFill = QColor::fromRgbF(over.redF() * 0.3f + focusedFill.redF() * 0.7f, over.greenF() * 0.3f + focusedFill.greenF() * 0.7f,
                                 over.blueF() * 0.3f + focusedFill.blueF() * 0.7f);
  fo.focusedFillColor = focusedFill;
  fo.autofocus = false;
  fo.allowedCharacters = options_.allowedCharacters;
  fo.allowNewlineOnReturn = options_.multiline;
  fo.autovalidateMode = AutovalidateMode::onUserInteraction;
  field_ = new VantrelTextField(fo, this);
  field_->setText(text_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(field_);
  field_->editor()->installEventFilter(this);
  connect(field_, &VantrelTextField::focusChanged, this, &EditableTextWidget::onFocusChanged);
  connect(field_, &VantrelTextField::textChanged, this, [this](const QString& t) {
    if (!isValid(t)) return;  // an earlier scheduled commit still runs
    QPointer<EditableTextWidget> self(this);
    Debouncer::instance().debounce(channel(), 500, [self, t] {
      if (self) self->commit(t);
    });
  });
}

EditableTextWidget::~EditableTextWidget() { alive_ = false; }

bool EditableTextWidget::isValid(const QString& t) const { return !options_.validator || !options_.validator(t); }

void EditableTextWidget::setText(const QString& text) {
  text_ = text;
  if (!field_->hasFieldFocus()) field_->setText(text);
}

void EditableTextWidget::commit(const QString& t) {
  text_ = t;
  emit changed(t);
}

void EditableTextWidget::onFocusChanged(bool focused) {
  if (focused || !alive_) return;
  const QString typed = field_->text();
  if (typed == text_) return;
  const QString kept = isValid(typed) ? typed : text_;
  Debouncer::instance().cancel(channel());
  field_->setText(kept);
  field_->validate();
  commit(kept);
}

bool EditableTextWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_->editor() && event->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape) {
      field_->editor()->clearFocus();
      return true;
    }
    if (!options_.multiline && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      field_->editor()->clearFocus();  // the focus-loss rule commits a valid change at once
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- RenameWidget

RenameWidget::RenameWidget(QWidget* child, Options options, QWidget* parent)
    : QWidget(parent), child_(child), options_(std::move(options)) {
  setObjectName("renameWidget");
  auto* editBox = new QWidget;
  auto* editLayout = new QVBoxLayout(editBox);
  editLayout->setContentsMargins(0, 0, 0, 0);
  editLayout->setSpacing(2);
  input_ = new QLineEdit;
  input_->setFrame(false);
  const ThemeTokens& t = theme();
  QPalette pal = input_->palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Text, t.white);
  pal.setColor(QPalette::Highlight, applyAlpha(t.white, 0.2));
  pal.setColor(QPalette::HighlightedText, t.white);
  input_->setPalette(pal);
  editLayout->addWidget(input_);
  errorLabel_ = new QLabel;
  errorLabel_->setFont(productSans(t, t.errorColor, 11).font());
  QPalette ep = errorLabel_->palette();
  ep.setColor(QPalette::WindowText, t.errorColor);
  errorLabel_->setPalette(ep);
  errorLabel_->hide();
  editLayout->addWidget(errorLabel_);
  stack_ = new QStackedLayout(this);
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->addWidget(child_);
  stack_->addWidget(editBox);
  child_->installEventFilter(this);
  input_->installEventFilter(this);
  if (!options_.disabled && (options_.onTap || options_.editOnTap)) child_->setCursor(Qt::PointingHandCursor);
  connect(input_, &QLineEdit::textEdited, this, [this](const QString& typed) {
    const QRegularExpression& allowed = options_.allowedCharacters ? *options_.allowedCharacters : validVariableCharacters();
    QString kept;
    for (const QChar c : typed)
      if (allowed.match(QString(c)).hasMatch()) kept += c;
    if (kept != typed) input_->setText(kept);
    error_ = validate(kept);
    errorLabel_->setText(error_.value_or(QString()));
    errorLabel_->setVisible(error_.has_value());
    if (!error_) emit changed(kept);
  });
  connect(input_, &QLineEdit::returnPressed, this, [this] { input_->clearFocus(); });
}

std::optional<QString> RenameWidget::validate(const QString& text) const {
  if (options_.validator) return options_.validator(text);
  return variableNameValidator(text, options_.existingNames);
}

void RenameWidget::startEditing() {
  if (options_.disabled) return;
  editing_ = true;
  input_->setText(options_.initialText);
  error_.reset();
  errorLabel_->hide();
  stack_->setCurrentIndex(1);
  input_->setFocus(Qt::MouseFocusReason);
  input_->selectAll();
}

void RenameWidget::finishEditing() {
  const QString text = input_->text();
  error_ = validate(text);
  if (!error_) {
    emit validSubmit();
    emit renamed(text);
  }
  editing_ = false;
  stack_->setCurrentIndex(0);
}

bool RenameWidget::eventFilter(QObject* watched, QEvent* event) {
  if (options_.disabled) return QWidget::eventFilter(watched, event);
  if (watched == child_) {
    if (event->type() == QEvent::MouseButtonDblClick) {
      startEditing();
      return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
      if (options_.onTap) options_.onTap();
      else if (options_.editOnTap) startEditing();
    }
  }
  if (watched == input_) {
    if (event->type() == QEvent::FocusIn) emit focusChanged(true);
    if (event->type() == QEvent::FocusOut) {
      emit focusChanged(false);
      if (editing_) finishEditing();
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace vt
