#include "numbers/factoring/pollard_rho.h"

#include "numbers/modular/gcd.h"
#include "numbers/modular/montgomery.h"

namespace orv {
namespace {

// Steps between gcds (their product is accumulated) and between polls of the token.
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

  explicit LazyMont64(Limb modulus) : n(modulus), nInv(oddInverse(modulus)) {}
  Limb mul(Limb a, Limb b) const {
    const U128 t = static_cast<U128>(a) * b;
    const Limb m = static_cast<Limb>(t) * nInv;
    const Limb mnHigh = static_cast<Limb>((static_cast<U128>(m) * n) >> 64);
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

// One walk x -> x^2 + increment from 2, within the steps left in *budget (which it lowers by
// what it spends).
template <class M>
FinderResult brent(const M& m, Limb increment, std::uint64_t* budget, const CancelToken& cancel) {
  using V = typename M::Value;
  const V c = m.to(increment);
  const auto f = [&](V x) { return rhoStep(m, x, c); };
  V y = m.to(2);
  V x = y;
  V saved = y;
  V product = m.one;
  V g = 1;
  for (std::uint64_t r = 1; g == 1; r *= 2) {
    if (*budget < 2 * r) return {FinderOutcome::kExhausted};
    *budget -= 2 * r;
    x = y;
    // In runs of 4096 steps with a poll of the token after each.
    for (std::uint64_t done = 0; done < r;) {
      const std::uint64_t run = r - done < 4096 ? r - done : 4096;
      for (std::uint64_t i = 0; i < run; ++i) y = f(y);
      done += run;
      if (run == 4096 && cancel.requested()) return {FinderOutcome::kStopped};
    }
    for (std::uint64_t k = 0; k < r && g == 1; k += kBatch) {
      if (cancel.requested()) return {FinderOutcome::kStopped};
      saved = y;
      const std::uint64_t steps = r - k < kBatch ? r - k : kBatch;
      for (std::uint64_t i = 0; i < steps; ++i) {
        y = f(y);
        product = m.mul(product, rhoGap(m, x, y));
      }
      g = gcd(product, m.modulus());
    }
  }
  if (g == m.modulus()) {
    // The batch overshot: redo it one step at a time. The steps between saved and y are
    // replayed, so g becomes a divisor other than 1 within them (it may be n itself).
    do {
      saved = f(saved);
      g = gcd(rhoGap(m, x, saved), m.modulus());
    } while (g == 1);
  }
  return {FinderOutcome::kFound, g};
}

}  // namespace

FinderResult rhoFactor(U128 n, std::uint64_t stepBudget, const CancelToken& cancel) {
  if ((n & 1) == 0) return {FinderOutcome::kFound, 2, 0};
  std::uint64_t budget = stepBudget;
  for (Limb increment = 1;; ++increment) {
    FinderResult r =
        n < kLazyBelow   ? brent(LazyMont64(static_cast<Limb>(n)), increment, &budget, cancel)
        : (n >> 64) == 0 ? brent(Mont64(static_cast<Limb>(n)), increment, &budget, cancel)
                         : brent(Mont128(n), increment, &budget, cancel);
    r.work = stepBudget - budget;
    if (r.outcome != FinderOutcome::kFound) return r;
    if (r.factor != n && r.factor != 1) return r;
  }
}

}  // namespace orv
