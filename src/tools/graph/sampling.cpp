// Adaptive sampling of a curve over the view, with breaks at jumps and poles.
#include <algorithm>
#include <cmath>

#include "numbers/cancel.h"
#include "numbers/decimal/decimal.h"
#include "tools/graph/graph_internal.h"

namespace orv {
namespace {

constexpr double kGridPixels = 3;    // spacing of the first samples
constexpr int kMaxDepth = 10;        // 3 px / 2^10: a few thousandths of a pixel
constexpr double kBendPixels = 0.2;  // a midpoint this far off the chord is subdivided
constexpr double kJumpPixels = 1;    // steps below this are not looked at
constexpr int kJumpHalvings = 40;
// Refinement evaluations a curve may spend, per first sample: a curve that bends everywhere
// (sin(10^x) over a wide range) would otherwise subdivide every interval to the last depth.
// An interval may take its share of what is left plus an eighth, so a pole or a jump in it
// still gets all it needs while the pool lasts; ordinary curves use a small part of it.
constexpr long kEvaluationsPerGridSample = 64;

struct Sampler {
  const std::u16string& formula;
  const std::vector<GraphVariable>& variables;
  GraphView view;
  double yScale;  // pixels per unit of y
  Limb* x;
  Limb* y;
  std::vector<GraphSample> out;
  long left = 0;  // refinement evaluations the current interval may still spend
  bool stopped = false;

  GraphSample at(double px) {
    GraphSample s;
    s.x = px;
    --left;
    // Between evaluations; a slow evaluation itself ends by the same token in its kernels.
    if (stopped || computationCancel().requested()) {
      stopped = true;
      return s;
    }
    decFromDouble(x, px);
    s.defined = evaluateAtDecimal(formula, variables, x, y) && decToDouble(y, s.y);
    return s;
  }

  bool outsideTogether(const GraphSample& a, const GraphSample& m, const GraphSample& b) const {
    return (a.y > view.yMax && m.y > view.yMax && b.y > view.yMax) ||
           (a.y < view.yMin && m.y < view.yMin && b.y < view.yMin);
  }

  // Whether the step from a to b is a jump or a pole: halving towards the larger step, a
  // continuous curve's step shrinks away, a jump's stays and a pole's grows.
  bool isJump(GraphSample a, GraphSample b) {
    const double first = std::fabs(b.y - a.y);
    for (int i = 0; i < kJumpHalvings && left > 0; ++i) {
      const double mid = (a.x + b.x) / 2;
      if (mid <= a.x || mid >= b.x) break;
      const GraphSample m = at(mid);
      if (!m.defined) return true;
      if (std::fabs(m.y - a.y) > std::fabs(b.y - m.y))
        b = m;
      else
        a = m;
    }
    return std::fabs(b.y - a.y) > first / 2;
  }

  // Appends the samples after a up to b.
  void refine(const GraphSample& a, const GraphSample& b, int depth) {
    const GraphSample m = at((a.x + b.x) / 2);
    if (stopped) return;
    bool split = false;
    if (a.defined && b.defined && m.defined) {
      const double bend = std::fabs(m.y - (a.y + b.y) / 2) * yScale;
      split = bend > kBendPixels && !outsideTogether(a, m, b);
    } else {
      split = a.defined || b.defined || m.defined;  // find where the domain starts or ends
    }
    if (split && depth < kMaxDepth && left >= 2) {
      refine(a, m, depth + 1);
      refine(m, b, depth + 1);
      return;
    }
    GraphSample last = b;
    if (depth >= kMaxDepth && a.defined && b.defined &&
        std::fabs(b.y - a.y) * yScale > kJumpPixels && !outsideTogether(a, m, b))
      last.breakBefore = isJump(a, b);
    if (!last.breakBefore) out.push_back(m);
    out.push_back(last);
  }
};

}  // namespace

std::vector<GraphSample> sampleCurve(const std::u16string& formula,
                                     const std::vector<GraphVariable>& variables,
                                     const GraphView& view, double width, double height) {
  if (!isValidView(view) || width < 1 || height < 1) return {};
  GraphRealScope real(kGraphSampleDigits);
  ScratchMark mark;
  Sampler s{formula,
            variables,
            view,
            height / (view.yMax - view.yMin),
            scratchAllocate(graphWords()),
            scratchAllocate(graphWords()),
            {}};
  const int n = std::max(8, static_cast<int>(std::ceil(width / kGridPixels)));
  const double step = (view.xMax - view.xMin) / n;
  GraphSample previous = s.at(view.xMin);
  s.out.push_back(previous);
  long pool = kEvaluationsPerGridSample * (n + 1);
  for (int i = 1; i <= n && !s.stopped; ++i) {
    const GraphSample next = s.at(i == n ? view.xMax : view.xMin + i * step);
    const long share = pool / (n - i + 1) + pool / 8;
    s.left = share;
    s.refine(previous, next, 0);
    pool -= share - std::max(0L, s.left);
    previous = next;
  }
  // A stopped curve is partial: the caller throws it away.
  return std::move(s.out);
}

bool isValidView(const GraphView& v) {
  return std::isfinite(v.xMin) && std::isfinite(v.xMax) && std::isfinite(v.yMin) &&
         std::isfinite(v.yMax) && v.xMax > v.xMin && v.yMax > v.yMin &&
         std::isfinite(v.xMax - v.xMin) && std::isfinite(v.yMax - v.yMin);
}

GraphView zoomView(const GraphView& v, double factor, double cx, double cy) {
  GraphView z{cx + (v.xMin - cx) * factor, cx + (v.xMax - cx) * factor, cy + (v.yMin - cy) * factor,
              cy + (v.yMax - cy) * factor};
  return isValidView(z) && (z.xMax - z.xMin) > 1e-12 * std::max(1.0, std::fabs(cx)) ? z : v;
}

GraphView panView(const GraphView& v, double dx, double dy) {
  GraphView p{v.xMin + dx, v.xMax + dx, v.yMin + dy, v.yMax + dy};
  return isValidView(p) ? p : v;
}

GraphView fitView(const GraphView& view, const std::vector<std::vector<GraphSample>>& curves) {
  // Each sample weighs by the width of x it stands for, so the samples crowding at a pole do
  // not pull the range out to it.
  std::vector<std::pair<double, double>> ys;  // value, weight
  double total = 0;
  for (const auto& curve : curves)
    for (std::size_t i = 0; i < curve.size(); ++i) {
      const GraphSample& s = curve[i];
      if (!s.defined || s.x < view.xMin || s.x > view.xMax) continue;
      const double left = i > 0 ? curve[i - 1].x : s.x;
      const double right = i + 1 < curve.size() ? curve[i + 1].x : s.x;
      const double weight = (right - left) / 2;
      ys.emplace_back(s.y, weight);
      total += weight;
    }
  if (ys.empty() || !(total > 0)) return view;
  std::sort(ys.begin(), ys.end());
  const auto pick = [&ys, total](double q) {
    double sum = 0;
    for (const auto& [value, weight] : ys)
      if ((sum += weight) >= q * total) return value;
    return ys.back().first;
  };
  double lo = pick(0.02), hi = pick(0.98);
  if (hi - lo < 1e-12 * std::max(1.0, std::fabs(lo))) {
    const double half = std::max(1.0, std::fabs(lo)) / 2;
    lo -= half;
    hi += half;
  }
  const double margin = (hi - lo) / 10;
  GraphView fitted{view.xMin, view.xMax, lo - margin, hi + margin};
  return isValidView(fitted) ? fitted : view;
}

}  // namespace orv
