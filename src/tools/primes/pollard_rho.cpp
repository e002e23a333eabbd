#include "tools/primes/pollard_rho.h"

#include "tools/primes/trial_division.h"

namespace orv {
namespace {

// Steps between gcds (their product is accumulated) and between polls of the stop request.
constexpr int kBatch = 128;

// Montgomery products modulo an odd n below 2^60 on residues that are not fully reduced: the
// walk's values stay below 3n, their differences (plus 3n) below 6n and the products below 2n,
// so every product formed is below 12 n^2 < n 2^64. Then t / 2^64 - (m n) / 2^64 lies between
// -n and n and, with n added, between 0 and 2n without a comparison. Rho only needs its walk to
// be the same modulo the unknown prime, which any representative keeps.
struct LazyMont64 {
  using Value = Limb;
  Limb n = 0;
  Limb nInv = 0;  // n^-1 mod 2^64
  Limb one = 1;   // any residue serves as the first product

  explicit LazyMont64(Limb modulus) : n(modulus), nInv(0 - negatedInverse(modulus)) {}
  Limb mul(Limb a, Limb b) const {
    const Wide t = static_cast<Wide>(a) * b;
    const Limb m = static_cast<Limb>(t) * nInv;
    const Limb mnHigh = static_cast<Limb>((static_cast<Wide>(m) * n) >> 64);
    return static_cast<Limb>(t >> 64) - mnHigh + n;
  }
  Limb to(Limb a) const { return a % n; }  // the walk's constants need no particular form
  Limb modulus() const { return n; }
};
inline constexpr Limb kLazyBelow = Limb{1} << 60;

// One step of the walk x -> x^2 + c and the difference whose gcd with n is taken.
template <class M>
typename M::Value rhoStep(const M& m, typename M::Value y, typename M::Value c) {
  return m.add(m.mul(y, y), c);
}
// Below 2n + c.
Limb rhoStep(const LazyMont64& m, Limb y, Limb c) {
  return m.mul(y, y) + c;
}
template <class M>
typename M::Value rhoGap(const M& m, typename M::Value x, typename M::Value y) {
  return m.sub(x, y);
}
// x and y are below 3n.
Limb rhoGap(const LazyMont64& m, Limb x, Limb y) {
  return x - y + 3 * m.n;
}

template <class M>
Wide brent(const M& m, Limb increment, std::uint64_t& budget, bool& stopped) {
  using V = typename M::Value;
  const V c = m.to(increment);
  const auto f = [&](V x) { return rhoStep(m, x, c); };
  V y = m.to(2);
  V x = y;
  V saved = y;
  V product = m.one;
  V g = 1;
  for (std::uint64_t r = 1; g == 1; r *= 2) {
    if (budget < 2 * r) {
      stopped = true;
      return 0;
    }
    budget -= 2 * r;
    x = y;
    // In runs of 4096 steps with a poll of the stop request after each.
    for (std::uint64_t done = 0; done < r;) {
      const std::uint64_t run = r - done < 4096 ? r - done : 4096;
      for (std::uint64_t i = 0; i < run; ++i) y = f(y);
      done += run;
      if (run == 4096 && primeStopPending()) {
        stopped = true;
        return 0;
      }
    }
    for (std::uint64_t k = 0; k < r && g == 1; k += kBatch) {
      if (primeStopPending()) {
        stopped = true;
        return 0;
      }
      saved = y;
      const std::uint64_t steps = r - k < kBatch ? r - k : kBatch;
      for (std::uint64_t i = 0; i < steps; ++i) {
        y = f(y);
        product = m.mul(product, rhoGap(m, x, y));
      }
      g = gcdValue(product, m.modulus());
    }
  }
  if (g == m.modulus()) {
    // The batch overshot: redo it one step at a time.
    do {
      saved = f(saved);
      g = gcdValue(rhoGap(m, x, saved), m.modulus());
    } while (g == 1);
  }
  return g;
}

}  // namespace

Wide rhoFactor(Wide n, std::uint64_t stepLimit) {
  if ((n & 1) == 0) return 2;
  bool stopped = false;
  std::uint64_t budget = stepLimit;
  for (Limb increment = 1;; ++increment) {
    const Wide g =
        n < kLazyBelow   ? brent(LazyMont64(static_cast<Limb>(n)), increment, budget, stopped)
        : (n >> 64) == 0 ? brent(Mont64(static_cast<Limb>(n)), increment, budget, stopped)
                         : brent(Mont128(n), increment, budget, stopped);
    if (stopped) return 0;
    if (g != n && g != 1) return g;
  }
}

}  // namespace orv
