// Exponentials, logarithms, the exact power of two and real and integer powers.
#include <array>

#include "numbers/functions/function_support.h"
#include "numbers/functions/functions.h"

namespace orv {

using namespace fn;

namespace {

// Computes exponentials, logarithms and powers by shrinking the argument until a short series
// suffices, then undoing the shrinking with word-sized factors. The exponentials share
// decExpKernel, which builds 10^n times powers of 1.2 and 1.01 times a Taylor sum; decLnWorker
// takes the same factors out of its argument and adds their logarithms back. A real power feeds y
// ln |x| from decLnWorker to the kernel, while integer powers and powers of two square repeatedly.
// The public functions run these workers with guard digits and round the result to the caller's
// precision.
constexpr std::array<std::uint64_t, 14> kPow12 = [] {
  std::array<std::uint64_t, 14> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 12;
  return p;
}();
// The largest entries, 12^13 and 101^9 (about 1.09 x 10^18), fit a 64-bit word, so b^j costs one
// word multiplication or division.
constexpr std::array<std::uint64_t, 10> kPow101 = [] {
  std::array<std::uint64_t, 10> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 101;
  return p;
}();

// The number of entries of a ascending list that d reaches.
template <std::size_t Size>
int countReached(const std::array<std::uint64_t, Size>& list, std::uint64_t d) {
  int j = 0;
  while (j < static_cast<int>(Size) && d >= list[static_cast<std::size_t>(j)]) ++j;
  return j;
}

// Exponential steps: boundaries (j - 1/2) ln 1.2 and (j - 1/2) ln 1.01 by exponent.
constexpr std::array<std::uint64_t, 4> kExpCoarseMinus1 = {273482335, 455803892, 638125449,
                                                           820447006};
constexpr std::array<std::uint64_t, 8> kExpCoarse0 = {100276856, 118509012, 136741168, 154973323,
                                                      173205479, 191437635, 209669790, 227901946};
constexpr std::array<std::uint64_t, 8> kExpFineMinus2 = {149254963, 248758271, 348261580,
                                                         447764888, 547268197, 646771505,
                                                         746274814, 845778123};

// Rounds |r| / ln 1.2 to the nearest integer from nine digits. |r| must be below ln 10 = 2.3026,
// so the largest answer, 5 + 8 = 13, is still an index of kPow12. For r = 1, 100000000 is under
// 100276856, so j = 5 and r - 5 ln 1.2 = 0.0884.
int expCoarseSteps(const Limb* r) {
  const std::int64_t e = decExponent(r);
  const std::uint64_t d9 = decLeadingDigits(r, 9);
  if (e == -2) return d9 >= 911607784 ? 1 : 0;
  if (e == -1) return 1 + countReached(kExpCoarseMinus1, d9);
  if (e == 0) return 5 + countReached(kExpCoarse0, d9);
  return 0;
}

// Expects |r| up to about 0.0912, half a coarse step. The largest answer is 1 + 8 = 9, the last
// index of kPow101, and what remains of |r| is below 0.005. r = 0.0884 passes all eight bounds, so
// nine steps leave -0.0012.
int expFineSteps(const Limb* r) {
  const std::int64_t e = decExponent(r);
  const std::uint64_t d9 = decLeadingDigits(r, 9);
  if (e == -3) return d9 >= 497516543 ? 1 : 0;
  if (e == -2) return 1 + countReached(kExpFineMinus2, d9);
  return 0;
}

// r := r -+ j x ln(b) by the sign of r; returns +j or -j for the factor b^j to apply later.
int stepTowardZero(Limb* r, int j, const StoredConstant& logarithm, Limb* scratch) {
  if (j == 0 || decIsZero(r)) return 0;
  load(scratch, logarithm);
  mulWord(scratch, scratch, static_cast<std::uint64_t>(j));
  // Read before r changes: a step to the nearest multiple can carry r past zero, and the factor
  // must follow the old sign.
  const bool negative = decSign(r) != 0;
  if (negative) {
    add(r, r, scratch);
  } else {
    sub(r, r, scratch);
  }
  return negative ? -j : j;
}

// The kernel proper, at the precision it is called with.
void expKernelBody(Limb* dst, const Limb* x, ExpBase base);

// Digits the kernel adds for itself: its two rounds of tenth powers multiply the rounding error
// of the Taylor sum by up to a hundred.
constexpr int kExpInnerDigits = 4;

}  // namespace

void decExpKernel(Limb* dst, const Limb* x, ExpBase base) {
  if (decIsSpecial(x)) {
    expKernelBody(dst, x, base);
    return;
  }
  ScratchMark mark;
  const Limb* wx = widened(x, kExpInnerDigits);
  guarded(dst, kExpInnerDigits, [&](Limb* wide) { expKernelBody(wide, wx, base); });
}

namespace {

// Writes the power as 10^y, splits y into an integer n and a fraction, and sets r = fraction x ln
// 10, so the result is 10^n e^r. For e^1, y = 0.4343, n = 0 and r = 1; five coarse and nine fine
// steps leave r = -0.00116 and n = -5 - 18 = -23. Then 12^5 x 101^9 x 10^-23 = 2.7214, times
// e^-0.00116, gives 2.7183.
void expKernelBody(Limb* dst, const Limb* x, ExpBase base) {
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return;
  }
  if (decIsZero(x)) {
    setOne(dst);
    return;
  }
  if (decIsInfinity(x)) {
    if (decSign(x) == 0) {
      decSetInfinity(dst, 0);
    } else {
      decSetZero(dst, 0);
    }
    return;
  }
  ScratchMark mark;
  const int sign = decSign(x);
  Limb* y = decAllocate();
  Limb* c = decAllocate();
  if (base == ExpBase::kTen) {
    decCopy(y, x);
  } else if (base == ExpBase::kE) {
    load(c, constLog10E);
    mul(y, x, c);
  } else {
    load(y, constLn2);
    load(c, constLog10E);
    mul(c, y, c);
    mul(y, x, c);
  }
  std::int64_t n;
  // When the integer part does not fit 64 bits, the sign of x alone decides: infinity with an
  // error, or zero with an error only if underflow counts as one.
  if (!decToInt(&n, y, AllowTruncation) || (sign == 0 && n == INT64_MIN)) {
    if (sign != 0) {
      decSetZero(dst, 0);
      if (gDecimal.underflowIsError != 0) recordArithmeticError(kErrUnderflow);
    } else {
      decSetInfinity(dst, 0);
      recordArithmeticError(kErrOverflow);
    }
    return;
  }
  Limb* r = decAllocate();
  decFraction(r, y);
  load(c, constLn10);
  mul(r, r, c);
  int coarse = 0, fine = 0;
  std::int64_t p = 0;
  if (!decIsZero(r)) {
    coarse = stepTowardZero(r, expCoarseSteps(r), constLn1p2, c);
    // 1.2^j is 12^j / 10^j, so the tens go into n here and only 12^j is left for the end; 1.01^j =
    // 101^j / 100^j takes two places per step.
    n -= coarse;
    if (!decIsZero(r)) {
      fine = stepTowardZero(r, expFineSteps(r), constLn1p01, c);
      n -= 2 * fine;
    }
    if (!decIsZero(r)) {
      // Forcing the exponent to -5 divides r by 10^p, which p tenth powers undo later. The fine
      // step leaves an exponent of at most -3, so p is at most 2: -0.00116 becomes -0.0000116.
      p = decExponent(r) + 5;
      if (p > 0) {
        r[0] = decHeader(-5, decSign(r));
      } else {
        p = 0;
      }
    }
  }
  // s = 1 + r + r^2/2! + ...
  Limb* s = y;
  Limb* term = c;
  setOne(s);
  if (!decIsZero(r)) {
    decCopy(term, r);
    add(s, s, term);
    for (std::uint64_t i = 2; !seriesDone(s, term); ++i) {
      // Taken from the older, larger term, so the shortened product still covers what reaches the
      // sum. At 50 digits, a term 11 places below the sum gives 50 - 11 + 3 = 42.
      const std::int64_t digits = termDigits(s, term);
      mulLeading(term, term, r, digits);
      divWordLeading(term, term, i, digits);
      add(s, s, term);
    }
  }
  // Each round forms s^10 as s^8 x s^2. It overwrites r and the term, so it can only follow the
  // series.
  for (std::int64_t i = 0; i < p; ++i) {
    Limb* t = term;
    Limb* u = r;
    mul(t, s, s);
    mul(u, t, t);
    mul(u, u, u);
    mul(s, u, t);
  }
  shiftExponent(s, n);
  if (coarse > 0) mulWord(s, s, kPow12[static_cast<std::size_t>(coarse)]);
  if (coarse < 0) divWord(s, s, kPow12[static_cast<std::size_t>(-coarse)]);
  if (fine > 0) mulWord(s, s, kPow101[static_cast<std::size_t>(fine)]);
  if (fine < 0) divWord(s, s, kPow101[static_cast<std::size_t>(-fine)]);
  decCopy(dst, s);
}

}  // namespace

Limb decExpWorker(Limb* dst, const Limb* x) {
  decExpKernel(dst, x, ExpBase::kE);
  return 0;
}

namespace {
Limb exp10Worker(Limb* dst, const Limb* x) {
  decExpKernel(dst, x, ExpBase::kTen);
  return 0;
}
Limb exp2Worker(Limb* dst, const Limb* x) {
  decExpKernel(dst, x, ExpBase::kTwo);
  return 0;
}
}  // namespace

void decExp(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, guardForExponential(x), decExpWorker));
}
void decExp10(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, guardForExponential(x), exp10Worker));
}
void decExp2(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, guardForExponential(x), exp2Worker));
}

// Splits |n| into n mod 64, one bit for 64 and a multiple of 128. n = 200 is 8 + 64 + 128: the
// word 256, then constTwoPow64, then constTwoPow128 once. A negative n divides by the word and
// uses the constants with negative exponents.
void decPowerOfTwoWorker(Limb* dst, std::int64_t n) {
  ScratchMark mark;
  // Negating as unsigned gives 2^63 for the smallest n, where -n would overflow.
  const std::uint64_t m = n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  Limb* c = decAllocate();
  if (n >= 0) {
    setWord(dst, std::uint64_t{1} << (m % 64));
    if ((m & 64) != 0) {
      load(c, constTwoPow64);
      mul(dst, dst, c);
    }
  } else {
    if ((m & 64) != 0) {
      load(dst, constTwoPowMinus64);
    } else {
      setOne(dst);
    }
    divWord(dst, dst, std::uint64_t{1} << (m % 64));
  }
  if (m >= 128) {
    load(c, n >= 0 ? constTwoPow128 : constTwoPowMinus128);
    for (std::uint64_t q = m / 128; q != 0 && !decIsSpecial(dst); q >>= 1) {
      if ((q & 1) != 0) mul(dst, dst, c);
      // No bit is left to use a last squaring, and it could leave the number range for nothing.
      if (q > 1) mul(c, c, c);
    }
  }
}

void decPowerOfTwo(Limb* dst, std::int64_t n) {
  guarded(dst, guardForIntegerPower(n), [&](Limb* wide) { decPowerOfTwoWorker(wide, n); });
}

namespace {

// Bounds 1.2^(j - 1/2) for m from 1 up, with the reciprocals in the next list for m below 1; the
// fine lists do the same for 1.01.
constexpr std::array<std::uint64_t, 6> kLnCoarseUp = {109544511, 131453413, 157744096,
                                                      189292915, 227151499, 272581798};
constexpr std::array<std::uint64_t, 6> kLnCoarseDown = {912870929, 760725774, 633938145,
                                                        528281787, 440234823, 366862352};
constexpr std::array<std::uint64_t, 9> kLnFineUp = {100498756, 101503743, 102518781,
                                                    103543969, 104579408, 105625202,
                                                    106681454, 107748269, 108825752};
constexpr std::array<std::uint64_t, 9> kLnFineDown = {995037190, 985185336, 975431026,
                                                      965773293, 956211181, 946743744,
                                                      937370043, 928089152, 918900150};

// Moves m towards 1 by b^j (b = 1.2 or 1.01 as the word powers and the exponent shift say);
// c receives j x ln b with the sign of the step.
template <std::size_t Size>
void logStep(Limb* m, Limb* c, const std::array<std::uint64_t, Size>& up,
             const std::array<std::uint64_t, Size>& down, const std::uint64_t* powers,
             int placesPerStep, const StoredConstant& logarithm) {
  // m must have exponent 0 or -1, because the exponent alone chooses between the two lists.
  const std::uint64_t d9 = decLeadingDigits(m, 9);
  int j = 0;
  bool above = decExponent(m) == 0;
  if (above) {
    j = countReached(up, d9);
  } else {
    while (j < static_cast<int>(Size) && d9 <= down[static_cast<std::size_t>(j)]) ++j;
  }
  if (j == 0) {
    decSetZero(c, 0);
    return;
  }
  const std::int64_t shift = static_cast<std::int64_t>(j) * placesPerStep;
  if (above) {
    divWord(m, m, powers[j]);
    shiftExponent(m, shift);
  } else {
    mulWord(m, m, powers[j]);
    shiftExponent(m, -shift);
  }
  load(c, logarithm);
  mulWord(c, c, static_cast<std::uint64_t>(j));
  if (!above) decNegate(c);
}

// Settles arguments without a finite logarithm and returns whether it did. Zero is tested before
// the sign, so a negative zero also gives minus infinity; the sign is tested before infinity, so
// minus infinity gives NaN.
bool specialLogarithm(Limb* dst, const Limb* x) {
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return true;
  }
  if (decIsZero(x)) {
    decSetInfinity(dst, 1);
    recordArithmeticError(kErrOverflow);
    return true;
  }
  if (decSign(x) != 0) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return true;
  }
  if (decIsInfinity(x)) {
    decSetInfinity(dst, 0);
    return true;
  }
  return false;
}

}  // namespace

// Writes x = m x 10^e1, steps m close to 1 and takes 2 artanh((m - 1)/(m + 1)). For x = 5, e1 = 1
// and m = 0.5; four coarse steps give 1.0368, four fine steps 0.99634, and 2.30259 - 0.72929 +
// 0.03980 - 0.00366 = 1.60944.
Limb decLnWorker(Limb* dst, const Limb* x) {
  if (specialLogarithm(dst, x)) return 0;
  ScratchMark mark;
  const std::int64_t e = decExponent(x);
  // Splitting at the square root of 10 avoids cancellation just below 1: 0.999 has e = -1 but e1 =
  // 0, so no ln 10 is added only to be taken away again.
  const bool high = decLeadingDigits(x, 9) > 316227766;
  const std::int64_t e1 = high ? e + 1 : e;
  Limb* m = decAllocate();
  // x is not needed after its digits are copied and dst is written only after the series, so
  // decPowerWorker can call this in place.
  decCopy(m, x);
  m[0] = decHeader(high ? -1 : 0, 0);
  Limb* c0 = decAllocate();
  if (e1 == 0) {
    decSetZero(c0, 0);
  } else {
    load(c0, constLn10);
    mulWord(c0, c0, e1 < 0 ? ~static_cast<std::uint64_t>(e1) + 1 : static_cast<std::uint64_t>(e1));
    if (e1 < 0) decNegate(c0);
  }
  Limb* c1 = decAllocate();
  Limb* c2 = decAllocate();
  logStep(m, c1, kLnCoarseUp, kLnCoarseDown, kPow12.data(), 1, constLn1p2);
  logStep(m, c2, kLnFineUp, kLnFineDown, kPow101.data(), 2, constLn1p01);
  Limb* z = decAllocate();
  Limb* t = decAllocate();
  setOne(t);
  sub(z, m, t);
  if (decIsZero(z)) {
    decSetZero(dst, 0);
  } else {
    add(t, m, t);
    // m is now within about 0.5 percent of 1, so |z| is at most about 0.0025 and each term gains
    // some five digits.
    div(z, z, t);
    oddPowerSeries(t, z, false);
    mulWord(dst, t, 2);
  }
  add(dst, dst, c0);
  add(dst, dst, c1);
  add(dst, dst, c2);
  return 0;
}

// Uses ln(1 + t) = 2 artanh(t / (2 + t)) and never forms 1 + t, which would drop low digits of a
// small t. t must be above -1, and without argument reduction the series is quick only for small
// t.
void decLn1pWorker(Limb* dst, const Limb* t) {
  if (decIsZero(t) || decIsNaN(t)) {
    decCopy(dst, t);
    return;
  }
  ScratchMark mark;
  Limb* z = decAllocate();
  Limb* s = decAllocate();
  setWord(s, 2);
  add(s, s, t);
  div(z, t, s);
  oddPowerSeries(s, z, false);
  mulWord(dst, s, 2);
}

Limb decLog2Worker(Limb* dst, const Limb* x) {
  decLnWorker(dst, x);
  if (decIsSpecial(dst)) return 0;
  ScratchMark mark;
  Limb* c = decAllocate();
  load(c, constLn2);
  div(dst, dst, c);
  return 0;
}

Limb decLog10Worker(Limb* dst, const Limb* x) {
  decLnWorker(dst, x);
  if (decIsSpecial(dst)) return 0;
  ScratchMark mark;
  Limb* c = decAllocate();
  load(c, constLog10E);
  mul(dst, dst, c);
  return 0;
}

Limb decLogxWorker(Limb* dst, const Limb* b, const Limb* x) {
  if (decIsNaN(b) || decIsNaN(x)) {
    decSetNaN(dst);
    return 0;
  }
  // Base 1 is refused because its logarithm, zero, would be the divisor.
  if (decIsZero(b) || decSign(b) != 0 || decIsInfinity(b) || decCompareWord(b, 1) == 0) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return 0;
  }
  if (decIsSpecial(x) || decSign(x) != 0) {
    specialLogarithm(dst, x);
    return 0;
  }
  ScratchMark mark;
  Limb* lb = decAllocate();
  decLnWorker(lb, b);
  decLnWorker(dst, x);
  div(dst, dst, lb);
  return 0;
}

void decLn(Limb* dst, const Limb* x) { decRound(dst, decCallWithGuard(dst, x, 3, decLnWorker)); }
void decLog2(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, 3, decLog2Worker));
}
void decLog10(Limb* dst, const Limb* x) {
  decRound(dst, decCallWithGuard(dst, x, 3, decLog10Worker));
}
void decLogx(Limb* dst, const Limb* b, const Limb* x) {
  decRound(dst, decCallWithGuard2(dst, b, x, 4, decLogxWorker));
}

namespace {
bool isOddInteger(const Limb* y) {
  return decIsFinite(y) && decIsInteger(y) && !decIsEven(y);
}
}  // namespace

// Settles special operands first, then computes exp(y ln |x|) and restores the sign. The order of
// tests matters: NaN wins over a zero exponent, and y = 0 is settled before x = 0, so 0^0 is 1.
// (-2)^3 takes 3 ln 2 = 2.0794, whose exponential is 8, and the odd y makes it -8.
Limb decPowerWorker(Limb* dst, const Limb* x, const Limb* y) {
  if (decIsNaN(x) || decIsNaN(y)) {
    decSetNaN(dst);
    return 0;
  }
  if (decIsZero(y)) {
    if (decIsInfinity(x)) {
      undefined(dst);
    } else {
      setOne(dst);
    }
    return 0;
  }
  const bool xNegative = decSign(x) != 0;
  if (decIsInfinity(y)) {
    if (decIsZero(x) || xNegative) {
      undefined(dst);
    } else if (decSign(y) == 0) {
      decSetInfinity(dst, 0);
    } else {
      decSetZero(dst, 0);
    }
    return 0;
  }
  const bool yInteger = decIsInteger(y);
  const int resultSign = xNegative && isOddInteger(y) ? 1 : 0;
  if (decIsInfinity(x)) {
    if (xNegative && !yInteger) {
      undefined(dst);
    } else if (decSign(y) == 0) {
      decSetInfinity(dst, resultSign);
    } else {
      decSetZero(dst, resultSign);
    }
    return 0;
  }
  if (decIsZero(x)) {
    if (decSign(y) != 0) {
      undefined(dst);
    } else {
      decSetZero(dst, resultSign);
    }
    return 0;
  }
  if (xNegative && !yInteger) {
    undefined(dst);
    return 0;
  }
  ScratchMark mark;
  Limb* a = decAllocate();
  decCopy(a, x);
  setSign(a, 0);
  decLnWorker(a, a);
  mul(a, a, y);
  decExpKernel(dst, a, ExpBase::kE);
  if (resultSign != 0) decNegate(dst);
  return 0;
}

void decPower(Limb* dst, const Limb* x, const Limb* y) {
  decRound(dst, decCallWithGuard2(dst, x, y, guardForRealPower(y), decPowerWorker));
}

// Squares b along the bits of |n| and multiplies in the powers whose bit is set: n = 13 = 1 + 4 +
// 8 gives x x^4 x^8. A negative n takes the reciprocal at the end. dst is written last, so it may
// be x, as in stirling.
void decIntPowerWorker(Limb* dst, const Limb* x, std::int64_t n) {
  if (decIsNaN(x)) {
    decSetNaN(dst);
    return;
  }
  const bool odd = (n & 1) != 0;
  const int resultSign = decSign(x) != 0 && odd ? 1 : 0;
  if (n == 0) {
    if (decIsInfinity(x)) {
      undefined(dst);
    } else {
      setOne(dst);
    }
    return;
  }
  if (decIsInfinity(x)) {
    if (n > 0) {
      decSetInfinity(dst, resultSign);
    } else {
      decSetZero(dst, resultSign);
    }
    return;
  }
  if (decIsZero(x)) {
    if (n > 0) {
      decSetZero(dst, resultSign);
    } else {
      undefined(dst);
    }
    return;
  }
  ScratchMark mark;
  std::uint64_t m = n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  Limb* b = decAllocate();
  Limb* result = decAllocate();
  decCopy(b, x);
  bool first = true;
  for (;;) {
    if ((m & 1) != 0) {
      if (first) {
        decCopy(result, b);
        first = false;
      } else {
        mul(result, result, b);
      }
    }
    m >>= 1;
    // result is looked at only once first is false, since it holds nothing before that.
    if (m == 0 || (!first && decIsSpecial(result))) break;
    mul(b, b, b);
  }
  if (n < 0) {
    decReciprocal(dst, result);
  } else {
    decCopy(dst, result);
  }
}

void decIntPower(Limb* dst, const Limb* x, std::int64_t n) {
  const Limb* wx = nullptr;
  const int g = guardForIntegerPower(n);
  ScratchMark mark;
  // The copy must be made before guarded raises the precision, or it would get g digits too many.
  wx = widened(x, g);
  guarded(dst, g, [&](Limb* wide) { decIntPowerWorker(wide, wx, n); });
}

}  // namespace orv
