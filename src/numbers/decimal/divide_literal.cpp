// Division of a finite nonzero number by a nonzero machine word in 128-bit divisions one limb at
// a time, then the quotient shifted to its place and copied: the oracle of decDivideWord. The
// special values are not its business: decimal_test.cpp has a table of them.
#include <cstring>

#include "numbers/decimal/decimal.h"
#include "numbers/decimal/decimal_internal.h"
#include "numbers/decimal/digits.h"

namespace orv {

using digits::kBase;

Limb decDivideWordLiteral(Limb* dst, const Limb* x, std::uint64_t w) {
  const int sign = decSign(x);
  const std::ptrdiff_t n = gDecimal.limbCount;
  const int k = static_cast<int>(gDecimal.topLimbDigits);
  std::int64_t e = decExponent(x);
  ScratchMark mark;
  Limb* q = scratchAllocate(static_cast<std::size_t>(n) + 1);
  // The dividend is the limbs of x followed by zeros; when its first limb is below w the first
  // two limbs are divided together so that the first quotient limb is not zero.
  std::ptrdiff_t next = 0;
  Limb rest = 0;
  if (x[1] < w) {
    rest = x[1];
    next = 1;
    e -= kLimbDigits;
  }
  for (std::ptrdiff_t i = 0; i <= n; ++i, ++next) {
    const Limb limb = next < n ? x[1 + next] : 0;
    const DoubleLimb dividend = static_cast<DoubleLimb>(rest) * kBase + limb;
    q[i] = static_cast<Limb>(dividend / w);
    rest = static_cast<Limb>(dividend % w);
  }
  // A word above 10^19 can leave the first limb empty.
  const std::int64_t z = digits::leadingZeroDigits(q, n + 1, k);
  if (z != 0) digits::shiftDigitsLiteral(q, n + 1, q, n + 1, z);
  std::memcpy(dst + 1, q, static_cast<std::size_t>(n) * sizeof(Limb));
  return decSetExponentAndSign(dst, e - z, sign) ? q[n] : 0;
}

}  // namespace orv
