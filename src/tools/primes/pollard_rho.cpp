#include "tools/primes/pollard_rho.h"

#include "tools/primes/trial_division.h"

namespace orv {
namespace {

// Steps between gcds (their product is accumulated) and between polls of the stop request.
constexpr int kBatch = 128;

template <class M>
Wide brent(const M& m, Limb increment, std::uint64_t& budget, bool& stopped) {
  using V = typename M::Value;
  const V c = m.to(increment);
  const auto f = [&](V x) { return m.add(m.mul(x, x), c); };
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
    for (std::uint64_t i = 0; i < r; ++i) {
      y = f(y);
      if ((i & 4095) == 4095 && primeStopPending()) {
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
        product = m.mul(product, m.sub(x, y));
      }
      g = gcdValue(product, m.modulus());
    }
  }
  if (g == m.modulus()) {
    // The batch overshot: redo it one step at a time.
    do {
      saved = f(saved);
      g = gcdValue(m.sub(x, saved), m.modulus());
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
    const Wide g = (n >> 64) == 0 ? brent(Mont64(static_cast<Limb>(n)), increment, budget, stopped)
                                  : brent(Mont128(n), increment, budget, stopped);
    if (stopped) return 0;
    if (g != n && g != 1) return g;
  }
}

}  // namespace orv
