/*
 * Checks the integer functions in two ways: tables of small or boundary values at two or three
 * limbs, and random operands compared with slower reference routines or with algebraic identities.
 * The functions take raw limb pointers and work at the current width, so a test calls setLimbs
 * before it builds its operands. Error state outlives a call: a code left pending survives later
 * successful calls, because their error scope puts it back. Tests therefore clear it wherever an
 * overflow is an accepted outcome, and otherwise end by expecting no error. The stop request is
 * shared with the functions in the same way and has to be withdrawn after use.
 */
#include "numbers/integer/integer_functions.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "numbers/cancel.h"
#include "numbers/integer/big_test_util.h"
#include "numbers/integer/reference.h"

namespace orv {
namespace {

using test::big;
using test::RandomLimbs;
using V = std::vector<Limb>;

constexpr Limb kOnes = ~Limb{0};
// 2^63 is the smallest value that smallValue answers with -1, so as an index or exponent it takes
// the branch for numbers too large for a signed word.
constexpr Limb kTop = Limb{1} << 63;
constexpr std::uint32_t kNoError = 0;

class IntegerFunctionsTest : public test::IntegerTest {
 protected:
  static std::uint32_t error() { return arithmeticError(); }
  // The cast gives expected codes the unsigned type that error() returns, so EXPECT_EQ compares
  // like with like.
  static std::uint32_t code(ArithmeticError e) { return static_cast<std::uint32_t>(e); }
};

TEST_F(IntegerFunctionsTest, RootsOfSmallValuesAndTheirExactness) {
  setLimbs(2);
  struct Case {
    Limb x;
    std::int64_t k;
    Limb root;
    bool exact;
  };
  // The index cases sit around the shortcut k >= bit length. The all-ones word has 64 bits, so
  // index 64 returns 1 without iterating, while index 63 runs Newton's iteration and finds 2,
  // since 2^63 <= 2^64 - 1 < 3^63. The value 2^63 with index 63 is the exact neighbour.
  for (const Case& c :
       {Case{0, 2, 0, true}, Case{1, 2, 1, true}, Case{2, 2, 1, false}, Case{3, 2, 1, false},
        Case{4, 2, 2, true}, Case{26, 3, 2, false}, Case{27, 3, 3, true}, Case{5, 1, 5, true},
        Case{0, 7, 0, true}, Case{1, 1000, 1, true}, Case{kOnes, 1000, 1, false},
        Case{kOnes, 64, 1, false}, Case{kOnes, 63, 2, false}, Case{kTop, 63, 2, true}}) {
    // Starting from non-zero limbs shows that the function writes the full width: a root of one
    // limb must also clear the upper one.
    V r = big({9, 9});
    if (c.k == 2) {
      EXPECT_EQ(squareRootFloor(r.data(), big({c.x}).data()), c.exact) << c.x;
      EXPECT_EQ(r, big({c.root})) << c.x;
    }
    r = big({9, 9});
    EXPECT_EQ(rootFloorWord(r.data(), big({c.x}).data(), c.k), c.exact) << c.x << " " << c.k;
    EXPECT_EQ(r, big({c.root})) << c.x << " " << c.k;
    r = big({9, 9});
    EXPECT_EQ(rootFloor(r.data(), big({static_cast<Limb>(c.k)}).data(), big({c.x}).data()),
              c.exact);
    EXPECT_EQ(r, big({c.root}));
  }
  V r = big();
  // 2^128 - 1 lies just below (2^64)^2, so the root is 2^64 - 1. The raised estimate starts above
  // 2^64 in two limbs, and the iteration has to come down to a single limb.
  EXPECT_FALSE(squareRootFloor(r.data(), big({kOnes, kOnes}).data()));
  EXPECT_EQ(r, big({kOnes}));
  // An index of 2^63 or more: 1 for every non-zero radicand, exact only for 1.
  EXPECT_FALSE(rootFloor(r.data(), big({0, 1}).data(), big({kOnes, 5}).data()));
  EXPECT_EQ(r, big({1}));
  EXPECT_TRUE(rootFloor(r.data(), big({kTop}).data(), big({1}).data()));
  // A zero radicand is tested before the size of the index, so the root is an exact 0 even when
  // the index does not fit a signed word.
  EXPECT_TRUE(rootFloor(r.data(), big({kTop}).data(), big().data()));
  EXPECT_EQ(r, big());
  EXPECT_EQ(error(), kNoError);
}

TEST_F(IntegerFunctionsTest, PowersAndPowersOfTen) {
  setLimbs(2);
  struct Case {
    V a;
    std::int64_t e;
    V result;
  };
  // 2^127 is the largest power of two in two limbs. Its exponent has seven one bits, so the base
  // is squared six times, up to 2^64; a seventh squaring would give 2^128 and a false overflow.
  // The last case, 2^64 to the power 1, likewise fails if the base is squared after the final
  // exponent bit. 0^0 is 1 because the exponent is tested before the base.
  for (const Case& c : {Case{big({2}), 127, big({0, kTop})}, Case{big({0}), 0, big({1})},
                        Case{big({0}), 5, big()}, Case{big({kOnes}), 1, big({kOnes})},
                        Case{big({3}), 4, big({81})}, Case{big({0, 1}), 1, big({0, 1})}}) {
    V r = big({9, 9});
    powerWord(r.data(), c.a.data(), c.e);
    EXPECT_EQ(r, c.result);
    r = big({9, 9});
    power(r.data(), c.a.data(), big({static_cast<Limb>(c.e)}).data());
    EXPECT_EQ(r, c.result);
  }
  V r = big();
  // An exponent beyond 63 bits never reaches the power loop. Base 1 still gives 1 and base 0 gives
  // 0; other bases count as overflow.
  power(r.data(), big({1}).data(), big({kOnes, kOnes}).data());
  EXPECT_EQ(r, big({1}));
  power(r.data(), big({0}).data(), big({kOnes, kOnes}).data());
  EXPECT_EQ(r, big());
  struct Ten {
    std::int64_t k;
    V value;
  };
  // Exponents up to 19 come from the table of powers. 20 = 16 * 1 + 4 is the first built as
  // (10^16)^1 * 10^4, and 38 = 16 * 2 + 6 becomes (10^16)^2 * 10^6, the largest power of ten below
  // 2^128.
  for (const Ten& t : {Ten{0, big({1})}, Ten{16, big({0x2386F26FC10000})},
                       Ten{19, big({0x8AC7230489E80000})}, Ten{20, big({0x6BC75E2D63100000, 5})},
                       Ten{38, big({0x098A224000000000, 0x4B3B4CA85A86C47A})}}) {
    powerOfTen(r.data(), t.k);
    EXPECT_EQ(r, t.value) << t.k;
    powerOfTen(r.data(), big({static_cast<Limb>(t.k)}).data());
    EXPECT_EQ(r, t.value) << t.k;
  }
  EXPECT_EQ(error(), kNoError);
}

TEST_F(IntegerFunctionsTest, LogarithmsCountWholeDivisions) {
  setLimbs(3);
  struct Case {
    V base, x;
    Limb log;
    bool exact;
  };
  // For base 10 the word-sized divisor is 10^19, worth 19 steps. 10^40 is divided by it twice,
  // leaving 100, then by 10 twice, so the count is 38 + 2 = 40. 7 * 10^19 divides without
  // remainder but leaves 7, not 1, so it is not exact. 3^40 is the largest power of 3 in a word,
  // which settles the all-ones word in one division. Bases of two or more limbs use the divMod
  // loop instead.
  for (const Case& c :
       {Case{big({10}), big({999}), 2, false}, Case{big({10}), big({1000}), 3, true},
        Case{big({10}), big({1}), 0, true}, Case{big({10}), big({9}), 0, false},
        Case{big({10}), big({0x6BC75E2D63100000, 5}), 20, true},
        Case{big({10}), big({0xCB71F51FC5580000, 3}), 19, false},  // 7 * 10^19
        Case{big({10}), big({0xB9F5610000000000, 0x6329F1C35CA4BFAB, 0x1D}), 40, true},
        Case{big({2}), big({0, 1}), 64, true}, Case{big({3}), big({kOnes}), 40, false},
        Case{big({1, 1}), big({1, 2, 1}), 2, true},  // (2^64 + 1)^2
        Case{big({1, 1}), big({0, 2, 1}), 1, false},
        Case{big({kOnes, kOnes, kOnes}), big({kOnes, kOnes, kOnes}), 1, true}}) {
    V r = big({9, 9, 9});
    EXPECT_EQ(logFloor(r.data(), c.base.data(), c.x.data()), c.exact);
    EXPECT_EQ(r, big({c.log}));
  }
  V r = big();
  EXPECT_TRUE(log10Floor(r.data(), big({1000}).data()));
  EXPECT_EQ(r, big({3}));
  EXPECT_EQ(error(), kNoError);
}

TEST_F(IntegerFunctionsTest, FactorialsBinomialsAndPermutations) {
  setLimbs(2);
  struct Case {
    Limb n, k;
    bool permutations;
    V value;
  };
  // C(100, 50) and 34! from Python's math module.
  for (const Case& c :
       {Case{5, 2, false, big({10})}, Case{5, 3, false, big({10})}, Case{5, 5, false, big({1})},
        Case{5, 0, false, big({1})}, Case{3, 5, false, big()}, Case{3, 5, true, big()},
        Case{5, 2, true, big({20})}, Case{5, 0, true, big({1})}, Case{5, 5, true, big({120})},
        Case{100, 50, false, big({0x1070380DC8085568, 0x145FF5D3B})}}) {
    V r = big({9, 9});
    binomial(r.data(), big({c.n}).data(), big({c.k}).data(), c.permutations);
    EXPECT_EQ(r, c.value) << c.n << " " << c.k;
  }
  struct Fact {
    Limb n;
    V value;
  };
  // 20! is the last factorial that fits one limb and 34! the last that fits two, so the table ends
  // right below the overflow that the failure test provokes with 35!.
  for (const Fact& f : {Fact{0, big({1})}, Fact{1, big({1})}, Fact{20, big({2432902008176640000})},
                        Fact{34, big({0x445DA75B00000000, 0xDE1BC4D19EFCAC82})}}) {
    V r = big({9, 9});
    factorial(r.data(), big({f.n}).data());
    EXPECT_EQ(r, f.value) << f.n;
  }
  EXPECT_EQ(error(), kNoError);
}

TEST_F(IntegerFunctionsTest, GcdLcmAndModularPowers) {
  setLimbs(2);
  V r = big();
  gcd(r.data(), big({12}).data(), big({18}).data());
  EXPECT_EQ(r, big({6}));
  // lcm divides 4 by the gcd 2 before it multiplies by 6, so the intermediate value never exceeds
  // the result.
  lcm(r.data(), big({4}).data(), big({6}).data());
  EXPECT_EQ(r, big({12}));
  gcd(r.data(), big({0, 3}).data(), big({0, 2}).data());  // 3 * 2^64 and 2 * 2^64
  EXPECT_EQ(r, big({0, 1}));
  struct Case {
    V x, e, m, value;
  };
  // The modulus picks the method: one-limb moduli such as 497 use the plain square-and-reduce
  // loop, while 2^64 + 1 and 2^128 - 1 are odd with two limbs and use Montgomery form. An exponent
  // of 0 returns early, which is why modulus 1 needs its own answer there: 7^0 mod 1 is 0, not 1.
  for (const Case& c :
       {Case{big({4}), big({13}), big({497}), big({445})}, Case{big({7}), big(), big({1}), big()},
        Case{big({0}), big(), big({5}), big({1})}, Case{big({7}), big({3}), big({1}), big()},
        Case{big({0}), big({3}), big({5}), big()},
        // 2^(2^64 - 1) mod (2^64 + 1): 2^128 = 1, 2^64 = -1, so 2^-1 = 2^127
        // and 2^(2^64 - 1) = 2^(2^64 mod 128 - 1) = 2^127 mod (2^64 + 1)
        Case{big({2}), big({kOnes}), big({1, 1}), big({0x8000000000000001})},
        Case{big({kOnes, kOnes}), big({2}), big({kOnes, kOnes}), big()}}) {
    r = big({9, 9});
    powMod(r.data(), c.x.data(), c.e.data(), c.m.data());
    EXPECT_EQ(r, c.value);
  }
  EXPECT_EQ(error(), kNoError);
}

TEST_F(IntegerFunctionsTest, FailuresLeaveZeroAndKeepAnEarlierError) {
  setLimbs(2);
  struct Case {
    const char* what;
    bool (*run)(Limb* r);  // returns the exactness flag where there is one
    std::uint32_t code;
  };
  // Functions without a result use the comma operator to yield false, so one EXPECT_FALSE serves
  // the whole table.
  const Case cases[] = {
      {"root index 0", [](Limb* r) { return rootFloor(r, big().data(), big({8}).data()); },
       kErrUndefined},
      {"root index -1", [](Limb* r) { return rootFloorWord(r, big({8}).data(), -1); },
       kErrUndefined},
      {"power of 2 to 128", [](Limb* r) { return powerWord(r, big({2}).data(), 128), false; },
       kErrOverflow},
      {"power with exponent 2^63",
       [](Limb* r) { return power(r, big({2}).data(), big({kTop}).data()), false; }, kErrOverflow},
      {"negative exponent", [](Limb* r) { return powerWord(r, big({2}).data(), -1), false; },
       kErrUndefined},
      {"10^39", [](Limb* r) { return powerOfTen(r, 39), false; }, kErrOverflow},
      {"10^(2^63)", [](Limb* r) { return powerOfTen(r, big({kTop}).data()), false; }, kErrOverflow},
      {"10^-1", [](Limb* r) { return powerOfTen(r, -1), false; }, kErrUndefined},
      {"log of 0", [](Limb* r) { return logFloor(r, big({10}).data(), big().data()); },
       kErrOverflow},
      {"log base 1", [](Limb* r) { return logFloor(r, big({1}).data(), big({8}).data()); },
       kErrOverflow},
      {"log base 0", [](Limb* r) { return logFloor(r, big().data(), big({8}).data()); },
       kErrOverflow},
      {"35!", [](Limb* r) { return factorial(r, big({35}).data()), false; }, kErrOverflow},
      {"(2^64)!",
       [](Limb* r) {
         // The length check rejects 2^64 before any multiplication; a loop over so many factors
         // would not end in useful time.
         return factorial(r, big({0, 1}).data()), false;
       },
       kErrOverflow},
      {"C(200, 100)",
       [](Limb* r) { return binomial(r, big({200}).data(), big({100}).data(), false), false; },
       kErrOverflow},
      {"C(2^66, 2^64)",
       [](Limb* r) {
         // n - k is 3 * 2^64, not below k, so the count stays at k = 2^64. That needs two limbs
         // and is refused before the loop starts.
         return binomial(r, big({0, 4}).data(), big({0, 1}).data(), false), false;
       },
       kErrUndefined},
      {"gcd with 0", [](Limb* r) { return gcd(r, big().data(), big({5}).data()), false; },
       kErrUndefined},
      {"lcm with 0", [](Limb* r) { return lcm(r, big({5}).data(), big().data()), false; },
       kErrUndefined},
      {"lcm too large",
       [](Limb* r) {
         // gcd(2^127, 3) is 1, so nothing cancels and the product 3 * 2^127 passes 2^128.
         return lcm(r, big({0, kTop}).data(), big({3}).data()), false;
       },
       kErrOverflow},
      {"powMod by 0",
       [](Limb* r) { return powMod(r, big({2}).data(), big({10}).data(), big().data()), false; },
       kErrDivisionByZero},
  };
  // The level is taken before the failures so that each case can show that its early return or
  // broken loop released its scratch buffers.
  const std::size_t scratch = scratchLimbsInUse();
  for (const Case& c : cases) {
    clearArithmeticError();
    V r = big({3, 3});
    EXPECT_FALSE(c.run(r.data())) << c.what;
    EXPECT_EQ(r, big()) << c.what;
    EXPECT_EQ(error(), c.code) << c.what;
    EXPECT_EQ(scratchLimbsInUse(), scratch) << c.what;
    clearArithmeticError();
    // The second run starts with an older error pending. The function fails again under its own
    // scope, yet the caller must find the older code afterwards, not the new one.
    recordArithmeticError(kErrUnderflow);
    c.run(r.data());
    EXPECT_EQ(error(), code(kErrUnderflow)) << c.what;
  }
  // A pending error does not disturb a function that succeeds, nor the scope's own overflow
  // checks inside it.
  clearArithmeticError();
  recordArithmeticError(kErrUnderflow);
  V r = big();
  EXPECT_TRUE(rootFloorWord(r.data(), big({0, 0x1000}).data(), 4));  // 2^76 = (2^19)^4
  EXPECT_EQ(r, big({Limb{1} << 19}));
  EXPECT_EQ(error(), code(kErrUnderflow));
}

TEST_F(IntegerFunctionsTest, AStopRequestCancelsBinomialsAndModularPowers) {
  setLimbs(2);
  computationCancel().request();
  V r = big({3});
  binomial(r.data(), big({50}).data(), big({20}).data(), false);
  EXPECT_EQ(r, big());
  EXPECT_EQ(error(), code(kErrCancelled));
  // If the code stayed pending, powMod's scope would put it back and the check below would pass
  // without powMod recording anything.
  clearArithmeticError();
  r = big({3});
  powMod(r.data(), big({3}).data(), big({100}).data(), big({1000}).data());
  EXPECT_EQ(r, big());
  EXPECT_EQ(error(), code(kErrCancelled));
  // Polling does not use up the request, as the one request stopped both calls, so it is withdrawn
  // before other tests run.
  computationCancel().reset();
}

// The Newton root against the bitwise search, and r^k <= x < (r+1)^k at larger widths.
TEST_F(IntegerFunctionsTest, RootsAgreeWithTheBitwiseSearch) {
  RandomLimbs rnd(5);
  for (std::int64_t width : {1, 2, 3, 5}) {
    setLimbs(width);
    const std::size_t n = static_cast<std::size_t>(width);
    for (int iter = 0; iter < 400; ++iter) {
      V x = rnd.value(n);
      // The index can exceed the 64n bits of the radicand, so the shortcut that answers 1 is
      // compared too, while every third round takes the square root path.
      const std::int64_t k = iter % 3 == 0 ? 2 : 2 + static_cast<std::int64_t>(rnd.below(70 * n));
      V fast(n), slow(n);
      const bool exact = rootFloorWord(fast.data(), x.data(), k);
      ASSERT_EQ(rootFloorBitwise(slow.data(), x.data(), k), exact) << width << " " << k;
      ASSERT_EQ(fast, slow) << width << " " << k;
      // A perfect power is found exact.
      if (iter % 5 == 0 && k < 8 * width) {
        V base(n), p(n);
        // The shift leaves at most floor(64n / k) bits, so base^k fits the width. With n = 2 and k
        // = 3 the base keeps 42 bits and its cube stays below 2^126.
        shiftRight(base.data(), x.data(), static_cast<std::int64_t>(64 * n - 64 * n / k));
        powerWord(p.data(), base.data(), k);
        if (error() == 0 && !bigIsZero(p.data())) {
          ASSERT_TRUE(rootFloorWord(fast.data(), p.data(), k));
          ASSERT_EQ(fast, base);
        }
        clearArithmeticError();
      }
    }
  }
  for (std::int64_t width : {26, 65}) {
    setLimbs(width);
    const std::size_t n = static_cast<std::size_t>(width);
    for (int iter = 0; iter < 40; ++iter) {
      const V x = rnd.value(n);
      // Small indices give roots of many limbs, while index 301 of a 1664-bit value leaves a root
      // of at most six bits, so both forms of the starting estimate are used.
      const std::int64_t k = 2 + static_cast<std::int64_t>(rnd.below(iter % 2 ? 5 : 300));
      V r(n), p(n), next(n);
      rootFloorWord(r.data(), x.data(), k);
      powerWord(p.data(), r.data(), k);
      ASSERT_EQ(error(), kNoError);
      ASSERT_LE(compare(p.data(), x.data()), 0);
      addWord(next.data(), r.data(), 1);
      powerWord(p.data(), next.data(), k);
      ASSERT_TRUE(error() != 0 || compare(p.data(), x.data()) > 0);  // overflow means above x
      // (r + 1)^k may overflow legitimately; left pending, that code would fail the kNoError check
      // of the next round.
      clearArithmeticError();
    }
  }
}

TEST_F(IntegerFunctionsTest, ModularPowersAgreeWithTheLiteralMethodAndWithProducts) {
  RandomLimbs rnd(11);
  for (std::int64_t width : {1, 2, 3, 6}) {
    setLimbs(width);
    const std::size_t n = static_cast<std::size_t>(width);
    for (int iter = 0; iter < 300; ++iter) {
      const V x = rnd.value(n);
      // One-limb exponents use windows of up to three bits; full-width ones at six limbs can pass
      // 160 bits and use four.
      const V e = rnd.value(iter % 4 == 0 ? n : 1);
      V m = rnd.value(n);
      if (bigIsZero(m.data())) m[0] = 3;
      V fast(n), slow(n);
      powMod(fast.data(), x.data(), e.data(), m.data());
      powModLiteral(slow.data(), x.data(), e.data(), m.data());
      ASSERT_EQ(fast, slow) << width << " " << iter;
    }
  }
  // Prime-test sizes: long exponents (the widest exponent windows), odd and even moduli.
  setLimbs(65);
  for (int iter = 0; iter < 4; ++iter) {
    V x = rnd.value(65), e = rnd.value(65), m = rnd.value(65);
    // A non-zero top limb fixes the modulus at 65 limbs, and the same for the exponent makes it
    // longer than 600 bits, which selects five-bit windows.
    m[64] |= 1;
    e[64] |= 1;
    // The lowest bit alternates, so even rounds take the plain loop and odd rounds the Montgomery
    // path.
    m[0] = (m[0] & ~Limb{1}) | static_cast<Limb>(iter % 2);
    V fast(65), slow(65);
    powMod(fast.data(), x.data(), e.data(), m.data());
    powModLiteral(slow.data(), x.data(), e.data(), m.data());
    ASSERT_EQ(fast, slow) << iter;
  }
  // Small exponents: x^e mod m by e - 1 products, each reduced at double width.
  setLimbs(26);
  const std::size_t n = 26;
  for (int iter = 0; iter < 60; ++iter) {
    const V x = rnd.value(n);
    V m = rnd.value(n);
    if (bigIsZero(m.data())) m[0] = 5;
    const Limb e = 1 + rnd.below(12);
    V r(n);
    powMod(r.data(), x.data(), big({e}).data(), m.data());
    V acc(n), wide(2 * n), rem(2 * n), x2(2 * n), m2(2 * n);
    resize(x2.data(), 2 * n, x.data(), n);
    resize(m2.data(), 2 * n, m.data(), n);
    {
      // The remainder and x are both below 2^(64n), so their product fits 2n limbs. The doubled
      // width must end with this block, since the next powMod call works on vectors of n limbs.
      IntegerWidthScope scope;
      setLimbs(2 * n);
      divMod(nullptr, rem.data(), x2.data(), m2.data());
      for (Limb i = 1; i < e; ++i) {
        multiply(wide.data(), rem.data(), x2.data());
        divMod(nullptr, rem.data(), wide.data(), m2.data());
      }
    }
    resize(acc.data(), n, rem.data(), 2 * n);
    ASSERT_EQ(r, acc) << iter;
  }
  EXPECT_EQ(error(), kNoError);
}

TEST_F(IntegerFunctionsTest, GcdDividesBothAndLeavesCoprimeCofactors) {
  RandomLimbs rnd(3);
  for (std::int64_t width : {2, 5, 26, 65}) {
    setLimbs(width);
    const std::size_t n = static_cast<std::size_t>(width);
    for (int iter = 0; iter < 200; ++iter) {
      // A common factor makes the gcd interesting.
      V f = rnd.value(n / 2 + 1 > 1 ? n / 2 : 1), a = rnd.value(n / 2 + 1),
        b = rnd.value(n / 2 + 1);
      if (bigIsZero(f.data())) f[0] = 6;
      if (bigIsZero(a.data())) a[0] = 1;
      if (bigIsZero(b.data())) b[0] = 1;
      multiply(a.data(), a.data(), f.data());
      multiply(b.data(), b.data(), f.data());
      // At even widths the factors can have n + 1 limbs together, for example 13 + 14 at width 26,
      // so some products overflow and the round is dropped.
      if (error() != 0 || bigIsZero(a.data()) || bigIsZero(b.data())) {
        clearArithmeticError();
        continue;
      }
      V g(n), ca(n), cb(n), one(n), euclid(n);
      gcd(g.data(), a.data(), b.data());
      gcdEuclid(euclid.data(), a.data(), b.data());
      ASSERT_EQ(g, euclid);
      ASSERT_TRUE(divideTest(ca.data(), a.data(), g.data()));
      ASSERT_TRUE(divideTest(cb.data(), b.data(), g.data()));
      // Dividing both operands only proves a common divisor; cofactors with gcd 1 prove that it is
      // the greatest.
      gcd(one.data(), ca.data(), cb.data());
      ASSERT_EQ(one, big({1}));
      // lcm * gcd = a * b whenever the lcm fits.
      V l(n), lg(n), ab(n);
      lcm(l.data(), a.data(), b.data());
      multiply(lg.data(), l.data(), g.data());
      multiply(ab.data(), a.data(), b.data());
      if (error() == 0) {
        ASSERT_EQ(lg, ab);
      }
      clearArithmeticError();
    }
  }
}

TEST_F(IntegerFunctionsTest, GcdOfConsecutiveFibonacciNumbersIsOne) {
  // Every quotient of Euclid's algorithm is 1 here: the longest run of steps for the size.
  setLimbs(26);
  V f0 = big({1}), f1 = big({1});
  // The pair starts as F_1, F_2 and moves up one index per step, so it ends as f0 = F_2001 and f1
  // = F_2002, about 1390 bits of the 1664 available.
  for (int i = 0; i < 2000; ++i) {
    add(f0.data(), f0.data(), f1.data());
    std::swap(f0, f1);
  }
  ASSERT_EQ(error(), kNoError);
  V g = big();
  gcd(g.data(), f1.data(), f0.data());
  EXPECT_EQ(g, big({1}));
  // gcd(3 F, 6 F') = 3 gcd(F, 2 F') = 3 for F = F_2002, F' = F_2001 (F_2002 is odd: 2002 is not a
  // multiple of 3).
  multiplyWord(f1.data(), f1.data(), 3);
  multiplyWord(f0.data(), f0.data(), 6);
  gcd(g.data(), f1.data(), f0.data());
  EXPECT_EQ(g, big({3}));
}

TEST_F(IntegerFunctionsTest, BinomialsFollowPascalsRule) {
  setLimbs(3);
  RandomLimbs rnd(8);
  for (int iter = 0; iter < 300; ++iter) {
    const Limb nn = 1 + rnd.below(150);
    const Limb k = 1 + rnd.below(nn);
    V c(3), left(3), right(3), sum(3), perm(3), kf(3), ck(3);
    binomial(c.data(), big({nn}).data(), big({k}).data(), false);
    binomial(left.data(), big({nn - 1}).data(), big({k - 1}).data(), false);
    // When k equals nn this is C(nn - 1, nn), which the n < k test answers with 0, so Pascal's
    // rule holds at the edge as well.
    binomial(right.data(), big({nn - 1}).data(), big({k}).data(), false);
    add(sum.data(), left.data(), right.data());
    if (error() != 0) {
      clearArithmeticError();
      continue;
    }
    ASSERT_EQ(c, sum) << nn << " " << k;
    // n! / (n - k)! = C(n, k) * k!
    binomial(perm.data(), big({nn}).data(), big({k}).data(), true);
    factorial(kf.data(), big({k}).data());
    multiply(ck.data(), c.data(), kf.data());
    // 46! is the largest factorial in three limbs, so for larger k the factorial overflows and the
    // comparison is skipped.
    if (error() == 0) {
      ASSERT_EQ(perm, ck) << nn << " " << k;
    }
    clearArithmeticError();
  }
}

TEST_F(IntegerFunctionsTest, LogarithmBracketsTheValue) {
  setLimbs(26);
  RandomLimbs rnd(9);
  for (int iter = 0; iter < 100; ++iter) {
    const V x = rnd.value(26);
    if (bigIsZero(x.data())) continue;
    V b = rnd.value(iter % 2 ? 1 : 3);
    // Bases 0 and 1 have no logarithm and base 2 is handed to floorLog2, so raising small bases to
    // 3 or more keeps every round on the division loops.
    if (bigLength(b.data()) <= 1 && b[0] < 3) b[0] = 3 + static_cast<Limb>(iter);
    V r(26), lo(26), hi(26);
    const bool exact = logFloor(r.data(), b.data(), x.data());
    // The power cannot overflow when the logarithm is right, because b^r <= x and x fits the
    // width; an error here means the count is too high.
    power(lo.data(), b.data(), r.data());
    ASSERT_EQ(error(), kNoError) << iter << " log " << r[0] << " base " << b[0] << "," << b[1]
                                 << "," << b[2] << " x length " << bigLength(x.data());
    ASSERT_LE(compare(lo.data(), x.data()), 0);
    ASSERT_EQ(exact, compare(lo.data(), x.data()) == 0);
    multiply(hi.data(), lo.data(), b.data());
    ASSERT_TRUE(error() != 0 || compare(hi.data(), x.data()) > 0);
    clearArithmeticError();
  }
}

}  // namespace
}  // namespace orv
