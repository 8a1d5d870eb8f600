#pragma once

#include <QSizeF>
#include <QString>
#include <limits>
#include <optional>

namespace vt {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct EdgeInsets;

// Immutable layout constraints: a range of allowed widths and heights. Maxima may be
// infinite; minima are infinite only in invalid constraints (reported at layout).
class BoxConstraints {
public:
  constexpr BoxConstraints() = default;
  constexpr BoxConstraints(double minWidth, double maxWidth, double minHeight, double maxHeight)
      : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight) {}

  static BoxConstraints tight(QSizeF size);
  static BoxConstraints tightFor(std::optional<double> width, std::optional<double> height);
  static BoxConstraints tightForFinite(double width = kInfinity, double height = kInfinity);
  static BoxConstraints loose(QSizeF size);
  static BoxConstraints expand(std::optional<double> width = {}, std::optional<double> height = {});

  double minWidth = 0;
  double maxWidth = kInfinity;
  double minHeight = 0;
  double maxHeight = kInfinity;

  BoxConstraints enforce(const BoxConstraints& outer) const;
  BoxConstraints deflate(const EdgeInsets& insets) const;
  BoxConstraints loosen() const;
  BoxConstraints tighten(std::optional<double> width, std::optional<double> height) const;
  BoxConstraints widthConstraints() const;
  BoxConstraints heightConstraints() const;
  BoxConstraints flipped() const;
  BoxConstraints normalize() const;

  double constrainWidth(double width = kInfinity) const;
  double constrainHeight(double height = kInfinity) const;
  QSizeF constrain(QSizeF size) const;
  QSizeF constrainSizeAndAttemptToPreserveAspectRatio(QSizeF size) const;

  QSizeF biggest() const;
  QSizeF smallest() const;
  bool hasTightWidth() const { return minWidth >= maxWidth; }
  bool hasTightHeight() const { return minHeight >= maxHeight; }
  bool isTight() const { return hasTightWidth() && hasTightHeight(); }
  bool hasBoundedWidth() const { return maxWidth < kInfinity; }
  bool hasBoundedHeight() const { return maxHeight < kInfinity; }
  bool hasInfiniteWidth() const { return minWidth >= kInfinity; }
  bool hasInfiniteHeight() const { return minHeight >= kInfinity; }
  bool isNormalized() const;
  bool isSatisfiedBy(QSizeF size) const;

  // The toolkit's text form, e.g. "BoxConstraints(0.0<=w<=390.0, h=844.0)".
  QString toString() const;

  bool operator==(const BoxConstraints&) const = default;
};

}  // namespace vt
