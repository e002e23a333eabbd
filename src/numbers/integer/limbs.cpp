#include "numbers/integer/limbs.h"

#include <cstring>

#include "numbers/tuning.h"

namespace orv {

std::size_t limbsLength(const Limb* a, std::size_t n) {
  while (n > 0 && a[n - 1] == 0) --n;
  return n;
}

int limbsCompare(const Limb* a, const Limb* b, std::size_t n) {
  while (n-- > 0) {
    if (a[n] != b[n]) return a[n] < b[n] ? -1 : 1;
  }
  return 0;
}

Limb limbsAdd(Limb* r, const Limb* a, const Limb* b, std::size_t n) {
  Limb carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Limb s = a[i] + carry;
    const Limb c1 = s < carry;
    r[i] = s + b[i];
    carry = c1 | (r[i] < s);
  }
  return carry;
}

Limb limbsSubtract(Limb* r, const Limb* a, const Limb* b, std::size_t n) {
  Limb borrow = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Limb x = a[i];
    const Limb d = x - b[i];
    const Limb b1 = x < b[i];
    r[i] = d - borrow;
    borrow = b1 | (d < borrow);
  }
  return borrow;
}

Limb limbsMultiplyWord(Limb* r, const Limb* a, std::size_t n, Limb k) {
  Limb carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * k + carry;
    r[i] = static_cast<Limb>(p);
    carry = static_cast<Limb>(p >> 64);
  }
  return carry;
}

Limb limbsSubtractMultiple(Limb* r, const Limb* a, std::size_t n, Limb k) {
  Limb borrow = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * k + borrow;
    const Limb lo = static_cast<Limb>(p);
    const Limb x = r[i];
    r[i] = x - lo;
    borrow = static_cast<Limb>(p >> 64) + (x < lo);
  }
  return borrow;
}

namespace {

// The column sums of product scanning go into a three-limb accumulator: the low two limbs as
// one 128-bit value, the third counting its carries.
struct Accumulator {
  DoubleLimb low = 0;
  Limb high = 0;

  void add(DoubleLimb p) {
    low += p;
    high += low < p;
  }
  // Emits the lowest limb and moves the rest down one limb.
  Limb shift() {
    const Limb out = static_cast<Limb>(low);
    low = (low >> 64) | (static_cast<DoubleLimb>(high) << 64);
    high = 0;
    return out;
  }
};

// acc += sum of a[i] * b[k - i] for i = lo .. hi; two independent sums halve the carry chain.
inline void addColumn(Accumulator& acc, const Limb* a, const Limb* bk, std::size_t lo,
                      std::size_t hi) {
  Accumulator second;
  std::size_t i = lo;
  const Limb* b = bk - lo;
  for (; i < hi; i += 2, b -= 2) {
    acc.add(static_cast<DoubleLimb>(a[i]) * b[0]);
    second.add(static_cast<DoubleLimb>(a[i + 1]) * b[-1]);
  }
  if (i == hi) acc.add(static_cast<DoubleLimb>(a[i]) * b[0]);
  acc.add(second.low);
  acc.high += second.high;
}

void squareColumns(Limb* r, const Limb* a, std::size_t n) {
  // Column k: the products a[i] * a[k-i] with i < k - i once, doubled, plus the square
  // a[k/2]^2 when k is even, plus the carry of the column below.
  Accumulator carry;
  for (std::size_t k = 0; k + 1 < 2 * n; ++k) {
    const std::size_t lo = k >= n ? k - n + 1 : 0;
    const std::size_t hi = (k - 1) / 2;  // last i with i < k - i (unused when k = 0)
    Accumulator column;
    if (k > 0 && lo <= hi) addColumn(column, a, a + k, lo, hi);
    column.high = (column.high << 1) | static_cast<Limb>(column.low >> 127);
    column.low <<= 1;
    if (k % 2 == 0) column.add(static_cast<DoubleLimb>(a[k / 2]) * a[k / 2]);
    column.add(carry.low);
    column.high += carry.high;
    r[k] = column.shift();
    carry = column;
  }
  r[2 * n - 1] = static_cast<Limb>(carry.low);
}

void multiplyColumns(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
  Accumulator acc;
  for (std::size_t k = 0; k + 1 < na + nb; ++k) {
    const std::size_t lo = k + 1 > nb ? k + 1 - nb : 0;
    const std::size_t hi = k < na - 1 ? k : na - 1;
    addColumn(acc, a, b + k, lo, hi);
    r[k] = acc.shift();
  }
  r[na + nb - 1] = static_cast<Limb>(acc.low);
}

// d (h limbs) = |x0 - x1| for x0 of h limbs and x1 of n1 <= h limbs; true when x1 > x0.
bool absoluteDifference(Limb* d, const Limb* x0, std::size_t h, const Limb* x1, std::size_t n1) {
  const int cmp = limbsLength(x0 + n1, h - n1) != 0 ? 1 : limbsCompare(x0, x1, n1);
  if (cmp >= 0) {
    Limb borrow = limbsSubtract(d, x0, x1, n1);
    for (std::size_t i = n1; i < h; ++i) {
      d[i] = x0[i] - borrow;
      borrow = x0[i] < borrow;
    }
    return false;
  }
  limbsSubtract(d, x1, x0, n1);  // x0's limbs above n1 are zero here
  std::memset(d + n1, 0, (h - n1) * sizeof(Limb));
  return true;
}

// r[offset ..) += t (len limbs), carrying upwards within total limbs of r.
void addAt(Limb* r, std::size_t total, std::size_t offset, const Limb* t, std::size_t len) {
  if (offset + len > total) len = total - offset;  // the limbs beyond are zero
  Limb carry = limbsAdd(r + offset, r + offset, t, len);
  for (std::size_t i = offset + len; carry != 0 && i < total; ++i) {
    r[i] += carry;
    carry = r[i] < carry;
  }
}

// The middle term of a split product: r += (z0 + z2 -/+ m) * B^h, where z0 = r[0 .. 2h) and
// z2 = r[2h .. total) are already in place and m (2h limbs) is the product of the differences.
void addMiddle(Limb* r, std::size_t total, std::size_t h, const Limb* m, bool subtractM) {
  ScratchMark mark;
  const std::size_t len = 2 * h + 1;
  Limb* t = scratchAllocate(len);
  const std::size_t n2 = total - 2 * h;
  std::memcpy(t, r + 2 * h, n2 * sizeof(Limb));
  std::memset(t + n2, 0, (len - n2) * sizeof(Limb));
  t[2 * h] = limbsAdd(t, t, r, 2 * h);
  if (subtractM) {
    t[2 * h] -= limbsSubtract(t, t, m, 2 * h);
  } else {
    t[2 * h] += limbsAdd(t, t, m, 2 * h);
  }
  addAt(r, total, h, t, len);
}

}  // namespace

void limbsSquare(Limb* r, const Limb* a, std::size_t n) {
  if (n < kLimbsSplitFrom) {
    squareColumns(r, a, n);
    return;
  }
  // Karatsuba: a = a1 B^h + a0, a^2 = a1^2 B^2h + (a0^2 + a1^2 - (a0 - a1)^2) B^h + a0^2.
  const std::size_t h = (n + 1) / 2;
  ScratchMark mark;
  Limb* d = scratchAllocate(h);
  Limb* m = scratchAllocate(2 * h);
  absoluteDifference(d, a, h, a + h, n - h);
  limbsSquare(r, a, h);
  limbsSquare(r + 2 * h, a + h, n - h);
  limbsSquare(m, d, h);
  addMiddle(r, 2 * n, h, m, true);
}

void limbsMultiply(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
  if (a == b && na == nb) {
    limbsSquare(r, a, na);
    return;
  }
  if (na < nb) {
    const Limb* t = a;
    a = b;
    b = t;
    const std::size_t tn = na;
    na = nb;
    nb = tn;
  }
  if (nb < kLimbsSplitFrom) {
    multiplyColumns(r, a, na, b, nb);
    return;
  }
  const std::size_t h = (na + 1) / 2;
  if (nb <= h) {
    // Unbalanced: b times slices of a of nb limbs, each added in place.
    ScratchMark mark;
    Limb* t = scratchAllocate(2 * nb);
    std::memset(r, 0, (na + nb) * sizeof(Limb));
    for (std::size_t at = 0; at < na; at += nb) {
      const std::size_t len = na - at < nb ? na - at : nb;
      limbsMultiply(t, a + at, len, b, nb);
      addAt(r, na + nb, at, t, len + nb);
    }
    return;
  }
  // Karatsuba: with x = x1 B^h + x0, a b = a1 b1 B^2h + (a0 b0 + a1 b1 - (a0 - a1)(b0 - b1)) B^h
  // + a0 b0, the sign of the middle product following the signs of the two differences.
  ScratchMark mark;
  Limb* da = scratchAllocate(h);
  Limb* db = scratchAllocate(h);
  Limb* m = scratchAllocate(2 * h);
  const bool negativeA = absoluteDifference(da, a, h, a + h, na - h);
  const bool negativeB = absoluteDifference(db, b, h, b + h, nb - h);
  limbsMultiply(r, a, h, b, h);
  limbsMultiply(r + 2 * h, a + h, na - h, b + h, nb - h);
  limbsMultiply(m, da, h, db, h);
  addMiddle(r, na + nb, h, m, negativeA == negativeB);
}

void limbsMontgomeryReduce(Limb* r, const Limb* t, const Limb* m, std::size_t n, Limb minv,
                           Limb* q) {
  // Product scanning: the multiples q[i] * m that clear the low limbs, one column at a time.
  Accumulator acc;
  for (std::size_t k = 0; k < n; ++k) {
    if (k > 0) addColumn(acc, q, m + k, 0, k - 1);
    acc.add(t[k]);
    q[k] = static_cast<Limb>(acc.low) * minv;
    acc.add(static_cast<DoubleLimb>(q[k]) * m[0]);
    acc.shift();  // zero by the choice of q[k]
  }
  for (std::size_t k = n; k < 2 * n; ++k) {
    if (k - n + 1 <= n - 1) addColumn(acc, q, m + k, k - n + 1, n - 1);
    acc.add(t[k]);
    r[k - n] = acc.shift();
  }
  // The sum is below 2m: one subtraction at most.
  if (static_cast<Limb>(acc.low) != 0 || limbsCompare(r, m, n) >= 0) limbsSubtract(r, r, m, n);
}

Limb montgomeryInverse(Limb m0) {
  Limb inverse = m0;  // right to 3 bits for odd m0; each step doubles that
  for (int i = 0; i < 5; ++i) inverse *= 2 - m0 * inverse;
  return ~inverse + 1;
}

void limbsShiftRight(Limb* r, const Limb* a, std::size_t n, int c) {
  if (c == 0) {
    if (r != a) std::memmove(r, a, n * sizeof(Limb));
    return;
  }
  for (std::size_t i = 0; i + 1 < n; ++i) r[i] = (a[i] >> c) | (a[i + 1] << (64 - c));
  if (n > 0) r[n - 1] = a[n - 1] >> c;
}

Limb limbsShiftLeft(Limb* r, const Limb* a, std::size_t n, int c) {
  if (c == 0) {
    if (r != a) std::memmove(r, a, n * sizeof(Limb));
    return 0;
  }
  if (n == 0) return 0;
  const Limb out = a[n - 1] >> (64 - c);
  for (std::size_t i = n - 1; i > 0; --i) r[i] = (a[i] << c) | (a[i - 1] >> (64 - c));
  r[0] = a[0] << c;
  return out;
}

Limb limbsDivideWord(Limb* q, const Limb* a, std::size_t n, Limb d) {
  Limb r = 0;
  for (std::size_t i = n; i-- > 0;) {
    const Limb qi = divideTwoByOne(r, a[i], d, &r);
    if (q != nullptr) q[i] = qi;
  }
  return r;
}

void limbsDivide(Limb* q, Limb* rem, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
  ScratchMark mark;
  // Normalise so that the divisor's top bit is set; the dividend gains one limb.
  const int shift = __builtin_clzll(b[nb - 1]);
  Limb* v = scratchAllocate(nb);
  Limb* u = scratchAllocate(na + 1);
  limbsShiftLeft(v, b, nb, shift);
  u[na] = limbsShiftLeft(u, a, na, shift);
  const Limb v1 = v[nb - 1];
  const Limb v0 = v[nb - 2];
  for (std::size_t j = na - nb + 1; j-- > 0;) {
    const Limb u2 = u[j + nb];
    const Limb u1 = u[j + nb - 1];
    const Limb u0 = u[j + nb - 2];
    Limb qhat;
    Limb rhat;
    bool rhatFits = true;
    if (u2 >= v1) {  // u2 == v1: the estimate saturates
      qhat = ~Limb{0};
      rhat = u1 + v1;
      rhatFits = rhat >= u1;
    } else {
      qhat = divideTwoByOne(u2, u1, v1, &rhat);
    }
    // Two corrections at most bring qhat to the true digit or one above it.
    while (rhatFits &&
           static_cast<DoubleLimb>(qhat) * v0 > ((static_cast<DoubleLimb>(rhat) << 64) | u0)) {
      --qhat;
      rhat += v1;
      rhatFits = rhat >= v1;
    }
    const Limb borrow = limbsSubtractMultiple(u + j, v, nb, qhat);
    if (borrow > u2) {  // one too large: add the divisor back
      --qhat;
      limbsAdd(u + j, u + j, v, nb);
    }
    u[j + nb] = 0;
    if (q != nullptr) q[j] = qhat;
  }
  if (rem != nullptr) limbsShiftRight(rem, u, nb, shift);
}

}  // namespace orv
