#include "render_wrap.h"

#include <algorithm>

namespace vt {
namespace {

struct Run {
  double mainExtent = 0;
  double crossExtent = 0;
  std::vector<int> children;  // indices
};

// Children of the given extents (main axis as width) in runs: a new run starts
// when the next child does not fit in `mainLimit`.
std::vector<Run> breakIntoRuns(const std::vector<QSizeF>& extents, double mainLimit, double spacing) {
  std::vector<Run> runs;
  Run run;
  for (int i = 0; i < static_cast<int>(extents.size()); ++i) {
    const double cm = extents[i].width(), cc = extents[i].height();
    if (!run.children.empty() && run.mainExtent + spacing + cm > mainLimit) {
      runs.push_back(std::move(run));
      run = Run{};
    }
    if (!run.children.empty()) run.mainExtent += spacing;
    run.mainExtent += cm;
    run.crossExtent = std::max(run.crossExtent, cc);
    run.children.push_back(i);
  }
  if (!run.children.empty()) runs.push_back(std::move(run));
  return runs;
}

// The longest run and the runs' cross extents with `runSpacing` between them.
QSizeF extentOfRuns(const std::vector<Run>& runs, double runSpacing) {
  double mainExtent = 0, crossExtent = 0;
  for (const Run& r : runs) {
    mainExtent = std::max(mainExtent, r.mainExtent);
    crossExtent += r.crossExtent;
  }
  if (runs.size() > 1) crossExtent += runSpacing * static_cast<double>(runs.size() - 1);
  return QSizeF(mainExtent, crossExtent);
}

void distribute(WrapAlignment a, double freeSpace, int count, double& leading, double& between) {
  leading = 0;
  between = 0;
  switch (a) {
    case WrapAlignment::start: break;
    case WrapAlignment::end: leading = freeSpace; break;
    case WrapAlignment::center: leading = freeSpace / 2; break;
    case WrapAlignment::spaceBetween: between = count > 1 ? freeSpace / (count - 1) : 0; break;
    case WrapAlignment::spaceAround:
      between = count > 0 ? freeSpace / count : 0;
      leading = between / 2;
      break;
    case WrapAlignment::spaceEvenly:
      between = count > 0 ? freeSpace / (count + 1) : 0;
      leading = between;
      break;
  }
}

}  // namespace

RenderWrap::RenderWrap(Props props, RenderBoxes children) : props_(props) {
  for (auto& c : children) appendChild(std::move(c));
}

void RenderWrap::setProps(Props p) {
  if (p == props_) return;
  props_ = p;
  markNeedsLayout();
}

void RenderWrap::performLayout() {
  const BoxConstraints& c = constraints();
  const bool h = props_.direction == Axis::horizontal;
  auto mainOf = [h](QSizeF s) { return h ? s.width() : s.height(); };
  auto crossOf = [h](QSizeF s) { return h ? s.height() : s.width(); };
  const BoxConstraints childConstraints = h ? BoxConstraints(0, c.maxWidth, 0, kInfinity)
                                            : BoxConstraints(0, kInfinity, 0, c.maxHeight);
  const double mainLimit = h ? c.maxWidth : c.maxHeight;

  std::vector<QSizeF> extents;
  for (const auto& child : children()) {
    child->layout(childConstraints);
    extents.emplace_back(mainOf(child->size()), crossOf(child->size()));
  }
  const std::vector<Run> runs = breakIntoRuns(extents, mainLimit, props_.spacing);
  runCount_ = static_cast<int>(runs.size());
  const QSizeF extent = extentOfRuns(runs, props_.runSpacing);
  const double mainExtent = extent.width(), crossExtent = extent.height();
  setSize(c.constrain(h ? QSizeF(mainExtent, crossExtent) : QSizeF(crossExtent, mainExtent)));
  const double containerMain = mainOf(size()), containerCross = crossOf(size());

  const bool up = props_.verticalDirection == VerticalDirection::up;
  const bool rtl = props_.textDirection == TextDirection::rtl;
  const bool flipMain = h ? rtl : up, flipCross = h ? up : rtl;
  double runLeading, runBetween;
  distribute(props_.runAlignment, std::max(0.0, containerCross - crossExtent), runCount_, runLeading, runBetween);
  runBetween += props_.runSpacing;
  double crossOffset = flipCross ? containerCross - runLeading : runLeading;
  for (const Run& r : runs) {
    double leading, between;
    distribute(props_.alignment, std::max(0.0, containerMain - r.mainExtent), static_cast<int>(r.children.size()),
               leading, between);
    between += props_.spacing;
    double mainPos = flipMain ? containerMain - leading : leading;
    if (flipCross) crossOffset -= r.crossExtent;
    for (int index : r.children) {
      RenderBox* child = children()[index].get();
      const double cm = mainOf(child->size()), cc = crossOf(child->size());
      double crossInRun = 0;
      switch (props_.crossAxisAlignment) {
        case WrapCrossAlignment::start: crossInRun = flipCross ? r.crossExtent - cc : 0; break;
        case WrapCrossAlignment::end: crossInRun = flipCross ? 0 : r.crossExtent - cc; break;
        case WrapCrossAlignment::center: crossInRun = (r.crossExtent - cc) / 2; break;
      }
      if (flipMain) mainPos -= cm;
      const double cross = crossOffset + crossInRun;
      positionChild(*child, h ? QPointF(mainPos, cross) : QPointF(cross, mainPos));
      mainPos = flipMain ? mainPos - between : mainPos + cm + between;
    }
    crossOffset = flipCross ? crossOffset - runBetween : crossOffset + r.crossExtent + runBetween;
  }
  setOverflow({std::max(0.0, (h ? mainExtent : crossExtent) - size().width()),
               std::max(0.0, (h ? crossExtent : mainExtent) - size().height())});
}

// The size the children take in runs within `maxMain`, each child sized by its
// intrinsic sizes as the layout's loose constraints would let it size itself.
QSizeF RenderWrap::runsSize(double maxMain) const {
  const bool h = props_.direction == Axis::horizontal;
  std::vector<QSizeF> extents;
  for (const auto& child : children()) {
    if (h) {
      const double width = std::min(child->maxIntrinsicWidth(kInfinity), maxMain);
      extents.emplace_back(width, child->maxIntrinsicHeight(width));
    } else {
      const double height = std::min(child->maxIntrinsicHeight(kInfinity), maxMain);
      extents.emplace_back(height, child->maxIntrinsicWidth(height));
    }
  }
  const QSizeF extent = extentOfRuns(breakIntoRuns(extents, maxMain, props_.spacing), props_.runSpacing);
  return h ? extent : extent.transposed();
}

double RenderWrap::computeMinIntrinsicWidth(double height) const {
  if (props_.direction == Axis::vertical) return runsSize(height).width();
  double v = 0;
  for (const auto& c : children()) v = std::max(v, c->minIntrinsicWidth(kInfinity));
  return v;
}

double RenderWrap::computeMaxIntrinsicWidth(double height) const {
  if (props_.direction == Axis::vertical) return runsSize(height).width();
  double v = 0;
  for (const auto& c : children()) v += c->maxIntrinsicWidth(kInfinity);
  if (children().size() > 1) v += props_.spacing * (children().size() - 1);
  return v;
}

double RenderWrap::computeMinIntrinsicHeight(double width) const {
  if (props_.direction == Axis::horizontal) return runsSize(width).height();
  double v = 0;
  for (const auto& c : children()) v = std::max(v, c->minIntrinsicHeight(kInfinity));
  return v;
}

double RenderWrap::computeMaxIntrinsicHeight(double width) const {
  if (props_.direction == Axis::horizontal) return runsSize(width).height();
  double v = 0;
  for (const auto& c : children()) v += c->maxIntrinsicHeight(kInfinity);
  if (children().size() > 1) v += props_.spacing * (children().size() - 1);
  return v;
}

}  // namespace vt
