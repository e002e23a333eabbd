#include "numbers/factoring/ecm.h"

#include <cstdint>
#include <vector>

#include "numbers/modular/gcd.h"
#include "numbers/modular/inverse.h"
#include "numbers/modular/montgomery.h"
#include "numbers/modular/small_primes.h"

namespace orv {
namespace {

constexpr Limb kGiantStep = 2310;  // 2 * 3 * 5 * 7 * 11
constexpr int kBabies = kGiantStep / 2;

// Whether q is prime, for q up to the largest b2 and a giant step beyond.
class PrimeFlags {
 public:
  PrimeFlags() : composite_(kLimit, false) { markOddComposites(composite_, kLimit); }
  bool operator()(Limb q) const { return q == 2 || (q >= 3 && (q & 1) != 0 && !composite_[q]); }

 private:
  static constexpr Limb kLimit = kEcmLargestB2 + 2 * kGiantStep + 1;
  std::vector<bool> composite_;
};

const PrimeFlags& primeFlags() {
  static const PrimeFlags flags;
  return flags;
}

template <class M>
struct Curve {
  using V = typename M::Value;
  const M& m;
  V a24;  // (A + 2) / 4

  struct Point {
    V x, z;
  };
  Point dbl(Point p) const {
    const V s1 = m.mul(m.add(p.x, p.z), m.add(p.x, p.z));
    const V s2 = m.mul(m.sub(p.x, p.z), m.sub(p.x, p.z));
    const V t = m.sub(s1, s2);
    return {m.mul(s2, s1), m.mul(t, m.add(s2, m.mul(a24, t)))};
  }
  Point add(Point p, Point q, Point diff) const {
    const V u = m.mul(m.sub(p.x, p.z), m.add(q.x, q.z));
    const V v = m.mul(m.add(p.x, p.z), m.sub(q.x, q.z));
    const V s = m.add(u, v), d = m.sub(u, v);
    return {m.mul(diff.z, m.mul(s, s)), m.mul(diff.x, m.mul(d, d))};
  }
  Point multiply(Point p, Limb k) const {
    Point r0 = p, r1 = dbl(p);
    for (int bit = 62 - __builtin_clzll(k); bit >= 0; --bit) {
      if (((k >> bit) & 1) != 0) {
        r0 = add(r1, r0, p);
        r1 = dbl(r1);
      } else {
        r1 = add(r1, r0, p);
        r0 = dbl(r0);
      }
    }
    return r0;
  }
};

// A common divisor found along the way: a factor unless it is n itself (every prime of n at
// once), which counts as no factor from this curve.
FinderResult fromCommon(U128 common, U128 n) {
  if (common == n) return {FinderOutcome::kExhausted};
  return {FinderOutcome::kFound, common};
}

// The curve of sigma and its starting point, or a factor when a denominator shares one with n.
template <class M>
FinderResult makeCurve(const M& m, Limb sigma, Curve<M>* curve, typename Curve<M>::Point* start) {
  using V = typename M::Value;
  const U128 n = m.modulus();
  const V s = m.to(sigma);
  const V u = m.sub(m.mul(s, s), m.to(5));
  const V v = m.add(m.add(s, s), m.add(s, s));
  const V u3 = m.mul(m.mul(u, u), u);
  const V vmu = m.sub(v, u);
  const V three = m.to(3);
  // (A + 2) / 4 = (v - u)^3 (3u + v) / (16 u^3 v), divided out once so a doubling needs no
  // denominator.
  const V numerator = m.mul(m.mul(m.mul(vmu, vmu), vmu), m.add(m.mul(three, u), v));
  const V denominator = m.mul(m.mul(m.to(16), u3), v);
  U128 common = 1;
  const U128 inverse = modularInverse(static_cast<U128>(m.from(denominator)), n, &common);
  if (common != 1) return fromCommon(common, n);
  curve->a24 = m.mul(numerator, m.to(inverse));
  *start = {u3, m.mul(m.mul(v, v), v)};
  return {FinderOutcome::kExhausted};
}

// Stage 1: p times every prime power up to b1, in place.
template <class M>
bool stageOne(const Curve<M>& curve, typename Curve<M>::Point* p, Limb b1,
              const CancelToken& cancel) {
  const PrimeFlags& isPrime = primeFlags();
  int sincePoll = 0;
  for (Limb q = 2; q <= b1; ++q) {
    if (!isPrime(q)) continue;
    if (++sincePoll == 64) {
      sincePoll = 0;
      if (cancel.requested()) return false;
    }
    Limb power = q;
    while (power <= b1 / q) power *= q;
    *p = curve.multiply(*p, power);
  }
  return true;
}

// Stage 2 from the stage-1 point p: a prime q = kD +- j in (b1, b2] shows up as x(kD P) =
// x(j P) modulo the factor.
template <class M>
FinderResult stageTwo(const Curve<M>& curve, typename Curve<M>::Point p, const EcmLevel& level,
                      const CancelToken& cancel) {
  using V = typename M::Value;
  using Point = typename Curve<M>::Point;
  const M& m = curve.m;
  const U128 n = m.modulus();
  const PrimeFlags& isPrime = primeFlags();
  // The baby points jP for odd j up to D / 2 (37 KB at two limbs, on the heap rather than a
  // worker thread's stack).
  std::vector<Point> baby(kBabies + 1);
  const Point p2 = curve.dbl(p);
  baby[1] = p;
  baby[3] = curve.add(p2, p, p);
  for (int j = 5; j <= kBabies; j += 2) baby[j] = curve.add(baby[j - 2], p2, baby[j - 4]);
  // The baby points to z = 1 with one inversion (each z from the product of all and the prefix
  // products), so each prime below costs two products instead of three. A prime q <= D / 2
  // with qP at infinity modulo the factor makes that product 0 modulo it: the inversion finds
  // the factor, so centre 0 needs no giant step.
  std::vector<V> prefix(kBabies + 1);
  V all = m.one;
  for (int j = 1; j <= kBabies; j += 2) {
    prefix[j] = all;  // the z before j
    all = m.mul(all, baby[j].z);
  }
  U128 common = 1;
  const U128 allInverse = modularInverse(static_cast<U128>(m.from(all)), n, &common);
  if (common != 1) return fromCommon(common, n);
  V rest = m.to(allInverse);  // the inverse of the z up to j
  for (int j = kBabies % 2 == 1 ? kBabies : kBabies - 1; j >= 1; j -= 2) {
    const V zInverse = m.mul(rest, prefix[j]);
    rest = m.mul(rest, baby[j].z);
    baby[j].x = m.mul(baby[j].x, zInverse);
  }
  // The first centre kD whose range kD - D/2 .. kD + D/2 reaches past b1, so every prime in
  // (b1, b2] lies within D/2 of a centre that is visited; centre 0 is the inversion above.
  Limb k = (level.b1 + kBabies) / kGiantStep;
  if (k == 0) k = 1;
  const Point step = curve.multiply(p, kGiantStep);
  Point giant = curve.multiply(p, k * kGiantStep);
  Point previous = k >= 2 ? curve.multiply(p, (k - 1) * kGiantStep) : giant;
  V product = m.one;
  for (; (k - 1) * kGiantStep <= level.b2; ++k) {
    if (cancel.requested()) return {FinderOutcome::kStopped};
    const Limb centre = k * kGiantStep;
    for (int j = 1; j <= kBabies; j += 2) {
      if (!isPrime(centre - j) && !isPrime(centre + j)) continue;
      product = m.mul(product, m.sub(giant.x, m.mul(baby[j].x, giant.z)));
    }
    // From D P the next giant point is a doubling (there is no 0 P to take differences from).
    const Point next = k == 1 ? curve.dbl(giant) : curve.add(giant, step, previous);
    previous = giant;
    giant = next;
  }
  const U128 g = gcd(static_cast<U128>(m.from(product)), n);
  return g == 1 ? FinderResult{FinderOutcome::kExhausted} : fromCommon(g, n);
}

template <class M>
FinderResult runCurve(const M& m, Limb sigma, const EcmLevel& level, const CancelToken& cancel) {
  Curve<M> curve{m, 0};
  typename Curve<M>::Point p{};
  const FinderResult made = makeCurve(m, sigma, &curve, &p);
  if (made.outcome == FinderOutcome::kFound) return made;
  if (!stageOne(curve, &p, level.b1, cancel)) return {FinderOutcome::kStopped};
  const U128 n = m.modulus();
  const U128 g = gcd(static_cast<U128>(m.from(p.z)), n);
  if (g != 1) return fromCommon(g, n);
  return stageTwo(curve, p, level, cancel);
}

template <class M>
FinderResult curvesOf(const M& m, const EcmLevel& level, Limb firstSigma,
                      const CancelToken& cancel) {
  for (int c = 0; c < level.curves; ++c) {
    FinderResult r = runCurve(m, firstSigma + static_cast<Limb>(c), level, cancel);
    r.work = static_cast<std::uint64_t>(c) + 1;
    if (r.outcome != FinderOutcome::kExhausted) return r;
  }
  return {FinderOutcome::kExhausted, 0, static_cast<std::uint64_t>(level.curves)};
}

}  // namespace

FinderResult ecmCurves(U128 n, const EcmLevel& level, Limb firstSigma, const CancelToken& cancel) {
  if ((n >> 64) == 0) return curvesOf(Mont64(static_cast<Limb>(n)), level, firstSigma, cancel);
  return curvesOf(Mont128(n), level, firstSigma, cancel);
}

FinderResult ecmFactor(U128 n, const CancelToken& cancel) {
  Limb sigma = 6;
  std::uint64_t curves = 0;
  for (const EcmLevel& level : kEcmLevels) {
    FinderResult r = ecmCurves(n, level, sigma, cancel);
    curves += r.work;
    r.work = curves;
    if (r.outcome != FinderOutcome::kExhausted) return r;
    sigma += static_cast<Limb>(level.curves);
  }
  return {FinderOutcome::kExhausted, 0, curves};
}

}  // namespace orv
