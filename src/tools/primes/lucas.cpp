#include "tools/primes/lucas.h"

#include <algorithm>
#include <cstdint>

#include "numbers/decimal/context.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/modular/jacobi.h"
#include "tools/primes/heap_mark.h"

namespace orv {
namespace {

// (D/x) for a small odd D and odd x > abs(D), by reciprocity from x mod abs(D).
int jacobiOfSmall(std::int64_t d, const Limb* x) {
  const Limb magnitude = static_cast<Limb>(d < 0 ? -d : d);
  Limb rest = 0;
  divModWord(nullptr, &rest, x, magnitude);
  int j = jacobi(rest, magnitude);
  if (((magnitude & 3) == 3) && ((x[0] & 3) == 3)) j = -j;  // (|D|/x) = (x/|D|) up to this sign
  if (d < 0 && (x[0] & 3) == 3) j = -j;                      // (-1/x)
  return j;
}

// Residues modulo x at twice the width, so that a product never needs reducing first.
struct Residues {
  const Limb* x;  // the modulus, widened
  Limb* t;        // a product
  void mul(Limb* r, const Limb* a, const Limb* b) const {
    multiply(t, a, b);
    divMod(nullptr, r, t, x);
  }
  void mulWord(Limb* r, const Limb* a, Limb k) const {
    multiplyWord(t, a, k);
    divMod(nullptr, r, t, x);
  }
  void add(Limb* r, const Limb* a, const Limb* b) const {
    orv::add(r, a, b);
    if (compare(r, x) >= 0) subtract(r, r, x);
  }
  void sub(Limb* r, const Limb* a, const Limb* b) const {
    if (compare(a, b) >= 0) {
      subtract(r, a, b);
    } else {
      subtract(t, x, b);
      orv::add(r, a, t);
    }
  }
  void half(Limb* r, const Limb* a) const {
    if ((a[0] & 1) != 0) {
      orv::add(t, a, x);
      shiftRightSmall(r, t, 1);
    } else {
      shiftRightSmall(r, a, 1);
    }
  }
  void negate(Limb* r, const Limb* a) const {
    if (bigIsZero(a))
      bigSetZero(r);
    else
      subtract(r, x, a);
  }
};

}  // namespace

bool strongLucasTest(const Limb* x) {
  std::int64_t d = 5;
  for (int tries = 0;; ++tries) {
    const int j = jacobiOfSmall(d, x);
    if (j == -1) break;
    if (j == 0) return false;  // abs(D) < x shares a factor with x
    if (tries == 8) {
      HeapMark mark;
      Limb* root = heapNumbers(1, bigWidth());
      if (squareRootFloor(root, x)) return false;
    }
    d = d < 0 ? -d + 2 : -(d + 2);
  }
  const std::int64_t q = (1 - d) / 4;
  // Every residue fits the significant length of x: twice that is the working width.
  const std::int64_t width = static_cast<std::int64_t>(bigWidth());
  const std::int64_t n = static_cast<std::int64_t>(bigLength(x));
  HeapMark mark;
  IntegerWidthScope widthScope;
  setIntegerWidthFromLimbs(2 * n);
  const std::size_t w = static_cast<std::size_t>(2 * n);
  Limb* xw = heapNumbers(9, w);
  Limb* k = xw + w;
  Limb* u = k + w;
  Limb* v = u + w;
  Limb* qk = v + w;
  Limb* qm = qk + w;
  Limb* t = qm + w;
  Limb* s1 = t + w;
  Limb* s2 = s1 + w;
  resize(xw, 2 * n, x, std::min(width, 2 * n));
  const Residues m{xw, t};
  // x + 1 = k 2^s with k odd.
  addWord(k, xw, 1);
  std::int64_t s = 0;
  while ((k[0] & 1) == 0) {
    shiftRightSmall(k, k, 1);
    ++s;
  }
  bigSetWord(qm, static_cast<Limb>(q < 0 ? -q : q));
  if (q < 0) m.negate(qm, qm);
  const Limb dMagnitude = static_cast<Limb>(d < 0 ? -d : d);
  bigSetWord(u, 1);  // U_1
  bigSetWord(v, 1);  // V_1 = P
  bigCopy(qk, qm);   // Q^1
  Limb* top = s1;
  floorLog2(top, k);
  for (std::int64_t bit = static_cast<std::int64_t>(top[0]) - 1; bit >= 0; --bit) {
    m.mul(u, u, v);                       // U_2j = U_j V_j
    m.mul(v, v, v);
    m.add(s2, qk, qk);
    m.sub(v, v, s2);                      // V_2j = V_j^2 - 2 Q^j
    m.mul(qk, qk, qk);
    if ((k[bit / 64] >> (bit % 64)) & 1) {
      m.add(s1, u, v);
      m.mulWord(s2, u, dMagnitude);       // D U_j
      if (d < 0) m.negate(s2, s2);
      m.half(u, s1);                      // U_j+1 = (P U_j + V_j) / 2
      m.add(s2, s2, v);
      m.half(v, s2);                      // V_j+1 = (D U_j + P V_j) / 2
      m.mul(qk, qk, qm);
    }
  }
  if (bigIsZero(u) || bigIsZero(v)) return true;
  for (std::int64_t r = 1; r < s; ++r) {
    m.mul(v, v, v);
    m.add(s2, qk, qk);
    m.sub(v, v, s2);
    if (bigIsZero(v)) return true;
    m.mul(qk, qk, qk);
  }
  return false;
}

}  // namespace orv
