#include "tools/primes/primality.h"

#include <cstring>

#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/limbs.h"
#include "numbers/modular/small_primes.h"
#include "numbers/primality/proven_prime.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/lucas.h"
#include "tools/primes/trial_division.h"
#include "tools/primes/wheel.h"

namespace orv {

// Bit 3 of the low limb of x * x - 1: set when (x*x - 1) / 8 is odd, that is (2/x) = -1.
bool jacobiTwoIsMinusOne(Limb lowLimb) {
  return (((lowLimb * lowLimb) - 1) & 8) != 0;
}

// r = 1 or r = x - 1 as the Jacobi symbol j asks.
bool congruentToSymbol(const Limb* r, const Limb* x, int j) {
  const std::size_t n = bigWidth();
  if (j > 0) {
    if (r[0] != 1) return false;
    for (std::size_t i = 1; i < n; ++i)
      if (r[i] != 0) return false;
    return true;
  }
  // x is odd, so x - 1 differs from x only in the lowest bit.
  if (r[0] != (x[0] ^ 1)) return false;
  return std::memcmp(r + 1, x + 1, (n - 1) * sizeof(Limb)) == 0;
}

namespace {

// Trial division by the odd primes below 1000. The fast form reduces x once modulo a product
// of several primes that fits one limb, then tests that remainder against each prime by
// multiplying with its inverse: r is a multiple of p exactly when r * p^-1 mod 2^64 is at most
// (2^64 - 1) / p.
struct SmallPrimeDivisibility {
  Limb inverse[kSmallPrimeCount];
  Limb limit[kSmallPrimeCount];
};

const SmallPrimeDivisibility& smallPrimeDivisibility() {
  static const SmallPrimeDivisibility table = [] {
    SmallPrimeDivisibility t{};
    for (std::size_t i = 1; i < kSmallPrimeCount; ++i) {
      t.inverse[i] = oddInverse(SmallPrimeTable[i]);
      t.limit[i] = ~Limb{0} / SmallPrimeTable[i];
    }
    return t;
  }();
  return table;
}

bool hasSmallOddFactor(const Limb* x, std::size_t n) {
  const SmallPrimeDivisibility& table = smallPrimeDivisibility();
  std::size_t i = 1;
  while (i < kSmallPrimeCount) {
    Limb product = SmallPrimeTable[i];
    std::size_t end = i + 1;
    while (end < kSmallPrimeCount &&
           static_cast<DoubleLimb>(product) * SmallPrimeTable[end] <= ~Limb{0}) {
      product *= SmallPrimeTable[end];
      ++end;
    }
    const Limb r = limbsDivideWord(nullptr, x, n, product);
    for (; i < end; ++i)
      if (r * table.inverse[i] <= table.limit[i]) return true;
  }
  return false;
}

}  // namespace

bool smallOddFactorTest(const Limb* x) {
  return hasSmallOddFactor(x, bigLength(x));
}

PrimeVerdict exactPrimeTest(const Limb* x, const CancelToken& cancel) {
  const Limb root = x[1] == 0 && x[0] < 2 ? 0 : squareRootOfPair(x);
  if (root <= kWheelOnlyRoot) return exactTestBy<trialDivide>(x, cancel);
  return provePrime((static_cast<U128>(x[1]) << 64) | x[0], cancel);
}

bool probablePrimeTest(const Limb* x) {
  if (bigWidth() < 1) {
    recordArithmeticError(kErrUndefined);
    return false;
  }
  const std::size_t n = bigLength(x);
  if (n <= 1 && x[0] < 1009) {
    for (std::uint16_t p : SmallPrimeTable) {
      if (p >= x[0]) return p == x[0];
    }
    return false;
  }
  if ((x[0] & 1) == 0) return false;
  if (hasSmallOddFactor(x, n)) return false;
  if (!eulerJacobiBase2(x)) return false;
  if (!eulerJacobiBase3(x)) return false;
  // The two Euler-Jacobi tests alone let through 2284453, 3363121, 5044033, ...
  return strongLucasTest(x);
}

bool eulerJacobiBase2(const Limb* x) {
  const std::int64_t n = gInteger.integerLimbs;
  if (2 * n > kMaxIntegerLimbs) {
    recordArithmeticError(kErrInvalidArgument);
    return false;
  }
  // powMod reaches the same 2^e mod x as the literal square-and-double, at double width inside.
  HeapMark mark;
  Limb* e = heapNumbers(3, static_cast<std::size_t>(n));
  Limb* two = e + n;
  Limb* r = two + n;
  shiftRight(e, x, 1);
  bigSetWord(two, 2);
  powMod(r, two, e, x);
  return congruentToSymbol(r, x, jacobiTwoIsMinusOne(x[0]) ? -1 : 1);
}

bool eulerJacobiBase3(const Limb* x) {
  if ((x[0] & 1) == 0) return false;
  const std::size_t n = bigWidth();
  HeapMark mark;
  Limb* three = heapNumbers(3, n);
  Limb* e = three + n;
  Limb* r = e + n;
  bigSetWord(three, 3);
  const int j = jacobiSymbol(three, x);
  shiftRight(e, x, 1);
  powMod(r, three, e, x);
  return congruentToSymbol(r, x, j);
}

int jacobiSymbol(const Limb* a, const Limb* n) {
  const std::size_t w = bigWidth();
  HeapMark mark;
  Limb* ap = heapNumbers(3, w);
  Limb* np = ap + w;
  Limb* t1 = np + w;
  bigCopy(ap, a);
  bigCopy(np, n);
  int t = 1;
  for (;;) {
    if (bigLength(ap) == 0 || (bigLength(ap) == 1 && ap[0] == 1)) return t;
    if ((ap[0] & 1) != 0) {
      // (a-1)(n-1)/4 odd: the reciprocity sign; the low limb of the product decides it.
      if ((((ap[0] - 1) * (np[0] - 1)) & 4) != 0) t = -t;
      divMod(nullptr, t1, np, ap);
      bigCopy(np, ap);
      bigCopy(ap, t1);
    } else {
      if (jacobiTwoIsMinusOne(np[0])) t = -t;
      shiftRight(ap, ap, 1);
    }
  }
}

}  // namespace orv
