/*
 * Checks the fixed-width integer operations in three stages: hand-computed cases at two limbs,
 * random values against 128-bit machine arithmetic, and random values at larger widths against
 * slower algorithms and algebraic identities. Values are limb vectors, least significant first,
 * and big() pads them to the current width, so setLimbs has to run before a value is built. The
 * error code is shared state that keeps its first value, so tests clear it after an expected
 * failure before checking anything else. Scratch use is compared with its starting level to show
 * that operations give back what they take, on failing paths too.
 */
#include "numbers/integer/big_unsigned.h"

#include <gtest/gtest.h>

#include <vector>

#include "numbers/integer/big_test_util.h"
#include "numbers/integer/limbs.h"
#include "numbers/integer/reference.h"

namespace orv {
namespace {

using test::big;
using test::fromDouble;
using test::RandomLimbs;
using test::toDouble;
using V = std::vector<Limb>;

// Edge limbs: adding 1 to kOnes carries out of the limb, and doubling kTop pushes its only bit
// out.
constexpr Limb kOnes = ~Limb{0};
constexpr Limb kTop = Limb{1} << 63;
constexpr std::uint32_t kNoError = 0;

class BigUnsignedTest : public test::IntegerTest {
 protected:
  static std::uint32_t error() { return arithmeticError(); }
};

TEST_F(BigUnsignedTest, MultiplyFitsExactlyWhenTheTopLimbOfTheProductIsZero) {
  setLimbs(2);
  V r = big({7, 7});
  // Lengths 1 and 2 add up to N + 1, so multiply has to form the product and look at limb 2. The
  // value 2^128 - 1 leaves that limb zero.
  multiply(r.data(), big({kOnes}).data(), big({1, 1}).data());  // (2^64-1)(2^64+1)
  EXPECT_EQ(r, big({kOnes, kOnes}));
  EXPECT_EQ(error(), kNoError);
  // Lengths 2 and 2 exceed N + 1 = 3, so this one is refused on length alone, before any
  // multiplication.
  multiply(r.data(), big({0, 1}).data(), big({0, 1}).data());  // 2^64 * 2^64
  EXPECT_EQ(r, big());
  EXPECT_EQ(error(), static_cast<std::uint32_t>(kErrOverflow));
}

TEST_F(BigUnsignedTest, FailuresLeaveZeroAndTheirCode) {
  setLimbs(2);
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas capture nothing and build their operands
    // themselves. Those temporaries live until the call's full expression ends, which keeps data()
    // valid.
    void (*run)(Limb* r);
    std::uint32_t code;
  };
  const Case cases[] = {
      {"add carry",
       [](Limb* r) {
         // The carry is born in limb 0, where 1 + (2^64 - 1) wraps to 0, and then runs out of limb
         // 1.
         add(r, big({1, kOnes}).data(), big({kOnes, 0}).data());
       },
       kErrOverflow},
      {"addWord carry",
       [](Limb* r) {
         addWord(r, big({kOnes, kOnes}).data(), 1);
       },
       kErrOverflow},
      {"subtract below zero", [](Limb* r) { subtract(r, big({5}).data(), big({6}).data()); },
       kErrOverflow},
      {"decrement zero", [](Limb* r) { decrement(r, big().data()); }, kErrOverflow},
      {"multiplyWord carry",
       [](Limb* r) {
         // 2^127 * 2 = 2^128. The operand already fills both limbs, so the carry has no limb to go
         // to.
         multiplyWord(r, big({0, kTop}).data(), 2);
       },
       kErrOverflow},
      {"multiply too long",
       [](Limb* r) {
         multiply(r, big({1, 1}).data(), big({0, 1}).data());
       },
       kErrOverflow},
      {"shiftRight negative",
       [](Limb* r) {
         shiftRight(r, big({9, 9}).data(), -1);
       },
       kErrUndefined},
      {"shiftRightSmall 65",
       [](Limb* r) {
         shiftRightSmall(r, big({9, 9}).data(), 65);
       },
       kErrUndefined},
      {"shiftLeftSmall 0",
       [](Limb* r) {
         shiftLeftSmall(r, big({9, 9}).data(), 0, false);
       },
       kErrUndefined},
      {"shiftLeftSmall 64",
       [](Limb* r) {
         shiftLeftSmall(r, big({9, 9}).data(), 64, false);
       },
       kErrUndefined},
      {"shiftLeftSmall checked",
       [](Limb* r) {
         // Bit 61 of limb 1 is bit 125 of the value, the lowest one that a shift by 3 moves out of
         // 128 bits.
         shiftLeftSmall(r, big({9, Limb{1} << 61}).data(), 3, true);
       },
       kErrOverflow},
      {"floorLog2 of zero", [](Limb* r) { EXPECT_FALSE(floorLog2(r, big().data())); },
       kErrOverflow},
      {"powerOfTwo 128", [](Limb* r) { powerOfTwo(r, 128); }, kErrOverflow},
      {"powerOfTwo negative", [](Limb* r) { powerOfTwo(r, -1); }, kErrUndefined},
      {"powerOfTwo 2^63", [](Limb* r) { powerOfTwo(r, big({kTop}).data()); }, kErrOverflow},
      {"divMod by zero", [](Limb* r) { divMod(r, nullptr, big({5}).data(), big().data()); },
       kErrDivisionByZero},
      {"divideTest by zero",
       [](Limb* r) { EXPECT_FALSE(divideTest(r, big({5}).data(), big().data())); },
       kErrDivisionByZero},
  };
  const std::size_t scratch = scratchLimbsInUse();
  for (const Case& c : cases) {
    clearArithmeticError();
    // Starts non-zero so that a zero result proves the failing operation cleared it.
    V r = big({3, 3});
    c.run(r.data());
    EXPECT_EQ(r, big()) << c.what;
    EXPECT_EQ(error(), c.code) << c.what;
    EXPECT_EQ(scratchLimbsInUse(), scratch) << c.what;
    // An earlier error is never replaced.
    clearArithmeticError();
    // None of the cases produces kErrUnderflow, so finding it afterwards shows that the case's own
    // code was not stored over it.
    recordArithmeticError(kErrUnderflow);
    c.run(r.data());
    EXPECT_EQ(error(), static_cast<std::uint32_t>(kErrUnderflow)) << c.what;
  }
}

TEST_F(BigUnsignedTest, DivisionByZeroZeroesWhatIsGiven) {
  setLimbs(2);
  V q = big({1, 2});
  V r = big({3, 4});
  divMod(q.data(), r.data(), big({5, 6}).data(), big().data());
  EXPECT_EQ(q, big());
  EXPECT_EQ(r, big());
  EXPECT_EQ(error(), static_cast<std::uint32_t>(kErrDivisionByZero));
  q = big({1, 2});
  Limb rem = 9;
  // divModWord has its own zero check, which divMod does not reach because it returns earlier for
  // b = 0. The code is still set from the call above, so this call is judged by its outputs.
  divModWord(q.data(), &rem, big({5, 6}).data(), 0);
  EXPECT_EQ(q, big());
  EXPECT_EQ(rem, 0u);
  // A later overflow leaves the first code in place.
  recordArithmeticError(kErrOverflow);
  EXPECT_EQ(error(), static_cast<std::uint32_t>(kErrDivisionByZero));
}

TEST_F(BigUnsignedTest, LongDivisionAcrossTheWordBoundary) {
  setLimbs(2);
  struct Case {
    V a, b, q, r;
  };
  const V a = big({5, kTop});  // 2^127 + 5
  const Case cases[] = {
      // by 2^64 + 1 (65 bits): 2^127 + 5 = (2^63 - 1)(2^64 + 1) + 2^63 + 6
      {a, big({1, 1}), big({kTop - 1}), big({kTop + 6})},
      // by 2^64 - 1 (one word): 2^127 + 5 = 2^63 (2^64 - 1) + 2^63 + 5
      {a, big({kOnes}), big({kTop}), big({kTop + 5})},
      {big({5, 1}), big({6, 1}), big(), big({5, 1})},  // a < b
      {big({6, 1}), big({6, 1}), big({1}), big()},     // a = b
      {big({kOnes, kOnes}), big({kOnes, kOnes}), big({1}), big()},
  };
  for (const Case& c : cases) {
    // Both divisions share one signature and must give the same answers. The 9s in q and r expose
    // high limbs that were left uncleared.
    for (auto divide : {&divMod, &divModRadix16}) {
      V q = big({9, 9});
      V r = big({9, 9});
      divide(q.data(), r.data(), c.a.data(), c.b.data());
      EXPECT_EQ(q, c.q);
      EXPECT_EQ(r, c.r);
    }
    // The radix-16 division switches the width internally and puts both fields back.
    EXPECT_EQ(gInteger.integerLimbs, 2);
    EXPECT_EQ(gInteger.integerDigits, 38);
    V q = big({9, 9});
    // The return value must agree with the expected remainder: true for the two a = b cases, false
    // for the others.
    EXPECT_EQ(divideTest(q.data(), c.a.data(), c.b.data()), c.r == big());
    EXPECT_EQ(q, c.q);
  }
  EXPECT_EQ(error(), kNoError);
}

TEST_F(BigUnsignedTest, ResizeChecksTheDroppedLimbs) {
  setLimbs(4);
  const V below = big({1, 2, 0, 0});
  V dst = {7, 7};
  // resize takes its lengths as arguments, so a two-limb target works although the current width
  // is 4.
  resize(dst.data(), 2, below.data(), 4);
  EXPECT_EQ(dst, (V{1, 2}));
  EXPECT_EQ(error(), kNoError);
  // Plain truncation would give {1, 2}; the 3 in limb 2 has to turn that into zero and an error.
  resize(dst.data(), 2, big({1, 2, 3, 0}).data(), 4);
  EXPECT_EQ(dst, (V{0, 0}));
  EXPECT_EQ(error(), static_cast<std::uint32_t>(kErrOverflow));
  clearArithmeticError();
  dst = {7, 7};
  resize(dst.data(), 0, below.data(), 4);
  resize(dst.data(), 2, below.data(), 0);
  EXPECT_EQ(dst, (V{7, 7}));  // nothing written
  EXPECT_EQ(error(), static_cast<std::uint32_t>(kErrInvalidArgument));
  // Widening zero-extends, also in place.
  V wide = {5, 6, 7, 8, 9};
  // Source and target are the same array: limbs 0 and 1 stay, and the old 7, 8 and 9 must be
  // cleared.
  resize(wide.data(), 5, wide.data(), 2);
  EXPECT_EQ(wide, (V{5, 6, 0, 0, 0}));
}

TEST_F(BigUnsignedTest, ShiftsCarryBitsAcrossLimbs) {
  setLimbs(2);
  V r = big();
  Limb out = 9;
  // The low four bits of 0x34 are 4 and move to the top of limb 0, beside 0x12 >> 4 = 1. The low
  // four bits of 0x12 are the 2 shifted out.
  shiftRightSmall(r.data(), big({0x12, 0x34}).data(), 4, &out);
  EXPECT_EQ(r, big({0x4000000000000001, 0x3}));
  EXPECT_EQ(out, 2u);
  shiftRightSmall(r.data(), big({0x12, 0x34}).data(), 64, &out);
  EXPECT_EQ(r, big({0x34}));
  EXPECT_EQ(out, 0x12u);
  shiftRightSmall(r.data(), big({0x12, 0x34}).data(), 0, &out);
  EXPECT_EQ(r, big({0x12, 0x34}));
  EXPECT_EQ(out, 0u);
  shiftRightSmall(r.data(), big({0x12, 0x34}).data(), 65, &out);
  EXPECT_EQ(out, 0u);
  // The count of 65 has recorded an error; without this the check for no error at the end would
  // fail.
  clearArithmeticError();
  // Bit 63 of limb 0 becomes bit 0 of limb 1, giving 2 * 1 + 1 = 3 there, and nothing leaves the
  // top.
  shiftLeftSmall(r.data(), big({kTop | 1, 1}).data(), 1, true);
  EXPECT_EQ(r, big({2, 3}));
  shiftLeftSmall(r.data(), big({0, kTop | 1}).data(), 1, false);  // top bit dropped unchecked
  EXPECT_EQ(r, big({0, 2}));
  // 127 is one whole limb plus 63 bits and keeps just the top bit. 128 is the first count that
  // leaves nothing, and 2^31 meets the separate limit on large counts.
  shiftRight(r.data(), big({0, kTop}).data(), 127);
  EXPECT_EQ(r, big({1}));
  shiftRight(r.data(), big({0, kTop}).data(), 128);
  EXPECT_EQ(r, big());
  shiftRight(r.data(), big({0, kTop}).data(), std::int64_t{1} << 31);
  EXPECT_EQ(r, big());
  EXPECT_EQ(error(), kNoError);
}

TEST_F(BigUnsignedTest, BinaryLogarithmAndPowersOfTwo) {
  setLimbs(2);
  struct Case {
    V a;
    Limb log;
    bool exact;
  };
  // The pairs share a logarithm and differ in exactness: {0, 1} and {1, 1} both give 64, but the
  // second is 2^64 + 1.
  for (const Case& c : {Case{big({1}), 0, true}, Case{big({3}), 1, false},
                        Case{big({0, 1}), 64, true}, Case{big({1, 1}), 64, false},
                        Case{big({0, kTop}), 127, true}, Case{big({kOnes, kOnes}), 127, false}}) {
    V r = big({5, 5});
    EXPECT_EQ(floorLog2(r.data(), c.a.data()), c.exact);
    EXPECT_EQ(r, big({c.log}));
  }
  V r = big();
  powerOfTwo(r.data(), 127);
  EXPECT_EQ(r, big({0, kTop}));
  powerOfTwo(r.data(), big({64}).data());
  EXPECT_EQ(r, big({0, 1}));
  EXPECT_EQ(error(), kNoError);
}

// At width 2 every operation is checked against 128-bit machine arithmetic.
TEST_F(BigUnsignedTest, MatchesMachineArithmeticAtTwoLimbs) {
  setLimbs(2);
  // The fixed seed repeats the same values on each run, so a reported iteration can be reproduced.
  RandomLimbs rnd(2024);
  const DoubleLimb max = ~DoubleLimb{0};
  const std::size_t scratch = scratchLimbsInUse();
  for (int iter = 0; iter < 20000; ++iter) {
    const V av = rnd.value(2);
    const V bv = rnd.value(2);
    const DoubleLimb a = toDouble(av);
    const DoubleLimb b = toDouble(bv);
    const Limb k = rnd.limb();
    V r = big();
    // On failure the expected value is ignored and zero is required, so callers may pass a wrapped
    // result. The error is cleared each time because a kept code would hide the outcome of the
    // next operation.
    auto check = [&](const char* what, DoubleLimb expected, bool fails) {
      EXPECT_EQ(toDouble(r), fails ? 0 : expected) << what << iter;
      EXPECT_EQ(error(), fails ? static_cast<std::uint32_t>(kErrOverflow) : 0u) << what << iter;
      clearArithmeticError();
    };
    add(r.data(), av.data(), bv.data());
    check("add", a + b, a + b < a);
    addWord(r.data(), av.data(), k);
    check("addWord", a + k, a + k < a);
    subtract(r.data(), av.data(), bv.data());
    check("subtract", a - b, a < b);
    decrement(r.data(), av.data());
    check("decrement", a - 1, a == 0);
    multiply(r.data(), av.data(), bv.data());
    // a * b exceeds max exactly when a > floor(max / b), which tests for overflow without a wider
    // type. b = 0 is excluded to keep the division defined.
    check("multiply", a * b, b != 0 && a > max / b);
    multiplyWord(r.data(), av.data(), k);
    check("multiplyWord", a * k, k != 0 && a > max / k);
    if (b != 0) {
      V q = big();
      divMod(q.data(), r.data(), av.data(), bv.data());
      ASSERT_EQ(toDouble(q), a / b) << iter;
      ASSERT_EQ(toDouble(r), a % b) << iter;
    }
    // Word division with table, power-of-two, computed and caller-supplied reciprocals.
    const Limb divisors[] = {1, 2, 3, 10, 1024, 2000, 2001, kTop, kOnes, k == 0 ? 7 : k};
    for (Limb d : divisors) {
      V q = big();
      Limb rem = 0;
      divModWord(q.data(), &rem, av.data(), d);
      ASSERT_EQ(toDouble(q), a / d) << d;
      ASSERT_EQ(rem, static_cast<Limb>(a % d)) << d;
    }
    // The text writer's divisor 10^19 with its reciprocal floor(2^127 / 10^19) supplied.
    {
      const Limb d = 10000000000000000000ull;
      V q = big();
      Limb rem = 0;
      // 10^19 lies between 2^63 and 2^64, so s is 63 in divModWord and the reciprocal's scale is
      // 2^(64+63) = 2^127.
      divModWord(q.data(), &rem, av.data(), d, 0xEC1E4A7DB69561A5ull);
      ASSERT_EQ(toDouble(q), a / d);
      ASSERT_EQ(rem, static_cast<Limb>(a % d));
    }
    const int c = static_cast<int>(rnd.below(130));
    shiftRight(r.data(), av.data(), c);
    // Shifting a 128-bit value by 128 or more is undefined in C++, so the expected zero is written
    // out.
    ASSERT_EQ(toDouble(r), c >= 128 ? 0 : a >> c);
    if (c <= 64) {
      Limb out = 0;
      shiftRightSmall(r.data(), av.data(), c, &out);
      ASSERT_EQ(toDouble(r), a >> c);
      ASSERT_EQ(out, c == 0 ? 0 : static_cast<Limb>(a & ((DoubleLimb{1} << c) - 1)));
    }
    if (c >= 1 && c <= 63) {
      shiftLeftSmall(r.data(), av.data(), c, true);
      // The top c bits of a are the ones lost. c is at least 1 here, which keeps the count 128 - c
      // below 128.
      check("shiftLeftSmall", a << c, (a >> (128 - c)) != 0);
    }
    EXPECT_EQ(compare(av.data(), bv.data()), a < b ? -1 : (a > b ? 1 : 0));
    // The full product in four limbs from its 64-bit halves.
    V full(4);
    multiplyFull(full.data(), av.data(), bv.data());
    const Limb a0 = av[0], a1 = av[1], b0 = bv[0], b1 = bv[1];
    const DoubleLimb p00 = static_cast<DoubleLimb>(a0) * b0, p01 = static_cast<DoubleLimb>(a0) * b1;
    const DoubleLimb p10 = static_cast<DoubleLimb>(a1) * b0, p11 = static_cast<DoubleLimb>(a1) * b1;
    // Column 1 adds three values below 2^64, so its carry is at most 2 and passes into high. high
    // cannot overflow, being the top 128 bits of a product below 2^256.
    const DoubleLimb mid = (p00 >> 64) + static_cast<Limb>(p01) + static_cast<Limb>(p10);
    const DoubleLimb high = (p01 >> 64) + (p10 >> 64) + (mid >> 64) + p11;
    ASSERT_EQ(full, (V{static_cast<Limb>(p00), static_cast<Limb>(mid), static_cast<Limb>(high),
                       static_cast<Limb>(high >> 64)}));
    ASSERT_EQ(scratchLimbsInUse(), scratch);
  }
}

// At larger widths: the fast kernels against the literal algorithms and against identities.
TEST_F(BigUnsignedTest, DivisionAndProductsAgreeWithOraclesAndIdentities) {
  RandomLimbs rnd(77);
  for (std::int64_t width : {3, 5, 9, 26, 65}) {
    setLimbs(width);
    const std::size_t n = static_cast<std::size_t>(width);
    const std::size_t scratch = scratchLimbsInUse();
    // Fewer rounds at the wide settings, where each one costs much more.
    const int rounds = width > 20 ? 150 : 1500;
    for (int iter = 0; iter < rounds; ++iter) {
      const V a = rnd.value(n);
      V b = rnd.value(n);
      // Division by zero would record an error and give no quotient to check.
      if (bigIsZero(b.data())) b[0] = 1;
      V q(n), r(n), q2(n), r2(n), back(n);
      divMod(q.data(), r.data(), a.data(), b.data());
      divModRadix16(q2.data(), r2.data(), a.data(), b.data());
      ASSERT_EQ(q, q2) << width << " " << iter;
      ASSERT_EQ(r, r2) << width << " " << iter;
      // A remainder below b together with q * b + r = a below fixes the quotient uniquely, so this
      // proves the division without relying on the second algorithm.
      ASSERT_LT(compare(r.data(), b.data()), 0);
      multiply(back.data(), q.data(), b.data());  // q*b <= a always fits
      add(back.data(), back.data(), r.data());
      ASSERT_EQ(back, a);
      // The product against the schoolbook oracle; multiply fails exactly when the oracle's
      // upper half is not zero, and otherwise (a*b)/b = a.
      V full(2 * n), oracle(2 * n);
      limbsMultiplySchoolbook(oracle.data(), a.data(), n, b.data(), n);
      multiplyFull(full.data(), a.data(), b.data());
      ASSERT_EQ(full, oracle);
      V p(n);
      multiply(p.data(), a.data(), b.data());
      // The oracle's upper n limbs decide which outcome multiply must have: the exact product
      // without an error, or zero with an overflow.
      if (limbsLength(oracle.data() + n, n) == 0) {
        ASSERT_EQ(error(), kNoError);
        ASSERT_EQ(p, V(oracle.begin(), oracle.begin() + width));
        V back2(n);
        divMod(back2.data(), nullptr, p.data(), b.data());
        ASSERT_EQ(back2, a);
      } else {
        ASSERT_EQ(error(), static_cast<std::uint32_t>(kErrOverflow));
        ASSERT_EQ(p, V(n, 0));
        // Left in place, this code would fail the kNoError check of a later round whose product
        // fits.
        clearArithmeticError();
      }
      multiplyFull(full.data(), a.data(), a.data());  // the squaring path
      limbsMultiplySchoolbook(oracle.data(), a.data(), n, a.data(), n);
      ASSERT_EQ(full, oracle);
      // Results may be operands.
      V inPlace = a;
      // First the quotient replaces the dividend, then the remainder replaces the divisor; each
      // must match the result computed into separate arrays.
      divMod(inPlace.data(), nullptr, inPlace.data(), b.data());
      ASSERT_EQ(inPlace, q);
      inPlace = b;
      divMod(nullptr, inPlace.data(), a.data(), inPlace.data());
      ASSERT_EQ(inPlace, r);
      ASSERT_EQ(scratchLimbsInUse(), scratch);
    }
  }
  EXPECT_EQ(error(), kNoError);
}

}  // namespace
}  // namespace orv
