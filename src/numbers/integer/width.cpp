#include "numbers/integer/width.h"

#include "numbers/decimal/context.h"

namespace orv {

IntegerContext gInteger;

namespace {
// Digit counts at or above this are far past the limit; rejecting them first keeps the
// products below in range.
constexpr std::int64_t kDigitsCeiling = std::int64_t{1} << 30;

std::int64_t digitsToLimbFloor(std::int64_t digits) {
  return (digits * 891723283) >> 34;
}
}  // namespace

std::int64_t limbsForDigits(std::int64_t digits) {
  return digitsToLimbFloor(digits) + 1;
}

std::int64_t digitsForLimbs(std::int64_t limbs) {
  return (limbs * 2585827973) >> 27;
}

bool setIntegerWidthFromDigits(std::int64_t digits) {
  if (digits < 0 || digits >= kDigitsCeiling || digitsToLimbFloor(digits) >= kMaxIntegerLimbs) {
    recordArithmeticError(kErrInvalidArgument);
    return false;
  }
  gInteger.integerDigits = digits;
  gInteger.integerLimbs = limbsForDigits(digits);
  return true;
}

bool setIntegerWidthFromLimbs(std::int64_t limbs) {
  if (limbs < 1 || limbs >= kDigitsCeiling) {
    recordArithmeticError(kErrInvalidArgument);
    return false;
  }
  gInteger.integerLimbs = limbs;
  gInteger.integerDigits = digitsForLimbs(limbs);
  return true;
}

void resetIntegerWidth() {
  gInteger = IntegerContext{};
}

}  // namespace orv
