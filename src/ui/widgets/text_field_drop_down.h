#pragma once

#include <QAbstractScrollArea>
#include <QHash>
#include <QPointer>
#include <QPainter>
#include <QWidget>
#include <functional>
#include <optional>

#include "ui/icons/icon_fonts.h"
#include "ui/widgets/text_field.h"

namespace vt {

class VantrelTextFieldDropDown;

enum class SelectionTrigger { mouseClick, enterKey };

// One option of a drop-down: key and label, in the caller's order.
struct DropDownOption {
  QString key;
  QString label;
};

// The options list shown in the overlay under the field. It never takes the keyboard focus.
class DropDownList : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit DropDownList(VantrelTextFieldDropDown* owner);
  int rowAt(int y) const;
  void scrollToOffset(double offset);
  double maxScrollExtent() const;
  double scrollOffset() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class VantrelTextFieldDropDown;
  void updateScrollRange();
  VantrelTextFieldDropDown* owner_;
  int hoveredRow_ = -1;
};

// A combo box: a text field under which, while it has focus, an overlay lists the options that
// match the typed text. Arrow keys move a highlight, Enter or a click selects.
class VantrelTextFieldDropDown : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    QVector<DropDownOption> options;
    QHash<QString, IconGlyph> leadingIcons;
    QHash<QString, QString> trailingTexts;
    std::function<bool(const QString& label)> isOptionValid;
    VantrelTextField::Options field;  // look of the field (one line is forced)
    bool showSuffixIcon = true;
    double maxOverlayHeight = 300;
    double itemHeight = 36;
    double itemSpacing = 0;
    QMargins overlayPadding;
    QMargins itemPadding = QMargins(16, 0, 16, 0);
    std::optional<QColor> overlayBackgroundColor;  // panelColor
    double overlayBorderRadius = 8;
    double minOverlayWidth = 0;
    double overlayGap = 8;
    bool selectAllOnFocus = false;
    bool expandOverlay = false;
    bool nextOnSelect = false;  // text input action "next"
    // Draws a row instead of the default one (the row's background is already painted).
    std::function<void(QPainter& painter, const QRectF& row, const QString& key, bool highlighted)> rowPainter;
  };

  explicit VantrelTextFieldDropDown(Options options, QWidget* parent = nullptr);
  ~VantrelTextFieldDropDown() override;

  VantrelTextField* field() const { return field_; }
  QString text() const { return field_->text(); }
  void setText(const QString& text);
  void setOptions(QVector<DropDownOption> options);

  // Options with the valid ones first, then the invalid ones, each in the caller's order.
  const QVector<DropDownOption>& keyValueMap() const { return ordered_; }
  QString labelOf(const QString& key) const;
  bool isValidKey(const QString& key) const;
  const QStringList& visibleOptions() const { return visible_; }
  int highlightedIndex() const { return highlighted_; }
  bool isOverlayShown() const { return overlay_ != nullptr; }
  DropDownList* overlayList() const;
  double fullContentHeight() const;
  double overlayHeight() const;
  const Options& options() const { return options_; }

 signals:
  void selected(const QString& key);
  void changed();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  friend class DropDownList;
  void search();
  void showOverlay();
  void removeOverlay();
  void makeRoomOnPage();
  void onFocusChanged(bool focused);
  void onEdited();
  void selectIndex(int index, SelectionTrigger trigger);
  bool handleKey(QKeyEvent* e);
  void scrollToHighlighted(bool movingDown);
  void updateSuffix();
  void sortByValidity();
  double heightLimit() const;

  Options options_;
  VantrelTextField* field_;
  QVector<DropDownOption> ordered_;
  QStringList visible_;
  int highlighted_ = -1;
  QPointer<QWidget> overlay_;
  QPointer<DropDownList> list_;
  bool focused_ = false;
};

// Entries with labels passing `valid` first, then the others, each group in the given order.
QVector<DropDownOption> sortByValidity(const QVector<DropDownOption>& options,
                                       const std::function<bool(const QString&)>& valid);

}  // namespace vt
