#include "render_pointer_regions.h"

#include <unordered_set>

namespace vt {
namespace {

std::unordered_set<const RenderMouseRegion*>& aliveRegions() {
  static std::unordered_set<const RenderMouseRegion*> alive;
  return alive;
}

}  // namespace

RenderMouseRegion::RenderMouseRegion(Callbacks callbacks, std::unique_ptr<RenderBox> child, Qt::CursorShape cursor,
                                     bool opaque)
    : RenderProxyBox(std::move(child)), callbacks_(std::move(callbacks)), cursor_(cursor), opaque_(opaque) {
  aliveRegions().insert(this);
}

RenderMouseRegion::~RenderMouseRegion() { aliveRegions().erase(this); }

bool RenderMouseRegion::isAlive(const RenderMouseRegion* region) { return aliveRegions().count(region) > 0; }

RenderGestureRegion::RenderGestureRegion(Callbacks callbacks, std::unique_ptr<RenderBox> child,
                                         HitTestBehavior behavior)
    : RenderProxyBox(std::move(child)), callbacks_(std::move(callbacks)), behavior_(behavior) {}

bool RenderGestureRegion::hitTest(HitTestResult& result, QPointF position) {
  const bool hit = RenderProxyBox::hitTest(result, position);
  // A translucent region is hit but lets boxes behind it be hit too.
  return behavior_ == HitTestBehavior::translucent ? false : hit;
}

bool dispatchGesture(RenderBox& root, QPointF position, Gesture gesture) {
  HitTestResult result;
  root.hitTest(result, position);
  for (const HitTestEntry& e : result.path) {
    auto* region = dynamic_cast<RenderGestureRegion*>(e.box);
    if (!region) continue;
    const auto& cb = region->callbacks();
    const std::function<void()>& handler =
        gesture == Gesture::tap ? cb.onTap : gesture == Gesture::doubleTap ? cb.onDoubleTap : cb.onLongPress;
    if (handler) {
      handler();
      return true;
    }
  }
  return false;
}

void MouseTracker::update(RenderBox& root, std::optional<QPointF> position) {
  std::set<RenderMouseRegion*> now;
  std::vector<std::pair<RenderMouseRegion*, QPointF>> local;
  cursor_ = Qt::ArrowCursor;
  if (position) {
    HitTestResult result;
    root.hitTest(result, *position);
    bool cursorSet = false;
    for (const HitTestEntry& e : result.path) {
      auto* region = dynamic_cast<RenderMouseRegion*>(e.box);
      if (!region) continue;
      now.insert(region);
      local.emplace_back(region, e.localPosition);
      if (!cursorSet) {
        cursor_ = region->cursor();
        cursorSet = true;
      }
    }
  }
  for (RenderMouseRegion* old : hovered_) {
    if (now.count(old) || !RenderMouseRegion::isAlive(old)) continue;
    if (old->callbacks().onExit) old->callbacks().onExit(QPointF());
  }
  for (auto& [region, p] : local) {
    const auto& cb = region->callbacks();
    if (!hovered_.count(region) && cb.onEnter) cb.onEnter(p);
    if (cb.onHover) cb.onHover(p);
  }
  hovered_ = std::move(now);
}

}  // namespace vt
