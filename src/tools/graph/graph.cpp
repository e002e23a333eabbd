// The drawing list of the shown formulas: grid and ticks, axes, clipped polylines and marks.
#include "tools/graph/graph.h"

#include <algorithm>
#include <cmath>

#include "app/text_buffer.h"
#include "app/ui_text.h"

namespace orv {
namespace {

constexpr double kMinTickSpacingX = 80;  // pixels; labels of the x axis are wider
constexpr double kMinTickSpacingY = 50;
constexpr double kLabelMargin = 12;  // pixels from the edge where a label would be cut

struct PixelMap {
  GraphView view;
  double width, height;
  double px(double x) const { return (x - view.xMin) / (view.xMax - view.xMin) * width; }
  double py(double y) const { return (view.yMax - y) / (view.yMax - view.yMin) * height; }
};

// Liang-Barsky: the part of the segment p..q inside [0, w] x [0, h]; false when none.
bool clipSegment(GraphPoint& p, GraphPoint& q, double w, double h) {
  double t0 = 0, t1 = 1;
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double ps[4] = {-dx, dx, -dy, dy};
  const double qs[4] = {p.x, w - p.x, p.y, h - p.y};
  for (int i = 0; i < 4; ++i) {
    if (ps[i] == 0) {
      if (qs[i] < 0) return false;
      continue;
    }
    const double r = qs[i] / ps[i];
    if (ps[i] < 0)
      t0 = std::max(t0, r);
    else
      t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const GraphPoint start{p.x + t0 * dx, p.y + t0 * dy};
  q = GraphPoint{p.x + t1 * dx, p.y + t1 * dy};
  p = start;
  return true;
}

void addCurve(GraphDrawing& d, int curve, const std::vector<GraphSample>& samples,
              const PixelMap& map) {
  GraphPolyline* open = nullptr;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const GraphSample& a = samples[i - 1];
    const GraphSample& b = samples[i];
    if (!a.defined || !b.defined || b.breakBefore) {
      open = nullptr;
      continue;
    }
    GraphPoint p{map.px(a.x), map.py(a.y)}, q{map.px(b.x), map.py(b.y)};
    const GraphPoint unclipped = p;
    if (!clipSegment(p, q, d.width, d.height)) {
      open = nullptr;
      continue;
    }
    if (open == nullptr || p.x != unclipped.x || p.y != unclipped.y) {
      d.lines.push_back({curve, {p}});
      open = &d.lines.back();
    }
    open->points.push_back(q);
    if (q.x != map.px(b.x) || q.y != map.py(b.y)) open = nullptr;
  }
}

}  // namespace

std::u16string graphMarkName(const GraphMark& mark) {
  int slot = kSlotGraphMarkRoot;
  if (mark.kind == GraphMarkKind::kMinimum) slot = kSlotGraphMarkMinimum;
  if (mark.kind == GraphMarkKind::kMaximum) slot = kSlotGraphMarkMaximum;
  if (mark.kind == GraphMarkKind::kIntersection) slot = kSlotGraphMarkIntersection;
  char16_t text[200] = {};
  formatInto(text, 199, uiText(slot), std::int32_t{mark.curve + 1}, std::int32_t{mark.other + 1});
  return text;
}

std::u16string graphMarkLine(const GraphMark& mark, const std::u16string& x,
                             const std::u16string& y) {
  return graphMarkName(mark) + u":  x = " + x + u"  y = " + y;
}

std::uint32_t graphColour(int curve) {
  static constexpr std::uint32_t kColours[kGraphMaxFormulas] = {0x1f5fbf, 0xc0392b, 0x1e8449,
                                                                0x8e44ad, 0xd68910, 0x148f9c};
  return kColours[static_cast<std::size_t>(curve) % kGraphMaxFormulas];
}

GraphDrawing buildDrawing(const std::vector<GraphFormula>& formulas,
                          const std::vector<GraphVariable>& variables, const GraphView& view,
                          double width, double height, bool withMarks) {
  GraphDrawing d;
  d.width = width;
  d.height = height;
  d.view = view;
  if (!isValidView(view) || width < 1 || height < 1) return d;
  const PixelMap map{view, width, height};
  for (GraphTick& t : graphTicks(view.xMin, view.xMax, width, kMinTickSpacingX))
    d.ticks.push_back({true, map.px(t.value), std::move(t.label), {map.px(t.value), 0}});
  for (GraphTick& t : graphTicks(view.yMin, view.yMax, height, kMinTickSpacingY))
    d.ticks.push_back({false, map.py(t.value), std::move(t.label), {0, map.py(t.value)}});
  d.xAxisShown = view.yMin <= 0 && view.yMax >= 0;
  d.yAxisShown = view.xMin <= 0 && view.xMax >= 0;
  d.xAxisY = map.py(0);
  d.yAxisX = map.px(0);
  // Labels sit beside the axes, or at the edge the axis lies beyond.
  const double labelRow = std::clamp(d.xAxisY, 0.0, height - 16);
  const double labelColumn = std::clamp(d.yAxisX, 40.0, width);
  for (GraphTickLine& t : d.ticks) {
    if (t.vertical)
      t.labelAt = {t.position, labelRow + 2};
    else
      t.labelAt = {labelColumn - 3, t.position};
    // No label cut by the edge, and one "0" where the axes cross.
    const double edge = t.vertical ? width : height;
    if (t.position < kLabelMargin || t.position > edge - kLabelMargin ||
        (!t.vertical && d.xAxisShown && d.yAxisShown && std::fabs(t.position - d.xAxisY) < 1))
      t.label.clear();
  }
  std::vector<std::vector<GraphSample>> curves(formulas.size());
  for (std::size_t c = 0; c < formulas.size() && c < kGraphMaxFormulas; ++c) {
    if (!formulas[c].shown || formulas[c].text.empty()) continue;
    curves[c] = sampleCurve(formulas[c].text, variables, view, width, height);
    addCurve(d, static_cast<int>(c), curves[c], map);
  }
  if (withMarks) {
    d.marks = findMarks(formulas, variables, view, curves);
    for (std::size_t i = 0; i < d.marks.size(); ++i)
      d.dots.push_back({static_cast<int>(i), {map.px(d.marks[i].x), map.py(d.marks[i].y)}});
  }
  return d;
}

}  // namespace orv
