#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

namespace vt {

class CollapseExpandIcon;
class VantrelHoverWidget;

// An expanded flag an owner can read and set; notifies only on a change.
class ExpandController : public QObject {
  Q_OBJECT
 public:
  explicit ExpandController(bool isExpanded, QObject* parent = nullptr) : QObject(parent), expanded_(isExpanded) {}
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool v) {
    if (v == expanded_) return;
    expanded_ = v;
    emit changed();
  }

 signals:
  void changed();

 private:
  bool expanded_;
};

// Opens or closes a set of sections at once.
class ExpandGroupController {
 public:
  explicit ExpandGroupController(QList<ExpandController*> controllers) : controllers_(std::move(controllers)) {}
  void expandAll() {
    for (auto* c : controllers_) c->setExpanded(true);
  }
  void collapseAll() {
    for (auto* c : controllers_) c->setExpanded(false);
  }

 private:
  QList<ExpandController*> controllers_;
};

// Holds an expanded flag (its own or a controller's) and lets a builder draw from it.
class ExpandWidget : public QWidget {
  Q_OBJECT
 public:
  // Called on every change of the flag; the widget's content follows it.
  using Builder = std::function<void(ExpandWidget* self, bool expanded)>;
  ExpandWidget(Builder builder, ExpandController* controller, bool initiallyExpanded, QWidget* parent = nullptr);
  bool isExpanded() const { return expanded_; }
  void setExpanded(bool v);
  void toggle();
  // A new configuration: with `followInitialValue` a changed initial value overwrites the flag.
  void reconfigure(bool initiallyExpanded, bool followInitialValue, ExpandController* controller);

 signals:
  void expandedChanged(bool expanded);

 private:
  void apply(bool v);
  Builder builder_;
  QPointer<ExpandController> controller_;
  bool initiallyExpanded_;
  bool expanded_;
};

// A section with a clickable header and an animated body.
class ExpandableWidget : public ExpandWidget {
  Q_OBJECT
 public:
  struct Options {
    bool initiallyExpanded = false;
    double iconSize = 16;
    QMargins iconInsets;
    std::optional<QColor> iconColor, backgroundColor, hoverBackgroundColor;
  };
  ExpandableWidget(QWidget* header, QWidget* body, Options options, ExpandController* controller = nullptr,
                   QWidget* parent = nullptr);
  QWidget* body() const { return body_; }
  VantrelHoverWidget* headerRow() const { return header_; }

 private:
  VantrelHoverWidget* header_ = nullptr;
  CollapseExpandIcon* icon_ = nullptr;
  QWidget* body_ = nullptr;
  QVariantAnimation heightAnim_;
};

}  // namespace vt
