#include "numbers/modular/jacobi.h"

#include <utility>

namespace orv {
namespace {

// The binary Jacobi symbol on values of type T (one or two limbs).
template <class T>
int jacobiOf(T a, T n) {
  a %= n;
  int t = 1;
  while (a != 0) {
    const int zeros = trailingZeros(a);
    a >>= zeros;
    const Limb r = static_cast<Limb>(n) & 7;
    if ((zeros & 1) != 0 && (r == 3 || r == 5)) t = -t;
    std::swap(a, n);
    if ((static_cast<Limb>(a) & 3) == 3 && (static_cast<Limb>(n) & 3) == 3) t = -t;
    a %= n;
  }
  return n == 1 ? t : 0;
}

}  // namespace

int jacobi(U128 a, U128 n) {
  // A one-limb n takes word divisions (a is reduced below n at once).
  if ((n >> 64) == 0) {
    const Limb m = static_cast<Limb>(n);
    return jacobiOf((a >> 64) == 0 ? static_cast<Limb>(a) % m : static_cast<Limb>(a % n), m);
  }
  return jacobiOf(a, n);
}

}  // namespace orv
