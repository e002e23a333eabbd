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
  if (d < 0 && (x[0] & 3) == 3) j = -j;                     // (-1/x)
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

// Selfridge's D for x: the first of 5, -7, 9, -11, ... with (D/x) = -1, or 0 when x is
// composite: an abs(D) below x shares a factor with it, or x is a perfect square (which has no
// such D; looked for only after a few tries, as it is rare).
std::int64_t selfridgeParameter(const Limb* x) {
  std::int64_t d = 5;
  for (int tries = 0;; ++tries) {
    const int j = jacobiOfSmall(d, x);
    if (j == -1) return d;
    if (j == 0) return 0;
    if (tries == 8) {
      HeapMark mark;
      Limb* root = heapNumbers(1, bigWidth());
      if (squareRootFloor(root, x)) return 0;
    }
    d = d < 0 ? -d + 2 : -(d + 2);
  }
}

// U_j, V_j and Q^j of the Lucas sequences with P = 1 and Q = (1 - D) / 4 modulo x, the index
// doubled or incremented in place; s1 and s2 are scratch.
struct LucasSequence {
  const Residues& m;
  std::int64_t d;
  Limb* u;
  Limb* v;
  Limb* qk;
  Limb* qm;  // Q
  Limb* s1;
  Limb* s2;

  // j = 1: U_1 = 1, V_1 = P = 1, Q^1.
  void start() {
    const std::int64_t q = (1 - d) / 4;
    bigSetWord(qm, static_cast<Limb>(q < 0 ? -q : q));
    if (q < 0) m.negate(qm, qm);
    bigSetWord(u, 1);
    bigSetWord(v, 1);
    bigCopy(qk, qm);
  }
  // j to 2j for V_2j = V_j^2 - 2 Q^j and Q^2j alone: the strong test's last steps need no U.
  void doubleV() {
    m.mul(v, v, v);
    m.add(s2, qk, qk);
    m.sub(v, v, s2);
    m.mul(qk, qk, qk);
  }
  // j to 2j: U_2j = U_j V_j as well.
  void doubleIndex() {
    m.mul(u, u, v);
    doubleV();
  }
  // j to j + 1: U_j+1 = (P U_j + V_j) / 2, V_j+1 = (D U_j + P V_j) / 2, Q^(j+1).
  void incrementIndex() {
    m.add(s1, u, v);
    m.mulWord(s2, u, static_cast<Limb>(d < 0 ? -d : d));
    if (d < 0) m.negate(s2, s2);
    m.half(u, s1);
    m.add(s2, s2, v);
    m.half(v, s2);
    m.mul(qk, qk, qm);
  }
};

}  // namespace

bool strongLucasTest(const Limb* x) {
  const std::int64_t d = selfridgeParameter(x);
  if (d == 0) return false;
  // Every residue fits the significant length of x: twice that is the working width.
  const std::int64_t width = static_cast<std::int64_t>(bigWidth());
  const std::int64_t n = static_cast<std::int64_t>(bigLength(x));
  HeapMark mark;
  IntegerWidthScope widthScope;
  setIntegerWidthFromLimbs(2 * n);
  const std::size_t w = static_cast<std::size_t>(2 * n);
  Limb* xw = heapNumbers(9, w);
  Limb* k = xw + w;
  Limb* t = k + w;
  resize(xw, 2 * n, x, std::min(width, 2 * n));
  const Residues m{xw, t};
  LucasSequence lucas{m, d, t + w, t + 2 * w, t + 3 * w, t + 4 * w, t + 5 * w, t + 6 * w};
  // x + 1 = k 2^s with k odd.
  addWord(k, xw, 1);
  std::int64_t s = 0;
  while ((k[0] & 1) == 0) {
    shiftRightSmall(k, k, 1);
    ++s;
  }
  // U_k and V_k, left to right over the bits of k below its top one.
  lucas.start();
  Limb* top = lucas.s1;
  floorLog2(top, k);
  for (std::int64_t bit = static_cast<std::int64_t>(top[0]) - 1; bit >= 0; --bit) {
    lucas.doubleIndex();
    if ((k[bit / 64] >> (bit % 64)) & 1) lucas.incrementIndex();
  }
  // Strong: U_k = 0, or V_(k 2^r) = 0 for some r < s.
  if (bigIsZero(lucas.u) || bigIsZero(lucas.v)) return true;
  for (std::int64_t r = 1; r < s; ++r) {
    lucas.doubleV();
    if (bigIsZero(lucas.v)) return true;
  }
  return false;
}

}  // namespace orv
