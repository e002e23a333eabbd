// Factorial (running product or Stirling's series), binomial coefficients, gcd and lcm of
// decimal numbers.
#include <array>
#include <cstdlib>
#include <vector>

#include "numbers/cancel.h"
#include "numbers/functions/function_support.h"
#include "numbers/functions/functions.h"

namespace orv {

using namespace fn;

namespace {

// The common exit for a cancelled computation: the caller must still return at once, since this
// just marks dst and records the error.
void stopped(Limb* dst) {
  decSetNaN(dst);
  recordArithmeticError(kErrCancelled);
}

struct StirlingPair {
  std::int64_t precision;
  std::int64_t argument;
};
// Rows must rise in precision, because stirlingThreshold scans them in order and interpolates
// between neighbours. Each argument is the n from which the series takes over from the running
// product at that many digits.
constexpr std::array<StirlingPair, 42> kStirling = {{
    {10, 70},        {20, 130},        {30, 200},       {40, 320},       {50, 400},
    {60, 510},       {70, 680},        {80, 760},       {90, 880},       {100, 1200},
    {120, 1600},     {140, 2280},      {160, 2460},     {180, 3120},     {200, 3420},
    {250, 5670},     {300, 6970},      {350, 9320},     {400, 10070},    {450, 13370},
    {500, 14420},    {600, 19620},     {700, 25220},    {800, 31520},    {900, 35420},
    {1000, 48320},   {1200, 62520},    {1400, 62720},   {1600, 124520},  {1800, 148920},
    {2000, 210520},  {2500, 325277},   {3000, 484496},  {3500, 617028},  {4000, 838484},
    {4500, 1038036}, {5000, 1264746},  {6000, 1822122}, {7000, 2407437}, {8000, 3280519},
    {9000, 4076780}, {10000, 4918983},
}};

// Rows have odd lengths, 2k - 1 entries for T_k, so the longest allowed is 2999 and the series can
// reach k = 1500.
constexpr std::size_t kTangentRowMax = 3000;

// The current row of the boustrophedon triangle whose first entry is the tangent number T_k.
// The only heap block of the elementary functions: freed by the destructor on every path.
class TangentRow {
 public:
  // The row stride is fixed here from the precision in force, so the precision must stay the same
  // while the row lives.
  TangentRow() : words_(decWords()) {
    storage_.reserve(8 * words_);
    storage_.resize(words_);
    setOne(entry(0));
  }
  // The pointer is good until the next advance that lengthens the row, which may move the storage;
  // fetch it again afterwards.
  Limb* entry(std::size_t i) { return storage_.data() + i * words_; }
  std::size_t length() const { return storage_.size() / words_; }

  // One advance of the triangle; false when the row would pass its limit.
  bool advance() {
    // Two advances lead from one tangent number to the next. From [1], the odd step gives [2, 2,
    // 1] and the even step [2, 4, 5], so T_2 = 2; the next odd step puts T_3 = 16 in front.
    ++counter_;
    const std::size_t length0 = length();
    if ((counter_ & 1) != 0) {
      if (length0 + 2 > kTangentRowMax) return false;
      storage_.resize((length0 + 2) * words_);
      // The old last entry is repeated one place past the new slot, so that the first sum of the
      // loop has a right neighbour. The loop runs downwards because each entry needs its right
      // neighbour already updated and its left one still old.
      decCopy(entry(length0 + 1), entry(length0 - 1));
      for (std::size_t i = length0; i >= 1; --i) add(entry(i), entry(i - 1), entry(i + 1));
      decCopy(entry(0), entry(1));
    } else {
      // Upwards this time: each entry adds its left neighbour's new value, which makes the row its
      // own running sums.
      for (std::size_t i = 1; i < length0; ++i) add(entry(i), entry(i), entry(i - 1));
    }
    return true;
  }

 private:
  std::size_t words_;
  std::uint64_t counter_ = 0;
  std::vector<Limb> storage_;
};

// n! by Stirling's series; false when stopped (dst NaN, 207).
void stirling(Limb* dst, std::uint64_t n) {
  // The result is sqrt(2 pi n) (n / e)^n exp(s), with s the series in 1 / n. The series is
  // asymptotic: its terms shrink at first and grow later, so n must be large enough for the
  // precision, which decFactWorker checks through stirlingThreshold.
  ScratchMark mark;
  Limb* a = decAllocate();
  Limb* p = decAllocate();
  load(a, constPiQuarter);
  mulWord(a, a, 4);
  mulWord(a, a, 2 * n);
  decSqrtWorker(a, a);
  Limb* t = decAllocate();
  setOne(t);
  decNegate(t);
  decExpKernel(p, t, ExpBase::kE);
  mulWord(p, p, n);
  decIntPowerWorker(p, p, static_cast<std::int64_t>(n));
  mul(p, p, a);
  Limb* u = decAllocate();
  Limb* u2 = decAllocate();
  Limb* s = decAllocate();
  Limb* f4 = decAllocate();
  Limb* f16 = decAllocate();
  // The square root in a is already multiplied into p, so its space can be reused for the terms.
  Limb* term = a;
  setWord(u, n);
  mul(u2, u, u);
  decSetZero(s, 0);
  setWord(f4, 4);
  setWord(f16, 16);
  TangentRow row;
  for (std::uint64_t k = 1;; ++k) {
    if (k >= 2) {
      // u holds n^(2k - 1), hence the step by n squared.
      mul(u, u, u2);
      if (!row.advance() || !row.advance()) {
        decSetNaN(dst);
        recordArithmeticError(kErrRadixBuffer);
        return;
      }
      mulWord(f4, f4, 4);
      mulWord(f16, f16, 16);
    }
    // T_k / ((F4 - F16) (2k - 1) u), negated for odd k.
    sub(t, f4, f16);
    // For k = 1 this gives 1 / ((4 - 16) n) = -1 / (12 n), and the negation makes it 1 / (12 n).
    // For k = 2 it is 2 / (-240 * 3 n^3) = -1 / (360 n^3), left as it is.
    mulWord(t, t, 2 * k - 1);
    mul(t, t, u);
    div(term, row.entry(0), t);
    if ((k & 1) != 0) decNegate(term);
    add(s, s, term);
    if (computationCancel().requested()) {
      stopped(dst);
      return;
    }
    if (seriesDone(s, term)) break;
  }
  decExpKernel(t, s, ExpBase::kE);
  mul(dst, p, t);
}

}  // namespace

// Linear interpolation between the rows around p, rounded to nearest: p = 25 lies halfway from 130
// to 200 and gives 165. Below the first row the answer is 70, and from the last row on it stays at
// 4918983.
std::int64_t stirlingThreshold(std::int64_t p) {
  std::size_t i = 0;
  while (i + 1 < kStirling.size() && kStirling[i + 1].precision <= p) ++i;
  if (i + 1 == kStirling.size()) return kStirling[i].argument;
  const StirlingPair lo = kStirling[i], hi = kStirling[i + 1];
  const double pos = p < lo.precision ? 0.0 : static_cast<double>(p - lo.precision);
  const double n = static_cast<double>(lo.argument) +
                   pos / static_cast<double>(hi.precision - lo.precision) *
                       static_cast<double>(hi.argument - lo.argument) +
                   0.5;
  return static_cast<std::int64_t>(n);
}

Limb decFactWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsInfinity(x) && decSign(x) == 0) {
    decSetInfinity(dst, 0);
    return 0;
  }
  // Zero passes with a positive sign alone. Negative infinity, negative numbers and fractions are
  // undefined too.
  if (decIsZero(x) ? decSign(x) != 0 : (decIsSpecial(x) || decSign(x) != 0 || !decIsInteger(x))) {
    undefined(dst);
    return 0;
  }
  std::int64_t n = 0;
  if (!decToInt(&n, x, 0) || n < 0) {
    decSetInfinity(dst, 0);
    recordArithmeticError(kErrOverflow);
    return 0;
  }
  // No row has an argument below 70, so smaller n skip the table lookup.
  if (n >= 70 && n >= stirlingThreshold(gDecimal.precisionDigits)) {
    stirling(dst, static_cast<std::uint64_t>(n));
    return 0;
  }
  ScratchMark mark;
  Limb* r = decAllocate();
  setOne(r);
  // For n of 0 or 1 the loop does not run and the result stays 1.
  for (std::int64_t i = 2; i <= n; ++i) {
    mulWord(r, r, static_cast<std::uint64_t>(i));
    if (computationCancel().requested()) {
      stopped(dst);
      return 0;
    }
  }
  decCopy(dst, r);
  return 0;
}

namespace {

// The binomial product of ncr (divide) and npr.
void binomial(Limb* dst, const Limb* n, const Limb* k, bool divide) {
  if (decIsNaN(n) || decIsNaN(k)) {
    decSetNaN(dst);
    return;
  }
  const bool kInteger = decIsZero(k) || (decIsFinite(k) && decSign(k) == 0 && decIsInteger(k));
  // This comes before the tests on n, so k = 0 gives 1 for negative and fractional n as well.
  if (decIsZero(k)) {
    if (decIsInfinity(n)) {
      undefined(dst);
    } else {
      setOne(dst);
    }
    return;
  }
  if (decIsZero(n) && kInteger && decIsFinite(k)) {
    decSetZero(dst, decSign(n) != 0 && !decIsEven(k) ? 1 : 0);
    return;
  }
  if (decIsSpecial(n) || decIsSpecial(k) || !kInteger) {
    undefined(dst);
    return;
  }
  ScratchMark mark;
  Limb* d = decAllocate();
  sub(d, n, k);
  const bool nNatural = decSign(n) == 0 && decIsInteger(n);
  // The factors from n - k + 1 up to n would include zero, so the product is known without running
  // k steps.
  if (nNatural && !decIsZero(d) && decSign(d) != 0) {
    decSetZero(dst, 0);
    return;
  }
  const Limb* count = k;
  Limb* base = d;
  Limb* kCopy = decAllocate();
  // C(n, k) = C(n, n - k), so the shorter count is used; permutations lack this symmetry. k is
  // copied because base is incremented in place.
  if (nNatural && divide && decCompare(d, k) < 0) {
    decCopy(kCopy, k);
    count = d;
    base = kCopy;
  }
  std::uint64_t c = 0;
  if (!decToWord(&c, count, 0)) {
    undefined(dst);
    return;
  }
  Limb* result = decAllocate();
  Limb* one = decAllocate();
  setOne(result);
  setOne(one);
  // Step i multiplies by base + i and, for ncr, divides by i. C(5, 2) starts from base 3: 4 / 1 =
  // 4, then 4 * 5 / 2 = 10; without the divisions it is 20. Dividing at each step keeps the
  // intermediate values small.
  for (std::uint64_t i = 1; i <= c; ++i) {
    if (computationCancel().requested()) {
      stopped(dst);
      return;
    }
    add(base, base, one);
    mul(result, result, base);
    if (divide) divWord(result, result, i);
    // Once the product is infinite or NaN, that value becomes the answer.
    if (decIsSpecial(result)) break;
  }
  decCopy(dst, result);
}

bool positiveInteger(const Limb* x) {
  return decIsFinite(x) && decSign(x) == 0 && decIsInteger(x);
}

}  // namespace

Limb decNcrWorker(Limb* dst, const Limb* n, const Limb* k) {
  binomial(dst, n, k, true);
  return 0;
}

Limb decNprWorker(Limb* dst, const Limb* n, const Limb* k) {
  binomial(dst, n, k, false);
  return 0;
}

void decFact(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, guardForFactorial(x), decFactWorker));
}
void decNcr(Limb* dst, const Limb* n, const Limb* k) {
  decRound(dst, decCallWithGuard2(dst, n, k, 19, decNcrWorker));
}
void decNpr(Limb* dst, const Limb* n, const Limb* k) {
  decRound(dst, decCallWithGuard2(dst, n, k, 19, decNprWorker));
}

void decGcd(Limb* dst, const Limb* a, const Limb* b) {
  if (decIsNaN(a) || decIsNaN(b)) {
    decSetNaN(dst);
    return;
  }
  if (!positiveInteger(a) || !positiveInteger(b)) {
    undefined(dst);
    return;
  }
  ScratchMark mark;
  Limb* g = decAllocate();
  Limb* r = decAllocate();
  Limb* next = decAllocate();
  // Euclid's algorithm. If a < b this first remainder is a itself, which swaps the two: 12 and 18
  // give the remainders 12, 6, 0, and the gcd 6.
  decDivMod(nullptr, r, a, b);
  decCopy(g, b);
  // A stopped division leaves NaN, which is never zero: the loop must end on it too.
  while (!decIsZero(r) && !decIsNaN(r)) {
    decDivMod(nullptr, next, g, r);
    // The three buffers trade roles, so no digits are copied and next does not overlap the
    // operands of the division.
    Limb* old = g;
    g = r;
    r = next;
    next = old;
  }
  decCopy(dst, decIsNaN(r) ? r : g);
}

void decLcm(Limb* dst, const Limb* a, const Limb* b) {
  ScratchMark mark;
  Limb* g = decAllocate();
  decGcd(g, a, b);
  if (decIsNaN(g)) {
    decSetNaN(dst);
    return;
  }
  // Dividing before multiplying is exact, as g divides a, and keeps the intermediate value small:
  // for 12 and 18, 12 / 6 * 18 = 36.
  decDivMod(g, nullptr, a, g);
  mul(dst, g, b);
}

}  // namespace orv
