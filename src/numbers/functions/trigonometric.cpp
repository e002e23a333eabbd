// Trigonometric functions and their inverses in three angle units, and the angle preparation
// that gives exact zeros at multiples of the quarter turn.
#include <algorithm>
#include <array>

#include "numbers/functions/function_support.h"
#include "numbers/functions/functions.h"

namespace orv {

using namespace fn;

namespace {


// Any unit other than degrees counts as grads here, so callers must deal with radians first.
int quarterOf(AngleUnit unit) { return unit == kDegrees ? 90 : 100; }

// half is an eighth of a turn in the unit of x, which equals pi/4 radians: 30 degrees / 45 =
// 0.66667, times 0.785398 is 0.523599. fromRadiansWorker runs the same ratio backwards.
Limb toRadiansWorker(Limb* dst, const Limb* x, std::uint64_t half) {
  ScratchMark mark;
  Limb* c = decAllocate();
  load(c, constPiQuarter);
  divWord(dst, x, half);
  mul(dst, dst, c);
  return 0;
}
Limb degreesToRadians(Limb* dst, const Limb* x) { return toRadiansWorker(dst, x, 45); }
Limb gradsToRadians(Limb* dst, const Limb* x) { return toRadiansWorker(dst, x, 50); }

Limb fromRadiansWorker(Limb* dst, const Limb* x, std::uint64_t half) {
  ScratchMark mark;
  Limb* c = decAllocate();
  load(c, constPiQuarter);
  mulWord(dst, x, half);
  div(dst, dst, c);
  return 0;
}

// Digits of pi/4 that are stored.
constexpr std::int64_t kStoredDigits = kLimbDigits * kStoredConstantLimbs;

// r = |x| reduced by whole multiples q of pi/4 (minus pi/4 more for odd q, so that r lies in
// [-pi/4, pi/4)) and the octant q mod 8. Near a multiple of pi/4 the subtraction cancels
// leading digits; it is redone with that many more digits of pi/4 so that r keeps the working
// precision.
void reduceByQuarterPi(Limb* r, std::uint64_t* octant, const Limb* x) {
  const std::int64_t p = gDecimal.precisionDigits;
  const std::int64_t e = decExponent(x);
  std::int64_t extra = 2;
  // The first pass measures how many digits cancel and the second, if needed, supplies them. For x
  // = 100, q = 127 gives octant 7 and r = -0.53098; the exponent falls from 2 to -1, so lost = 3
  // exceeds the allowance and the second pass runs with 6 extra digits.
  for (int pass = 0; pass < 2; ++pass) {
    const std::int64_t wide = std::min(p + extra, std::max(kStoredDigits, p));
    ScratchMark mark;
    Limb* a = scratchAllocate(decWordsFor(wide));
    Limb* quarterPi = scratchAllocate(decWordsFor(wide));
    Limb* q = scratchAllocate(decWordsFor(wide));
    Limb* rest = scratchAllocate(decWordsFor(wide));
    relay(a, wide, x, p);
    {
      PrecisionScope scope(wide);
      setSign(a, 0);
      load(quarterPi, constPiQuarter);
      decDivMod(q, rest, a, quarterPi);
      *octant = integerMod(q, 8, a);
      // For odd q the multiple taken off becomes q + 1, so r is measured from an even multiple of
      // pi/4, that is from a whole quarter turn.
      if ((*octant & 1) != 0) sub(rest, rest, quarterPi);
    }
    const std::int64_t lost = decIsZero(rest) ? 0 : e - decExponent(rest);
    // Once wide has reached the stored length of pi/4, another pass could not bring more digits,
    // so the result stands.
    if (pass == 1 || lost + 2 <= extra || wide >= kStoredDigits) {
      relay(r, p, rest, wide);
      return;
    }
    extra = lost + 3;
  }
}

}  // namespace

void decToRadians(Limb* dst, const Limb* x, int quarter) {
  decRound(dst, decCallWithGuard(dst, x, 2, quarter == 90 ? degreesToRadians : gradsToRadians));
}

// Writes x in radians to dst and returns the angle's class: 2 for an even multiple of the quarter
// turn (zero included), 1 for an odd multiple, 0 for other angles and for those too large to
// classify. The class is found in the unit of x, where 90 and 100 are exact.
int decPrepareAngle(Limb* dst, const Limb* x, AngleUnit unit) {
  ScratchMark mark;
  // x may be dst: keep the argument.
  Limb* arg = decAllocate();
  decCopy(arg, x);
  if (unit == kRadians) {
    decCopy(dst, arg);
  } else {
    decToRadians(dst, arg, quarterOf(unit));
  }
  if (decIsZero(arg)) return 2;
  if (decIsSpecial(arg) || decExponent(arg) > 8) return 0;
  const std::int64_t e = decExponent(arg);
  Limb* a = decAllocate();
  decCopy(a, arg);
  setSign(a, 0);
  Limb* quarter = decAllocate();
  if (unit == kRadians) {
    loadPi(quarter);
    divWord(quarter, quarter, 2);
  } else {
    setWord(quarter, static_cast<std::uint64_t>(quarterOf(unit)));
  }
  Limb* n = decAllocate();
  Limb* r = decAllocate();
  decDivMod(n, r, a, quarter);
  bool odd = !decIsZero(n) && !decIsEven(n);
  if (unit == kRadians && !decIsZero(r)) {
    // The remainder of a value that is a multiple of pi/2 at the working precision is noise.
    const std::int64_t t = e - gDecimal.precisionDigits + 2;
    if (decExponent(r) < t) {
      decSetZero(r, 0);
    } else {
      // A remainder just short of a whole quarter means that n came out one too low. If pi falls a
      // hair below twice the rounded quarter, n is 1 and r is almost pi/2; clearing r and flipping
      // the parity gives the even class. a is free for reuse here.
      Limb* rest = a;
      sub(rest, quarter, r);
      if (decIsZero(rest) || decExponent(rest) < t) {
        decSetZero(r, 0);
        odd = !odd;
      }
    }
  }
  if (!decIsZero(r)) return 0;
  return odd ? 1 : 2;
}

// Either output may be null. x is reduced to r near the closest quarter turn, the needed series
// are summed in r, and the octant decides which series serves which output and with what sign.
void decSinCosKernel(Limb* sine, Limb* cosine, const Limb* x) {
  if (decIsNaN(x)) {
    if (sine != nullptr) decSetNaN(sine);
    if (cosine != nullptr) decSetNaN(cosine);
    return;
  }
  if (decIsZero(x)) {
    if (sine != nullptr) decCopy(sine, x);
    if (cosine != nullptr) setOne(cosine);
    return;
  }
  // From 10^20 on the argument is refused: the outputs become NaN and an error is recorded.
  if (decIsInfinity(x) || decExponent(x) >= 20) {
    if (sine != nullptr) decSetNaN(sine);
    if (cosine != nullptr) decSetNaN(cosine);
    recordArithmeticError(kErrUndefined);
    return;
  }
  ScratchMark mark;
  const int sign = decSign(x);
  Limb* r = decAllocate();
  std::uint64_t octant = 0;
  reduceByQuarterPi(r, &octant, x);
  // In these octants |x| is an odd number of quarter turns plus r, where sin(pi/2 + r) = cos r and
  // cos(pi/2 + r) = -sin r, so the two series trade places.
  const bool swap = octant == 1 || octant == 2 || octant == 5 || octant == 6;
  const bool needSine = sine != nullptr || (cosine != nullptr && swap);
  const bool needCosine = cosine != nullptr || (sine != nullptr && swap);
  Limb* sinSeries = decAllocate();
  Limb* cosSeries = decAllocate();
  Limb* r2 = decAllocate();
  Limb* term = decAllocate();
  if (decIsZero(r)) {
    decCopy(sinSeries, r);
    setOne(cosSeries);
  } else {
    mul(r2, r, r);
    decNegate(r2);
    // One running term feeds both sums: divided by k it is the next cosine term, divided further
    // by k + 1 the next term of sin(r) / r. From 1 it goes to -r^2/2, then -r^2/6, then r^4/24.
    // The missing factor r is multiplied in after the loop.
    if (needSine && needCosine) {
      setOne(term);
      setOne(cosSeries);
      setOne(sinSeries);
      for (std::uint64_t k = 2;; k += 2) {
        const std::int64_t digits = termDigits(sinSeries, term);
        mulLeading(term, term, r2, digits);
        divWordLeading(term, term, k, digits);
        add(cosSeries, cosSeries, term);
        divWordLeading(term, term, k + 1, digits);
        add(sinSeries, sinSeries, term);
        if (seriesDone(sinSeries, term)) break;
      }
      mul(sinSeries, sinSeries, r);
    } else {
      Limb* sum = needSine ? sinSeries : cosSeries;
      if (needSine) {
        decCopy(term, r);
      } else {
        setOne(term);
      }
      decCopy(sum, term);
      // The start of k selects the factorials: 2 3, 4 5, ... for the sine and 1 2, 3 4, ... for
      // the cosine.
      for (std::uint64_t k = needSine ? 2 : 1;; k += 2) {
        const std::int64_t digits = termDigits(sum, term);
        mulLeading(term, term, r2, digits);
        divWordLeading(term, term, (k + 1) * k, digits);
        add(sum, sum, term);
        if (seriesDone(sum, term)) break;
      }
    }
  }
  if (sine != nullptr) {
    decCopy(sine, swap ? cosSeries : sinSeries);
    if (octant >= 3 && octant <= 6) decNegate(sine);
    // The reduction worked on |x|. The sine is odd and takes the sign of x back; the cosine is
    // even and ignores it.
    if (sign != 0) decNegate(sine);
  }
  if (cosine != nullptr) {
    decCopy(cosine, swap ? sinSeries : cosSeries);
    if (octant >= 1 && octant <= 4) decNegate(cosine);
  }
}

Limb decSinWorker(Limb* dst, const Limb* x) {
  decSinCosKernel(dst, nullptr, x);
  return 0;
}

Limb decCosWorker(Limb* dst, const Limb* x) {
  decSinCosKernel(nullptr, dst, x);
  return 0;
}

Limb decTanWorker(Limb* dst, const Limb* x) {
  ScratchMark mark;
  Limb* c = decAllocate();
  decSinCosKernel(dst, c, x);
  if (!decIsNaN(dst)) div(dst, dst, c);
  return 0;
}

namespace {

struct Fraction {
  std::uint64_t p, q;
};
// Entry k is the tangent of k atan(1/21), as in tan(2 atan(1/21)) = 21/220, and the last entry is
// tan(pi/4) = 1. The index must match the multiple of the constant that decAtanWorker adds back.
constexpr std::array<Fraction, 18> kFirstStage = {{
    {0, 1},
    {1, 21},
    {21, 220},
    {661, 4599},
    {9240, 47959},
    {241999, 997899},
    {3039939, 10356940},
    {74195659, 214455801},
    {886282320, 2214688081},
    {20826616801, 45622167381},
    {241490560101, 468619449100},
    {5539921211221, 9599517870999},
    {62968931653320, 98024977039879},
    {1420372541759599, 1995555586184139},
    {15911689481567859, 20243147384053660},
    {354388626496978699, 409194405583559001},
    {3925677781010055840ull, 4119346945378880161ull},
    {1, 1},
}};
// The same for multiples of atan(1/351), used on what the first stage leaves.
constexpr std::array<Fraction, 9> kSecondStage = {{
    {0, 1},
    {1, 351},
    {351, 61600},
    {184801, 21621249},
    {43243200, 3794436799},
    {18972799999, 1331804073249},
    {3995628436449, 233722128455200},
    {1636187709648799, 82032471459338751},
    {328167178773033600ull, 14395880647259126401ull},
}};
// Cut-offs for the nine leading digits of an argument in [0.1, 1), in ascending order, which
// reached() relies on. 0.5 passes eight of them, so k1 = 2 + 8 = 10.
constexpr std::array<std::uint64_t, 15> kFirstMinus1 = {
    119522074, 168097856, 217457577, 267850247, 319545019, 372837319, 428056143, 485572928,
    545812537, 609267090, 676513637, 748237095, 825260451, 908585185, 976216557};
constexpr std::array<std::uint64_t, 4> kSecondMinus3 = {142449853, 427351873, 712260830,
                                                        997181350};
constexpr std::array<std::uint64_t, 4> kSecondMinus2 = {128211806, 156707559, 185205856,
                                                        213707161};

template <std::size_t Size>
int reached(const std::array<std::uint64_t, Size>& list, std::uint64_t d) {
  int j = 0;
  while (j < static_cast<int>(Size) && d >= list[static_cast<std::size_t>(j)]) ++j;
  return j;
}

// a times the word w, also for words of 20 digits.
void mulAnyWord(Limb* dst, const Limb* a, std::uint64_t w, Limb* scratch) {
  // mulWord is used up to 19 digits only; the last denominator of kSecondStage has 20 and goes
  // through a full multiplication. The numerators stay below this limit, so tangentStep passes
  // them to mulWord directly.
  if (w < 10000000000000000000ull) {
    mulWord(dst, a, w);
  } else {
    setWord(scratch, w);
    mul(dst, a, scratch);
  }
}

// a := (a q - p) / (q + a p).
void tangentStep(Limb* a, Fraction f) {
  ScratchMark mark;
  Limb* top = decAllocate();
  Limb* bottom = decAllocate();
  Limb* w = decAllocate();
  mulAnyWord(top, a, f.q, w);
  setWord(w, f.p);
  sub(top, top, w);
  mulWord(bottom, a, f.p);
  setWord(w, f.q);
  add(bottom, bottom, w);
  div(a, top, bottom);
}

}  // namespace

// Shrinks the argument by up to two table angles, sums the series on the small rest and adds the
// angles back in reverse order. For x = 2 the reciprocal 0.5 gets k1 = 10 and leaves -0.012184;
// the series gives -0.012183, adding 10 atan(1/21) = 0.475831 gives 0.463648, and pi/2 minus that
// is 1.107149.
Limb decAtanWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x) || decIsZero(x)) {
    decCopy(dst, x);
    return 0;
  }
  const int sign = decSign(x);
  if (decIsInfinity(x)) {
    loadPiHalf(dst);
    setSign(dst, sign);
    return 0;
  }
  ScratchMark mark;
  Limb* a = decAllocate();
  decCopy(a, x);
  setSign(a, 0);
  const bool reflect = decCompareWord(a, 1) > 0;
  if (reflect) decReciprocal(a, a);
  int k1 = 0;
  {
    const std::int64_t e = decExponent(a);
    const std::uint64_t d9 = decLeadingDigits(a, 9);
    // After the reflection a is at most 1, so exponent 0 means a = 1, and the step with 1/1 leaves
    // zero.
    if (e == 0) {
      k1 = 17;
    } else if (e == -1) {
      k1 = 2 + reached(kFirstMinus1, d9);
    } else if (e == -2) {
      k1 = d9 >= 714961047 ? 2 : d9 >= 237960416 ? 1 : 0;
    }
  }
  if (k1 != 0) tangentStep(a, kFirstStage[static_cast<std::size_t>(k1)]);
  int k2 = 0;
  int stageSign = 0;
  if (gDecimal.precisionDigits >= 70 && !decIsZero(a)) {
    // The first step may leave a negative rest while the second table holds positive angles, so
    // the sign is set aside. It has to return after the second angle is added and before the first
    // one is.
    stageSign = decSign(a);
    setSign(a, 0);
    const std::int64_t e = decExponent(a);
    const std::uint64_t d9 = decLeadingDigits(a, 9);
    if (e == -3) k2 = reached(kSecondMinus3, d9);
    if (e == -2) k2 = 4 + reached(kSecondMinus2, d9);
    if (k2 != 0) tangentStep(a, kSecondStage[static_cast<std::size_t>(k2)]);
  }
  Limb* s = decAllocate();
  if (decIsZero(a)) {
    decSetZero(s, 0);
  } else {
    oddPowerSeries(s, a, true);
  }
  Limb* c = decAllocate();
  if (k2 != 0) {
    load(c, constAtanInv351);
    mulWord(c, c, static_cast<std::uint64_t>(k2));
    add(s, s, c);
  }
  if (stageSign != 0) decNegate(s);
  if (k1 == 17) {
    load(c, constPiQuarter);
    add(s, s, c);
  } else if (k1 != 0) {
    load(c, constAtanInv21);
    mulWord(c, c, static_cast<std::uint64_t>(k1));
    add(s, s, c);
  }
  if (reflect) {
    loadPiHalf(c);
    sub(s, c, s);
  }
  decCopy(dst, s);
  if (sign != 0) decNegate(dst);
  return 0;
}

// Uses asin x = atan(x / sqrt(1 - x^2)). The root is taken of (1 - x)(1 + x), because rounding x^2
// before the subtraction would lose digits near 1. An argument of 1 or -1 is settled earlier, as
// the divisor would be zero.
Limb decAsinWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x) || decIsZero(x)) {
    decCopy(dst, x);
    return 0;
  }
  if (decIsInfinity(x)) {
    undefined(dst);
    return 0;
  }
  const int order = decCompareWord(x, 1, true);
  if (order > 0) {
    undefined(dst);
    return 0;
  }
  const int sign = decSign(x);
  if (order == 0) {
    loadPiHalf(dst);
    setSign(dst, sign);
    return 0;
  }
  ScratchMark mark;
  Limb* one = decAllocate();
  Limb* u = decAllocate();
  Limb* v = decAllocate();
  setOne(one);
  sub(u, one, x);
  add(v, one, x);
  mul(u, u, v);
  decSqrtWorker(u, u);
  div(u, x, u);
  decAtanWorker(dst, u);
  return 0;
}

// Uses acos x = 2 atan(sqrt((1 - x) / (1 + x))), which keeps the digits of small angles near x =
// 1. For 0.5 the quotient is 1/3, the arctangent of its root is 0.523599 and the result 1.047198.
// At -1 the divisor would be zero, so that case returns pi beforehand.
Limb decAcosWorker(Limb* dst, const Limb* x) {
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsInfinity(x) || (!decIsZero(x) && decCompareWord(x, 1, true) > 0)) {
    undefined(dst);
    return 0;
  }
  if (!decIsZero(x) && decCompareWord(x, 1, true) == 0) {
    if (decSign(x) == 0) {
      decSetZero(dst, 0);
    } else {
      loadPi(dst);
    }
    return 0;
  }
  ScratchMark mark;
  Limb* one = decAllocate();
  Limb* u = decAllocate();
  Limb* v = decAllocate();
  setOne(one);
  sub(u, one, x);
  add(v, one, x);
  div(u, u, v);
  decSqrtWorker(u, u);
  decAtanWorker(u, u);
  mulWord(dst, u, 2);
  return 0;
}

Limb decAtan2Worker(Limb* dst, const Limb* y, const Limb* x) {
  if (decIsNaN(x) || decIsNaN(y)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsZero(x)) {
    if (decIsZero(y)) {
      decSetZero(dst, 0);
    } else {
      loadPiHalf(dst);
      setSign(dst, decSign(y));
    }
    return 0;
  }
  ScratchMark mark;
  Limb* t = decAllocate();
  div(t, y, x);
  decAtanWorker(t, t);
  if (decSign(x) != 0) {
    Limb* pi = decAllocate();
    loadPi(pi);
    // The quotient cannot tell opposite quadrants apart, so a negative x moves the angle by pi
    // towards the sign of y: y = x = -1 gives 0.785398 - 3.141593 = -2.356194. A zero y takes the
    // other branch whatever its sign and ends at pi.
    if (decSign(y) != 0 && !decIsZero(y)) {
      sub(t, t, pi);
    } else {
      add(t, t, pi);
    }
  }
  decCopy(dst, t);
  return 0;
}

namespace {

// sin, cos or tan of x in a unit with the exact values of the angle classes.
enum class Trig { kSin, kCos, kTan };

// At the working precision: sine and cosine of x given in degrees or grads. The argument is
// reduced exactly by the quarter turn in its own unit, so only the remainder is converted to
// radians (no digits are lost for large arguments or near multiples of the quarter turn).
void unitSinCos(Limb* sine, Limb* cosine, const Limb* x, AngleUnit unit) {
  ScratchMark mark;
  const int sign = decSign(x);
  Limb* a = decAllocate();
  Limb* q = decAllocate();
  Limb* r = decAllocate();
  decCopy(a, x);
  setSign(a, 0);
  setWord(q, static_cast<std::uint64_t>(quarterOf(unit)));
  // q goes in as the quarter turn and comes out as the quotient.
  decDivMod(q, r, a, q);
  std::uint64_t quadrant = integerMod(q, 4, a);
  // The nearer multiple: r in [-Q/2, Q/2], so the radian remainder is small near it.
  mulWord(a, r, 2);
  // 2r is compared to avoid a fraction. For 350 degrees q = 3 and r = 80; 160 > 90, so r becomes
  // -10 and the quadrant wraps to 0.
  if (decCompareWord(a, static_cast<std::uint64_t>(quarterOf(unit))) > 0) {
    setWord(a, static_cast<std::uint64_t>(quarterOf(unit)));
    sub(r, r, a);
    quadrant = (quadrant + 1) % 4;
  }
  toRadiansWorker(r, r, quarterOf(unit) == 90 ? 45 : 50);
  Limb* s = decAllocate();
  Limb* c = decAllocate();
  decSinCosKernel(s, c, r);
  const bool swap = (quadrant & 1) != 0;
  if (sine != nullptr) {
    decCopy(sine, swap ? c : s);
    if (quadrant >= 2) decNegate(sine);
    if (sign != 0) decNegate(sine);
  }
  if (cosine != nullptr) {
    decCopy(cosine, swap ? s : c);
    if (quadrant == 1 || quadrant == 2) decNegate(cosine);
  }
}

// Settles exact zeros and poles by class before computing anything. The result is false just for a
// tangent at an odd multiple of the quarter turn, where dst is NaN and no error is recorded here.
bool direct(Limb* dst, const Limb* x, AngleUnit unit, Trig which) {
  ScratchMark mark;
  Limb* rad = decAllocate();
  const int cls = decPrepareAngle(rad, x, unit);
  if ((which != Trig::kCos && cls == 2) || (which == Trig::kCos && cls == 1)) {
    // For sine and tangent a zero argument passes its sign on; other exact zeros are positive.
    decSetZero(dst, decIsZero(x) && which != Trig::kCos ? decSign(x) : 0);
    return true;
  }
  if (which == Trig::kTan && cls == 1) {
    decSetNaN(dst);
    return false;
  }
  // Degrees and grads also take the radian path when the angle is special or its radian value is
  // 10^20 or more, which leaves the refusal to decSinCosKernel.
  if (unit == kRadians || decIsSpecial(rad) || decExponent(rad) >= 20) {
    const DecUnaryFunction f = which == Trig::kSin   ? decSinWorker
                               : which == Trig::kCos ? decCosWorker
                                                     : decTanWorker;
    decRound(dst, decCallWithGuard(dst, rad, guardForExponential(rad), f));
    return true;
  }
  const Limb* wx = widened(x, 4);
  guarded(dst, 4, [&](Limb* wide) {
    ScratchMark inner;
    Limb* c = decAllocate();
    unitSinCos(which == Trig::kCos ? nullptr : wide, which == Trig::kSin ? nullptr : c, wx, unit);
    if (which == Trig::kCos) decCopy(wide, c);
    if (which == Trig::kTan) div(wide, wide, c);
  });
  return true;
}

// The inverse functions convert their radian result to the unit before rounding.
void inverse(Limb* dst, const Limb* x, AngleUnit unit, DecUnaryFunction f) {
  if (unit == kRadians) {
    decRound(dst, decCallWithGuard(dst, x, 4, f));
    return;
  }
  ScratchMark mark;
  const Limb* wx = widened(x, 4);
  guarded(dst, 4, [&](Limb* wide) {
    f(wide, wx);
    if (!decIsSpecial(wide)) fromRadiansWorker(wide, wide, quarterOf(unit) == 90 ? 45 : 50);
  });
}

}  // namespace

void decSin(Limb* dst, const Limb* x, AngleUnit unit) { direct(dst, x, unit, Trig::kSin); }
void decCos(Limb* dst, const Limb* x, AngleUnit unit) { direct(dst, x, unit, Trig::kCos); }
bool decTan(Limb* dst, const Limb* x, AngleUnit unit) { return direct(dst, x, unit, Trig::kTan); }
void decAsin(Limb* dst, const Limb* x, AngleUnit unit) { inverse(dst, x, unit, decAsinWorker); }
void decAcos(Limb* dst, const Limb* x, AngleUnit unit) { inverse(dst, x, unit, decAcosWorker); }
void decAtan(Limb* dst, const Limb* x, AngleUnit unit) { inverse(dst, x, unit, decAtanWorker); }
void decArg(Limb* dst, const Limb* y, const Limb* x, AngleUnit unit) {
  ScratchMark mark;
  const Limb* wy = widened(y, 4);
  const Limb* wx = widened(x, 4);
  guarded(dst, 4, [&](Limb* wide) {
    decAtan2Worker(wide, wy, wx);
    if (unit != kRadians && !decIsSpecial(wide)) {
      fromRadiansWorker(wide, wide, quarterOf(unit) == 90 ? 45 : 50);
    }
  });
}

}  // namespace orv
