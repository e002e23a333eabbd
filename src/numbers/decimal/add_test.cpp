// decAdd and decSubtract against their plainly written forms, word for word with the rounding
// limb, on random operands with every alignment of their digits, carries through all-nines limbs,
// zero limbs, cancellation and a destination that is one of the operands.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {
namespace {

using digits::kBase;
using digits::kPow10;

struct PrecisionGuard {
  ~PrecisionGuard() { decSetPrecision(16); }
};

std::vector<Limb> randomNumber(std::mt19937_64& rng, std::int64_t e) {
  const std::ptrdiff_t n = gDecimal.limbCount;
  const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
  std::vector<Limb> x = {decHeader(e, static_cast<int>(rng() % 2))};
  x.resize(decWords());
  const int kind = static_cast<int>(rng() % 4);
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    const Limb top = i == 0 ? kPow10[k] : kBase;
    switch (kind) {
      case 0:
        x[1 + i] = top - 1;
        break;  // all nines
      case 1:
        x[1 + i] = i == 0 ? top / 10 : 0;
        break;  // a power of ten
      case 2:
        x[1 + i] = rng() % 3 == 0 ? 0 : rng() % top;
        break;
      default:
        x[1 + i] = rng() % top;
        break;
    }
  }
  if (x[1] < kPow10[k - 1]) x[1] += kPow10[k - 1];
  if (x[1] >= kPow10[k]) x[1] = kPow10[k] - 1;
  return x;
}

// Near copies of a: the same digits with a few limbs changed, to cancel deeply.
std::vector<Limb> nearCopy(std::mt19937_64& rng, const std::vector<Limb>& a) {
  std::vector<Limb> b = a;
  const std::size_t i = 1 + rng() % (b.size() - 1);
  b[i] = i == 1 ? b[i] : rng() % kBase;
  b[0] ^= rng() % 2;
  return b;
}

void expectSame(Limb (*fast)(Limb*, const Limb*, const Limb*),
                Limb (*literal)(Limb*, const Limb*, const Limb*), const std::vector<Limb>& a,
                const std::vector<Limb>& b) {
  std::vector<Limb> r1(a.size()), r2(a.size());
  const Limb l1 = fast(r1.data(), a.data(), b.data());
  const Limb l2 = literal(r2.data(), a.data(), b.data());
  ASSERT_EQ(r1, r2);
  ASSERT_EQ(l1, l2);
  std::vector<Limb> inA = a, inB = b;  // the destination is an operand
  ASSERT_EQ(fast(inA.data(), inA.data(), b.data()), l2);
  ASSERT_EQ(inA, r2);
  ASSERT_EQ(fast(inB.data(), a.data(), inB.data()), l2);
  ASSERT_EQ(inB, r2);
}

TEST(DecimalAdd, FusedPassesAgreeWithTheLiteralForm) {
  PrecisionGuard guard;
  std::mt19937_64 rng(2512);
  for (const std::int64_t p : {1, 5, 18, 19, 20, 37, 38, 39, 57, 100, 501}) {
    ASSERT_TRUE(decSetPrecision(p));
    const std::int64_t span = 19 * (gDecimal.limbCount + 2);
    for (int round = 0; round < 40; ++round) {
      const std::vector<Limb> a = randomNumber(rng, 0);
      for (std::int64_t d = -span; d <= span; ++d) {
        const std::vector<Limb> b = randomNumber(rng, d);
        for (auto* x : {&a, &b}) {
          const std::vector<Limb>& y = x == &a ? b : a;
          expectSame(decAdd, decAddLiteral, *x, y);
          expectSame(decSubtract, decSubtractLiteral, *x, y);
        }
      }
      const std::vector<Limb> c = nearCopy(rng, a);
      expectSame(decAdd, decAddLiteral, a, c);
      expectSame(decSubtract, decSubtractLiteral, a, c);
      expectSame(decSubtract, decSubtractLiteral, a, a);
      for (const std::int64_t far :
           {std::int64_t{1} << 31, (std::int64_t{1} << 31) - 1, std::int64_t{1} << 40}) {
        const std::vector<Limb> b = randomNumber(rng, -far);
        expectSame(decAdd, decAddLiteral, a, b);
        expectSame(decSubtract, decSubtractLiteral, b, a);
      }
    }
  }
}

}  // namespace
}  // namespace orv
