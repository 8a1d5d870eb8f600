#pragma once

#include <QColor>
#include <QPointer>
#include <QSettings>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/color_math.h"

class QComboBox;
class QLineEdit;
class QLabel;

namespace vt {

struct ColorPickerTexts {
  QString title = QStringLiteral("Select Color");
  QString recentColors = QStringLiteral("Recent Colors");
  QString cancel = QStringLiteral("Cancel");
  QString select = QStringLiteral("Select");
};

struct ColorPickerArgs {
  std::optional<QColor> currentColor;
  bool showRecentColors = true;
  bool allowOpacity = true;
  bool displayAsBottomSheet = false;
  QColor textColor = QColor(0x14, 0x18, 0x1B);
  QColor secondaryTextColor = QColor(0x57, 0x63, 0x6C);
  QColor backgroundColor = QColor(0xFF, 0xFF, 0xFF);
  QColor primaryButtonBackgroundColor = QColor(0x4B, 0x39, 0xEF);
  QColor primaryButtonTextColor = QColor(0xFF, 0xFF, 0xFF);
  QColor primaryButtonBorderColor = QColor(0x4B, 0x39, 0xEF);
  ColorPickerTexts texts;
  QSettings* preferences = nullptr;  // the store of recent colours; none: not kept
};

// The colour picker: saturation-value area, hue and opacity sliders, hex field, read-outs in
// RGB, HSV or HSL, and the recently picked colours. Colours come from the caller.
class VtColorPickerDialog : public QWidget {
  Q_OBJECT
 public:
  explicit VtColorPickerDialog(ColorPickerArgs args, QWidget* parent = nullptr);

  QColor currentColor() const { return current_; }
  void setCurrentColor(const QColor& c);  // from the area, the sliders or a recent tile
  void setModel(ColorLabelType type);
  QStringList readouts() const;
  QLineEdit* hexField() const { return hex_; }
  QList<QColor> shownRecentColors() const { return recent_; }
  // "Select": records the colour and answers; "Cancel": answers none.
  void select();
  void cancel();
  QSize sizeHint() const override;

 signals:
  void finished(std::optional<QColor> color);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  void rebuild();
  void onHexEdited(const QString& text);

  ColorPickerArgs args_;
  QColor current_;
  std::optional<QRgb> lastTyped_;
  ColorLabelType model_ = ColorLabelType::rgb;
  QList<QColor> recent_;
  QWidget* area_;
  QWidget* hue_;
  QWidget* opacity_ = nullptr;
  QComboBox* modelBox_;
  QLineEdit* hex_;
  QWidget* swatch_;
  QList<QLabel*> readoutLabels_;
  QList<QLabel*> readoutValues_;
  QWidget* recentRow_ = nullptr;
};

// Shows the picker over `context`'s window; `onResult` receives the colour or none.
void showVtColorPicker(QWidget* context, ColorPickerArgs args, std::function<void(std::optional<QColor>)> onResult);

}  // namespace vt
