#include "tools/primes/ecm.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "tools/primes/trial_division.h"

namespace orv {
namespace {

// Stage bounds by the size of the factors sought; curves at the last size run until one finds.
struct EcmLevel {
  Limb b1;
  Limb b2;
  int curves;
};
constexpr EcmLevel kLevels[] = {{600, 30'000, 20}, {3000, 150'000, 10}, {11000, 550'000, 90}, {50000, 2'500'000, 0}};
constexpr Limb kGiantStep = 2310;  // 2 * 3 * 5 * 7 * 11

const std::vector<bool>& primeFlags() {
  static const std::vector<bool> flags = [] {
    const Limb limit = kLevels[std::size(kLevels) - 1].b2 + 2 * kGiantStep;
    std::vector<bool> is(limit + 1, true);
    is[0] = is[1] = false;
    for (Limb p = 2; p * p <= limit; ++p)
      if (is[p])
        for (Limb q = p * p; q <= limit; q += p) is[q] = false;
    return is;
  }();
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

// One curve: a factor, 1 when it found none, 0 when stopped.
template <class M>
Wide runCurve(const M& m, Limb sigma, const EcmLevel& level) {
  using V = typename M::Value;
  const Wide n = m.modulus();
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
  Wide common = 1;
  const Wide inverse = inverseWide(m.from(denominator), n, &common);
  if (common != 1) return common == n ? 1 : common;
  Curve<M> curve{m, m.mul(numerator, m.to(inverse))};
  typename Curve<M>::Point p{u3, m.mul(m.mul(v, v), v)};
  const std::vector<bool>& isPrime = primeFlags();
  int sincePoll = 0;
  for (Limb q = 2; q <= level.b1; ++q) {
    if (!isPrime[q]) continue;
    if (++sincePoll == 64) {
      sincePoll = 0;
      if (primeStopPending()) return 0;
    }
    Limb power = q;
    while (power <= level.b1 / q) power *= q;
    p = curve.multiply(p, power);
  }
  Wide g = gcdWide(m.from(p.z), n);
  if (g != 1) return g == n ? 1 : g;
  // Stage 2: a prime q = kD +- j in (b1, b2] shows up as x(kD P) = x(j P) modulo the factor.
  constexpr int kBabies = kGiantStep / 2;
  // The baby points (37 KB at two limbs) live on the heap, not on a worker thread's stack.
  std::vector<typename Curve<M>::Point> baby(kBabies + 1);
  const auto p2 = curve.dbl(p);
  baby[1] = p;
  baby[3] = curve.add(p2, p, p);
  for (int j = 5; j <= kBabies; j += 2) baby[j] = curve.add(baby[j - 2], p2, baby[j - 4]);
  // The baby points to z = 1 with one inversion (each z from the product of all and the
  // prefix products), so each prime below costs two products instead of three.
  std::vector<V> prefix(kBabies + 1);
  V all = m.one;
  for (int j = 1; j <= kBabies; j += 2) {
    prefix[j] = all;  // the z before j
    all = m.mul(all, baby[j].z);
  }
  const Wide allInverse = inverseWide(m.from(all), n, &common);
  if (common != 1) return common == n ? 1 : common;
  V rest = m.to(allInverse);  // the inverse of the z up to j
  for (int j = kBabies % 2 == 1 ? kBabies : kBabies - 1; j >= 1; j -= 2) {
    const V zInverse = m.mul(rest, prefix[j]);
    rest = m.mul(rest, baby[j].z);
    baby[j].x = m.mul(baby[j].x, zInverse);
  }
  const auto step = curve.multiply(p, kGiantStep);
  Limb k = level.b1 / kGiantStep + 1;
  auto giant = curve.multiply(p, k * kGiantStep);
  auto previous = k >= 2 ? curve.multiply(p, (k - 1) * kGiantStep) : giant;
  V product = m.one;
  for (; (k - 1) * kGiantStep <= level.b2; ++k) {
    if (primeStopPending()) return 0;
    const Limb centre = k * kGiantStep;
    for (int j = 1; j <= kBabies; j += 2) {
      if (!isPrime[centre - j] && !isPrime[centre + j]) continue;
      product = m.mul(product, m.sub(giant.x, m.mul(baby[j].x, giant.z)));
    }
    // From D P the next giant point is a doubling (there is no 0 P to take differences from).
    const auto next = k == 1 ? curve.dbl(giant) : curve.add(giant, step, previous);
    previous = giant;
    giant = next;
  }
  g = gcdWide(m.from(product), n);
  return g == n ? 1 : g;
}

template <class M>
Wide search(const M& m) {
  Limb sigma = 6;
  for (const EcmLevel& level : kLevels) {
    for (int c = 0; level.curves == 0 || c < level.curves; ++c) {
      const Wide g = runCurve(m, sigma++, level);
      if (g != 1) return g;
    }
  }
  return 0;
}

}  // namespace

Wide ecmFactor(Wide n) {
  if ((n >> 64) == 0) return search(Mont64(static_cast<Limb>(n)));
  return search(Mont128(n));
}

}  // namespace orv
