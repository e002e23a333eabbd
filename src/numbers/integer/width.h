#pragma once
// The integer width shared by every BigUnsigned in use: N limbs of 64 bits and the nominal
// decimal capacity D of that width. The two fields always change together, by one of two rules.
#include <cstdint>

namespace orv {

struct IntegerContext {
  std::int64_t integerLimbs = 1;    // N
  std::int64_t integerDigits = 19;  // D
};

extern IntegerContext gInteger;

// Pages and the calculator accept widths up to this many limbs.
inline constexpr std::int64_t kMaxIntegerLimbs = 2000;

// N = floor(D * 891723283 / 2^34) + 1 (891723283 / 2^34 is log2(10) / 64 to nine digits).
std::int64_t limbsForDigits(std::int64_t digits);
// D = floor(N * 2585827973 / 2^27) (2585827973 / 2^27 is 64 * log10(2)). For a doubled width
// 2N this equals floor(N * 5171655946 / 2^27).
std::int64_t digitsForLimbs(std::int64_t limbs);

// Sets the width from a digit count. A negative count, or one whose floor(D * 891723283 / 2^34)
// is 2000 or more, leaves the width unchanged and reports error 100; returns false then.
bool setIntegerWidthFromDigits(std::int64_t digits);
// Sets the width from a limb count (operations that switch width internally). A count below 1
// leaves the width unchanged and reports error 100.
bool setIntegerWidthFromLimbs(std::int64_t limbs);
// The start-up width: 1 limb, 19 digits.
void resetIntegerWidth();

// Saves both fields on construction and restores them on every exit path of the scope.
class IntegerWidthScope {
 public:
  IntegerWidthScope() : saved_(gInteger) {}
  ~IntegerWidthScope() { gInteger = saved_; }
  IntegerWidthScope(const IntegerWidthScope&) = delete;
  IntegerWidthScope& operator=(const IntegerWidthScope&) = delete;

 private:
  IntegerContext saved_;
};

}  // namespace orv
