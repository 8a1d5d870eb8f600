#pragma once

#include <QAbstractButton>
#include <QFuture>
#include <QMargins>
#include <functional>
#include <optional>

#include "ui/core/paint_helpers.h"
#include "ui/icons/icon_fonts.h"
#include "ui/theme/theme_tokens.h"

namespace vt {

struct BorderSide {
  QColor color;
  double width = 1;
};

enum class IconAlignment { start, end };

// How one button looks in each state. Every field may be absent; the button falls back as noted.
struct VtButtonOptions {
  std::optional<Qt::Alignment> textAlign;
  std::optional<TextStyle> textStyle;     // label colour: the style's, else pure white; size 0 hides the label
  std::optional<double> elevation;        // 2
  std::optional<double> height;
  std::optional<double> width;
  std::optional<QMargins> padding;        // 12 left/right, 4 top/bottom
  std::optional<QColor> color;            // theme buttonColor
  std::optional<QColor> disabledColor;
  std::optional<QColor> disabledTextColor;
  std::optional<int> maxLines;            // 1
  std::optional<double> iconSize;
  std::optional<QColor> iconColor;
  std::optional<IconAlignment> iconAlignment;
  std::optional<QMargins> iconPadding;
  std::optional<Radii> borderRadius;      // 8
  std::optional<BorderSide> borderSide;
  std::optional<QColor> hoverColor;
  std::optional<BorderSide> hoverBorderSide;
  std::optional<QColor> hoverTextColor;
  std::optional<double> hoverElevation;
  std::optional<double> disabledElevation;
};

// Named arguments of the presets; each preset reads the ones its table names.
struct ButtonPresetArgs {
  std::optional<QColor> backgroundColor, hoverBackgroundColor, disabledColor, disabledTextColor, textColor, color,
      borderColor, hoverBorderColor, buttonColor;
  std::optional<Radii> borderRadius;
  std::optional<double> elevation, height, width, borderWidth, hoverBorderWidth, hoverOpacity, opacity, fontSize,
      iconSize;
  std::optional<QMargins> padding;
  std::optional<TextStyle> textStyle;
  bool hover = false;
};

VtButtonOptions smallPrimary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions smallSecondary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions smallHollow(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions smallText(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions mediumPrimary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions mediumHollow(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions largePrimary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions largeSecondary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions largeHollow(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions dialogSmallPrimary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions dialogSmallSecondary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions dialogMediumPrimary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions dialogMediumSecondary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions dialogLargeSecondary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions dialogLargeBluePrimary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions dialogLargeOrangePrimary(const ThemeTokens& t, const ButtonPresetArgs& a = {});
VtButtonOptions simpleButtonOptions(const ThemeTokens& t);
// `panelColor` brightened by 5 % in dark variants, darkened by 5 % in light ones.
QColor panelHoverColor(const ThemeTokens& t);

// Options that follow the theme: resolved again whenever the look changes.
using ButtonOptionsProvider = std::function<VtButtonOptions(const ThemeTokens&)>;
using ButtonPreset = VtButtonOptions (*)(const ThemeTokens&, const ButtonPresetArgs&);
ButtonOptionsProvider preset(ButtonPreset p, ButtonPresetArgs args = {});

// The editor's standard button: label, optional icon, tooltip and loading state.
class VtButtonWidget : public QAbstractButton {
  Q_OBJECT
 public:
  VtButtonWidget(const QString& text, ButtonOptionsProvider options, QWidget* parent = nullptr);

  void setOptions(ButtonOptionsProvider options);
  VtButtonOptions options() const;
  void setIcon(const IconGlyph& icon) { icon_ = icon; updateGeometry(); update(); }
  void setOnPressed(std::function<void()> action);
  // The press runs as a task; with `showLoadingIndicator` the spinner shows until the future ends
  // and presses meanwhile are ignored.
  void setOnPressedAsync(std::function<QFuture<void>()> action, bool showLoadingIndicator = true);
  // Loading state controlled by the caller; overrides the button's own.
  void setLoading(std::optional<bool> loading);
  void setLoadingText(const QString& text) { loadingText_ = text; update(); }
  void setUseAutoSizeText(bool on) { autoSize_ = on; update(); }
  void setTooltipText(const QString& text);

  bool isLoading() const { return callerLoading_.value_or(ownLoading_); }
  bool hasIconOnlyForm() const;
  bool isHovered() const { return hovered_; }
  // The colours of the current state, as painted.
  QColor currentFill() const;
  QColor currentLabelColor() const;
  double currentElevation() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 signals:
  void hoverChanged(bool hovered);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void timerEvent(QTimerEvent* e) override;

 private:
  void onClicked();
  QString labelText() const;
  TextStyle labelStyle() const;

  ButtonOptionsProvider provider_;
  IconGlyph icon_;
  std::function<void()> action_;
  std::function<QFuture<void>()> asyncAction_;
  bool showLoadingIndicator_ = false;
  std::optional<bool> callerLoading_;
  bool ownLoading_ = false;
  QString loadingText_;
  bool autoSize_ = true;
  bool hasTooltip_ = false;
  bool hovered_ = false;
  int spinnerTimer_ = 0;
  int spinnerAngle_ = 0;
};

// The editor's icon-only button.
class VantrelIconButton : public QAbstractButton {
  Q_OBJECT
 public:
  struct Style {
    std::optional<QColor> borderColor, disabledColor, disabledIconColor, fillColor, hoverBorderColor, hoverColor,
        hoverIconColor, iconColor;
    std::optional<Radii> borderRadius;
    std::optional<double> borderWidth, hoverBorderWidth, buttonSize;
    double padding = 8;
    double iconSize = 20;
  };
  VantrelIconButton(const IconGlyph& icon, Style style, QWidget* parent = nullptr);
  void setOnPressed(std::function<void()> action);
  bool isHovered() const { return hovered_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  IconGlyph icon_;
  Style style_;
  std::function<void()> action_;
  bool hovered_ = false;
};

// Indeterminate spinner of the kit, drawn at `angle` degrees.
void paintSpinner(QPainter& p, const QRectF& box, const QColor& color, double stroke, int angle);

}  // namespace vt
