// The drawing list of the shown formulas: grid and ticks, axes, clipped polylines and marks.
#include "tools/graph/graph.h"

#include <algorithm>
#include <cmath>

#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "numbers/cancel.h"

namespace orv {
namespace {

// In 1/96 inch, scaled by the drawing's unit.
constexpr double kMinTickSpacingX = 60;  // labels of the x axis are wider
constexpr double kMinTickSpacingY = 50;
constexpr double kLabelMargin = 12;  // from the edge where a label would be cut

// Maps view coordinates linearly to pixels. It divides by the view's spans, so the functions here
// return before building one when isValidView fails.
struct PixelMap {
  GraphView view;
  double width, height;
  double px(double x) const { return (x - view.xMin) / (view.xMax - view.xMin) * width; }
  // Pixel rows grow downwards, so yMax lands on 0 and yMin on height: with y from -2 to 2 and
  // height 400, y = 1 gives (2 - 1) / 4 * 400 = 100.
  double py(double y) const { return (view.yMax - y) / (view.yMax - view.yMin) * height; }
};

// Liang-Barsky: the part of the segment p..q inside [0, w] x [0, h]; false when none.
bool clipSegment(GraphPoint& p, GraphPoint& q, double w, double h) {
  // t0 and t1 bound the visible part as fractions of the way from p to q. For p = (-50, 10), q =
  // (150, 10) in a 100 x 100 picture, the left border raises t0 to 0.25 and the right one lowers
  // t1 to 0.75, leaving (0, 10) to (100, 10).
  double t0 = 0, t1 = 1;
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double ps[4] = {-dx, dx, -dy, dy};
  const double qs[4] = {p.x, w - p.x, p.y, h - p.y};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this border, or is a single point: it is either wholly outside
    // or not limited here, and dividing by ps[i] must be avoided. A segment lying on the border is
    // kept.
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
  // Both ends are computed from the old p, so p is overwritten last.
  const GraphPoint start{p.x + t0 * dx, p.y + t0 * dy};
  q = GraphPoint{p.x + t1 * dx, p.y + t1 * dy};
  p = start;
  return true;
}

// A path in pixels; a point whose join is false starts a new piece.
struct PathPoint {
  GraphPoint at;
  bool join = false;
};

// The pieces of the path inside the picture, as polylines of curve.
void addClippedPath(std::vector<GraphPolyline>& out, int curve, const std::vector<PathPoint>& path,
                    double width, double height) {
  // The piece being extended, or null when the next visible segment must start one. It points into
  // out, whose push_back may move the elements, so it is taken anew right after each push.
  GraphPolyline* open = nullptr;
  // Only segments are drawn: the first point's join is never read, and a point joined to neither
  // neighbour leaves nothing.
  for (std::size_t i = 1; i < path.size(); ++i) {
    if (!path[i].join) {
      open = nullptr;
      continue;
    }
    GraphPoint p = path[i - 1].at, q = path[i].at;
    const GraphPoint unclippedP = p, unclippedQ = q;
    if (!clipSegment(p, q, width, height)) {
      open = nullptr;
      continue;
    }
    // A start moved by the clipping means the path comes in from outside here, so it can't
    // continue the previous piece.
    if (open == nullptr || p.x != unclippedP.x || p.y != unclippedP.y) {
      out.push_back({curve, {p}});
      open = &out.back();
    }
    open->points.push_back(q);
    // The path leaves the picture at q; a later segment that returns must not be connected to this
    // border point.
    if (q.x != unclippedQ.x || q.y != unclippedQ.y) open = nullptr;
  }
}

void addCurve(GraphDrawing& d, int curve, const std::vector<GraphSample>& samples,
              const PixelMap& map) {
  std::vector<PathPoint> path;
  bool previousDefined = false;
  for (const GraphSample& s : samples) {
    // Undefined samples add no point, but the next defined one gets join = false, so the curve
    // isn't drawn across the gap.
    if (s.defined)
      path.push_back({{map.px(s.x), map.py(s.y)}, previousDefined && !s.breakBefore});
    previousDefined = s.defined;
  }
  addClippedPath(d.lines, curve, path, d.width, d.height);
}

// The grid, the ticks with their labels and the axes of the view.
GraphDrawing startDrawing(const GraphView& view, double width, double height, double unit) {
  GraphDrawing d;
  d.width = width;
  d.height = height;
  d.unit = unit;
  d.view = view;
  // The sizes and the view are already set, but there are no ticks or axes. The callers repeat
  // this test before mapping anything.
  if (!isValidView(view) || width < 1 || height < 1) return d;
  const PixelMap map{view, width, height};
  for (GraphTick& t : graphTicks(view.xMin, view.xMax, width, kMinTickSpacingX * unit))
    d.ticks.push_back({true, map.px(t.value), std::move(t.label), {map.px(t.value), 0}});
  for (GraphTick& t : graphTicks(view.yMin, view.yMax, height, kMinTickSpacingY * unit))
    d.ticks.push_back({false, map.py(t.value), std::move(t.label), {0, map.py(t.value)}});
  d.xAxisShown = view.yMin <= 0 && view.yMax >= 0;
  d.yAxisShown = view.xMin <= 0 && view.xMax >= 0;
  // Set even when the axis is out of view: the position beyond the edge is what the clamps below
  // turn into the nearest label row or column.
  d.xAxisY = map.py(0);
  d.yAxisX = map.px(0);
  // Labels sit beside the axes, or at the edge the axis lies beyond.
  const double labelRow = std::clamp(d.xAxisY, 0.0, std::max(0.0, height - 16 * unit));
  // std::clamp needs its lower limit not above the upper one, hence the min for pictures narrower
  // than 40 units. With unit 1, width 400 and the y axis at -100, the column is 40 and the labels
  // sit at 37.
  const double labelColumn = std::clamp(d.yAxisX, std::min(40 * unit, width), width);
  for (GraphTickLine& t : d.ticks) {
    // The origin's "0" left of the y axis, not on it.
    const bool atYAxis = d.yAxisShown && std::fabs(t.position - d.yAxisX) < 1;
    if (t.vertical)
      t.labelAt = {t.position - (atYAxis ? 7 * unit : 0), labelRow + 2 * unit};
    else
      t.labelAt = {labelColumn - 3 * unit, t.position};
    // No label cut by the edge, and one "0" where the axes cross.
    const double edge = t.vertical ? width : height;
    // Only the text is cleared; the tick's line stays. Where both axes show, the horizontal tick's
    // "0" goes and the vertical tick's, shifted left above, remains.
    if (t.position < kLabelMargin * unit || t.position > edge - kLabelMargin * unit ||
        (!t.vertical && d.xAxisShown && d.yAxisShown && std::fabs(t.position - d.xAxisY) < 1))
      t.label.clear();
  }
  return d;
}

}  // namespace

std::u16string graphMarkName(const GraphMark& mark) {
  int slot = kSlotGraphMarkRoot;
  if (mark.kind == GraphMarkKind::kMinimum) slot = kSlotGraphMarkMinimum;
  if (mark.kind == GraphMarkKind::kMaximum) slot = kSlotGraphMarkMaximum;
  if (mark.kind == GraphMarkKind::kIntersection) slot = kSlotGraphMarkIntersection;
  char16_t text[200] = {};
  // Both curve numbers are passed for every kind of mark, counted from 1.
  formatInto(text, 199, uiText(slot), std::int32_t{mark.curve + 1}, std::int32_t{mark.other + 1});
  return text;
}

std::u16string graphMarkLine(const GraphMark& mark, const std::u16string& x,
                             const std::u16string& y) {
  return graphMarkName(mark) + u":  x = " + x + u"  y = " + y;
}

// Indices past the palette wrap round and repeat its colours.
std::uint32_t graphColour(int curve) {
  static constexpr std::uint32_t kColours[kGraphMaxFormulas] = {0x1f5fbf, 0xc0392b, 0x1e8449,
                                                                0x8e44ad, 0xd68910, 0x148f9c};
  return kColours[static_cast<std::size_t>(curve) % kGraphMaxFormulas];
}

GraphDrawing buildDrawing(const std::vector<GraphFormula>& formulas,
                          const std::vector<GraphVariable>& variables, const GraphView& view,
                          double width, double height, bool withMarks, double unit) {
  GraphDrawing d = startDrawing(view, width, height, unit);
  if (!isValidView(view) || width < 1 || height < 1) return d;
  const PixelMap map{view, width, height};
  // One entry per formula, so that indices match formulas; those skipped below keep an empty
  // sample list when findMarks gets them.
  std::vector<std::vector<GraphSample>> curves(formulas.size());
  for (std::size_t c = 0; c < formulas.size() && c < kGraphMaxFormulas; ++c) {
    if (!formulas[c].shown || formulas[c].text.empty()) continue;
    curves[c] = sampleCurve(formulas[c].text, variables, view, width, height);
    // Asked after the sampling and before addCurve, so samples from an interrupted run are not
    // drawn.
    if (computationCancel().requested()) return d;  // stopped: the caller keeps its old picture
    addCurve(d, static_cast<int>(c), curves[c], map);
  }
  if (withMarks) {
    d.marks = findMarks(formulas, variables, view, curves);
    // Each dot carries the index of its mark in d.marks.
    for (std::size_t i = 0; i < d.marks.size(); ++i)
      d.dots.push_back({static_cast<int>(i), {map.px(d.marks[i].x), map.py(d.marks[i].y)}});
  }
  return d;
}

GraphView marksView(const GraphView& view, const std::vector<GraphMark>& marks) {
  if (marks.empty()) return view;
  double lo = marks.front().x, hi = lo;
  for (const GraphMark& m : marks) {
    lo = std::min(lo, m.x);
    hi = std::max(hi, m.x);
  }
  // Half the marks' span on each side, with the span taken as at least 1 so that a single mark
  // still gets a view with width: marks at 2 and 6 give 0 to 8, one at 3 gives 2.5 to 3.5.
  const double margin = std::max(hi - lo, 1.0) / 2;
  return {lo - margin, hi + margin, view.yMin, view.yMax};
}

GraphView planeView(const std::vector<GraphPlanePoint>& points, double width, double height) {
  // Starting from -1 to 1 keeps the whole unit circle in view, even with no points.
  double lo[2] = {-1, -1}, hi[2] = {1, 1};
  for (const GraphPlanePoint& p : points) {
    // One infinite value would make the whole view infinite.
    if (!std::isfinite(p.re) || !std::isfinite(p.im)) continue;
    lo[0] = std::min(lo[0], p.re);
    hi[0] = std::max(hi[0], p.re);
    lo[1] = std::min(lo[1], p.im);
    hi[1] = std::max(hi[1], p.im);
  }
  // A fifth of the larger span on every side, then the same scale on both axes.
  const double margin = 0.2 * std::max(hi[0] - lo[0], hi[1] - lo[1]);
  const double w = std::max(width, 1.0), h = std::max(height, 1.0);
  // Units per pixel, taken from the tighter direction so that everything fits. Without points at
  // 400 x 200 the margin is 0.4 and the scale 2.8 / 200 = 0.014, giving x from -2.8 to 2.8 and y
  // from -1.4 to 1.4.
  const double scale = std::max((hi[0] - lo[0] + 2 * margin) / w, (hi[1] - lo[1] + 2 * margin) / h);
  const double cx = (lo[0] + hi[0]) / 2, cy = (lo[1] + hi[1]) / 2;
  return {cx - scale * w / 2, cx + scale * w / 2, cy - scale * h / 2, cy + scale * h / 2};
}

GraphDrawing buildPlaneDrawing(const std::vector<GraphPlanePoint>& points, const GraphView& view,
                               double width, double height, double unit) {
  GraphDrawing d = startDrawing(view, width, height, unit);
  if (!isValidView(view) || width < 1 || height < 1) return d;
  const PixelMap map{view, width, height};
  constexpr int kCircleSteps = 720;
  std::vector<PathPoint> circle;
  // The last step returns to the starting angle, which closes the circle. Clipping may still cut
  // it into several arcs.
  for (int i = 0; i <= kCircleSteps; ++i) {
    const double t = 2 * 3.14159265358979323846 * i / kCircleSteps;
    circle.push_back({{map.px(std::cos(t)), map.py(std::sin(t))}, i > 0});
  }
  addClippedPath(d.circle, 0, circle, width, height);
  for (const GraphPlanePoint& p : points) {
    const GraphPoint at{map.px(p.re), map.py(p.im)};
    // Points on the border are kept; a NaN coordinate fails the comparisons and is dropped.
    if (at.x >= 0 && at.x <= width && at.y >= 0 && at.y <= height) d.points.push_back(at);
  }
  return d;
}

}  // namespace orv
