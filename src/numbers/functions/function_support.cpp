// The shared pieces of the elementary functions and their guard-digit rules.
#include "numbers/functions/function_support.h"

#include <algorithm>

#include "numbers/functions/functions.h"

namespace orv {

namespace {

// Zero counts as one digit.
std::int64_t decimalDigitsOf(std::uint64_t n) {
  std::int64_t d = 1;
  while (n >= 10) {
    n /= 10;
    ++d;
  }
  return d;
}

}  // namespace

// An absolute error in x becomes a relative error in e^x, so a larger x costs more digits:
// exponent 5 asks for 8 guard digits, and 35 or more for the cap of 38.
int guardForExponential(const Limb* x) {
  if (decIsSpecial(x) || decExponent(x) < 2) return 4;
  return static_cast<int>(std::min<std::int64_t>(decExponent(x) + 3, 38));
}

int guardForRealPower(const Limb* y) {
  if (decIsSpecial(y) || decExponent(y) < 0) return 5;
  return static_cast<int>(std::min<std::int64_t>(decExponent(y) + 5, 38));
}

int guardForFactorial(const Limb* x) {
  if (decIsSpecial(x) || decExponent(x) < 0) return 7;
  return static_cast<int>(std::min<std::int64_t>(decExponent(x) + 7, 38));
}

int guardForIntegerPower(std::int64_t n) {
  // Negating in unsigned arithmetic also handles the smallest int64, whose magnitude 2^63 does not
  // fit the signed type.
  const std::uint64_t m = n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
  if (m < 100) return 3;
  // 100 has three digits and gets 4; the cap of 19 takes effect for 19-digit magnitudes.
  return static_cast<int>(std::min<std::int64_t>(decimalDigitsOf(m) + 1, 19));
}

namespace fn {

// The digits are split into groups of 19, leading group first, with the last one padded by zeros
// on the right: 2^64 = 1844674407370955161|6. The number before the braces is the decimal
// exponent.
const StoredConstant constTwoPow64 = {2, 0, 0, 19, {1844674407370955161ull, 6000000000000000000ull}};
const StoredConstant constTwoPow128 = {
    3, 0, 0, 38, {3402823669209384634ull, 6337460743176821145ull, 6000000000000000000ull}};
const StoredConstant constTwoPowMinus64 = {
    3, 0, 0, -20, {5421010862427522170ull, 372640043497085571ull, 2890625000000000000ull}};
const StoredConstant constTwoPowMinus128 = {
    5, 0, 0, -39,
    {2938735877055718769ull, 9218413430556141945ull, 4666389193021880377ull,
     1879265696043148636ull, 8179321289062500000ull}};

void loadPiHalf(Limb* d) {
  load(d, constPiQuarter);
  mulWord(d, d, 2);
}

void loadPi(Limb* d) {
  load(d, constPiQuarter);
  mulWord(d, d, 4);
}

void shiftExponent(Limb* x, std::int64_t delta) {
  if (decIsSpecial(x)) return;
  std::int64_t e;
  if (__builtin_add_overflow(decExponent(x), delta, &e)) {
    // The sum can overflow just when both parts have the same sign, so delta tells the direction.
    // The exponent is then set one past the limit, still out of range.
    e = delta > 0 ? kDecMaxExponent + 1 : -kDecMaxExponent - 1;
  }
  decSetExponent(x, e);
}

// Works from the last three decimal digits, so m must divide 1000: for q = 12345 and m = 8, 345
// mod 8 = 1, as for q itself. t is overwritten with the remainder by 1000.
std::uint64_t integerMod(const Limb* q, std::uint64_t m, Limb* t) {
  if (decIsZero(q)) return 0;
  ScratchMark mark;
  Limb* thousand = decAllocate();
  setWord(thousand, 1000);
  decDivMod(nullptr, t, q, thousand);
  std::uint64_t rest = 0;
  decToWord(&rest, t, AllowTruncation);
  return rest % m;
}

void mulLeading(Limb* d, const Limb* a, const Limb* b, std::int64_t digits) {
  onLeadingLimbs(d, digits, [&] { mul(d, a, b); });
}

void divWordLeading(Limb* d, const Limb* a, std::uint64_t w, std::int64_t digits) {
  onLeadingLimbs(d, digits, [&] { divWord(d, a, w); });
}

void relay(Limb* dst, std::int64_t to, const Limb* src, std::int64_t from) {
  PrecisionScope scope(to);
  if (decIsSpecial(src)) {
    // dst is cleared before src is read, so the two must not be the same number.
    std::fill(dst, dst + decWords(), Limb{0});
    dst[0] = src[0];
    dst[1] = src[1];
  } else {
    const std::int64_t fromLimbs = decLimbsFor(from);
    const int fromTop = static_cast<int>(from - kLimbDigits * (fromLimbs - 1));
    const Limb r = decRelayout(dst + 1, gDecimal.limbCount, static_cast<int>(gDecimal.topLimbDigits),
                               src + 1, fromLimbs, fromTop);
    dst[0] = src[0];
    decRound(dst, r);
  }
}

// Sums z + z^3 / 3 + z^5 / 5 + ..., which is artanh z, or arctan z when alternating. Negating z^2
// makes the powers change sign by themselves.
void oddPowerSeries(Limb* sum, const Limb* z, bool alternating) {
  ScratchMark mark;
  Limb* z2 = decAllocate();
  Limb* power = decAllocate();
  Limb* term = decAllocate();
  mul(z2, z, z);
  if (alternating) decNegate(z2);
  decCopy(power, z);
  decCopy(sum, z);
  for (std::uint64_t i = 3;; i += 2) {
    // Later powers matter less to the sum, so they are computed to the digits termDigits allows.
    // The division goes to term because power must stay undivided for the next step.
    const std::int64_t digits = termDigits(sum, power);
    mulLeading(power, power, z2, digits);
    divWordLeading(term, power, i, digits);
    add(sum, sum, term);
    if (seriesDone(sum, term)) break;
  }
}

}  // namespace fn
}  // namespace orv
