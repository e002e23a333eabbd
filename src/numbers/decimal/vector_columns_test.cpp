// The vector column sums against column sums formed one product at a time.
#include "numbers/decimal/vector_columns.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace orv {
namespace {

constexpr Limb kBase = 10000000000000000000ull;

// Column c of a * b as three words, least significant first, by plain 128-bit additions.
std::vector<Limb> columnSums(const std::vector<Limb>& a, const std::vector<Limb>& b) {
  const std::size_t n = a.size();
  std::vector<Limb> out;
  for (std::size_t c = 0; c + 1 < 2 * n; ++c) {
    DoubleLimb low = 0;
    Limb high = 0;
    for (std::size_t i = 0; i < n; ++i) {
      if (c < i || c - i >= n) continue;
      const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * b[c - i];
      low += p;
      if (low < p) ++high;
    }
    out.push_back(static_cast<Limb>(low));
    out.push_back(static_cast<Limb>(low >> 64));
    out.push_back(high);
  }
  return out;
}

// The columns first .. first + count - 1, all 2n - 1 by default.
void expectColumnSums(const std::vector<Limb>& a, const std::vector<Limb>& b,
                      std::size_t first = 0, std::size_t count = 0) {
  const std::size_t n = a.size();
  if (count == 0) count = 2 * n - 1 - first;
  const std::vector<Limb> all = columnSums(a, b);
  const std::vector<Limb> expected(all.begin() + static_cast<std::ptrdiff_t>(3 * first),
                                   all.begin() + static_cast<std::ptrdiff_t>(3 * (first + count)));
  // Guard words on both sides must stay as they are.
  std::vector<Limb> out(expected.size() + 16, 0x5555555555555555ull);
  vectorColumns(out.data() + 8, a.data(), b.data(), static_cast<std::ptrdiff_t>(n),
                static_cast<std::ptrdiff_t>(first), static_cast<std::ptrdiff_t>(count));
  for (std::size_t k = 0; k < 8; ++k) {
    ASSERT_EQ(out[k], 0x5555555555555555ull) << "n = " << n;
    ASSERT_EQ(out[out.size() - 1 - k], 0x5555555555555555ull) << "n = " << n;
  }
  const std::vector<Limb> got(out.begin() + 8, out.end() - 8);
  ASSERT_EQ(got, expected) << "n = " << n;
}

TEST(VectorColumns, MatchesColumnSumsFormedOneProductAtATime) {
  if (!vectorColumnsAvailable()) GTEST_SKIP() << "no 52-bit vector multiply-add here";
  std::mt19937_64 random(20261217);
  // Limbs at the edges of the pieces the kernel splits them into (at bit 32 and bit 52), and
  // the largest, whose columns reach the sums' extremes.
  const Limb edges[] = {0,          1,          (Limb{1} << 32) - 1, Limb{1} << 32,
                        (Limb{1} << 52) - 1,    Limb{1} << 52,       kBase - 2, kBase - 1};
  for (std::ptrdiff_t n = 1; n <= kVectorColumnsMaxLimbs; ++n) {
    const auto size = static_cast<std::size_t>(n);
    std::vector<Limb> a(size), b(size);
    for (int p = 0; p < 4; ++p) {
      for (std::size_t i = 0; i < size; ++i) {
        a[i] = p == 0 ? random() % kBase : edges[random() % 8];
        b[i] = p == 1 ? random() % kBase : edges[random() % 8];
      }
      expectColumnSums(a, b);
    }
    // The first n + 1 columns, as the short product takes them, the top n ones, as a part of
    // the triangle does, and a run at random.
    expectColumnSums(a, b, 0, size + 1 < 2 * size ? size + 1 : 1);
    expectColumnSums(a, b, size - 1, size);
    const std::size_t first = random() % (2 * size - 1);
    expectColumnSums(a, b, first, 1 + random() % (2 * size - 1 - first));
    const std::vector<Limb> nines(size, kBase - 1);
    expectColumnSums(nines, nines);
  }
}

}  // namespace
}  // namespace orv
