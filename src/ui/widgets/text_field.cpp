#include "ui/widgets/text_field.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTimer>

#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"

namespace vt {

namespace {
constexpr int kErrorRoom = 18;
}

VantrelTextField::VantrelTextField(QWidget* parent) : VantrelTextField(Options(), parent) {}

VantrelTextField::VantrelTextField(Options options, QWidget* parent) : QWidget(parent), options_(std::move(options)) {
  const bool singleLine = options_.obscureText || (options_.maxLines && *options_.maxLines == 1);
  if (singleLine) {
    line_ = new QLineEdit(this);
    line_->setFrame(false);
    line_->setEchoMode(options_.obscureText ? QLineEdit::Password : QLineEdit::Normal);
    line_->setPlaceholderText(options_.hintText);
    line_->setReadOnly(options_.readOnly);
    connect(line_, &QLineEdit::textEdited, this, [this] { onEdited(); });
    connect(line_, &QLineEdit::textChanged, this, [this] { update(); });
    connect(line_, &QLineEdit::returnPressed, this, [this] { emit submitted(text()); });
    line_->installEventFilter(this);
  } else {
    plain_ = new QPlainTextEdit(this);
    plain_->setFrameShape(QFrame::NoFrame);
    plain_->setPlaceholderText(options_.hintText);
    plain_->setReadOnly(options_.readOnly);
    plain_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    plain_->document()->setDocumentMargin(0);
    connect(plain_, &QPlainTextEdit::textChanged, this, [this] {
      onEdited();
      updateGeometry();
      relayout();
    });
    plain_->installEventFilter(this);
  }
  editor()->setEnabled(options_.enabled);
  setFocusProxy(editor());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAttribute(Qt::WA_Hover);
  applyLook();
}

QWidget* VantrelTextField::editor() const {
  if (line_) return line_;
  return plain_;
}

QString VantrelTextField::text() const { return line_ ? line_->text() : plain_->toPlainText(); }

void VantrelTextField::setText(const QString& text) {
  if (this->text() == text) return;
  if (line_) {
    line_->setText(text);
  } else {
    const QSignalBlocker block(plain_);
    plain_->setPlainText(text);
    updateGeometry();
    relayout();
  }
  if (options_.autovalidateMode == AutovalidateMode::always) validate();
  update();
}

void VantrelTextField::selectAll() {
  if (line_) line_->selectAll();
  else plain_->selectAll();
}

void VantrelTextField::setSuffixWidget(QWidget* w) {
  if (suffix_) suffix_->deleteLater();
  suffix_ = w;
  if (w) {
    w->setParent(this);
    w->show();
  }
  relayout();
}

void VantrelTextField::setPrefixIcon(std::optional<IconGlyph> icon) {
  options_.prefixIcon = icon;
  relayout();
  update();
}

void VantrelTextField::onEdited() {
  if (options_.allowedCharacters && line_) {
    const QString t = line_->text();
    QString kept;
    for (const QChar c : t)
      if (options_.allowedCharacters->match(QString(c)).hasMatch()) kept += c;
    if (kept != t) {
      const int cursor = std::max(0, line_->cursorPosition() - static_cast<int>(t.size() - kept.size()));
      line_->setText(kept);
      line_->setCursorPosition(cursor);
    }
  }
  interacted_ = true;
  if (options_.autovalidateMode == AutovalidateMode::always ||
      options_.autovalidateMode == AutovalidateMode::onUserInteraction)
    validate();
  emit textChanged(text());
  update();
}

bool VantrelTextField::validate() {
  const std::optional<QString> before = error_;
  error_ = options_.validator ? options_.validator(text()) : std::nullopt;
  if (before.has_value() != error_.has_value()) {
    updateGeometry();
    relayout();
  }
  update();
  return !error_.has_value();
}

QColor VantrelTextField::textColor() const {
  if (options_.textColor) return *options_.textColor;
  return options_.readOnly ? theme().secondaryText : theme().white;
}

QColor VantrelTextField::currentBorderColor() const {
  const ThemeTokens& t = theme();
  if (error_) return t.errorColor;
  if (focused_) return options_.focusedBorderColor.value_or(options_.borderColor.value_or(t.primaryColor));
  return options_.borderColor.value_or(t.dark200);
}

double VantrelTextField::currentBorderWidth() const {
  return focused_ ? options_.focusedBorderWidth : options_.borderWidth;
}

std::optional<QColor> VantrelTextField::currentFill() const {
  if (!options_.filled) return std::nullopt;
  const ThemeTokens& t = theme();
  if (focused_) {
    const QColor focusedBorder = options_.focusedBorderColor.value_or(options_.borderColor.value_or(t.primaryColor));
    return options_.focusedFillColor.value_or(applyAlpha(focusedBorder, 0.2));
  }
  return options_.fillColor.value_or(t.dark800);
}

QColor VantrelTextField::prefixIconColor() const {
  if (focused_) return options_.prefixIconFocusColor.value_or(textColor());
  return options_.prefixIconColor.value_or(options_.borderColor.value_or(theme().dark200));
}

QMargins VantrelTextField::padding() const { return options_.contentPadding.value_or(QMargins(16, 16, 16, 16)); }

double VantrelTextField::labelRoom() const { return options_.labelText.isEmpty() ? 0 : 0; }

void VantrelTextField::applyLook() {
  const ThemeTokens& t = theme();
  TextStyle style;
  style.size = options_.fontSize.value_or(16);
  style.weight = options_.fontWeight.value_or(400);
  QPalette pal = editor()->palette();
  pal.setColor(QPalette::Base, Qt::transparent);
  pal.setColor(QPalette::Window, Qt::transparent);
  pal.setColor(QPalette::Text, textColor());
  pal.setColor(QPalette::Disabled, QPalette::Text, applyAlpha(textColor(), 0.5));
  const TextStyle hint = options_.hintStyle.value_or(TextStyle{}.withColor(applyAlpha(textColor(), 0.3)));
  pal.setColor(QPalette::PlaceholderText, hint.color);
  pal.setColor(QPalette::Highlight, applyAlpha(t.primaryColor, 0.5));
  pal.setColor(QPalette::HighlightedText, textColor());
  editor()->setPalette(pal);
  editor()->setFont(style.font());
  editor()->setAutoFillBackground(false);
  if (plain_) plain_->viewport()->setAutoFillBackground(false);
  updateGeometry();
  relayout();
}

int VantrelTextField::editorHeight() const {
  const QFontMetrics fm(editor()->font());
  if (line_) return fm.height() + 2;
  int lines = std::max(1, static_cast<int>(plain_->document()->blockCount()));
  // wrapped lines count too
  if (plain_->width() > 0) {
    int visual = 0;
    for (QTextBlock b = plain_->document()->begin(); b.isValid(); b = b.next())
      visual += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    lines = std::max(lines, visual);
  }
  lines = std::max(lines, options_.minLines);
  if (options_.maxLines) lines = std::min(lines, *options_.maxLines);
  return lines * fm.lineSpacing() + 4;
}

QSize VantrelTextField::sizeHint() const {
  const QMargins pad = padding();
  int h = editorHeight() + pad.top() + pad.bottom();
  if (error_ && options_.showValidationText) h += kErrorRoom;
  return QSize(240, h);
}

QSize VantrelTextField::minimumSizeHint() const { return QSize(80, sizeHint().height()); }

void VantrelTextField::relayout() {
  const QMargins pad = padding();
  int left = pad.left();
  if (options_.prefixIcon) left = static_cast<int>(options_.prefixIconLeftPadding + options_.prefixIconSize.value_or(20) + 8);
  int right = pad.right();
  const int boxH = height() - (error_ && options_.showValidationText ? kErrorRoom : 0);
  if (suffix_) {
    const QSize hint = suffix_->sizeHint();
    const QSize s = hint.isValid() ? hint : suffix_->minimumSize();
    suffix_->setGeometry(width() - 8 - s.width(), (boxH - s.height()) / 2, s.width(), s.height());
    right = 8 + s.width() + 4;
  }
  const int eh = editorHeight();
  const int top = line_ ? (boxH - eh) / 2 : pad.top();
  editor()->setGeometry(left, top, std::max(10, width() - left - right), std::min(eh, boxH - top));
}

void VantrelTextField::resizeEvent(QResizeEvent*) { relayout(); }

void VantrelTextField::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const ThemeTokens& t = theme();
  const int errorRoom = error_ && options_.showValidationText ? kErrorRoom : 0;
  const QRectF box(0, 0, width(), height() - errorRoom);
  BoxStyle style;
  style.radii = options_.borderRadius.value_or(Radii::all(8));
  style.fill = currentFill().value_or(Qt::transparent);
  style.border = currentBorderColor();
  style.borderWidth = currentBorderWidth();
  paintBox(p, box, style);
  if (options_.prefixIcon) {
    const double size = options_.prefixIconSize.value_or(20);
    paintIcon(p, QRectF(options_.prefixIconLeftPadding, box.top(), size, box.height()), *options_.prefixIcon,
              prefixIconColor(), size);
  }
  if (!options_.labelText.isEmpty()) {
    const TextStyle ls = options_.labelStyle.value_or(TextStyle{}.withColor(t.secondaryText).withWeight(400))
                             .withSize(options_.labelStyle ? options_.labelStyle->size : 12);
    const double w = textSize(ls, options_.labelText).width() + 8;
    const QRectF notch(12, -2, w, 14);
    p.setPen(Qt::NoPen);
    const QColor behind = parentWidget() ? parentWidget()->palette().color(QPalette::Window) : t.backgroundColor;
    p.setBrush(style.fill.alpha() == 255 ? style.fill : behind);
    p.drawRect(notch.adjusted(0, 2, 0, -6));
    paintText(p, notch.translated(4, 0), ls.withColor(focused_ ? currentBorderColor() : ls.color), options_.labelText,
              Qt::AlignLeft | Qt::AlignVCenter);
  }
  if (errorRoom) {
    paintText(p, QRectF(12, box.bottom() + 2, width() - 12, kErrorRoom - 2),
              TextStyle{}.withColor(t.errorColor).withSize(12), *error_, Qt::AlignLeft | Qt::AlignVCenter);
  }
}

void VantrelTextField::mousePressEvent(QMouseEvent* e) {
  editor()->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(e);
}

bool VantrelTextField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor()) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
      const bool f = event->type() == QEvent::FocusIn;
      if (f != focused_) {
        focused_ = f;
        update();
        emit focusChanged(f);
      }
    }
    if (plain_ && event->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(event);
      if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !options_.allowNewlineOnReturn) {
        emit submitted(text());
        return true;
      }
    }
  }
  return QWidget::eventFilter(watched, event);
}

void VantrelTextField::changeEvent(QEvent* e) {
  if (e->type() == QEvent::PaletteChange) applyLook();
  QWidget::changeEvent(e);
}

void VantrelTextField::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  relayout();
  if (options_.autofocus && !autofocusDone_) {
    autofocusDone_ = true;
    editor()->setFocus(Qt::OtherFocusReason);
  }
}

}  // namespace vt
