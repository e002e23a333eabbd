// The fast short product against the literal schoolbook on random and extreme operands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/test_numbers.h"
#include "numbers/decimal/vector_columns.h"
#include "numbers/tuning.h"

namespace orv {
namespace {

constexpr Limb kBase = 10000000000000000000ull;
constexpr const Limb* kPow10 = testing::kPowersOfTen;

// Each product on the scalar kernels and, where the processor has it, on the vector one.
void expectSame(const std::vector<Limb>& a, const std::vector<Limb>& b, std::ptrdiff_t n) {
  std::vector<Limb> fast(static_cast<std::size_t>(n) + 2), literal(static_cast<std::size_t>(n) + 2);
  decShortProductLiteral(literal.data(), a.data(), b.data(), n);
  for (const bool vectors : {false, true}) {
    if (vectors && !vectorColumnsAvailable()) continue;
    const std::size_t before = scratchLimbsInUse();
    {
      // Scratch left dirty, so that a column read before it is written shows.
      ScratchMark mark;
      const auto size = static_cast<std::size_t>(16 * n + 64);
      std::fill_n(scratchAllocate(size), size, ~Limb{0});
    }
    gShortProductVectors = vectors;
    decShortProduct(fast.data(), a.data(), b.data(), n);
    gShortProductVectors = vectorColumnsAvailable();
    EXPECT_EQ(scratchLimbsInUse(), before);
    ASSERT_EQ(fast, literal) << "n = " << n << (vectors ? ", vector kernel" : ", scalar kernels");
  }
}

// The short product of n limbs splits its triangle of products, of size n + 1, from
// kTriangleByColumnsBelow on, into a square of h = (n + 2) / 2 limbs and two triangles of
// (n + 1) / 2, split in turn from kTriangleSplitFrom on. The triangles of level k (the whole
// one is level 0) are of about (n + 1) / 2^k: the smallest n whose triangles of level k are of
// size s.
std::ptrdiff_t triangleAtLevel(std::ptrdiff_t s, int k) {
  return (s << k) - 1;
}
// The smallest n whose first square has halves (Karatsuba's) of s limbs: h = 2s - 1.
std::ptrdiff_t squareHalvesOf(std::ptrdiff_t s) {
  return 4 * s - 4;
}

void addAround(std::vector<std::ptrdiff_t>& sizes, std::ptrdiff_t boundary, std::ptrdiff_t below,
               std::ptrdiff_t above) {
  for (std::ptrdiff_t n = boundary - below; n <= boundary + above; ++n) sizes.push_back(n);
}

TEST(ShortProduct, MatchesTheLiteralSchoolbook) {
  std::mt19937_64 random(20261216);
  auto limb = [&](Limb below) { return random() % below; };
  std::vector<std::ptrdiff_t> sizes;
  // Every small size (the column loop, the vector kernel from kVectorShortFrom on); every size
  // around the first split of the triangle, whose parts reach every kernel size, to past the
  // level at which its parts first split; around the later levels, and around the ends of the
  // vector kernel's whole products (every eighth size, a vector's columns, below the last);
  // then larger sizes.
  for (std::ptrdiff_t n = 1; n <= 3 * kVectorShortFrom; ++n) sizes.push_back(n);
  const std::ptrdiff_t pastLevelTwo =
      std::max(triangleAtLevel(kTriangleByColumnsBelow, 1), triangleAtLevel(kTriangleSplitFrom, 2));
  for (std::ptrdiff_t n = kTriangleByColumnsBelow - 8; n <= pastLevelTwo + 25; ++n) {
    sizes.push_back(n);
  }
  addAround(sizes, kVectorTriangleBelow / 2, 1, 1);
  for (std::ptrdiff_t n = kVectorShortBelow - 32; n < kVectorShortBelow - 1; n += 8) {
    sizes.push_back(n);
  }
  addAround(sizes, kVectorShortBelow, 1, 1);
  addAround(sizes, triangleAtLevel(kTriangleSplitFrom, 3), 2, 10);
  addAround(sizes, 2 * kVectorShortBelow, 1, 1);
  addAround(sizes, triangleAtLevel(kTriangleSplitFrom, 4), 2, 2);
  for (std::ptrdiff_t n : {300, 350, 400, 450}) sizes.push_back(n);
  for (std::ptrdiff_t n : sizes) {
    const int pairs = n <= 3 * kVectorShortFrom ? 120 : n <= pastLevelTwo + 25 ? 2 : 6;
    for (int p = 0; p < pairs; ++p) {
      // As decMultiply passes them: a with a full first limb, b with k digits in its first.
      const int k = p % 3 == 0 ? 1 : p % 3 == 1 ? 19 : 1 + static_cast<int>(random() % 19);
      std::vector<Limb> a, b;
      a.push_back(kPow10[18] + limb(kBase - kPow10[18]));
      b.push_back(kPow10[k - 1] + limb(kPow10[k] - kPow10[k - 1]));
      for (std::ptrdiff_t i = 1; i < n; ++i) {
        a.push_back(limb(kBase));
        b.push_back(limb(kBase));
      }
      // Some operands are mostly nines or mostly zeros, where carries run far.
      if (p % 5 == 3) {
        for (auto& x : a) x = kBase - 1 - limb(2);
      } else if (p % 5 == 4) {
        for (std::size_t i = 1; i < b.size(); ++i) b[i] = limb(3);
      }
      expectSame(a, b, n);
    }
    // All nines.
    std::vector<Limb> nines(static_cast<std::size_t>(n), kBase - 1);
    expectSame(nines, nines, n);
    // A run of zero limbs behind the first limb of either operand (Newton's factor 1.000...0ddd,
    // operands of a few digits), the other operand random or all nines.
    for (std::ptrdiff_t z :
         {std::ptrdiff_t{2}, std::ptrdiff_t{3}, std::ptrdiff_t{4}, n / 2, n - 1, n}) {
      if (z < 2 || z > n) continue;
      std::vector<Limb> run{1 + limb(kBase - 1)}, other(static_cast<std::size_t>(n));
      run.resize(static_cast<std::size_t>(n));
      for (std::ptrdiff_t i = z; i < n; ++i) run[static_cast<std::size_t>(i)] = limb(kBase);
      for (auto& x : other) x = limb(kBase);
      expectSame(other, run, n);
      expectSame(run, other, n);
      std::fill(run.begin() + z, run.end(), kBase - 1);
      run.front() = kBase - 1;
      expectSame(nines, run, n);
      expectSame(run, nines, n);
    }
  }
}

// Limbs drawn from {0, 1, 10^19 - 2, 10^19 - 1}: the halves of Karatsuba's squares then agree
// on long runs of limbs, so their differences borrow from end to end, and the column sums
// reach their extremes. Sizes at either parity of each level of the recursion, and those whose
// first square has halves of the largest leaf or the smallest split sizes.
TEST(ShortProduct, MatchesTheLiteralSchoolbookOnExtremeLimbs) {
  std::mt19937_64 random(20261217);
  const Limb extremes[] = {0, 1, kBase - 2, kBase - 1};
  std::vector<std::ptrdiff_t> sizes;
  addAround(sizes, triangleAtLevel(kTriangleByColumnsBelow, 0), 0, 2);
  addAround(sizes, triangleAtLevel(kTriangleByColumnsBelow, 1), 0, 1);
  addAround(sizes, squareHalvesOf(kKaratsubaFrom), 1, 2);
  addAround(sizes, squareHalvesOf(kKaratsubaFrom + 1), 0, 2);
  for (int k = 2; k <= 4; ++k) addAround(sizes, triangleAtLevel(kTriangleSplitFrom, k), 0, 1);
  for (std::ptrdiff_t n : sizes) {
    for (int p = 0; p < 8; ++p) {
      std::vector<Limb> a(static_cast<std::size_t>(n)), b(static_cast<std::size_t>(n));
      // p decides how often a limb differs from the one before: long runs for small p.
      for (std::size_t i = 0; i < a.size(); ++i) {
        a[i] = i > 0 && random() % 8 > static_cast<unsigned>(p) ? a[i - 1] : extremes[random() % 4];
        b[i] = i > 0 && random() % 8 > static_cast<unsigned>(p) ? b[i - 1] : extremes[random() % 4];
      }
      // A zero run behind the first limb would take the product past the squares.
      a[0] = kBase - 1;
      b[0] = 1;
      a[1] |= 1;
      b[1] |= 1;
      expectSame(a, b, n);
    }
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

// Operands of n equal limbs v with c v^2 just below 10^19 2^64: columns of c products whose upper
// 128 bits leave a remainder by 10^19 that the carry from the column before pushes past 10^19,
// a case random operands practically never reach.
TEST(ShortProduct, CarriesThatPushAColumnsRemainderPastTheBase) {
  const DoubleLimb target = (DoubleLimb{1} << 64) * kBase;
  for (std::ptrdiff_t n : {kTriangleSplitFrom + 1, squareHalvesOf(kKaratsubaFrom),
                           triangleAtLevel(kTriangleSplitFrom, 4)}) {
    for (DoubleLimb c = 2; c <= 40; ++c) {
      // v = floor(sqrt(target / c)).
      auto v = static_cast<Limb>(std::sqrt(static_cast<long double>(target / c)));
      while (DoubleLimb{v} * v > target / c) --v;
      while (DoubleLimb{v + 1} * (v + 1) <= target / c) ++v;
      const std::vector<Limb> a(static_cast<std::size_t>(n), v);
      expectSame(a, a, n);
    }
  }
}

}  // namespace
}  // namespace orv
