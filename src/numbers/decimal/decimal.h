#pragma once
// DecimalNumber: a header word (bit 0 sign, bits 1..63 the scientific exponent) followed by N
// limbs of base 10^19, most significant first, the first limb holding k digits. N and k follow
// from the precision context (context.h); numbers carry no length. Specials have the header
// 0x8000000000000000 (plus the sign bit) and say in their first limb what they are.
//
// Operations take numbers by address; a destination may be a source. Operations that return a
// rounding limb (the digits after the last kept one, first dropped digit at 10^18) never round:
// the caller applies decRound or ignores the limb to truncate.
#include <cstddef>
#include <cstdint>

#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"

namespace orv {

// A DecimalNumber is addressed by its header word: `DecimalNumber* x` is the array x[0..N].
using DecimalNumber = Limb;

// 10^19, the largest power of ten below 2^64, is the base of the limbs: a limb holds 19 digits
// (the integer texts go by chunks of as many).
inline constexpr int kLimbDigits = 19;
inline constexpr std::int64_t kDecMaxDigits = 10005;
inline constexpr std::int64_t kDecMaxGuardDigits = 38;
inline constexpr std::int64_t kDecMaxExponent = (std::int64_t{1} << 62) - 1;
inline constexpr Limb kDecSpecialHeader = 0x8000000000000000ull;
inline constexpr Limb kDecHalf = 5000000000000000000ull;  // a rounding limb from here rounds up

// First limb of a special value.
enum DecSpecial : Limb { kDecZero = 0, kDecInfinity = 1, kDecNaN = 2 };

// --- layout ---------------------------------------------------------------------------------
inline std::size_t decWords() {
  return static_cast<std::size_t>(gDecimal.limbCount) + 1;
}
// The limbs N, and the words with the header, of a number of that many digits.
inline std::int64_t decLimbsFor(std::int64_t digits) {
  return (digits + kLimbDigits - 1) / kLimbDigits;
}
inline std::size_t decWordsFor(std::int64_t digits) {
  return static_cast<std::size_t>(decLimbsFor(digits)) + 1;
}
inline int decSign(const Limb* x) {
  return static_cast<int>(x[0] & 1);
}
inline std::int64_t decExponent(const Limb* x) {
  return static_cast<std::int64_t>(x[0]) >> 1;
}
inline bool decIsSpecial(const Limb* x) {
  return (x[0] & ~Limb{1}) == kDecSpecialHeader;
}
inline bool decIsZero(const Limb* x) {
  return decIsSpecial(x) && x[1] == kDecZero;
}
inline bool decIsInfinity(const Limb* x) {
  return decIsSpecial(x) && x[1] == kDecInfinity;
}
inline bool decIsNaN(const Limb* x) {
  return decIsSpecial(x) && x[1] == kDecNaN;
}
// Finite and nonzero.
inline bool decIsFinite(const Limb* x) {
  return !decIsSpecial(x);
}
inline Limb decHeader(std::int64_t e, int sign) {
  return (static_cast<Limb>(e) << 1) | static_cast<Limb>(sign & 1);
}

void decCopy(Limb* dst, const Limb* src);
Limb* decAllocate();      // N + 1 uncleared words on the scratch stack
void decNegate(Limb* x);  // flips the sign (NaN stays positive)

// --- context --------------------------------------------------------------------------------
// 1..10005 sets P, N and k; anything else records error 100 and changes nothing.
bool decSetPrecision(std::int64_t digits);

// Saves the precision on entry and restores it on every exit. set() switches it meanwhile
// without the range check (guard digits go past 10005), restore() goes back to the saved one.
class PrecisionScope {
 public:
  PrecisionScope();
  explicit PrecisionScope(std::int64_t digits);
  ~PrecisionScope();
  PrecisionScope(const PrecisionScope&) = delete;
  PrecisionScope& operator=(const PrecisionScope&) = delete;
  void set(std::int64_t digits) const;
  void restore() const;
  std::int64_t saved() const { return saved_; }

 private:
  std::int64_t saved_;
};

// --- special values, rounding, exponent -----------------------------------------------------
void decSetZero(Limb* dst, int sign);
void decSetInfinity(Limb* dst, int sign);
void decSetNaN(Limb* dst);
void decRound(Limb* x, Limb roundingLimb);
bool decSetExponent(Limb* x, std::int64_t e);
bool decSetExponentAndSign(Limb* x, std::int64_t e, int sign);

// --- guard digits ---------------------------------------------------------------------------
// Under the current precision P: decWiden lays src (precision P) out as dst of precision P + g;
// decNarrow lays wide (precision P + g) out as dst of precision P and returns the rounding limb
// of the dropped digits. g is 1..38.
void decWiden(Limb* dst, const Limb* src, int g);
Limb decNarrow(Limb* dst, const Limb* wide, int g);
using DecUnaryFunction = Limb (*)(Limb* dst, const Limb* x);
using DecBinaryFunction = Limb (*)(Limb* dst, const Limb* a, const Limb* b);
Limb decCallWithGuard(Limb* dst, const Limb* x, int g, DecUnaryFunction f);
Limb decCallWithGuard2(Limb* dst, const Limb* a, const Limb* b, int g, DecBinaryFunction f);

// Converts src, written under precision srcDigits, to dst under dstDigits (rounded).
void decConvertPrecision(Limb* dst, std::int64_t dstDigits, const Limb* src,
                         std::int64_t srcDigits);

// --- stored constants -----------------------------------------------------------------------
inline constexpr int kStoredConstantLimbs = 529;
struct StoredConstant {
  std::uint16_t limbCount;  // 529, or 0 for zero
  std::uint8_t reserved;
  std::uint8_t sign;
  std::int32_t exponent;
  Limb limbs[kStoredConstantLimbs];  // most significant first, the first one with 19 digits
};
static_assert(sizeof(StoredConstant) == 8 + 8 * kStoredConstantLimbs);

extern const StoredConstant constPiQuarter;   // pi/4
extern const StoredConstant constLn1p2;       // ln 1.2
extern const StoredConstant constLn1p01;      // ln 1.01
extern const StoredConstant constLn2;         // ln 2
extern const StoredConstant constAtanInv351;  // arctan(1/351)
extern const StoredConstant constLn10;        // ln 10
extern const StoredConstant constLog10E;      // log10(e) = 1/ln 10
extern const StoredConstant constAtanInv21;   // arctan(1/21)

// Loads a constant at the current precision (truncated); returns the rounding limb.
Limb decLoadConstant(Limb* dst, const StoredConstant& c);

// --- arithmetic -----------------------------------------------------------------------------
Limb decAdd(Limb* dst, const Limb* a, const Limb* b);
Limb decSubtract(Limb* dst, const Limb* a, const Limb* b);
Limb decMultiply(Limb* dst, const Limb* a, const Limb* b);
Limb decMultiplyWord(Limb* dst, const Limb* x, std::uint64_t n);
Limb decDivideWord(Limb* dst, const Limb* x, std::uint64_t n);
void decReciprocal(Limb* dst, const Limb* x);  // rounded
Limb decDivide(Limb* dst, const Limb* a, const Limb* b);
// Integer quotient toward zero and remainder; either destination may be null.
void decDivMod(Limb* quotient, Limb* remainder, const Limb* a, const Limb* b);

int decCompare(const Limb* a, const Limb* b, bool magnitudes = false);
int decCompareInt(const Limb* a, std::int64_t n);
int decCompareWord(const Limb* a, std::uint64_t n, bool magnitude = false);
int decCompareScaled(const Limb* a, std::uint64_t leadingDigits, std::int64_t exponent,
                     bool magnitude = false);
bool decIsInteger(const Limb* x);
bool decIsEven(const Limb* x);
void decTruncate(Limb* dst, const Limb* x);
void decFraction(Limb* dst, const Limb* x);
void decRoundDigits(Limb* dst, const Limb* x, std::int64_t n);
// The final rounding of a result to n digits, half away from zero, told on which side of x
// the exact value lies: side -1 below x in magnitude, +1 above, 0 equal (or not known). With
// x the P + 2 digit value of the last operation and its side, the n = P digit result is the
// exact value's correct rounding.
void decRoundDigitsFrom(Limb* dst, const Limb* x, std::int64_t n, int side);
// decRound, returning that side of the rounded x: -1 when it was rounded up in magnitude, +1
// when digits were dropped, 0 when the rounding limb is 0 (the limb is a truncation of what
// the operation dropped).
inline int decRoundWithSide(Limb* x, Limb roundingLimb) {
  if (roundingLimb == 0 || decIsSpecial(x)) return 0;
  const bool up = gDecimal.noRounding == 0 && roundingLimb >= kDecHalf;
  decRound(x, roundingLimb);
  return up ? -1 : 1;
}
void decPi(Limb* dst);

// --- product kernels (exposed for tests and benchmarks) -------------------------------------
// Both fill r[0..n+1] with the short product of the limb strings a and b (n limbs each): every
// a[i]*b[j] with i + j <= n, its low limb added at r[i+j+1]. The literal one is the reference.
void decShortProductLiteral(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n);
void decShortProduct(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n);
// The kernel decMultiply calls: decShortProduct; tests swap in the literal one to compare whole
// computations.
using ShortProductKernel = void (*)(Limb* r, const Limb* a, const Limb* b, std::ptrdiff_t n);
extern ShortProductKernel gShortProductKernel;

}  // namespace orv
