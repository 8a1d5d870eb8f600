#include "ui/core/color_math.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vt {

QStringList colorLabels(ColorLabelType type, bool allowOpacity) {
  QStringList l;
  switch (type) {
    case ColorLabelType::rgb: l = {"R", "G", "B"}; break;
    case ColorLabelType::hsv: l = {"H", "S", "V"}; break;
    case ColorLabelType::hsl: l = {"H", "S", "L"}; break;
  }
  if (allowOpacity) l << "A";
  return l;
}

static QString pct(double v) { return QString::number(std::lround(v * 100)) + "%"; }
static QString deg(double hueF) { return QString::number(std::lround(std::max(0.0, hueF) * 360)) + QChar(0x00B0); }

QStringList colorReadouts(const QColor& c, ColorLabelType type, bool allowOpacity) {
  QStringList out;
  switch (type) {
    case ColorLabelType::rgb:
      out << QString::number(c.red()) << QString::number(c.green()) << QString::number(c.blue());
      break;
    case ColorLabelType::hsv: {
      const QColor h = c.toHsv();
      out << deg(h.hsvHueF()) << pct(h.hsvSaturationF()) << pct(h.valueF());
      break;
    }
    case ColorLabelType::hsl: {
      const QColor h = c.toHsl();
      out << deg(h.hslHueF()) << pct(h.hslSaturationF()) << pct(h.lightnessF());
      break;
    }
  }
  if (allowOpacity) out << pct(c.alphaF());
  return out;
}

QString colorToHexText(const QColor& color) {
  const QRgb v = color.rgba();
  if (qAlpha(v) == 255) return "#" + QString("%1").arg(v & 0xFFFFFF, 6, 16, QChar('0')).toUpper();
  return "#" + QString("%1").arg(v, 8, 16, QChar('0')).toUpper();
}

QString filterHexInput(const QString& typed) {
  static const QRegularExpression re("^#?[0-9a-fA-F]{0,8}");
  const auto m = re.match(typed.toUpper());
  return m.hasMatch() ? m.captured(0) : QString();
}

std::optional<QColor> parseHexColor(const QString& text) {
  static const QRegularExpression re("^#?([0-9a-fA-F]{3}|[0-9a-fA-F]{6}|[0-9a-fA-F]{8})$");
  if (!re.match(text).hasMatch()) return std::nullopt;
  QString digits = text.startsWith('#') ? text.mid(1) : text;
  if (digits.size() == 3) {
    QString doubled;
    for (const QChar c : digits) doubled += QString(2, c);
    digits = doubled;
  }
  if (digits.size() == 6) digits = "FF" + digits;
  bool ok = false;
  const uint v = digits.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return QColor::fromRgba(v);
}

double hueFromSliderX(double x, double width) {
  const double track = width - 30;
  if (track <= 0) return 0;
  return std::clamp(x - 15, 0.0, track) / track * 359;
}
double hueSliderThumbX(double hue, double width) { return (width - 30) * hue / 360 + 15; }
double opacityFromSliderX(double x, double width) {
  const double track = width - 30;
  if (track <= 0) return 1;
  return std::clamp(x - 15, 0.0, track) / track;
}
double opacitySliderThumbX(double alpha, double width) { return (width - 30) * alpha + 15; }

QString recentColorString(const QColor& color) { return QString::number(color.rgba(), 16); }

QList<QColor> readRecentColors(const QSettings& settings) {
  QList<QColor> out;
  for (const QString& s : settings.value(kRecentColorsKey).toStringList()) {
    bool ok = false;
    const uint v = s.toUInt(&ok, 16);
    if (ok) out << QColor::fromRgba(v);  // entries that do not parse are skipped
  }
  return out;
}

void recordRecentColor(QSettings& settings, const QColor& color) {
  QStringList list = settings.value(kRecentColorsKey).toStringList();
  const QString s = recentColorString(color);
  if (list.contains(s)) return;
  list << s;
  while (list.size() > kMaxRecentColors) list.removeFirst();
  settings.setValue(kRecentColorsKey, list);
}

QList<QColor> recentColorsToShow(const QList<QColor>& stored) {
  QList<QColor> out;
  for (auto it = stored.rbegin(); it != stored.rend() && out.size() < 14; ++it) out << *it;
  return out;
}

}  // namespace vt
