#pragma once

#include <QCheckBox>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/core/paint_helpers.h"
#include "ui/core/ui_scheduler.h"
#include "ui/icons/icon_fonts.h"
#include "ui/widgets/floating_modal.h"

namespace vt {

// A piece of text with a hover frame and a trailing icon that runs an action on tap.
class ActionText : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    bool enabled = true;
    IconGlyph icon;
    double iconSize = 16;
    std::optional<TextStyle> style;
    std::optional<int> maxLines;
    std::optional<QColor> frameColor, hoverFrameColor;
    bool alwaysShowIcon = false;
    bool copyConfirmation = false;
    std::optional<QMargins> padding;  // 4 x 1
    bool hideIcon = false;
  };
  ActionText(const QString& text, std::function<void()> onTap, Options options, QWidget* parent = nullptr);
  ~ActionText() override;

  bool isHovered() const { return hovered_; }
  bool isConfirming() const { return confirmTask_ != 0; }
  bool showsIcon() const;
  std::optional<QColor> frameInEffect() const;
  void tap();
  void setOnTap(std::function<void()> onTap) { onTap_ = std::move(onTap); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void tick();
  QString text_;
  std::function<void()> onTap_;
  Options options_;
  bool hovered_ = false;
  int countdown_ = 1;
  UiScheduler::TaskId confirmTask_ = 0;
};

// Opens an address (or runs `onTap`); enabled only with an address.
ActionText* makeLinkText(const QString& text, const QString& url, std::function<void()> onTap = {},
                         std::optional<QColor> hoverColor = {}, bool alwaysShowIcon = false, bool hideIcon = false);
// Copies `textToCopy` and confirms in the message bar; enabled only with a text to copy.
ActionText* makeCopyText(const QString& text, const QString& textToCopy, const QString& copiedMessage,
                         double iconSize = 16, std::optional<QColor> color = {}, std::optional<QColor> hoverColor = {},
                         bool alwaysShowIcon = false);

// An underlined link text.
class UrlLink : public QWidget {
  Q_OBJECT
 public:
  UrlLink(const QString& text, std::function<void()> onTap, std::optional<QColor> color = {},
          std::optional<QColor> hoverColor = {}, double fontSize = 14, bool alwaysUnderline = false,
          QWidget* parent = nullptr);
  bool isHovered() const { return hovered_; }
  QSize sizeHint() const override;

 signals:
  void hoverChanged(bool hovered);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QString text_;
  std::function<void()> onTap_;
  std::optional<QColor> color_, hoverColor_;
  double fontSize_;
  bool alwaysUnderline_;
  bool hovered_ = false;
};

// The chevron that turns with an expanded flag (a quarter turn anticlockwise when collapsed).
class CollapseExpandIcon : public QWidget {
  Q_OBJECT
 public:
  CollapseExpandIcon(bool expanded, double size, std::optional<QColor> color = {}, QWidget* parent = nullptr);
  void setExpanded(bool expanded);
  bool isExpanded() const { return expanded_; }
  double turns() const { return turns_; }

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  bool expanded_;
  double size_;
  std::optional<QColor> color_;
  double turns_;
  QVariantAnimation anim_;
};

// A 16 x 16 checkbox with a label; a tap anywhere on the row toggles it, `trailing` does not.
class LabeledCheckbox : public QWidget {
  Q_OBJECT
 public:
  LabeledCheckbox(QWidget* label, bool value, std::optional<QColor> activeColor = {}, QWidget* trailing = nullptr,
                  QWidget* parent = nullptr);
  bool value() const { return value_; }
  void setValue(bool v);
  QWidget* labelWidget() const { return label_; }
  QWidget* trailingWidget() const { return trailing_; }
  void setOnChanged(std::function<void(bool)> onChanged) { onChanged_ = std::move(onChanged); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  void tapRow();
  bool value_;
  std::optional<QColor> activeColor_;
  QWidget* box_;
  QWidget* label_;
  QWidget* trailing_;
  QWidget* row_;
  std::function<void(bool)> onChanged_;
};

// A text that may shrink (in steps of 1, down to 12) to fit its room.
class MaybeAutoSizeText : public QWidget {
  Q_OBJECT
 public:
  MaybeAutoSizeText(const QString& text, bool autoSize, TextStyle style, int maxLines = 1,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, QWidget* parent = nullptr);
  double shownFontSize() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QString text_;
  bool autoSize_;
  TextStyle style_;
  int maxLines_;
  Qt::Alignment align_;
};

// `child`, a gap of 4 and "BETA" or "ALPHA".
QWidget* makeReleaseTag(QWidget* child, ReleaseTagType type, double fontSize = 10);

// Greys out and blocks a control, explaining why while the pointer rests on it.
class ConditionallyDisableWidget : public QWidget {
  Q_OBJECT
 public:
  ConditionallyDisableWidget(bool disabled, const QString& message, QWidget* child, QWidget* parent = nullptr);
  bool isShowingMessage() const { return disabled_ && hovered_; }
  QWidget* child() const { return child_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  bool disabled_;
  QString message_;
  QWidget* child_;
  QWidget* messageBox_ = nullptr;
  bool hovered_ = false;

 protected:
  void resizeEvent(QResizeEvent* e) override;
};

// Blocks all input to a part of a page that is read-only for the signed-in user.
enum class TeamAccessLevel { ACCESS_LEVEL_UNDEFINED = 0, READ_ONLY = 1, EDITOR = 2, DEVELOPER = 3, DESIGNER = 4, ADMIN = 5, MANAGER = 6 };
struct ReadOnlyContext {
  std::optional<TeamAccessLevel> userLevel;  // none: not a member, or no team information
  bool userOwnsProject = false;
  bool isTeamProject = false;
};
bool isReadOnlyForUser(bool readOnlyFlag, const ReadOnlyContext& context, const QList<TeamAccessLevel>& readOnlyLevels,
                       std::optional<bool> isTeamsRelatedWidget);

class ReadOnlyWrapperWidget : public QWidget {
  Q_OBJECT
 public:
  ReadOnlyWrapperWidget(QWidget* child, bool readOnly, QWidget* parent = nullptr);
  bool isReadOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);

 private:
  QWidget* child_;
  bool readOnly_ = false;
};

// The painting of the animated gradient border at turn t (0 to 1).
void paintAnimatedGradientBorder(QPainter& p, const QRectF& rect, const QList<QColor>& colors, double t,
                                 std::optional<double> radius, bool circle = false, double glowStroke = 1);
// A sweep gradient of `colors` followed by the first again, starting at t x 360 degrees.
QConicalGradient animatedSweepGradient(const QPointF& center, const QList<QColor>& colors, double t);

// Draws a border whose gradient turns once every 3 seconds around the child.
class AnimatedGradientBorder : public QWidget {
  Q_OBJECT
 public:
  AnimatedGradientBorder(QWidget* child, QList<QColor> colors, std::optional<double> radius = 8, QWidget* parent = nullptr);
  double turn() const { return turn_; }
  void setTurn(double t);

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QList<QColor> colors_;
  std::optional<double> radius_;
  double turn_ = 0;
  QVariantAnimation anim_;
};

}  // namespace vt
