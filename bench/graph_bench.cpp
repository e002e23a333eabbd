// The graph window's two costs: a redraw of three curves across a picture 1,000 pixels wide
// (what every step of a pan pays), and a root mark refined to 100 and 1,000 digits.
#include <benchmark/benchmark.h>

#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"
#include "tools/graph/graph.h"

namespace {

void BM_GraphRedrawThreeCurves(benchmark::State& state) {
  const orv::ThreadHeapScope heap;
  orv::resetArithmeticContext();
  const std::vector<orv::GraphFormula> formulas{
      {u"sin(x)", true}, {u"x^2/10-3", true}, {u"tan(x)", true}};
  for (auto _ : state) {
    const orv::GraphDrawing d = orv::buildDrawing(formulas, {}, {-10, 10, -6, 6}, 1000, 600, false);
    benchmark::DoNotOptimize(d.lines.size());
  }
}
BENCHMARK(BM_GraphRedrawThreeCurves)->Unit(benchmark::kMillisecond);

void BM_GraphRootMark(benchmark::State& state) {
  const orv::ThreadHeapScope heap;
  orv::resetArithmeticContext();
  const std::vector<orv::GraphFormula> formulas{{u"sin(x)-x/4", true}};
  const orv::GraphView view{0.5, 4, -2, 2};
  const orv::GraphDrawing d = orv::buildDrawing(formulas, {}, view, 1000, 600);
  orv::GraphMark root;
  for (const orv::GraphMark& m : d.marks)
    if (m.kind == orv::GraphMarkKind::kRoot) root = m;
  for (auto _ : state) {
    const orv::RefinedMark r = orv::refineMark(formulas, {}, root, state.range(0), view, 0);
    benchmark::DoNotOptimize(r.x.size());
  }
}
BENCHMARK(BM_GraphRootMark)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
