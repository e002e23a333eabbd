// Marks: roots, extrema and intersections bracketed on the samples and refined in decimal
// arithmetic, at the sampling precision for the picture or at any digit count on request.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "app/text_buffer.h"
#include "numbers/cancel.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "tools/graph/graph_internal.h"

namespace orv {
namespace {

// A function of x at the current precision; false where it is undefined.
using DecFunction = std::function<bool(const Limb* x, Limb* y)>;

DecFunction formulaFunction(const std::u16string& formula,
                            const std::vector<GraphVariable>& variables) {
  return [&formula, &variables](const Limb* x, Limb* y) {
    return evaluateAtDecimal(formula, variables, x, y);
  };
}

// The central difference (f(x + h) - f(x - h)) / 2h. Its error is h^2 f''' / 6 and its rounding
// 10^-P f / h, so h = 10^(e - P/3) (e the exponent of x's scale) leaves about 2P/3 digits.
DecFunction slopeFunction(DecFunction f, std::int64_t scaleExponent) {
  return [f, scaleExponent](const Limb* x, Limb* y) {
    ScratchMark mark;
    Limb* h = scratchAllocate(graphWords());
    Limb* t = scratchAllocate(graphWords());
    Limb* up = scratchAllocate(graphWords());
    decRound(h, decFromWord(h, 1));
    decSetExponentAndSign(h, scaleExponent - gDecimal.precisionDigits / 3, 0);
    decRound(t, decAdd(t, x, h));
    if (!f(t, up)) return false;
    decRound(t, decSubtract(t, x, h));
    if (!f(t, y)) return false;
    decRound(y, decSubtract(y, up, y));
    decRound(t, decAdd(t, h, h));
    decRound(y, decDivide(y, y, t));
    return true;
  };
}

bool signOf(const Limb* v) {
  return decSign(v) != 0;
}

// f at x to the accuracy the iteration so far deserves: with `known` digits of the root known,
// the step after next depends on this value to about 2.6 times as many digits, so `ramp` times
// as many (and a margin) are enough; only the last steps run at the full precision, which full
// reports.
bool evaluateRamped(const DecFunction& f, const Limb* x, Limb* y, std::int64_t known, int ramp,
                    bool& full) {
  const std::int64_t all = gDecimal.precisionDigits;
  const std::int64_t digits = std::min(all, std::max<std::int64_t>(40, ramp * known + 40));
  full = digits == all;
  if (full) return f(x, y);
  ScratchMark mark;
  Limb* low = scratchAllocate(decWordsFor(digits));
  Limb* value = scratchAllocate(decWordsFor(digits));
  PrecisionScope scope;
  scope.set(digits);
  decConvertPrecision(low, digits, x, all);
  const bool ok = f(low, value);
  scope.restore();
  decConvertPrecision(y, all, value, digits);
  return ok;
}

// The digits of x that a bracket of width w pins down.
std::int64_t knownDigits(const Limb* x, const Limb* w) {
  if (decIsZero(w)) return gDecimal.precisionDigits;
  if (decIsSpecial(x) || decIsSpecial(w)) return 0;
  return std::max<std::int64_t>(0, decExponent(x) - decExponent(w));
}

// The secant method on the last two iterates, kept inside [lo, hi] (where f changes sign) by a
// bisection whenever a step would leave the bracket, until a step is below tolerance; the
// root into x. False when f fails inside or the stop request comes.
bool solveBracket(const DecFunction& f, const Limb* lo, const Limb* hi, const Limb* tolerance,
                  int ramp, Limb* x) {
  const std::int64_t toleranceDigits =
      knownDigits(decCompare(lo, hi, true) > 0 ? lo : hi, tolerance);
  ScratchMark mark;
  const std::size_t w = graphWords();
  Limb* a = scratchAllocate(w);
  Limb* b = scratchAllocate(w);
  Limb* fa = scratchAllocate(w);
  Limb* fb = scratchAllocate(w);
  Limb* p0 = scratchAllocate(w);
  Limb* f0 = scratchAllocate(w);
  Limb* p1 = scratchAllocate(w);
  Limb* f1 = scratchAllocate(w);
  Limb* fc = scratchAllocate(w);
  Limb* t = scratchAllocate(w);
  Limb* u = scratchAllocate(w);
  decCopy(a, lo);
  decCopy(b, hi);
  if (decCompare(a, b) > 0) std::swap(a, b);
  if (!f(a, fa) || !f(b, fb)) return false;
  if (decIsZero(fa)) return decCopy(x, a), true;
  if (decIsZero(fb)) return decCopy(x, b), true;
  if (signOf(fa) == signOf(fb)) return false;
  decCopy(p0, a);
  decCopy(f0, fa);
  decCopy(p1, b);
  decCopy(f1, fb);
  std::int64_t known = 0;
  int fullRun = 0;  // evaluations in a row at the full precision
  for (int i = 0; i < 100000; ++i) {
    if (computationCancel().requested()) return false;
    // c = p1 - f1 (p1 - p0) / (f1 - f0)
    decRound(u, decSubtract(u, f1, f0));
    decRound(t, decSubtract(t, p1, p0));
    decRound(t, decMultiply(t, f1, t));
    decRound(t, decDivide(t, t, u));
    decRound(x, decSubtract(x, p1, t));
    const bool inside =
        decIsFinite(u) && !decIsSpecial(x) && decCompare(x, a) > 0 && decCompare(x, b) < 0;
    if (!inside) {
      decRound(x, decAdd(x, a, b));
      decRound(x, decDivideWord(x, x, 2));
      if (decCompare(x, a) == 0 || decCompare(x, b) == 0) return true;
    }
    bool full = false;
    if (!evaluateRamped(f, x, fc, inside ? known : 0, ramp, full)) return false;
    if (decIsZero(fc) && !full) {  // zero to the digits used: look again with all of them
      if (!f(x, fc)) return false;
      full = true;
    }
    if (decIsZero(fc)) return true;
    if (signOf(fc) == signOf(fa)) {
      decCopy(a, x);
      decCopy(fa, fc);
    } else {
      decCopy(b, x);
      decCopy(fb, fc);
    }
    decRound(t, decSubtract(t, x, p1));
    if (inside && full && decCompare(t, tolerance, true) <= 0) return true;
    const std::int64_t previous = known;
    fullRun = full ? fullRun + 1 : 0;
    known = inside ? knownDigits(x, t) : 0;
    // Once the steps shrink superlinearly, the error after a step is about the product of the
    // last two steps (when the values that made them had all digits): stop when that is below
    // the tolerance rather than take a step in noise.
    if (inside && fullRun >= 3 && previous > 0 && known * 10 >= previous * 13 &&
        known + previous >= toleranceDigits + 3)
      return true;
    decCopy(p0, p1);
    decCopy(f0, f1);
    decCopy(p1, x);
    decCopy(f1, fc);
    decRound(t, decSubtract(t, b, a));
    if (decCompare(t, tolerance, true) <= 0) break;
  }
  decCopy(x, decCompare(fa, fb, true) < 0 ? a : b);
  return true;
}

// 10^e into dst.
void powerOfTen(Limb* dst, std::int64_t e) {
  decRound(dst, decFromWord(dst, 1));
  decSetExponentAndSign(dst, e, 0);
}

std::int64_t decimalExponentOf(double v) {
  return v == 0 ? 0 : static_cast<std::int64_t>(std::floor(std::log10(std::fabs(v))));
}

std::u16string formatAt(const Limb* v, std::int64_t digits, std::uint32_t flags) {
  PrecisionScope scope;
  const std::int64_t from = gDecimal.precisionDigits;
  ScratchMark mark;
  Limb* copy = scratchAllocate(decWordsFor(from));
  decCopy(copy, v);
  Limb* rounded = scratchAllocate(decWordsFor(from));
  scope.set(digits);
  decConvertPrecision(rounded, digits, copy, from);
  std::u16string text(static_cast<std::size_t>(decFormatSize(flags)) + 1, u'\0');
  TextBuffer out = makeTextBuffer(text.data(), static_cast<std::int64_t>(text.size()) - 1);
  decFormat(out, rounded, flags | TextFlag::StripTrailingZeros);
  text.resize(static_cast<std::size_t>(out.length));
  return text;
}

std::u16string differenceFormula(const std::u16string& f, const std::u16string& g) {
  return u"(" + f + u")-(" + g + u")";
}

// The formula whose sign changes give the mark, and whether its slope is meant.
struct MarkFunction {
  std::u16string formula;
  bool slope = false;
};

MarkFunction markFunction(const std::vector<GraphFormula>& formulas, const GraphMark& m) {
  if (m.kind == GraphMarkKind::kIntersection)
    return {differenceFormula(formulas[m.curve].text, formulas[m.other].text), false};
  return {formulas[m.curve].text, m.kind != GraphMarkKind::kRoot};
}

// The mark's x at digits significant digits (working at precision) into x, and y into y.
bool solveMark(const std::vector<GraphFormula>& formulas,
               const std::vector<GraphVariable>& variables, const GraphMark& m, std::int64_t digits,
               double scale, Limb* x, Limb* y) {
  const MarkFunction mf = markFunction(formulas, m);
  const DecFunction f = formulaFunction(mf.formula, variables);
  ScratchMark mark;
  const std::size_t w = graphWords();
  Limb* lo = scratchAllocate(w);
  Limb* hi = scratchAllocate(w);
  Limb* tolerance = scratchAllocate(w);
  decFromDouble(lo, m.lo);
  decFromDouble(hi, m.hi);
  const double size = std::max({std::fabs(m.lo), std::fabs(m.hi), scale});
  powerOfTen(tolerance, decimalExponentOf(size) - digits - 3);
  bool ok = false;
  decFromDouble(x, m.x);
  if (!mf.slope && m.x >= m.lo && m.x <= m.hi && f(x, y) && decIsZero(y)) {
    ok = true;
  } else if (mf.slope) {
    ok = solveBracket(slopeFunction(f, decimalExponentOf(size)), lo, hi, tolerance, 5, x);
  } else {
    ok = solveBracket(f, lo, hi, tolerance, 3, x);
  }
  if (!ok) return false;
  if (m.kind == GraphMarkKind::kRoot) {
    decSetZero(y, 0);
    return true;
  }
  return evaluateAtDecimal(formulas[m.curve].text, variables, x, y);
}

// The working precision for a result of digits digits: a slope needs half as many again.
std::int64_t workingDigits(const GraphMark& m, std::int64_t digits) {
  const bool slope = m.kind == GraphMarkKind::kMinimum || m.kind == GraphMarkKind::kMaximum;
  return std::min<std::int64_t>(kDecMaxDigits, (slope ? digits * 3 / 2 + 12 : digits + 8));
}

void addSignChanges(std::vector<GraphMark>& marks, const std::vector<GraphSample>& s,
                    GraphMarkKind kind, int curve, int other, const GraphView& view) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const GraphSample& a = s[i];
    if (!a.defined || a.x < view.xMin || a.x > view.xMax) continue;
    // A sample that is a root, once for a run of them.
    if (a.y == 0) {
      const bool after = i > 0 && s[i - 1].defined && !a.breakBefore;
      if (after && s[i - 1].y == 0) continue;
      const bool before = i + 1 < s.size() && s[i + 1].defined && !s[i + 1].breakBefore;
      marks.push_back(
          {kind, curve, other, after ? s[i - 1].x : a.x, before ? s[i + 1].x : a.x, a.x, 0});
      continue;
    }
    if (i + 1 == s.size()) break;
    const GraphSample& b = s[i + 1];
    if (!b.defined || b.breakBefore || b.x > view.xMax) continue;
    if ((a.y < 0 && b.y > 0) || (a.y > 0 && b.y < 0))
      marks.push_back({kind, curve, other, a.x, b.x, (a.x + b.x) / 2, 0});
  }
}

void addExtrema(std::vector<GraphMark>& marks, const std::vector<GraphSample>& s, int curve) {
  for (std::size_t i = 1; i + 1 < s.size(); ++i) {
    const GraphSample& a = s[i - 1];
    const GraphSample& m = s[i];
    const GraphSample& b = s[i + 1];
    if (!a.defined || !m.defined || !b.defined || m.breakBefore || b.breakBefore) continue;
    if (m.y > a.y && m.y > b.y)
      marks.push_back({GraphMarkKind::kMaximum, curve, -1, a.x, b.x, m.x, m.y});
    else if (m.y < a.y && m.y < b.y)
      marks.push_back({GraphMarkKind::kMinimum, curve, -1, a.x, b.x, m.x, m.y});
  }
}

}  // namespace

std::vector<GraphMark> findMarks(const std::vector<GraphFormula>& formulas,
                                 const std::vector<GraphVariable>& variables, const GraphView& view,
                                 const std::vector<std::vector<GraphSample>>& curves) {
  std::vector<GraphMark> found;
  const int count = static_cast<int>(std::min(formulas.size(), curves.size()));
  for (int c = 0; c < count; ++c) {
    if (!formulas[c].shown || formulas[c].text.empty()) continue;
    addSignChanges(found, curves[c], GraphMarkKind::kRoot, c, -1, view);
    addExtrema(found, curves[c], c);
    for (int d = c + 1; d < count; ++d) {
      if (!formulas[d].shown || formulas[d].text.empty()) continue;
      const std::vector<GraphSample> difference = sampleCurve(
          differenceFormula(formulas[c].text, formulas[d].text), variables, view, 400, 400);
      addSignChanges(found, difference, GraphMarkKind::kIntersection, c, d, view);
    }
  }
  // Placed at the sampling precision; marks the curve's own noise made twice are merged.
  std::vector<GraphMark> marks;
  GraphRealScope real(kGraphSampleDigits);
  ScratchMark mark;
  Limb* x = scratchAllocate(graphWords());
  Limb* y = scratchAllocate(graphWords());
  const double scale = view.xMax - view.xMin;
  for (GraphMark m : found) {
    if (computationCancel().requested()) return {};
    if (solveMark(formulas, variables, m, kGraphSampleDigits - 4, scale, x, y) &&
        decToDouble(x, m.x) && decToDouble(y, m.y)) {
      if (std::fabs(m.x) < scale * 1e-13) m.x = 0;
    } else if (m.kind == GraphMarkKind::kRoot || m.kind == GraphMarkKind::kIntersection) {
      continue;
    }
    if (m.x < view.xMin || m.x > view.xMax || m.y < view.yMin || m.y > view.yMax) continue;
    const bool repeated = std::any_of(marks.begin(), marks.end(), [&](const GraphMark& o) {
      return o.kind == m.kind && o.curve == m.curve && o.other == m.other &&
             std::fabs(o.x - m.x) < scale * 1e-9;
    });
    if (!repeated) marks.push_back(m);
  }
  std::sort(marks.begin(), marks.end(),
            [](const GraphMark& a, const GraphMark& b) { return a.x < b.x; });
  return marks;
}

RefinedMark refineMark(const std::vector<GraphFormula>& formulas,
                       const std::vector<GraphVariable>& variables, const GraphMark& mark,
                       std::int64_t digits, const GraphView& view, std::uint32_t flags) {
  RefinedMark r;
  digits = std::clamp(digits, kGraphMinDigits, kGraphMaxDigits);
  if (mark.curve < 0 || mark.curve >= static_cast<int>(formulas.size()) ||
      mark.other >= static_cast<int>(formulas.size()))
    return r;
  GraphRealScope real(workingDigits(mark, digits));
  ScratchMark scratch;
  Limb* x = scratchAllocate(graphWords());
  Limb* y = scratchAllocate(graphWords());
  const double scale = view.xMax - view.xMin;
  if (!solveMark(formulas, variables, mark, digits, scale, x, y)) return r;
  // Below the digits asked of the view's scale, x is zero.
  Limb* least = scratchAllocate(graphWords());
  powerOfTen(least, decimalExponentOf(scale) - digits);
  if (decCompare(x, least, true) < 0 && !decIsZero(x)) {
    decSetZero(x, 0);
    if (mark.kind != GraphMarkKind::kRoot &&
        !evaluateAtDecimal(formulas[mark.curve].text, variables, x, y))
      return r;
  }
  if (decCompare(y, least, true) < 0 && mark.kind == GraphMarkKind::kRoot) decSetZero(y, 0);
  r.x = formatAt(x, digits, flags);
  r.y = formatAt(y, digits, flags);
  r.ok = true;
  return r;
}

}  // namespace orv
