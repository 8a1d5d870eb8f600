#include "ui/widgets/dialogs.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/core/overlay_layer.h"
#include "ui/core/ui_events.h"
#include "ui/theme/color_helpers.h"
#include "ui/theme/vantrel_theme.h"
#include "ui/widgets/progress_indicators.h"
#include "ui/widgets/text_field.h"
#include "ui/widgets/vt_button.h"

namespace vt {

VantrelDialog::VantrelDialog(QWidget* parent) : VantrelDialog(Options(), parent) {}

VantrelDialog::VantrelDialog(Options options, QWidget* parent)
    : QWidget(parent), options_(options), layout_(new QVBoxLayout(this)) {
  layout_->setContentsMargins(options_.padding);
  layout_->setSpacing(0);
  layout_->setSizeConstraint(QLayout::SetMinimumSize);
  if (options_.width) setFixedWidth(qRound(*options_.width));
  if (options_.height) setFixedHeight(qRound(*options_.height));
  if (options_.maxWidth) setMaximumWidth(qRound(*options_.maxWidth));
  if (options_.minWidth) setMinimumWidth(qRound(*options_.minWidth));
}

void VantrelDialog::setChild(QWidget* child) {
  while (QLayoutItem* item = layout_->takeAt(0)) {
    if (item->widget()) item->widget()->deleteLater();
    delete item;
  }
  child_ = child;
  if (options_.scrollable) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(child);
    layout_->addWidget(scroll);
  } else {
    layout_->addWidget(child);
  }
}

void VantrelDialog::addChild(QWidget* child) {
  if (child_) return;  // a given child wins over children
  layout_->addWidget(child);
}

QSize VantrelDialog::sizeHint() const {
  QSize s = QWidget::sizeHint();
  if (options_.maxWidth) s.setWidth(std::min(s.width(), qRound(*options_.maxWidth)));
  return s;
}

void VantrelDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const ThemeTokens& t = theme();
  BoxStyle box;
  box.fill = options_.backgroundColor.value_or(t.dark800);
  box.border = options_.borderColor.value_or(t.dark300);
  box.borderWidth = 1;
  box.radii = Radii::all(options_.borderRadius);
  paintBox(p, QRectF(rect()), box);
}

// ---- overlay

DialogOverlay::DialogOverlay(VantrelDialog* dialog, bool barrierDismissible, Closed onClosed)
    : dialog_(dialog), barrierDismissible_(barrierDismissible), onClosed_(std::move(onClosed)) {
  dialog_->setParent(this);
  setFocusPolicy(Qt::StrongFocus);
}

void DialogOverlay::captureBackdrop(QWidget* window) {
  if (!dialog_->options().blurBackground) return;
  // Radius-10 blur approximated by smooth down- and up-scaling.
  const QImage shot = window->grab().toImage();
  if (shot.isNull()) return;
  const QImage small = shot.scaled(std::max(1, shot.width() / 10), std::max(1, shot.height() / 10),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  backdrop_ = QPixmap::fromImage(small.scaled(shot.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

DialogOverlay* DialogOverlay::show(QWidget* context, VantrelDialog* dialog, bool barrierDismissible, Closed onClosed) {
  auto* overlay = new DialogOverlay(dialog, barrierDismissible, std::move(onClosed));
  OverlayLayer* layer = OverlayLayer::of(context);
  overlay->previousFocus_ = QApplication::focusWidget();
  overlay->captureBackdrop(layer->window());
  layer->insert(overlay, [](const QSize& window) { return QRect(QPoint(0, 0), window); });
  overlay->setFocus();
  // Focus the first focusable control of the dialog.
  if (QWidget* first = dialog->nextInFocusChain(); first && dialog->isAncestorOf(first)) first->setFocus();
  return overlay;
}

void DialogOverlay::close(bool answer) {
  if (closed_) return;
  closed_ = true;
  emit finished(answer);
  if (onClosed_) onClosed_(answer);
  if (previousFocus_) previousFocus_->setFocus();
  if (parentWidget()) OverlayLayer::of(parentWidget())->remove(this);
}

void DialogOverlay::setBottomSheet(bool on) {
  bottomSheet_ = on;
  resizeEvent(nullptr);
  update();
}

void DialogOverlay::resizeEvent(QResizeEvent*) {
  if (bottomSheet_) {
    const int h = std::min(height(), dialog_->heightForWidth(width()) > 0 ? dialog_->heightForWidth(width())
                                                                          : dialog_->sizeHint().height());
    dialog_->setGeometry(0, height() - h, width(), h);
    return;
  }
  const QMargins inset = dialog_->options().insetPadding + QMargins(40, 24, 40, 24);
  const QRect room = rect().marginsRemoved(inset);
  QSize s = dialog_->sizeHint().expandedTo(dialog_->minimumSizeHint());
  s = s.boundedTo(room.size());
  if (dialog_->hasHeightForWidth()) s.setHeight(std::min(room.height(), dialog_->heightForWidth(s.width())));
  dialog_->setGeometry(QRect(QPoint(room.center().x() - s.width() / 2, room.center().y() - s.height() / 2), s));
}

void DialogOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!backdrop_.isNull()) p.drawPixmap(rect(), backdrop_);
  p.fillRect(rect(), QColor(0, 0, 0, 138));
  if (!bottomSheet_) paintElevation(p, roundedPath(QRectF(dialog_->geometry()), Radii::all(dialog_->options().borderRadius)), 4);
}

void DialogOverlay::mousePressEvent(QMouseEvent* e) {
  e->accept();
  if (barrierDismissible_ && !dialog_->geometry().contains(e->position().toPoint())) close(false);
}

void DialogOverlay::keyPressEvent(QKeyEvent* e) {
  e->accept();  // keys never reach the window below
}

std::optional<QString> confirmationTextValidator(const QString& typed, const QString& required) {
  if (typed == required) return std::nullopt;
  return QStringLiteral("Confirmation text doesn't match.");
}

namespace {

QLabel* styledLabel(const QString& text, const TextStyle& style) {
  auto* l = new QLabel(text);
  l->setFont(style.font());
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, style.color);
  l->setPalette(pal);
  l->setWordWrap(true);
  l->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return l;
}

// Keys of the confirm dialog: Escape cancels, the optional shortcut confirms.
class ConfirmKeys : public QObject {
 public:
  ConfirmKeys(DialogOverlay* overlay, std::optional<int> confirmKey) : QObject(overlay), overlay_(overlay), key_(confirmKey) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (k->key() == Qt::Key_Escape) {
      logUiEvent("confirm-dialog-cancel-shortcut");
      overlay_->close(false);
      return true;
    }
    if (key_ && k->key() == *key_) {
      logUiEvent("confirm-dialog-confirm-shortcut");
      overlay_->close(true);
      return true;
    }
    return false;
  }

 private:
  DialogOverlay* overlay_;
  std::optional<int> key_;
};

}  // namespace

DialogOverlay* showConfirmDialog(QWidget* context, const QString& message, ConfirmDialogOptions o,
                                 std::function<void(bool)> onAnswer) {
  const ThemeTokens& t = theme();
  const bool mustType = !o.requiredTextInputToConfirm.isEmpty();
  VantrelDialog::Options dopt;
  dopt.backgroundColor = t.navPanelColor;
  dopt.maxWidth = o.width.value_or(mustType ? 520 : 440);
  dopt.minWidth = std::min(360.0, *dopt.maxWidth);
  auto* dialog = new VantrelDialog(dopt);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  const bool defaultLine = !o.confirmationTextWidget;
  column->addWidget(defaultLine ? styledLabel(message, titleTextStyle(t, t.white, 22, o.fontWeight))
                                : o.confirmationTextWidget());
  if (o.subtitleWidget) {
    column->addSpacing(10);
    column->addWidget(o.subtitleWidget());
  }
  VantrelTextField* field = nullptr;
  if (mustType) {
    column->addSpacing(20);
    auto* prompt = styledLabel(QString("%1<b style=\"color:%2\">%3</b>")
                                   .arg(o.requiredTextInputTitle.toHtmlEscaped(), t.white.name(),
                                        o.requiredTextInputToConfirm.toHtmlEscaped()),
                               productSans(t, t.panelTextColor1, 16, 400));
    prompt->setTextFormat(Qt::RichText);
    column->addWidget(prompt);
    column->addSpacing(15);
    VantrelTextField::Options fo;
    fo.hintText = o.requiredTextInputToConfirm;
    fo.borderColor = t.panelOrange;
    fo.fontSize = 14;
    fo.maxLines = 1;
    fo.autocorrect = false;
    fo.filled = true;
    fo.contentPadding = QMargins(12, 10, 12, 10);
    const QString required = o.requiredTextInputToConfirm;
    fo.validator = [required](const QString& s) { return confirmationTextValidator(s, required); };
    field = new VantrelTextField(fo);
    field->setObjectName("confirmationTextField");
    column->addWidget(field);
    column->addSpacing(24);
  } else if (defaultLine) {
    column->addSpacing(24);
  }
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(16);
  buttons->addStretch();
  VtButtonWidget* cancel = nullptr;
  if (o.cancelButton) {
    ButtonPresetArgs a;
    a.width = o.cancelButtonWidth.value_or(80);
    cancel = new VtButtonWidget(*o.cancelButton, preset(&dialogMediumSecondary, a));
    cancel->setObjectName("cancelButton");
    buttons->addWidget(cancel);
  }
  ButtonPresetArgs ca;
  ca.width = 107;
  const bool warning = o.isWarning;
  ca.buttonColor = warning ? t.errorColor : t.primaryColor;
  auto* confirm = new VtButtonWidget(o.confirmButton, [ca, warning](const ThemeTokens& tokens) {
    ButtonPresetArgs a = ca;
    a.buttonColor = warning ? tokens.errorColor : tokens.primaryColor;
    return dialogMediumPrimary(tokens, a);
  });
  confirm->setObjectName("confirmButton");
  buttons->addWidget(confirm);
  column->addLayout(buttons);
  dialog->setChild(content);

  auto* overlay = DialogOverlay::show(context, dialog, o.barrierDismissible, std::move(onAnswer));
  auto confirmAction = [overlay, field] {
    if (field && !field->validate()) return;
    overlay->close(true);
  };
  confirm->setOnPressed(confirmAction);
  if (cancel) cancel->setOnPressed([overlay] { overlay->close(false); });
  if (field) QObject::connect(field, &VantrelTextField::submitted, overlay, confirmAction);
  auto* keys = new ConfirmKeys(overlay, o.confirmShortcutKey);
  overlay->installEventFilter(keys);
  for (QWidget* w : overlay->findChildren<QWidget*>()) w->installEventFilter(keys);
  if (field) field->editor()->setFocus();
  else if (cancel) cancel->setFocus();
  else confirm->setFocus();
  return overlay;
}

DialogOverlay* showLoadingDialog(QWidget* context, const QString& title, const QString& message) {
  const ThemeTokens& t = theme();
  VantrelDialog::Options o;
  o.backgroundColor = t.panelColor;
  o.borderColor = t.panelColor;
  o.width = 520;
  o.padding = QMargins(30, 30, 30, 30);
  auto* dialog = new VantrelDialog(o);
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(styledLabel(title, title2(t)));
  column->addSpacing(10);
  column->addWidget(styledLabel(message, bodyText2(t)));
  column->addSpacing(30);
  column->addWidget(new VtProgressIndicator, 0, Qt::AlignHCenter);
  column->addSpacing(30);
  dialog->setChild(content);
  return DialogOverlay::show(context, dialog, false);
}

}  // namespace vt
