#include "numbers/primality/elliptic_proof.h"

#include <algorithm>

#include "numbers/modular/gcd.h"
#include "numbers/modular/inverse.h"
#include "numbers/modular/jacobi.h"
#include "numbers/modular/power.h"
#include "numbers/modular/small_primes.h"
#include "numbers/modular/square_root.h"
#include "numbers/primality/class_polynomials.h"
#include "numbers/primality/probable_prime.h"

namespace orv {
namespace {

// A point (X / Z^2, Y / Z^3) in Montgomery form; Z = 0 is the point at infinity.
struct Jacobian {
  U128 x, y, z;
};

// The chord-and-tangent law on y^2 = x^3 + a x + b modulo n. Each formula is the group law
// modulo a prime p of n only when its denominator is not 0 modulo p: a doubling's 2Y, an
// addition's difference of x. Both are factors of the new Z (2 Y Z and Z H), so the Z of a
// chain of steps is the product of all of them: when it is a unit modulo n, every step followed
// the group law modulo every prime of n.
struct CurveLaw {
  const Mont128& m;
  U128 a;

  Jacobian twice(const Jacobian& p) const {
    const U128 xx = m.mul(p.x, p.x), yy = m.mul(p.y, p.y);
    U128 s = m.mul(p.x, yy);  // 4 X Y^2
    s = m.add(s, s);
    s = m.add(s, s);
    U128 slope = m.add(m.add(xx, xx), xx);  // 3 X^2 + a Z^4
    if (a != 0) {
      const U128 zz = m.mul(p.z, p.z);
      slope = m.add(slope, m.mul(a, m.mul(zz, zz)));
    }
    const U128 x3 = m.sub(m.mul(slope, slope), m.add(s, s));
    U128 y4 = m.mul(yy, yy);  // 8 Y^4
    y4 = m.add(y4, y4);
    y4 = m.add(y4, y4);
    y4 = m.add(y4, y4);
    const U128 yz = m.mul(p.y, p.z);
    return {x3, m.sub(m.mul(slope, m.sub(s, x3)), y4), m.add(yz, yz)};
  }

  // p + (x2, y2).
  Jacobian plusAffine(const Jacobian& p, U128 x2, U128 y2) const {
    const U128 zz = m.mul(p.z, p.z);
    const U128 h = m.sub(m.mul(x2, zz), p.x);
    const U128 r = m.sub(m.mul(y2, m.mul(zz, p.z)), p.y);
    const U128 hh = m.mul(h, h), hhh = m.mul(hh, h);
    const U128 v = m.mul(p.x, hh);
    const U128 x3 = m.sub(m.sub(m.mul(r, r), hhh), m.add(v, v));
    return {x3, m.sub(m.mul(r, m.sub(v, x3)), m.mul(p.y, hhh)), m.mul(p.z, h)};
  }

  // [e] (x, y) for e >= 1, along e's non-adjacent form (an addition of +-P at each nonzero digit).
  Jacobian times(U128 x, U128 y, U128 e) const {
    signed char digit[130];
    int count = 0;
    while (e != 0) {
      signed char d = 0;
      if ((e & 1) != 0) {
        d = (e & 3) == 1 ? 1 : -1;
        e = d == 1 ? e - 1 : e + 1;  // e + 1 stays below 2^128: e is never all ones here
      }
      digit[count++] = d;
      e >>= 1;
    }
    const U128 minusY = m.sub(0, y);
    Jacobian r{x, y, m.one};
    for (int i = count - 2; i >= 0; --i) {
      r = twice(r);
      if (digit[i] != 0) r = plusAffine(r, x, digit[i] > 0 ? y : minusY);
    }
    return r;
  }
};

bool onCurve(const Mont128& m, U128 a, U128 b, U128 x, U128 y) {
  return m.mul(y, y) == m.add(m.mul(m.add(m.mul(x, x), a), x), b);
}

// q > (n^(1/4) + 1)^2, that is (sqrt(q) - 1)^4 > n, shown with s = isqrt(q) <= sqrt(q).
bool aboveQuarticBound(U128 q, U128 n) {
  const Limb s = floorSquareRoot(q);
  if (s < 2) return false;
  const U128 w = static_cast<U128>(s - 1) * (s - 1);
  return (w >> 64) != 0 || w * w > n;
}

// The odd primes below kWideStripBound with their inverses modulo 2^64: the part of a curve's
// order m made of those below kStripBound is k, the rest q. When no candidate of the whole table
// serves, the primes up to kWideStripBound go into k as well, which leaves a prime q more often.
constexpr Limb kStripBound = Limb{1} << 12;
[[maybe_unused]] constexpr Limb kWideStripBound = Limb{1} << 16;  // what the table covers

// k, the part of m made of the primes below kStripBound (kWideStripBound when wide); m / k is
// left in *q.
U128 smoothPart(U128 m, bool wide, U128* q) {
  const int zeros = trailingZeros(m);
  U128 rest = m >> zeros;
  U128 k = U128{1} << zeros;
  const OddPrimesBelow2To16& table = oddPrimesBelow2To16();
  static const int narrow = table.countBelow(kStripBound);
  const int count = wide ? table.count : narrow;  // the table ends at kWideStripBound
  for (int i = 0; i < count; ++i) {
    const Limb p = table.prime[i];
    while (divisibleByOdd(static_cast<Limb>(rest >> 64), static_cast<Limb>(rest), p,
                          table.inverse[i])) {
      rest /= p;
      k *= p;
    }
  }
  *q = rest;
  return k;
}

using Residues = ModularSquareRoots<Mont128>;

U128 residueOf(const Mont128& m, const ClassCoefficient& c) {
  const U128 shift = m.to((U128{1} << 64) % m.modulus());
  U128 r = 0;
  for (int i = 5; i >= 0; --i) r = m.add(m.mul(r, shift), m.to(c.magnitude[i]));
  return c.negative ? m.sub(0, r) : r;
}

// A polynomial of degree at most 6 modulo n, its coefficients in Montgomery form, lowest first.
struct Poly {
  int degree = -1;  // -1 for the zero polynomial
  U128 c[7] = {};

  void trim() {
    while (degree >= 0 && c[degree] == 0) --degree;
  }
};

// a b modulo the monic h (a and b of lower degree than h).
Poly mulMod(const Mont128& m, const Poly& a, const Poly& b, const Poly& h) {
  U128 t[11] = {};
  for (int i = 0; i <= a.degree; ++i)
    for (int j = 0; j <= b.degree; ++j) t[i + j] = m.add(t[i + j], m.mul(a.c[i], b.c[j]));
  for (int i = a.degree + b.degree; i >= h.degree; --i) {
    const U128 top = t[i];
    for (int j = 0; j < h.degree; ++j)
      t[i - h.degree + j] = m.sub(t[i - h.degree + j], m.mul(top, h.c[j]));
  }
  Poly r;
  r.degree = h.degree - 1;
  for (int i = 0; i < h.degree; ++i) r.c[i] = t[i];
  r.trim();
  return r;
}

// The monic gcd of a and b; false when a leading coefficient is not a unit (n is composite).
bool polyGcd(const Mont128& m, Poly a, Poly b, Poly* g) {
  const U128 n = m.modulus();
  for (;;) {
    const bool last = b.degree < 0;
    Poly& divisor = last ? a : b;
    if (divisor.degree < 0) return false;
    U128 common = 1;
    const U128 inverse = modularInverse(m.from(divisor.c[divisor.degree]), n, &common);
    if (common != 1) return false;
    const U128 lead = m.to(inverse);
    if (last) {
      for (int i = 0; i <= a.degree; ++i) a.c[i] = m.mul(a.c[i], lead);
      *g = a;
      return true;
    }
    while (a.degree >= b.degree) {
      const U128 t = m.mul(a.c[a.degree], lead);
      const int shift = a.degree - b.degree;
      for (int j = 0; j <= b.degree; ++j) a.c[j + shift] = m.sub(a.c[j + shift], m.mul(t, b.c[j]));
      a.c[a.degree] = 0;
      a.trim();
    }
    const Poly t = a;
    a = b;
    b = t;
  }
}

// A root of the monic h, which splits into distinct linear factors modulo the prime n: for
// h = x^2 + c1 x + c0 by the square root of its discriminant; above, h is first split by
// gcd(h, (x + e)^((n - 1)/2) - 1), which takes the roots r with r + e a non-zero square.
bool polynomialRoot(const Residues& res, Poly h, U128* root) {
  const Mont128& m = res.m;
  const U128 half = (m.modulus() - 1) / 2;
  for (Limb e = 1; h.degree > 2 && e < 40; ++e) {
    const Poly base{1, {m.to(e), m.one}};
    Poly p = base;
    for (int bit = bitLength(half) - 2; bit >= 0; --bit) {
      p = mulMod(m, p, p, h);
      if (((half >> bit) & 1) != 0) p = mulMod(m, p, base, h);
    }
    if (p.degree < 0) p.degree = 0;
    p.c[0] = m.sub(p.c[0], m.one);
    p.trim();
    Poly g;
    if (!polyGcd(m, h, p, &g)) return false;
    if (g.degree >= 1 && g.degree < h.degree) h = g;
  }
  if (h.degree == 1) {
    *root = m.sub(0, h.c[0]);
    return true;
  }
  if (h.degree != 2) return false;
  U128 s = 0;
  if (!res.root(m.sub(m.mul(h.c[1], h.c[1]), m.mul(m.to(4), h.c[0])), &s)) return false;
  *root = m.half(m.sub(s, h.c[1]));
  return true;
}

const ClassPolynomial* classPolynomial(std::uint32_t d) {
  for (const ClassPolynomial& p : kClassPolynomials)
    if (p.discriminant == d) return &p;
  return nullptr;
}

// The step on y^2 = x^3 + a x + b (Montgomery form) with m = k q, at the first point found,
// when it passes the check. A point needs no square root: for f = x^3 + a x + b a non-zero
// square, (f x, f^2) lies on y^2 = x^3 + a f^2 x + b f^3, the same curve up to isomorphism. x
// runs through scattered residues: small ones tend to give points of small order (on y^2 =
// x^3 + 4x, (2, 4) has order 4), which [k]P sends to the point at infinity. A point of the
// right curve fails only with negligible chance, so one point is tried.
bool checkedStep(const Mont128& m, U128 a, U128 b, U128 k, U128 q, EllipticStep& step) {
  const U128 n = m.modulus();
  Limb seed = 0x9E3779B97F4A7C15u;
  for (int tries = 0; tries < 64; ++tries) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const U128 x = m.to((static_cast<U128>(seed) << 64 | (seed ^ (seed >> 29))) % n);
    const U128 f = m.add(m.mul(m.add(m.mul(x, x), a), x), b);
    if (jacobi(m.from(f), n) != 1) continue;
    const U128 ff = m.mul(f, f);
    step.a = m.from(m.mul(a, ff));
    step.b = m.from(m.mul(b, m.mul(ff, f)));
    step.x = m.from(m.mul(f, x));
    step.y = m.from(ff);
    step.k = k;
    step.q = q;
    return checkEllipticStep(n, step);
  }
  return false;
}

// The curve for one discriminant and order: j from the class polynomial, then each twist of
// the curve with that j in turn, with a point on it, until the check passes.
StepSearch curveOfOrder(const Residues& res, const ClassPolynomial& poly, U128 k, U128 q,
                        int firstTwist, EllipticStep& step, const CancelToken& cancel) {
  const Mont128& m = res.m;
  const U128 n = m.modulus();
  Poly h;
  h.degree = poly.degree;
  for (int i = 0; i < poly.degree; ++i) h.c[i] = residueOf(m, poly.c[i]);
  h.c[poly.degree] = m.one;
  U128 j = 0;
  if (!polynomialRoot(res, h, &j)) return StepSearch::kNone;
  // The curves with this j: (a, b) and its twist (a g^2, b g^3), g a non-square. With j = 0 the
  // curves are y^2 = x^3 + g^i (i below 6, g neither a square nor a cube), with j = 1728
  // y^2 = x^3 + g^i x (i below 4); there the order m rules out most of them at once:
  // y^2 = x^3 + B has a point of order 2 exactly when B is a cube (x^3 = -B), one of order 3
  // exactly when B is a square ((0, sqrt(B)), or x^3 = -4B with y^2 = -3B, where -3 is a square);
  // y^2 = x^3 + A x has all its points of order 2, so 4 | m, when A is a square, and m = 2
  // modulo 4 otherwise (a point P with 2P = (0, 0) has x^2 = A).
  const U128 order = k * q;
  U128 a = 0, b = 0, g = res.nonSquare;
  int twists[2] = {firstTwist, 1 - firstTwist};
  int twistCount = 2;
  if (poly.discriminant == 3) {
    if ((n - 1) % 3 != 0) return StepSearch::kNone;
    g = 0;
    for (std::size_t i = 0; i < kSmallPrimeCount && g == 0; ++i) {
      const U128 c = m.to(SmallPrimeTable[i]);
      if (jacobi(SmallPrimeTable[i], n) < 0 && modularPower(m, c, (n - 1) / 3) != m.one) g = c;
    }
    if (g == 0) return StepSearch::kNone;
    const bool even = order % 2 == 0, byThree = order % 3 == 0;
    if (even) {
      twists[0] = byThree ? 0 : 3;
      twistCount = 1;
    } else {
      twists[0] = byThree ? 2 : 1;
      twists[1] = byThree ? 4 : 5;
    }
  } else if (poly.discriminant == 4) {
    twists[0] = order % 4 == 0 ? 0 : 1;
    twists[1] = twists[0] + 2;
  } else {
    const U128 c = m.sub(m.to(1728), j);
    const U128 jc = m.mul(j, c);
    a = m.mul(m.to(3), jc);
    b = m.mul(m.to(2), m.mul(jc, c));
  }
  const U128 a0 = a, b0 = b;
  for (int t = 0; t < twistCount; ++t) {
    if (cancel.requested()) return StepSearch::kStopped;
    U128 power = m.one;  // g^twist
    for (int i = 0; i < twists[t]; ++i) power = m.mul(power, g);
    if (poly.discriminant == 3) {
      b = power;
    } else if (poly.discriminant == 4) {
      a = power;
    } else if (twists[t] == 1) {
      a = m.mul(a0, m.mul(g, g));
      b = m.mul(b0, m.mul(m.mul(g, g), g));
    }
    if (checkedStep(m, a, b, k, q, step)) return StepSearch::kFound;
  }
  return StepSearch::kNone;
}

struct Candidate {
  U128 q, k;
  const ClassPolynomial* poly;
  int firstTwist;  // the twist of y^2 = x^3 + 3j(1728 - j) x + 2j(1728 - j)^2 to try first
};

// For these discriminants of class number 1 the trace of y^2 = x^3 + 3j(1728 - j) x +
// 2j(1728 - j)^2 modulo a prime n = (u^2 + d v^2) / 4 (u > 0) is sign (k/n) (u/d) u, a rule
// found once by counting the points of these curves (with a computer-algebra system) for many
// primes. It only saves trying the other twist first: the check decides.
struct TraceRule {
  std::uint32_t d;
  std::int64_t k;
  int sign;
};
constexpr TraceRule kTraceRules[] = {{7, 15, 1},    {11, -21, -1},    {19, -3, -1},
                                     {43, -70, -1}, {67, -35805, -1}, {163, -3717878010, -1}};

// The sign of the trace of the untwisted curve by its rule, 0 without one.
int ruledTraceSign(U128 n, std::uint32_t d, U128 u) {
  for (const TraceRule& rule : kTraceRules) {
    if (rule.d != d) continue;
    const U128 magnitude = static_cast<U128>(rule.k < 0 ? -rule.k : rule.k) % n;
    const U128 k = rule.k < 0 && magnitude != 0 ? n - magnitude : magnitude;
    return rule.sign * jacobi(k, n) * jacobi(u % d, d);
  }
  return 0;
}

constexpr int kClassPolynomialCount = sizeof(kClassPolynomials) / sizeof(kClassPolynomials[0]);

}  // namespace

// n > 1 with gcd(n, 6) = 1; E: y^2 = x^3 + a x + b with gcd(4a^3 + 27b^2, n) = 1; P on E
// (checked); Q = [k]P with a Z that is a unit modulo n, so Q is a point of E modulo every prime p
// of n and never the point at infinity; [q - 1]Q = -Q, again by a chain whose Z is a unit, so
// [q]Q = O modulo every p. With q prime, Q has order q in E(F_p), so q <= #E(F_p) <=
// (sqrt(p) + 1)^2. A composite n has a prime p <= sqrt(n), which q > (n^(1/4) + 1)^2 excludes:
// n is prime once q is.
bool checkEllipticStep(U128 n, const EllipticStep& s) {
  if (n < 5 || n % 2 == 0 || n % 3 == 0) return false;
  if (s.a >= n || s.b >= n || s.x >= n || s.y >= n) return false;
  if (s.k == 0 || s.k >= n || s.q >= n || !aboveQuarticBound(s.q, n)) return false;
  const Mont128 m(n);
  const U128 a = m.to(s.a), b = m.to(s.b), x = m.to(s.x), y = m.to(s.y);
  const U128 discriminant =
      m.add(m.mul(m.to(4), m.mul(m.mul(a, a), a)), m.mul(m.to(27), m.mul(b, b)));
  if (gcd(m.from(discriminant), n) != 1) return false;
  if (!onCurve(m, a, b, x, y)) return false;
  const CurveLaw law{m, a};
  U128 qx = x, qy = y;
  if (s.k > 1) {
    const Jacobian kp = law.times(x, y, s.k);
    U128 common = 1;
    const U128 inverse = modularInverse(m.from(kp.z), n, &common);
    if (common != 1) return false;
    const U128 zi = m.to(inverse);
    const U128 zi2 = m.mul(zi, zi);
    qx = m.mul(kp.x, zi2);
    qy = m.mul(kp.y, m.mul(zi2, zi));
    if (!onCurve(m, a, b, qx, qy)) return false;
  }
  const Jacobian r = law.times(qx, qy, s.q - 1);
  if (gcd(m.from(r.z), n) != 1) return false;
  const U128 z2 = m.mul(r.z, r.z);
  return r.x == m.mul(qx, z2) && r.y == m.mul(m.sub(0, qy), m.mul(z2, r.z));
}

bool squareRootModPrime(U128 n, U128 a, U128* root) {
  const Mont128 m(n);
  Residues res{m};
  if (!res.prepare()) return false;
  U128 r = 0;
  if (!res.root(m.to(a % n), &r)) return false;
  *root = m.from(r);
  return true;
}

bool cornacchia(U128 n, std::uint32_t d, U128 s, U128* u, U128* v) {
  // Euclid on 2n and the root of the parity of d, stopped below 2 sqrt(n). The first remainder,
  // 2n mod s, is formed without 2n (which may not fit).
  if (s % 2 != d % 2) s = n - s;
  const Limb root = floorSquareRoot(n);
  const U128 limit =
      2 * static_cast<U128>(root) + (static_cast<U128>(root) * root + root < n ? 1 : 0);
  U128 b = s;
  if (b > limit) {
    const U128 r = n % b;
    U128 a = b;
    b = r >= b - r ? r - (b - r) : r + r;
    while (b > limit) {
      U128 t = a - b;  // the quotients are mostly 1 or 2: subtract before dividing
      if (t >= b) {
        t -= b;
        if (t >= b) t %= b;
      }
      a = b;
      b = t;
    }
  }
  // 4n - b^2 = 4(n - h^2 - h e) - e for b = 2h + e, which must be d v^2.
  const U128 h = b >> 1;
  const unsigned e = static_cast<unsigned>(b & 1);
  const U128 w = n - h * h - h * e;
  const U128 rest = w % d;
  const U128 lifted = 4 * rest + d - e;  // 4 rest - e, kept positive
  if (lifted % d != 0) return false;
  const U128 t = lifted / d - 1;
  const U128 quotient = w / d;
  if (quotient > (~U128{0} - t) / 4) return false;
  bool exact = false;
  const Limb vv = floorSquareRoot(4 * quotient + t, &exact);
  if (!exact) return false;
  *u = b;
  *v = vv;
  return true;
}

StepSearch ellipticCurveOfOrder(U128 n, std::uint32_t d, U128 k, U128 q, EllipticStep& step,
                                const CancelToken& cancel) {
  const ClassPolynomial* poly = classPolynomial(d);
  if (poly == nullptr) return StepSearch::kNone;
  const Mont128 m(n);
  Residues res{m};
  if (!res.prepare()) return StepSearch::kNone;
  return curveOfOrder(res, *poly, k, q, 0, step, cancel);
}

namespace {

// 4n = u^2 + d v^2 needs (p*/n) = 1 for each odd prime p of d, p* = +-p = 1 modulo 4 (n lies in
// the principal genus); checked before the square root, as it often fails for composite d.
bool inPrincipalGenus(U128 n, std::uint32_t d) {
  const auto character = [n](std::uint32_t p) { return jacobi(p % 4 == 1 ? U128{p} : n - p, n); };
  std::uint32_t rest = d;
  while (rest % 2 == 0) rest /= 2;
  for (std::uint32_t p = 3; p * p <= rest; p += 2) {
    if (rest % p != 0) continue;
    while (rest % p == 0) rest /= p;
    if (character(p) != 1) return false;
  }
  // A last prime; when it is d itself its character is that of -d, already 1.
  return rest == 1 || rest == d || character(rest) == 1;
}

// Candidates are gathered from the table in its order (class numbers 1 and 2 first, whose curves
// are the cheapest) until there are this many, then tried, smallest q first (the fastest
// descent); the next discriminants only when none of them serves.
constexpr int kBatch = 5;

// The next batch of candidates of n from the table's polynomials from *next on: for each
// discriminant -d with (-d/n) = 1, 4n = u^2 + d v^2 gives the orders n + 1 - t of the curves
// with its j, t = +-u (and +-2v for d = 4, +-(u +- 3v)/2 for d = 3). false when n shows a factor.
bool orderCandidates(const Residues& res, bool wide, int* next, Candidate* candidates, int* count) {
  const Mont128& m = res.m;
  const U128 n = m.modulus();
  *count = 0;
  for (; *next < kClassPolynomialCount && *count < kBatch; ++*next) {
    const ClassPolynomial& poly = kClassPolynomials[*next];
    const std::uint32_t d = poly.discriminant;
    const int symbol = jacobi(n - d, n);
    if (symbol == 0) return false;
    if (symbol < 0 || !inPrincipalGenus(n, d)) continue;
    U128 root = 0, u = 0, v = 0;
    if (!res.root(m.to(n - d), &root) || !cornacchia(n, d, m.from(root), &u, &v)) continue;
    U128 traces[3] = {u};
    int traceCount = 1;
    if (d == 4) {
      traces[traceCount++] = 2 * v;
    } else if (d == 3) {
      traces[traceCount++] = (u + 3 * v) / 2;
      traces[traceCount++] = u > 3 * v ? (u - 3 * v) / 2 : (3 * v - u) / 2;
    }
    const int ruled = ruledTraceSign(n, d, u);
    for (int i = 0; i < traceCount; ++i) {
      for (int sign = 0; sign < 2; ++sign) {
        const U128 order = sign == 0 ? n + 1 - traces[i] : n + 1 + traces[i];
        if (sign == 1 && order < n + 1) continue;  // past 2^128
        U128 q = 0;
        const U128 k = smoothPart(order, wide, &q);
        if (q >= n || !aboveQuarticBound(q, n)) continue;
        candidates[(*count)++] = {q, k, &poly, ruled == (sign == 0 ? -1 : 1) ? 1 : 0};
      }
    }
  }
  std::sort(candidates, candidates + *count,
            [](const Candidate& x, const Candidate& y) { return x.q < y.q; });
  return true;
}

// A candidate q worth a curve: below 2^64 it must be prime (Baillie-PSW decides exactly there);
// above, Fermat's test to base 2 only sorts out composites early, as q's own descent proves it.
bool worthACurve(U128 q) {
  if ((q >> 64) == 0) return baillieWagstaff(q);
  if ((q & 1) == 0) return false;
  const Mont128 m(q);
  return modularPower(m, m.add(m.one, m.one), q - 1) == m.one;
}

// Curves tried in one whole descent at most, so a number without curves costs bounded time.
constexpr int kCurveBudget = 48;

// n a probable prime of at least 2^64: a step to a probable prime q, then q in turn, until q is
// below 2^64 (where the probable-prime test is exact). When q's own descent finds no curve the
// next candidate of n is tried.
StepSearch descend(U128 n, int* budget, const CancelToken& cancel) {
  if (cancel.requested()) return StepSearch::kStopped;
  const Mont128 m(n);
  Residues res{m};
  if (n + 1 == 0 || !res.prepare()) return StepSearch::kNone;
  Candidate candidates[kBatch + 16];  // a batch may pass kBatch by one discriminant's six;
                                      // std::sort wants room
  for (const bool wide : {false, true}) {
    for (int next = 0; *budget > 0 && next < kClassPolynomialCount;) {
      int count = 0;
      if (!orderCandidates(res, wide, &next, candidates, &count)) return StepSearch::kNone;
      for (int i = 0; *budget > 0 && i < count; ++i) {
        if (cancel.requested()) return StepSearch::kStopped;
        if (!worthACurve(candidates[i].q)) continue;
        --*budget;
        EllipticStep step;
        const StepSearch found =
            curveOfOrder(res, *candidates[i].poly, candidates[i].k, candidates[i].q,
                         candidates[i].firstTwist, step, cancel);
        if (found != StepSearch::kFound) {
          if (found == StepSearch::kStopped) return found;
          continue;
        }
        if ((step.q >> 64) == 0) return StepSearch::kFound;
        const StepSearch below = descend(step.q, budget, cancel);
        if (below != StepSearch::kNone) return below;
      }
    }
  }
  return StepSearch::kNone;
}

}  // namespace

StepSearch proveByCurves(U128 n, const CancelToken& cancel) {
  int budget = kCurveBudget;
  return descend(n, &budget, cancel);
}

}  // namespace orv
