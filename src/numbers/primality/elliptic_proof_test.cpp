#include "numbers/primality/elliptic_proof.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "numbers/primality/prime_reference_values.h"
#include "numbers/primality/probable_prime.h"
#include "tools/primes/prime_test_util.h"

namespace orv {
namespace {

using test::isPrime;
using test::mulModSlow;
using test::neverCancelled;
using test::parseWide;
using test::wideText;

class EllipticProof : public test::PrimeTest {};

Limb powModSmall(Limb x, Limb e, Limb p) {
  Limb r = 1;
  for (x %= p; e != 0; e >>= 1, x = x * x % p)
    if ((e & 1) != 0) r = r * x % p;
  return r;
}

// The points of y^2 = x^3 + a x + b over F_p (p below 2^31), counted one x at a time.
Limb countPoints(Limb p, Limb a, Limb b) {
  Limb count = 1;  // the point at infinity
  for (Limb x = 0; x < p; ++x) {
    const Limb f = (x * x % p * x + a * x + b) % p;
    count += f == 0 ? 1 : powModSmall(f, (p - 1) / 2, p) == 1 ? 2 : 0;
  }
  return count;
}

TEST_F(EllipticProof, SquareRootsModuloPrimes) {
  // Primes with n - 1 divisible by 2, by 2^30 and by 2^64 (the longest Tonelli-Shanks loops).
  std::mt19937_64 rng(11);
  for (const char* text : {"1000003", "3221225473", "170141183460469231731687303715884105727",
                           "85070591730234616013417604447618465793", test::kPrimes38Digits[0]}) {
    const U128 n = parseWide(text);
    int squares = 0;
    for (int i = 0; i < 40; ++i) {
      const U128 x = ((static_cast<U128>(rng()) << 64) | rng()) % n;
      const U128 a = mulModSlow(x, x, n);
      U128 root = 0;
      ASSERT_TRUE(squareRootModPrime(n, a, &root)) << text;
      EXPECT_EQ(mulModSlow(root, root, n), a) << text;
      // Random residues: a root only for squares, and about half are.
      const U128 r = ((static_cast<U128>(rng()) << 64) | rng()) % n;
      if (squareRootModPrime(n, r, &root)) {
        EXPECT_EQ(mulModSlow(root, root, n), r) << text;
        ++squares;
      }
    }
    EXPECT_GT(squares, 8) << text;
    EXPECT_LT(squares, 32) << text;
  }
}

TEST_F(EllipticProof, CornacchiaAgainstHandCheckedSolutions) {
  // 4p = u^2 + d v^2, every solution in positive u, v found once by a computer-algebra system.
  struct Row {
    const char* p;
    std::uint32_t d;
    std::vector<std::pair<U128, U128>> solutions;
  };
  const Row rows[] = {
      {"1000003", 3, {{2000, 2}, {1003, 999}, {997, 1001}}},
      {"1000033", 4, {{1826, 408}, {816, 913}}},
      {"1000099", 7, {{1532, 486}}},
      {"1000003", 8, {{302, 699}}},
      {"1000003", 11, {{1184, 486}}},
      {"1000003", 163, {{1992, 14}}},
      {"1000039", 15, {{1216, 410}}},
      {"1000033", 23, {{1970, 72}}},
      {"10000000000000000000000000000000000043",
       7,
       {{parseWide("3893631056722838980"), parseWide("1883751469584160414")}}},
      {"1000037", 15, {}},  // -15 is a square modulo it, but 4p has no such form
  };
  for (const Row& row : rows) {
    const U128 n = parseWide(row.p);
    U128 s = 0, u = 0, v = 0;
    ASSERT_TRUE(squareRootModPrime(n, n - row.d, &s)) << row.p;
    const bool found = cornacchia(n, row.d, s, &u, &v);
    ASSERT_EQ(found, !row.solutions.empty()) << row.p << " d=" << row.d;
    if (!found) continue;
    bool listed = false;
    for (const auto& [su, sv] : row.solutions) listed = listed || (su == u && sv == v);
    EXPECT_TRUE(listed) << row.p << " d=" << row.d << ": " << wideText(u) << ", " << wideText(v);
  }
}

TEST_F(EllipticProof, CurvesHaveTheOrderAskedFor) {
  // Small primes, one discriminant of each class number from 1 to 6; the traces t (|t| from
  // 4p = t^2 + d v^2, and the other units' for d = 3 and 4) found once by a computer-algebra
  // system. Each order p + 1 -+ t whose largest prime factor q may serve asks for its curve (the
  // right twist among 2, 4 or 6), which must have exactly that many points.
  struct Row {
    Limb p;
    std::uint32_t d;
    Limb traces[3];
  };
  const Row rows[] = {
      {100003, 3, {632, 337, 295}}, {100057, 4, {582, 248}}, {100003, 7, {572}},
      {100069, 15, {326}},          {100357, 23, {26}},      {100207, 39, {632}},
      {100069, 47, {262}},          {100363, 87, {620}},
  };
  for (const Row& row : rows) {
    int asked = 0;
    const double bound = std::pow(std::pow(static_cast<double>(row.p), 0.25) + 1, 2);
    for (Limb t : row.traces) {
      if (t == 0) continue;
      for (Limb order : {row.p + 1 - t, row.p + 1 + t}) {
        Limb q = order, rest = order;
        for (Limb f = 2; f * f <= rest; ++f)
          while (rest % f == 0) rest /= f;
        q = rest;  // the largest prime factor
        if (static_cast<double>(q) <= bound + 1 || q >= row.p) continue;
        ++asked;
        EllipticStep step;
        ASSERT_EQ(ellipticCurveOfOrder(row.p, row.d, order / q, q, step, neverCancelled()),
                  StepSearch::kFound)
            << row.p << " d=" << row.d << " order " << order;
        const Limb a = static_cast<Limb>(step.a), b = static_cast<Limb>(step.b);
        const Limb x = static_cast<Limb>(step.x), y = static_cast<Limb>(step.y);
        EXPECT_EQ((y * y + row.p * row.p - (x * x % row.p * x + a * x + b) % row.p) % row.p, 0u);
        EXPECT_EQ(countPoints(row.p, a, b), order) << row.p << " d=" << row.d;
      }
    }
    EXPECT_GE(asked, 2) << row.p << " d=" << row.d;
  }
}

// Forged steps for composite n. The first is built (by a computer-algebra system, once) so that
// every condition but one holds: n = p1 p2 with p1 = 1048583, p2 = 2^100 + 277, the curve has
// the prime order q modulo p2 and k points modulo p1, so Q = [k]P is the point at infinity
// modulo p1 and [q]Q = O modulo both; only Q's Z, 0 modulo p1, shows that n is not proven.
TEST_F(EllipticProof, ForgedStepsForCompositesAreRefused) {
  const EllipticStep forged{parseWide("591370352541801030871615287600745769"),
                            parseWide("1279639518981743876227922746528324371"),
                            parseWide("81864632201537454298955499833620006"),
                            parseWide("647564302737519526614441422842718864"),
                            1047644,
                            parseWide("1267650600228228265858127851703")};
  const U128 n = parseWide("1329236869339117470509617537493239699");
  EXPECT_FALSE(checkEllipticStep(n, forged));
  // Modulo the prime p2 the same curve and point (k = 1) are a genuine step.
  const U128 p2 = parseWide("1267650600228229401496703205653");
  EXPECT_TRUE(checkEllipticStep(
      p2, {forged.a % p2, forged.b % p2, forged.x % p2, forged.y % p2, 1, forged.q}));
  // y^2 = x^3 + x + 1 through (0, 1) with q the least prime above (n^(1/4) + 1)^2: a Carmichael
  // number above 2^64 (6291991 * 12583981 * 18875971) and a product of two 64-bit primes.
  for (const auto& [number, q] :
       {std::pair{"1494567203952363107041", "38660025997"},
        std::pair{"85070601871439419333439118277554999521", "9223372592684574637"}}) {
    for (U128 k : {U128{1}, U128{2}, U128{12}}) {
      EXPECT_FALSE(checkEllipticStep(parseWide(number), {1, 1, 0, 1, k, parseWide(q)})) << number;
    }
  }
  // Steps that break one condition each: a point off the curve, q at the bound, a singular
  // curve, n divisible by 3.
  const U128 q = forged.q;
  EXPECT_FALSE(checkEllipticStep(
      p2, {forged.a % p2, forged.b % p2, forged.x % p2, (forged.y + 1) % p2, 1, q}));
  EXPECT_FALSE(checkEllipticStep(
      p2, {forged.a % p2, forged.b % p2, forged.x % p2, forged.y % p2, 1, 1125899906842597}));
  EXPECT_FALSE(checkEllipticStep(p2, {0, 0, 1, 1, 1, q}));
  EXPECT_FALSE(checkEllipticStep(
      p2 * 3, {forged.a % p2, forged.b % p2, forged.x % p2, forged.y % p2, 1, q}));
}

TEST_F(EllipticProof, CompositesThatPassStrongTestsAreNeverProven) {
  const char* composites[] = {
      "318665857834031151167461",                // strong pseudoprime to the bases 2 .. 37
      "3317044064679887385961981",               // to the bases 2 .. 41
      "1494567203952363107041",                  // Carmichael: 6291991 * 12583981 * 18875971
      "85070601871439419333439118277554999521",  // two 64-bit primes
      "1329236869339117470509617537493239699",   // the forged step's n
  };
  for (const char* text : composites)
    EXPECT_NE(proveByCurves(parseWide(text), neverCancelled()), StepSearch::kFound) << text;
  // (a F + 1)(c F + 1), both factors prime, with F a large power of two.
  const U128 f = U128{1} << 40;
  int built = 0;
  for (U128 a = 1; built < 4 && a < 400; ++a) {
    if (!baillieWagstaff(a * f + 1)) continue;
    for (U128 c = a + 1; c < a + 200; ++c) {
      if (!baillieWagstaff(c * f + 1)) continue;
      EXPECT_NE(proveByCurves((a * f + 1) * (c * f + 1), neverCancelled()), StepSearch::kFound);
      ++built;
      break;
    }
  }
  EXPECT_EQ(built, 4);
}

TEST_F(EllipticProof, ProbablePrimesOf65To128BitsAreProvenByCurves) {
  // The reference primes and random probable primes of each size: a chain of curves, not the
  // fallback, proves nearly all of them.
  for (const char* p : test::kPrimes38Digits)
    EXPECT_EQ(proveByCurves(parseWide(p), neverCancelled()), StepSearch::kFound) << p;
  std::mt19937_64 rng(128);
  int proven = 0, tried = 0;
  for (int bits = 65; bits <= 128; ++bits) {
    for (int i = 0; i < 3; ++i) {
      U128 n = (static_cast<U128>(rng()) << 64) | rng();
      if (bits < 128) n &= (U128{1} << bits) - 1;
      n |= (U128{1} << (bits - 1)) | 1;
      while (!baillieWagstaff(n)) n += 2;
      if ((n >> (bits - 1)) != 1) continue;  // passed the size
      ++tried;
      const StepSearch result = proveByCurves(n, neverCancelled());
      EXPECT_NE(result, StepSearch::kStopped);
      proven += result == StepSearch::kFound ? 1 : 0;
    }
  }
  EXPECT_GE(proven, tried - 3);
}

TEST_F(EllipticProof, AStopRequestEndsTheSearch) {
  CancelToken cancel;
  cancel.request();
  EXPECT_EQ(proveByCurves(parseWide(test::kPrimes38Digits[0]), cancel), StepSearch::kStopped);
}

}  // namespace
}  // namespace orv
