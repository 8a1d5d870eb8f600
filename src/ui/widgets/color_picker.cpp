#include "ui/widgets/color_picker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/core/overlay_layer.h"
#include "ui/core/paint_helpers.h"
#include "ui/theme/color_helpers.h"
#include "ui/widgets/dialogs.h"
#include "ui/widgets/vt_button.h"

namespace vt {

namespace {

TextStyle openSans(const QColor& color, double size, int weight = 400) {
  TextStyle s;
  s.family = "Open Sans";
  s.color = color;
  s.size = size;
  s.weight = weight;
  return s;
}

QLabel* textLabel(const QString& text, const TextStyle& s) {
  auto* l = new QLabel(text);
  l->setFont(s.font());
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, s.color);
  l->setPalette(pal);
  return l;
}

class SvArea : public QWidget {
 public:
  explicit SvArea(VtColorPickerDialog* owner) : owner_(owner) {
    setFixedSize(220, 136);
    setCursor(Qt::CrossCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = owner_->currentColor().toHsv();
    const double hue = std::max(0.0, double(c.hsvHueF()));
    QPainterPath clip = roundedPath(QRectF(rect()), Radii::all(4));
    p.setClipPath(clip);
    QLinearGradient sat(0, 0, width(), 0);
    sat.setColorAt(0, Qt::white);
    sat.setColorAt(1, QColor::fromHsvF(hue, 1, 1));
    p.fillRect(rect(), sat);
    QLinearGradient val(0, 0, 0, height());
    val.setColorAt(0, QColor(0, 0, 0, 0));
    val.setColorAt(1, QColor(0, 0, 0, 255));
    p.fillRect(rect(), val);
    p.setClipping(false);
    const QPointF thumb(c.hsvSaturationF() * width(), (1 - c.valueF()) * height());
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(thumb, 6, 6);
  }
  void mousePressEvent(QMouseEvent* e) override { pick(e->position()); }
  void mouseMoveEvent(QMouseEvent* e) override { pick(e->position()); }
  void pick(const QPointF& pos) {
    const double x = std::clamp(pos.x(), 0.0, double(width()));
    const double y = std::clamp(pos.y(), 0.0, double(height()));
    const QColor c = owner_->currentColor().toHsv();
    owner_->setCurrentColor(QColor::fromHsvF(std::max(0.0f, c.hsvHueF()), x / width(), 1 - y / height(), c.alphaF()));
  }

 private:
  VtColorPickerDialog* owner_;
};

class PickerSlider : public QWidget {
 public:
  PickerSlider(VtColorPickerDialog* owner, bool opacity) : owner_(owner), opacity_(opacity) {
    setFixedSize(220, opacity ? 21 : 20);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF track(15, height() / 2.0 - 5, width() - 30, 10);
    const QColor c = owner_->currentColor();
    QLinearGradient g(track.left(), 0, track.right(), 0);
    if (opacity_) {
      for (int x = 0; x < track.width(); x += 5)
        for (int y = 0; y < 2; ++y)
          p.fillRect(QRectF(track.left() + x, track.top() + y * 5, 5, 5), ((x / 5 + y) % 2) ? QColor(220, 220, 220) : Qt::white);
      QColor transparent = c;
      transparent.setAlpha(0);
      QColor opaque = c;
      opaque.setAlpha(255);
      g.setColorAt(0, transparent);
      g.setColorAt(1, opaque);
    } else {
      for (int i = 0; i <= 6; ++i) g.setColorAt(i / 6.0, QColor::fromHsvF(std::min(i / 6.0, 0.9999), 1, 1));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(track, 5, 5);
    const double x = opacity_ ? opacitySliderThumbX(c.alphaF(), width())
                              : hueSliderThumbX(std::max(0.0f, c.toHsv().hsvHueF()) * 360, width());
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x, height() / 2.0), 8, 8);
  }
  void mousePressEvent(QMouseEvent* e) override { pick(e->position().x()); }
  void mouseMoveEvent(QMouseEvent* e) override { pick(e->position().x()); }
  void pick(double x) {
    QColor c = owner_->currentColor().toHsv();
    if (opacity_) {
      c.setAlphaF(static_cast<float>(opacityFromSliderX(x, width())));
    } else {
      c = QColor::fromHsvF(hueFromSliderX(x, width()) / 360.0, c.hsvSaturationF(), c.valueF(), c.alphaF());
    }
    owner_->setCurrentColor(c.toRgb());
  }

 private:
  VtColorPickerDialog* owner_;
  bool opacity_;
};

class Swatch : public QWidget {
 public:
  Swatch(QColor color, QSize size, double radius, QColor border) : color_(color), radius_(radius), border_(border) {
    setFixedSize(size);
  }
  void setColor(const QColor& c) {
    color_ = c;
    update();
  }
  std::function<void()> onTap;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    BoxStyle b;
    b.fill = color_;
    b.border = border_;
    b.borderWidth = 1;
    b.radii = Radii::all(radius_);
    paintBox(p, QRectF(rect()), b);
  }
  void mouseReleaseEvent(QMouseEvent*) override {
    if (onTap) onTap();
  }

 private:
  QColor color_;
  double radius_;
  QColor border_;
};

}  // namespace

VtColorPickerDialog::VtColorPickerDialog(ColorPickerArgs args, QWidget* parent)
    : QWidget(parent), args_(std::move(args)), current_(args_.currentColor.value_or(QColor(0, 0, 0))) {
  if (!args_.displayAsBottomSheet) setFixedWidth(394);
  if (args_.showRecentColors && args_.preferences) recent_ = recentColorsToShow(readRecentColors(*args_.preferences));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(20, 15, 20, 0);
  outer->setSpacing(0);
  outer->addWidget(textLabel(args_.texts.title, openSans(args_.textColor, 16, 700)));
  auto* column = new QVBoxLayout;
  column->setContentsMargins(6, 0, 0, 20);
  column->setSpacing(0);
  column->addSpacing(10);

  auto* picker = new QVBoxLayout;
  picker->setContentsMargins(0, 0, 6, 0);
  picker->setSpacing(0);
  area_ = new SvArea(this);
  picker->addWidget(area_);
  picker->addSpacing(11);
  hue_ = new PickerSlider(this, false);
  picker->addWidget(hue_);
  if (args_.allowOpacity) {
    picker->addSpacing(15);
    opacity_ = new PickerSlider(this, true);
    picker->addWidget(opacity_);
  }
  picker->addSpacing(12);
  auto* row = new QHBoxLayout;
  row->setSpacing(12);
  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  modelBox_ = new QComboBox;
  modelBox_->addItems({"RGB", "HSV", "HSL"});
  modelBox_->setFixedHeight(24);
  modelBox_->setMinimumWidth(68);
  modelBox_->setFrame(false);
  modelBox_->setFont(openSans(args_.secondaryTextColor, 10).font());
  QPalette mp = modelBox_->palette();
  mp.setColor(QPalette::ButtonText, args_.secondaryTextColor);
  mp.setColor(QPalette::Button, args_.backgroundColor);
  mp.setColor(QPalette::Base, QColor(0, 0, 0));
  mp.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0xFF));
  modelBox_->setPalette(mp);
  connect(modelBox_, &QComboBox::currentIndexChanged, this, [this](int i) { setModel(static_cast<ColorLabelType>(i)); });
  left->addWidget(modelBox_, 0, Qt::AlignLeft);
  auto* hexBox = new QWidget;
  hexBox->setFixedHeight(32);
  hexBox->setMaximumWidth(172);
  auto* hexRow = new QHBoxLayout(hexBox);
  hexRow->setContentsMargins(1, 1, 14, 1);
  hex_ = new QLineEdit;
  hex_->setFrame(false);
  hex_->setMaximumWidth(120);
  hex_->setTextMargins(14, 0, 5, 0);
  hex_->setFont(openSans(args_.textColor, 12, 700).font());
  QPalette hp = hex_->palette();
  hp.setColor(QPalette::Base, Qt::transparent);
  hp.setColor(QPalette::Text, args_.textColor);
  hex_->setPalette(hp);
  connect(hex_, &QLineEdit::textEdited, this, &VtColorPickerDialog::onHexEdited);
  hexRow->addWidget(hex_);
  auto* swatch = new Swatch(current_, QSize(20, 20), 4, QColor::fromRgba(0xFF323B45));
  swatch_ = swatch;
  hexRow->addWidget(swatch);
  hexBox->setObjectName("hexBox");
  left->addWidget(hexBox);
  row->addLayout(left, 1);
  auto* readouts = new QHBoxLayout;
  readouts->setSpacing(0);
  for (int i = 0; i < 4; ++i) {
    auto* col = new QVBoxLayout;
    col->setContentsMargins(4, 5, 4, 0);
    col->setSpacing(0);
    auto* l = textLabel("", openSans(args_.secondaryTextColor, 12));
    auto* v = textLabel("", openSans(args_.textColor, 12, 700));
    l->setMinimumWidth(24);
    v->setMinimumWidth(24);
    col->addWidget(l);
    col->addSpacing(14);
    col->addWidget(v);
    readoutLabels_ << l;
    readoutValues_ << v;
    readouts->addLayout(col);
    if (i == 3 && !args_.allowOpacity) {
      l->hide();
      v->hide();
    }
  }
  row->addLayout(readouts);
  picker->addLayout(row);
  column->addLayout(picker);

  if (!recent_.isEmpty()) {
    column->addSpacing(16);
    column->addWidget(textLabel(args_.texts.recentColors, openSans(args_.secondaryTextColor, 10)));
    column->addSpacing(7);
    recentRow_ = new QWidget;
    auto* grid = new QGridLayout(recentRow_);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(19);
    grid->setVerticalSpacing(10);
    const int perRow = args_.displayAsBottomSheet ? 7 : 6;
    for (int i = 0; i < recent_.size(); ++i) {
      auto* tile = new Swatch(recent_[i], QSize(40, 34), 8, QColor(255, 255, 255, 128));
      const QColor c = recent_[i];
      tile->onTap = [this, c] { setCurrentColor(c); };
      tile->setCursor(Qt::PointingHandCursor);
      grid->addWidget(tile, i / perRow, i % perRow);
    }
    column->addWidget(recentRow_, 0, Qt::AlignLeft);
  }
  column->addSpacing(12);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(20);
  buttons->addStretch();
  const ColorPickerArgs a = args_;
  auto* cancelB = new VtButtonWidget(args_.texts.cancel, [a](const ThemeTokens&) {
    VtButtonOptions o;
    o.width = 96;
    o.height = 40;
    o.color = a.backgroundColor;
    o.textStyle = openSans(a.textColor, 14, 700);
    o.elevation = 0;
    return o;
  });
  cancelB->setObjectName("cancelColor");
  cancelB->setOnPressed([this] { cancel(); });
  auto* selectB = new VtButtonWidget(args_.texts.select, [a](const ThemeTokens&) {
    VtButtonOptions o;
    o.width = 86;
    o.height = 40;
    o.color = a.primaryButtonBackgroundColor;
    o.textStyle = openSans(a.primaryButtonTextColor, 14, 700);
    o.borderSide = BorderSide{a.primaryButtonBorderColor, 1};
    o.elevation = 0;
    return o;
  });
  selectB->setObjectName("selectColor");
  selectB->setOnPressed([this] { select(); });
  buttons->addWidget(cancelB);
  buttons->addWidget(selectB);
  column->addLayout(buttons);
  outer->addLayout(column);
  rebuild();
}

QSize VtColorPickerDialog::sizeHint() const { return QWidget::sizeHint().expandedTo(QSize(394, 0)); }

void VtColorPickerDialog::setCurrentColor(const QColor& c) {
  current_ = c.toRgb();
  rebuild();
}

void VtColorPickerDialog::setModel(ColorLabelType type) {
  model_ = type;
  if (modelBox_->currentIndex() != static_cast<int>(type)) modelBox_->setCurrentIndex(static_cast<int>(type));
  rebuild();
}

QStringList VtColorPickerDialog::readouts() const { return colorReadouts(current_, model_, args_.allowOpacity); }

void VtColorPickerDialog::rebuild() {
  if (!lastTyped_ || *lastTyped_ != current_.rgba()) hex_->setText(colorToHexText(current_));
  static_cast<Swatch*>(swatch_)->setColor(current_);
  const QStringList labels = colorLabels(model_, args_.allowOpacity);
  const QStringList values = readouts();
  for (int i = 0; i < labels.size() && i < readoutLabels_.size(); ++i) {
    readoutLabels_[i]->setText(labels[i]);
    readoutValues_[i]->setText(values[i]);
  }
  area_->update();
  hue_->update();
  if (opacity_) opacity_->update();
}

void VtColorPickerDialog::onHexEdited(const QString& text) {
  const QString kept = filterHexInput(text);
  if (kept != text) {
    const int cursor = std::min<int>(hex_->cursorPosition(), kept.size());
    hex_->setText(kept);
    hex_->setCursorPosition(cursor);
  }
  if (auto c = parseHexColor(kept)) {
    lastTyped_ = c->rgba();
    setCurrentColor(*c);
  }
}

void VtColorPickerDialog::select() {
  if (args_.showRecentColors && args_.preferences) recordRecentColor(*args_.preferences, current_);
  QColor result = current_;
  if (!args_.allowOpacity) result.setAlpha(255);
  emit finished(result);
}

void VtColorPickerDialog::cancel() { emit finished(std::nullopt); }

void VtColorPickerDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  BoxStyle b;
  b.fill = args_.backgroundColor;
  b.radii = args_.displayAsBottomSheet ? Radii{8, 8, 0, 0} : Radii::all(8);
  paintBox(p, QRectF(rect()), b);
  if (QWidget* hexBox = findChild<QWidget*>("hexBox")) {
    BoxStyle h;
    h.border = QColor::fromRgba(0xFF262D34);
    h.borderWidth = 1;
    paintBox(p, QRectF(hexBox->geometry()).translated(hexBox->parentWidget()->mapTo(this, QPoint(0, 0))), h);
  }
}

void showVtColorPicker(QWidget* context, ColorPickerArgs args, std::function<void(std::optional<QColor>)> onResult) {
  VantrelDialog::Options o;
  o.padding = QMargins();
  o.backgroundColor = Qt::transparent;
  o.borderColor = Qt::transparent;
  o.blurBackground = true;
  auto* frame = new VantrelDialog(o);
  const bool sheet = args.displayAsBottomSheet;
  auto* picker = new VtColorPickerDialog(std::move(args));
  frame->setChild(picker);
  auto done = std::make_shared<bool>(false);
  auto* overlay = DialogOverlay::show(context, frame, true, [onResult, done](bool) {
    if (!*done && onResult) onResult(std::nullopt);
  });
  overlay->setBottomSheet(sheet);
  QObject::connect(picker, &VtColorPickerDialog::finished, overlay, [overlay, onResult, done](std::optional<QColor> c) {
    *done = true;
    if (onResult) onResult(c);
    overlay->close(c.has_value());
  });
}

}  // namespace vt
