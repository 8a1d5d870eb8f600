#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/placement.h"
#include "ui/core/ui_scheduler.h"
#include "ui/theme/text_styles.h"
#include "ui/icons/icon_fonts.h"

namespace vt {

class HoverableIcon;

// Text with line breaks inserted so that no line is wider than `maxWidth` in `style`.
// Words are never broken; a word wider than the width gets a line of its own.
QString wrapTextToFitWidth(const QString& text, const TextStyle& style, double maxWidth);
// Same, with a caller-given measure (used by tests and by other fonts).
QString wrapTextToFitWidth(const QString& text, const std::function<double(const QString&)>& measure,
                           double maxWidth);
// The bubble's pointer: from the first base corner to the tip, rounded over `curve`, to the second.
QPainterPath pointerPathBuilder(const QPointF& tip, const QPointF& p1, const QPointF& p2, double curve = 3);

// The bubble drawn over the window's overlay layer: rounded box, pointer, shadow and content.
class TooltipBubble : public QWidget {
  Q_OBJECT
 public:
  TooltipBubble(QWidget* content, double elevation, std::optional<QColor> background);
  void setPlacement(const TooltipPlacement& placement, const QPoint& origin);
  QSize bubbleSize() const;
  QColor background() const;
  static constexpr int kShadowMargin = 12;

 signals:
  void entered();
  void left();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  QWidget* content_;
  double elevation_;
  std::optional<QColor> background_;
  TooltipPlacement placement_;
  QPoint origin_;
};

// Hover tooltip on any widget: shows after the wait, stays while the pointer moves from the
// anchor onto the bubble, and goes shortly after the pointer leaves both.
class VantrelTooltip : public QObject {
  Q_OBJECT
 public:
  enum class State { hidden, waiting, shown, fadingOut };
  struct Options {
    TooltipDirection preferredDirection = TooltipDirection::down;
    std::optional<int> waitMs;  // 500 when absent
    double elevation = 4;
    std::optional<QColor> background;
  };
  using ContentFactory = std::function<QWidget*()>;

  VantrelTooltip(QWidget* anchor, ContentFactory content, Options options);
  ~VantrelTooltip() override;

  State state() const { return state_; }
  bool isShown() const { return state_ == State::shown; }
  TooltipBubble* bubble() const { return bubble_; }
  QWidget* anchor() const { return anchor_; }
  void setContentFactory(ContentFactory content);

  // The transitions, also driven by pointer events.
  void anchorEntered();
  void anchorLeft();
  void bubbleEntered();
  void bubbleLeft();
  void hideNow();

  static constexpr int kDefaultWaitMs = 500;
  static constexpr int kRemoveDelayMs = 200;
  static constexpr int kFadeOutDelayMs = 100;
  static constexpr int kFadeOutMs = 75;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void show();
  void requestHide();
  void cancel(UiScheduler::TaskId& id);

  QPointer<QWidget> anchor_;
  ContentFactory content_;
  Options options_;
  State state_ = State::hidden;
  QPointer<TooltipBubble> bubble_;
  UiScheduler::TaskId showTask_ = 0, removeTask_ = 0, fadeTask_ = 0;
};

struct StyledTooltipOptions {
  std::function<QWidget*()> textWidget;  // shown instead of the message
  std::optional<QMargins> padding;       // 12 x 10
  std::optional<int> waitMs;
  TooltipDirection preferredDirection = TooltipDirection::down;
  std::optional<double> forceWrapAtLength;
};

// Puts a text tooltip on `anchor`. Returns null (no tooltip) for a blank message without text widget.
VantrelTooltip* attachStyledTooltip(QWidget* anchor, const QString& message, StyledTooltipOptions options = {});
// Removes any kit tooltip from the anchor.
void detachTooltip(QWidget* anchor);
VantrelTooltip* tooltipOf(const QWidget* anchor);
inline VantrelTooltip* withTooltip(QWidget* widget, const QString& message,
                                   TooltipDirection direction = TooltipDirection::down) {
  StyledTooltipOptions o;
  o.preferredDirection = direction;
  return attachStyledTooltip(widget, message, o);
}
// Title and subtitle above the anchor, shown at once.
VantrelTooltip* attachTwoLineTooltip(QWidget* anchor, const QString& first, const QString& second);

// The small information icon next to a property name; shows nothing for an empty description.
class DescriptionTooltip : public QWidget {
  Q_OBJECT
 public:
  explicit DescriptionTooltip(const QString& description, QWidget* parent = nullptr);
  // Single line breaks become spaces; double ones separate paragraphs.
  static QString normalizeDescription(const QString& description);
  HoverableIcon* icon() const { return icon_; }

 private:
  HoverableIcon* icon_ = nullptr;
};

// An information icon (or a warning icon when `warning` is not empty) with a tooltip.
class InfoIconTooltip : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QString warning;
    std::optional<QColor> iconColor, hoverColor;
    double iconSize = 14;
    TooltipDirection preferredDirection = TooltipDirection::down;
    std::optional<double> forceWrapAtLength;
    std::function<QWidget*()> textWidget;  // rich content of the tooltip
  };
  InfoIconTooltip(const QString& message, Options options, QWidget* parent = nullptr);
  bool isWarning() const { return isWarning_; }
  QString shownMessage() const { return shown_; }
  HoverableIcon* icon() const { return icon_; }

 private:
  bool isWarning_;
  QString shown_;
  HoverableIcon* icon_;
};

}  // namespace vt
