#pragma once

#include <functional>
#include <optional>
#include <set>

#include "render_proxy_box.h"

namespace vt {

// Reports the mouse entering, moving over and leaving its area.
class RenderMouseRegion : public RenderProxyBox {
public:
  struct Callbacks {
    std::function<void(QPointF)> onEnter;
    std::function<void(QPointF)> onHover;
    std::function<void(QPointF)> onExit;
  };
  RenderMouseRegion(Callbacks callbacks, std::unique_ptr<RenderBox> child = nullptr,
                    Qt::CursorShape cursor = Qt::ArrowCursor, bool opaque = true);
  ~RenderMouseRegion() override;
  const char* typeName() const override { return "RenderMouseRegion"; }
  const Callbacks& callbacks() const { return callbacks_; }
  Qt::CursorShape cursor() const { return cursor_; }
  static bool isAlive(const RenderMouseRegion* region);

protected:
  bool hitTestSelf(QPointF) override { return opaque_; }

private:
  Callbacks callbacks_;
  Qt::CursorShape cursor_;
  bool opaque_;
};

enum class HitTestBehavior { deferToChild, opaque, translucent };

// Recognises taps, double taps and long presses on its area.
class RenderGestureRegion : public RenderProxyBox {
public:
  struct Callbacks {
    std::function<void()> onTap;
    std::function<void()> onDoubleTap;
    std::function<void()> onLongPress;
  };
  RenderGestureRegion(Callbacks callbacks, std::unique_ptr<RenderBox> child = nullptr,
                      HitTestBehavior behavior = HitTestBehavior::deferToChild);
  const char* typeName() const override { return "RenderPointerListener"; }
  const Callbacks& callbacks() const { return callbacks_; }
  bool hitTest(HitTestResult& result, QPointF position) override;

protected:
  bool hitTestSelf(QPointF) override { return behavior_ != HitTestBehavior::deferToChild; }

private:
  Callbacks callbacks_;
  HitTestBehavior behavior_;
};

// While ignoring, neither it nor its subtree is hit; it still lays out and paints.
class RenderIgnorePointer : public RenderProxyBox {
public:
  explicit RenderIgnorePointer(bool ignoring = true, std::unique_ptr<RenderBox> child = nullptr)
      : RenderProxyBox(std::move(child)), ignoring_(ignoring) {}
  const char* typeName() const override { return "RenderIgnorePointer"; }
  void setIgnoring(bool ignoring) { ignoring_ = ignoring; }
  bool hitTest(HitTestResult& result, QPointF position) override {
    return !ignoring_ && RenderProxyBox::hitTest(result, position);
  }

private:
  bool ignoring_;
};

enum class Gesture { tap, doubleTap, longPress };

// Sends a gesture at a root position to the deepest region that handles it; false when none did.
bool dispatchGesture(RenderBox& root, QPointF position, Gesture gesture);

// Keeps which mouse regions the pointer is over and reports enter, hover and exit.
class MouseTracker {
public:
  // The pointer moved to `position` in root coordinates (none: it left the canvas).
  void update(RenderBox& root, std::optional<QPointF> position);
  // The cursor of the topmost region under the pointer.
  Qt::CursorShape cursor() const { return cursor_; }
  void reset() { hovered_.clear(); }

private:
  std::set<RenderMouseRegion*> hovered_;
  Qt::CursorShape cursor_ = Qt::ArrowCursor;
};

}  // namespace vt
