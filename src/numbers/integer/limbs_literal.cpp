// The schoolbook product, one row per limb of a: the oracle of the column and Karatsuba
// products of limbs.cpp.
#include <cstring>

#include "numbers/integer/limbs.h"

namespace orv {

void limbsMultiplySchoolbook(Limb* r, const Limb* a, std::size_t na, const Limb* b,
                             std::size_t nb) {
  std::memset(r, 0, (na + nb) * sizeof(Limb));
  for (std::size_t i = 0; i < na; ++i) {
    Limb carry = 0;
    for (std::size_t j = 0; j < nb; ++j) {
      const DoubleLimb p = static_cast<DoubleLimb>(a[i]) * b[j] + r[i + j] + carry;
      r[i + j] = static_cast<Limb>(p);
      carry = static_cast<Limb>(p >> 64);
    }
    r[i + nb] = carry;
  }
}

}  // namespace orv
