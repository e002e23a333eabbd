#include "numbers/integer/limbs.h"

#include <cstring>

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

Limb limbsAddMultiple(Limb* r, const Limb* a, std::size_t n, Limb k) {
  Limb carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // a*k + r + carry < 2^128: the sum cannot overflow.
    const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * k + r[i] + carry;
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

void limbsMultiplySchoolbook(Limb* r, const Limb* a, std::size_t na, const Limb* b,
                             std::size_t nb) {
  std::memset(r, 0, (na + nb) * sizeof(Limb));
  for (std::size_t i = 0; i < na; ++i) {
    Limb carry = 0;
    for (std::size_t j = 0; j < nb; ++j) {
      const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = static_cast<Limb>(p);
      carry = static_cast<Limb>(p >> 64);
    }
    r[i + nb] = carry;
  }
}

void limbsSquare(Limb* r, const Limb* a, std::size_t n) {
  if (n == 1) {
    const DoubleLimb p = static_cast<DoubleLimb>(a[0]) * a[0];
    r[0] = static_cast<Limb>(p);
    r[1] = static_cast<Limb>(p >> 64);
    return;
  }
  // Row i adds a[i] * a[i+1 .. n-1] at position 2i + 1; its carry lands on a fresh limb n + i.
  r[0] = 0;
  r[n] = limbsMultiplyWord(r + 1, a + 1, n - 1, a[0]);
  for (std::size_t i = 1; i + 1 < n; ++i) {
    r[n + i] = limbsAddMultiple(r + 2 * i + 1, a + i + 1, n - i - 1, a[i]);
  }
  r[2 * n - 1] = 0;
  limbsShiftLeft(r, r, 2 * n, 1);
  Limb carry = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * a[i];
    DoubleLimb lo = static_cast<DoubleLimb>(r[2 * i]) + static_cast<Limb>(p) + carry;
    r[2 * i] = static_cast<Limb>(lo);
    DoubleLimb hi = static_cast<DoubleLimb>(r[2 * i + 1]) + static_cast<Limb>(p >> 64) +
                    static_cast<Limb>(lo >> 64);
    r[2 * i + 1] = static_cast<Limb>(hi);
    carry = static_cast<Limb>(hi >> 64);
  }
}

void limbsMultiply(Limb* r, const Limb* a, std::size_t na, const Limb* b, std::size_t nb) {
  if (a == b && na == nb) {
    limbsSquare(r, a, na);
    return;
  }
  if (na < nb) {  // the longer operand in the inner loop
    const Limb* t = a;
    a = b;
    b = t;
    const std::size_t tn = na;
    na = nb;
    nb = tn;
  }
  r[na] = limbsMultiplyWord(r, a, na, b[0]);
  for (std::size_t j = 1; j < nb; ++j) r[na + j] = limbsAddMultiple(r + j, a, na, b[j]);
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

void limbsDivide(Limb* q, Limb* rem, const Limb* a, std::size_t na, const Limb* b,
                 std::size_t nb) {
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
