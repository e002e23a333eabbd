// The digit-level helpers against plain arithmetic: divPow10 against the hardware division,
// divideNormalized against 128-bit division, and shiftDigits and its literal form against a shift
// of the decimal digit string.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "numbers/decimal/digits.h"

namespace orv::digits {
namespace {

TEST(Digits, DivPow10MatchesDivisionForEveryPower) {
  std::mt19937_64 rng(25);
  std::vector<Limb> xs = {0,
                          1,
                          9,
                          10,
                          ~Limb{0},
                          ~Limb{0} - 1,
                          kBase - 1,
                          kBase,
                          kBase + 1,
                          Limb{1} << 63,
                          (Limb{1} << 63) - 1};
  // A truncated quotient changes its value exactly at multiples of 10^d, so the multiples and
  // their neighbours are where an inexact reciprocal would first be off by one.
  for (int d = 0; d < 20; ++d) {
    for (Limb k : {Limb{1}, Limb{2}, Limb{7}, Limb{9}, Limb{999999}}) {
      const Limb p = kPow10[static_cast<std::size_t>(d)];
      // Skips products that would pass 2^64: for d = 19 the limit is 1, so only k = 1 stays.
      if (k > ~Limb{0} / p) continue;
      xs.push_back(k * p);
      xs.push_back(k * p - 1);
      xs.push_back(k * p + 1);
    }
  }
  for (int i = 0; i < 20000; ++i) {
    // The whole 64-bit range counts, not just limbs below 10^19. The shift two lines down adds
    // values of every bit length.
    xs.push_back(rng());
    xs.push_back(rng() % kBase);
    xs.push_back(rng() >> (rng() % 64));
  }
  for (int d = 0; d < 20; ++d) {
    for (const Limb x : xs) {
      Limb rest = 0, restLiteral = 0;
      const Limb q = divPow10(x, d, &rest);
      ASSERT_EQ(q, divPow10Literal(x, d, &restLiteral)) << x << " / 10^" << d;
      ASSERT_EQ(rest, restLiteral) << x << " / 10^" << d;
    }
  }
}

TEST(Digits, DivideNormalizedMatchesWideDivision) {
  std::mt19937_64 rng(19);
  std::vector<Limb> divisors = {kBase, Limb{1} << 63, ~Limb{0}, (Limb{1} << 63) + 1};
  // The division requires a divisor with its top bit set, which the OR forces.
  for (int i = 0; i < 200; ++i) divisors.push_back(rng() | (Limb{1} << 63));
  for (const Limb d : divisors) {
    const Limb inverse = normalizedInverse(d);
    for (int i = 0; i < 200; ++i) {
      // Keeping high below d makes the quotient fit one limb. Round 0 is the largest such
      // dividend, d * 2^64 - 1, with quotient 2^64 - 1 and remainder d - 1; round 1 is zero.
      const Limb high = i == 0 ? d - 1 : i == 1 ? 0 : rng() % d;
      const Limb low = i == 0 ? ~Limb{0} : i == 1 ? 0 : rng();
      const DoubleLimb x = (static_cast<DoubleLimb>(high) << 64) | low;
      Limb rest = 0;
      const Limb q = divideNormalized(high, low, d, inverse, &rest);
      ASSERT_EQ(q, static_cast<Limb>(x / d));
      ASSERT_EQ(rest, static_cast<Limb>(x % d));
    }
  }
}

std::string digitString(const std::vector<Limb>& limbs) {
  std::string s;
  for (const Limb l : limbs) {
    const std::string t = std::to_string(l);
    // Inner zeros count as digits, so 7 becomes eighteen zeros and a 7. A limb of 10^19 or more
    // would make the pad length wrap.
    s += std::string(19 - t.size(), '0') + t;
  }
  return s;
}

// The limbs whose digit string has the digit of src at position p + z at position p.
std::vector<Limb> shiftedModel(const std::vector<Limb>& src, std::ptrdiff_t m, std::int64_t z) {
  const std::string s = digitString(src);
  std::vector<Limb> out(static_cast<std::size_t>(m), 0);
  for (std::int64_t p = 0; p < 19 * m; ++p) {
    // Positions outside src read as zero. With src = {7} and m = 1, z = 1 gives 70 and z = -1
    // gives 0, the 7 having dropped off the end.
    const std::int64_t from = p + z;
    const int digit = from >= 0 && from < static_cast<std::int64_t>(s.size()) ? s[from] - '0' : 0;
    Limb& l = out[static_cast<std::size_t>(p / 19)];
    l = l * 10 + static_cast<Limb>(digit);
  }
  return out;
}

TEST(Digits, ShiftDigitsMovesTheDigitString) {
  std::mt19937_64 rng(7);
  auto randomLimb = [&]() -> Limb {
    switch (rng() % 5) {
      case 0:
        return 0;
      case 1:
        return kBase - 1;
      case 2:
        // Stops at 10^18, since 10^19 no longer fits a limb's 19 digits.
        return kPow10[rng() % 19];
      default:
        return rng() % kBase;
    }
  };
  for (int round = 0; round < 300; ++round) {
    const std::ptrdiff_t n = 1 + static_cast<std::ptrdiff_t>(rng() % 6);
    const std::ptrdiff_t m = 1 + static_cast<std::ptrdiff_t>(rng() % 7);
    std::vector<Limb> src(static_cast<std::size_t>(n));
    for (Limb& l : src) l = randomLimb();
    // At most 6 source and 7 target limbs, so 8 limbs either way runs past the point where
    // everything is shifted out, and passes through whole-limb shifts too.
    for (std::int64_t z = -19 * 8; z <= 19 * 8; ++z) {
      const std::vector<Limb> expected = shiftedModel(src, m, z);
      // The nonzero fill exposes a limb that shiftDigits fails to write.
      std::vector<Limb> dst(static_cast<std::size_t>(m), 12345);
      shiftDigits(dst.data(), m, src.data(), n, z);
      ASSERT_EQ(dst, expected) << "n " << n << " m " << m << " z " << z;
      shiftDigitsLiteral(dst.data(), m, src.data(), n, z);
      ASSERT_EQ(dst, expected) << "literal, n " << n << " m " << m << " z " << z;
      // In place, as the callers use it.
      std::vector<Limb> same = src;
      // Works only because the loops run forwards for z >= 0 and backwards for z < 0, reading each
      // source limb before overwriting it.
      shiftDigits(same.data(), n, same.data(), n, z);
      ASSERT_EQ(same, shiftedModel(src, n, z)) << "in place, n " << n << " z " << z;
    }
  }
}

}  // namespace
}  // namespace orv::digits
