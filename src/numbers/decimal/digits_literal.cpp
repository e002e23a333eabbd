// The digit-level helpers as plainly written, kept as the oracles of the fast ones in digits.h.
#include "numbers/decimal/digits.h"

namespace orv::digits {

Limb divPow10Literal(Limb x, int d, Limb* remainder) {
  const Limb p = kPow10[static_cast<std::size_t>(d)];
  *remainder = x % p;
  return x / p;
}

}  // namespace orv::digits
