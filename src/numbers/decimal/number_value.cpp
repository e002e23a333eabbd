// The typed operations: each looks at the number type of the running computation and forwards
// to the decimal, complex, BigUnsigned or rational operation.
#include "numbers/decimal/number_value.h"

#include <algorithm>

#include "app/text_buffer.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/conversions.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_text.h"
#include "numbers/functions/functions.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_functions.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/rational.h"

namespace orv {

namespace {

// Reached when currentNumberType() matches none of the cases; the operation then leaves dst
// unwritten, apart from valToWord and valToInt, which have cleared theirs already.
void unknownType() { recordArithmeticError(kErrUnknownNumberType); }
// For a type that is known but lacks the operation, such as pi as a BigUnsigned. It records the
// same code as an unknown type, and dst keeps its old contents.
void notOffered() { recordArithmeticError(kErrUnknownNumberType); }

// Negates in unsigned arithmetic because -n would overflow for the smallest int64: -5 gives 5, and
// -2^63 gives 2^63.
std::uint64_t magnitudeOf(std::int64_t n) {
  return n < 0 ? ~static_cast<std::uint64_t>(n) + 1 : static_cast<std::uint64_t>(n);
}

// --- Real ---
void realSetWord(Limb* dst, std::uint64_t n, int sign) {
  // decFromWord fills dst and returns the rounding limb, which decRound then applies. A word can
  // have 20 digits, more than a small precision holds.
  decRound(dst, decFromWord(dst, n));
  // Bit 0 of the header is the sign. Zero is left without it, so a zero made here is never
  // negative.
  if (sign != 0 && !decIsZero(dst)) dst[0] |= 1;
}

void realRoundDigits(Limb* dst, const Limb* x, std::int64_t n, int side) {
  // Rounding to fewer than one digit is undefined and gives NaN, whatever x is; the check comes
  // before special values are looked at.
  if (n < 1) {
    decSetNaN(dst);
    recordArithmeticError(kErrUndefined);
    return;
  }
  decRoundDigitsFrom(dst, x, n, side);  // special values are copied
}

// Real-only operations on a complex value: the real operation when the imaginary part is zero.
void complexRealOnly(Limb* dst, const Limb* x, void (*f)(Limb*, const Limb*)) {
  if (!cplxIsReal(x)) {
    cplxSetNaN(dst, kErrComplexValue);
    return;
  }
  // The real part lies first in a complex value, so f can work on x and dst directly as reals.
  f(dst, x);
  // f writes only a real number, so the imaginary part must be set here. It is done even when f
  // gave NaN.
  decSetZero(cplxImag(dst), 0);
}

// --- Rational ---
bool ratIsInteger(const Limb* x) {
  // Looks at the stored denominator only, least significant limb first, without reducing: 6/3 held
  // in that form would count as a fraction.
  const Limb* d = ratDenominator(x);
  if (d[0] != 1) return false;
  for (std::size_t i = 1; i < bigWidth(); ++i) {
    if (d[i] != 0) return false;
  }
  return true;
}
// The first word of a rational is its sign, 0 for plus. Unlike ratNonNegative, this test also
// refuses a zero whose sign word is set.
bool ratSignClear(const Limb* x) { return x[0] == 0; }
// valNegate sets the sign word of 0/1 as well, so a zero can arrive marked negative; it still
// counts as non-negative here.
bool ratNonNegative(const Limb* x) { return x[0] == 0 || bigIsZero(ratNumerator(x)); }

// Runs body into a temporary rational. A failed check (body returns false) gives 0/1 with 203;
// a failure of the underlying operation gives 0/1 with its own code, or with 203 when
// anyFailureIsUndefined. An error the caller had already recorded stays the error.
template <class Body>
void ratExact(Limb* dst, bool anyFailureIsUndefined, Body body) {
  // The scope sets the caller's error aside, so the check after body sees only what body itself
  // recorded.
  const std::uint32_t saved = openErrorScope();
  {
    ScratchMark mark;
    // The result is built apart from dst because dst may be one of the operands that body is still
    // reading.
    Limb* r = scratchAllocate(rationalWords());
    // Starting from 0/1 lets a body fill in the numerator alone and still return a valid rational
    // with denominator 1 and a clear sign.
    setRationalZero(r);
    const bool checked = body(r);
    if (checked && arithmeticError() == kErrNone) {
      std::copy(r, r + rationalWords(), dst);
    } else {
      setRationalZero(dst);
      if (!checked || anyFailureIsUndefined) {
        // The operation may have left its own code; it is cleared so that the undefined error
        // takes its place.
        clearArithmeticError();
        recordArithmeticError(kErrUndefined);
      }
    }
  }
  closeErrorScope(saved);
}

// The numerator's integer function over 1, for integer arguments with a clear sign bit.
void ratIntegerFunction2(Limb* dst, const Limb* a, const Limb* b,
                         void (*f)(Limb*, const Limb*, const Limb*)) {
  // Only the numerator of r is written; its denominator stays 1. With false passed, an error
  // raised by f itself keeps its own code, while unsuitable arguments give the undefined error.
  ratExact(dst, false, [&](Limb* r) {
    if (!ratIsInteger(a) || !ratIsInteger(b) || !ratSignClear(a) || !ratSignClear(b)) {
      return false;
    }
    f(ratNumerator(r), ratNumerator(a), ratNumerator(b));
    return true;
  });
}

// base^m for any unsigned 64-bit m (2^63 needs one squaring).
void bigPowerWord(Limb* r, const Limb* base, std::uint64_t m) {
  // powerWord takes a signed exponent, and 2^63 is the first value that does not fit. It is the
  // magnitude of the smallest int64, and is reached as base^(2^62) squared.
  constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
  if (m < kTop) {
    powerWord(r, base, static_cast<std::int64_t>(m));
  } else {
    powerWord(r, base, static_cast<std::int64_t>(m / 2));
    multiply(r, r, r);
  }
}

}  // namespace

// Size in bytes, not limbs. A complex value is two decimals back to back; a rational is a sign
// word, a numerator and a denominator, hence 2w + 1. An unknown type gives 0, which valCopy takes
// as nothing to copy.
std::size_t valSize() {
  const std::size_t n = decWords();
  const std::size_t w = bigWidth();
  switch (currentNumberType()) {
    case NumberType::Real: return n * sizeof(Limb);
    case NumberType::Complex: return 2 * n * sizeof(Limb);
    case NumberType::UnsignedInteger: return w * sizeof(Limb);
    case NumberType::Rational: return (2 * w + 1) * sizeof(Limb);
  }
  unknownType();
  return 0;
}

// Copies the whole value of the current type, front to back. dst may equal src, but must not start
// further inside the source, as std::copy does not allow that.
void valCopy(Limb* dst, const Limb* src) {
  const std::size_t bytes = valSize();
  if (bytes != 0 && dst != src) std::copy(src, src + bytes / sizeof(Limb), dst);
}

void valSetZero(Limb* dst) {
  switch (currentNumberType()) {
    case NumberType::Real: decSetZero(dst, 0); return;
    case NumberType::Complex: cplxSetZero(dst, 0); return;
    case NumberType::UnsignedInteger: bigSetZero(dst); return;
    case NumberType::Rational: setRationalZero(dst); return;
  }
  unknownType();
}

void valSetInt(Limb* dst, std::int64_t n) {
  const std::uint64_t m = magnitudeOf(n);
  switch (currentNumberType()) {
    case NumberType::Real: realSetWord(dst, m, n < 0); return;
    case NumberType::Complex:
      realSetWord(dst, m, n < 0);
      decSetZero(cplxImag(dst), 0);
      return;
    case NumberType::UnsignedInteger:
      // A BigUnsigned has no sign, so a negative n gives zero together with the undefined error.
      if (n < 0) {
        bigSetZero(dst);
        recordArithmeticError(kErrUndefined);
      } else {
        bigSetWord(dst, m);
      }
      return;
    case NumberType::Rational: setRationalWord(dst, m, n < 0); return;
  }
  unknownType();
}

void valSetWord(Limb* dst, std::uint64_t n) {
  switch (currentNumberType()) {
    case NumberType::Real: realSetWord(dst, n, 0); return;
    case NumberType::Complex:
      realSetWord(dst, n, 0);
      decSetZero(cplxImag(dst), 0);
      return;
    case NumberType::UnsignedInteger: bigSetWord(dst, n); return;
    case NumberType::Rational: setRationalWord(dst, n, false); return;
  }
  unknownType();
}

void valSetPowerOfTen(Limb* dst, std::int64_t n) {
  switch (currentNumberType()) {
    case NumberType::Real:
    case NumberType::Complex:
      realSetWord(dst, 1, 0);
      // The number 1 has the leading digit 1 and zeros after it, so replacing its exponent by n
      // gives exactly 10^n: n = -3 makes 0.001.
      decSetExponent(dst, n);
      if (currentNumberType() == NumberType::Complex) decSetZero(cplxImag(dst), 0);
      return;
    case NumberType::UnsignedInteger: powerOfTen(dst, n); return;
    case NumberType::Rational:
      // The cast fixes which signature of powerOfTen is passed on, the same one called directly
      // for BigUnsigned above.
      fixedBasePowerRational(dst, n, static_cast<void (*)(Limb*, std::int64_t)>(powerOfTen));
      return;
  }
  unknownType();
}

void valSetPi(Limb* dst) {
  switch (currentNumberType()) {
    case NumberType::Real: decPi(dst); return;
    case NumberType::Complex:
      decPi(dst);
      decSetZero(cplxImag(dst), 0);
      return;
    case NumberType::UnsignedInteger:
    case NumberType::Rational: notOffered(); return;
  }
  unknownType();
}

// Returns false with 0 in dst when the value has no word form. dst is cleared before x is read, so
// it must not point into x.
bool valToWord(std::uint64_t* dst, const Limb* x) {
  *dst = 0;
  switch (currentNumberType()) {
    case NumberType::Complex:
      // A value with a nonzero imaginary part is refused; otherwise the real part, which comes
      // first, is converted by the Real case.
      if (!cplxIsReal(x)) return false;
      [[fallthrough]];
    case NumberType::Real: return decToWord(dst, x, AllowNegative);
    case NumberType::UnsignedInteger:
      // More than one significant limb means 2^64 or above. Zero passes and yields its lowest
      // limb, 0.
      if (bigLength(x) > 1) return false;
      *dst = x[0];
      return true;
    case NumberType::Rational: {
      bool ok = false;
      // The result goes through a local so that dst keeps its 0 when the conversion fails.
      const Limb value = rationalToWord(x, RationalToWordFlag::Magnitude, &ok);
      if (ok) *dst = value;
      return ok;
    }
  }
  unknownType();
  return false;
}

bool valToInt(std::int64_t* dst, const Limb* x) {
  *dst = 0;
  switch (currentNumberType()) {
    case NumberType::Complex:
      if (!cplxIsReal(x)) return false;
      [[fallthrough]];
    case NumberType::Real: return decToInt(dst, x, 0);
    case NumberType::UnsignedInteger:
      // The top bit must be clear too, since 2^63 is one more than the largest int64.
      if (bigLength(x) > 1 || x[0] >= (Limb{1} << 63)) return false;
      *dst = static_cast<std::int64_t>(x[0]);
      return true;
    case NumberType::Rational: {
      bool ok = false;
      const Limb m = rationalToWord(x, RationalToWordFlag::Magnitude, &ok);
      const bool negative = x[0] != 0;
      // The negative range reaches one further: 2^63 is accepted with a minus sign, but the
      // positive limit is 2^63 - 1. Negating in unsigned arithmetic below turns the magnitude 2^63
      // into the smallest int64 without signed overflow.
      if (!ok || m > (Limb{1} << 63) - (negative ? 0 : 1)) return false;
      *dst = negative ? static_cast<std::int64_t>(~m + 1) : static_cast<std::int64_t>(m);
      return true;
    }
  }
  unknownType();
  return false;
}

int valCompare(const Limb* a, const Limb* b, bool magnitudes) {
  switch (currentNumberType()) {
    case NumberType::Real: return decCompare(a, b, magnitudes);
    case NumberType::Complex: return cplxCompare(a, b, magnitudes);
    // The magnitudes flag has no effect here, as these values carry no sign.
    case NumberType::UnsignedInteger: return compare(a, b);
    case NumberType::Rational: return compareRational(a, b, magnitudes);
  }
  unknownType();
  return 0;
}

int valCompareInt(const Limb* a, std::int64_t n) {
  switch (currentNumberType()) {
    case NumberType::Complex:
      // A value that is not real answers 1 for every n. That means "not equal" and says nothing
      // about order.
      if (!cplxIsReal(a)) return 1;
      [[fallthrough]];
    case NumberType::Real: return decCompareInt(a, n);
    case NumberType::UnsignedInteger: {
      // A negative n is below every BigUnsigned, and a value of two or more limbs is above every
      // int64, so one limb is left to compare.
      if (n < 0 || bigLength(a) > 1) return 1;
      const Limb m = static_cast<Limb>(n);
      return a[0] < m ? -1 : (a[0] > m ? 1 : 0);
    }
    case NumberType::Rational: return compareRationalWord(a, magnitudeOf(n), n < 0);
  }
  unknownType();
  return 0;
}

bool valIsZero(const Limb* x) {
  switch (currentNumberType()) {
    case NumberType::Real: return decIsZero(x);
    case NumberType::Complex: return decIsZero(x) && decIsZero(cplxImag(x));
    case NumberType::UnsignedInteger: return bigIsZero(x);
    // The numerator alone decides; neither the sign word nor the denominator matters.
    case NumberType::Rational: return bigIsZero(ratNumerator(x));
  }
  unknownType();
  return false;
}

void valAbs(Limb* dst, const Limb* x) {
  switch (currentNumberType()) {
    case NumberType::Real:
      decCopy(dst, x);
      // Clears the sign bit of the header and leaves its other bits alone.
      dst[0] &= ~Limb{1};
      return;
    case NumberType::Complex: cplxAbs(dst, x); return;
    case NumberType::UnsignedInteger: bigCopy(dst, x); return;
    case NumberType::Rational:
      valCopy(dst, x);
      dst[0] = 0;
      return;
  }
  unknownType();
}

void valNegate(Limb* dst, const Limb* x) {
  switch (currentNumberType()) {
    case NumberType::Real:
      decCopy(dst, x);
      decNegate(dst);
      return;
    case NumberType::Complex: cplxNegate(dst, x); return;
    case NumberType::UnsignedInteger: notOffered(); return;
    case NumberType::Rational: {
      const Limb sign = x[0] == 0 ? 1 : 0;
      valCopy(dst, x);
      dst[0] = sign;
      return;
    }
  }
  unknownType();
}

void valDivideWord(Limb* dst, const Limb* x, std::uint64_t n) {
  switch (currentNumberType()) {
    // The quotient's rounding limb is returned by decDivideWord and has to be applied by decRound,
    // or the last digit would be merely cut off.
    case NumberType::Real: decRound(dst, decDivideWord(dst, x, n)); return;
    case NumberType::Complex:
      cplxDivideWord(dst, x, n);
      return;
    case NumberType::UnsignedInteger: notOffered(); return;
    case NumberType::Rational: divideRationalWord(dst, x, n); return;
  }
  unknownType();
}

void valSqrt(Limb* dst, const Limb* x) {
  switch (currentNumberType()) {
    case NumberType::Real: decSqrt(dst, x); return;
    case NumberType::Complex: complexRealOnly(dst, x, decSqrt); return;
    case NumberType::UnsignedInteger: notOffered(); return;
    case NumberType::Rational:
      // The root is taken of each part separately, so 4/9 gives 2 over 3. A negative x stops
      // before either root is tried, and a false from either one becomes the undefined error. The
      // sign of r stays clear.
      ratExact(dst, true, [&](Limb* r) {
        return ratNonNegative(x) && squareRootFloor(ratNumerator(r), ratNumerator(x)) &&
               squareRootFloor(ratDenominator(r), ratDenominator(x));
      });
      return;
  }
  unknownType();
}

void valPower(Limb* dst, const Limb* x, const Limb* y) {
  switch (currentNumberType()) {
    case NumberType::Real: decPower(dst, x, y); return;  // 5 + e(y) guard digits, up to 38
    case NumberType::Complex: cplxPower(dst, x, y); return;
    case NumberType::UnsignedInteger: power(dst, x, y); return;
    case NumberType::Rational: powerRational(dst, x, y); return;
  }
  unknownType();
}

void valPowerInt(Limb* dst, const Limb* x, std::int64_t n) {
  switch (currentNumberType()) {
    case NumberType::Real: decIntPower(dst, x, n); return;
    case NumberType::Complex: cplxPowerInt(dst, x, n); return;
    case NumberType::UnsignedInteger: powerWord(dst, x, n); return;
    case NumberType::Rational:
      // Body has no check of its own to fail, so failures show only through recorded errors;
      // passing true reports each of them as undefined.
      ratExact(dst, true, [&](Limb* r) {
        const std::uint64_t m = magnitudeOf(n);
        bigPowerWord(ratNumerator(r), ratNumerator(x), m);
        bigPowerWord(ratDenominator(r), ratDenominator(x), m);
        // The sign survives only an odd power of a negative x with a nonzero result. (-2/3)^-3
        // first becomes -8/27 here, and the reciprocal below makes it -27/8.
        r[0] = x[0] != 0 && (m & 1) != 0 && !bigIsZero(ratNumerator(r)) ? 1 : 0;
        if (n < 0) reciprocalRational(r, r);
        return true;
      });
      return;
  }
  unknownType();
}

void valFactorial(Limb* dst, const Limb* x) {
  switch (currentNumberType()) {
    case NumberType::Real: decFact(dst, x); return;  // 7 + e guard digits, up to 38
    case NumberType::Complex: complexRealOnly(dst, x, decFact); return;
    case NumberType::UnsignedInteger: factorial(dst, x); return;
    case NumberType::Rational:
      // A fraction or a negative x gives the undefined error, but false is passed so that a
      // failure inside factorial keeps its own code. The denominator remains 1.
      ratExact(dst, false, [&](Limb* r) {
        if (!ratIsInteger(x) || !ratNonNegative(x)) return false;
        factorial(ratNumerator(r), ratNumerator(x));
        return true;
      });
      return;
  }
  unknownType();
}

void valGcd(Limb* dst, const Limb* a, const Limb* b) {
  switch (currentNumberType()) {
    case NumberType::Real: decGcd(dst, a, b); return;
    case NumberType::Complex: cplxApplyReal2(dst, a, b, decGcd); return;
    case NumberType::UnsignedInteger: gcd(dst, a, b); return;
    case NumberType::Rational: ratIntegerFunction2(dst, a, b, gcd); return;
  }
  unknownType();
}

void valLcm(Limb* dst, const Limb* a, const Limb* b) {
  switch (currentNumberType()) {
    case NumberType::Real: decLcm(dst, a, b); return;
    case NumberType::Complex: cplxApplyReal2(dst, a, b, decLcm); return;
    case NumberType::UnsignedInteger: lcm(dst, a, b); return;
    case NumberType::Rational: ratIntegerFunction2(dst, a, b, lcm); return;
  }
  unknownType();
}

void valRoundDigits(Limb* dst, const Limb* x, std::int64_t n, int side) {
  switch (currentNumberType()) {
    case NumberType::Real: realRoundDigits(dst, x, n, side); return;
    case NumberType::Complex: cplxRoundDigits(dst, x, n, side); return;
    case NumberType::UnsignedInteger:
    case NumberType::Rational: notOffered(); return;
  }
  unknownType();
}

// The writers lay out every digit of the precision before they strip trailing zeros, so a text
// that would fit can still overrun a small capacity on the way. Each value is therefore written
// into scratch space of the type's full size and copied when it fits.
std::int64_t valFormat(char16_t* chars, std::int64_t capacity, const Limb* x, TextFlags flags) {
  const NumberType type = currentNumberType();
  std::int64_t need = 0;
  switch (type) {
    // Each case asks for the room that a value of this type may need, not for the length of the
    // final text.
    case NumberType::Real: need = decFormatSize(flags); break;
    case NumberType::Complex: need = cplxFormat(nullptr, 0, x, flags); break;
    case NumberType::UnsignedInteger: need = textLengthEstimate(flags); break;
    case NumberType::Rational: need = formatRational(nullptr, 0, x, flags); break;
    default:
      unknownType();
      // Even for an unknown type the caller gets a terminated empty text, provided there is a
      // buffer and the terminator is wanted.
      if (chars != nullptr && capacity >= 0 && (flags & TextFlag::NoTerminator) == 0) {
        chars[0] = u'\0';
      }
      return 0;
  }
  // A null buffer is a size query: nothing is formatted. The answer leaves out the terminator, so
  // the caller must allocate one character more.
  if (chars == nullptr) return need;
  if (capacity < 0) {
    capacity = 0;
    flags |= TextFlag::NoTerminator;  // no room promised even for the zero
  }
  std::int64_t length = 0;
  {
    ScratchMark mark;
    // Converts characters to limbs, rounding up. With 8-byte limbs, need = 100 takes 202 bytes:
    // 202 / 8 is 25, and the extra one makes 26 limbs or 208 bytes.
    const std::size_t limbs = static_cast<std::size_t>(need + 1) * sizeof(char16_t) / sizeof(Limb) + 1;
    char16_t* full = reinterpret_cast<char16_t*>(scratchAllocate(limbs));
    // The writers leave out the terminator in scratch space; it is stored once at the end, in the
    // caller's buffer.
    const TextFlags partFlags = flags | TextFlag::NoTerminator;
    switch (type) {
      case NumberType::Real:
      case NumberType::UnsignedInteger: {
        TextBuffer out = makeTextBuffer(full, need);
        if (type == NumberType::Real) {
          decFormat(out, x, partFlags);
        } else {
          formatUnsigned(out, x, partFlags);
        }
        // A TextBuffer's length goes on counting past its capacity, so it is limited to what was
        // really stored before the copy reads that many characters.
        length = std::min(out.length, need);
        break;
      }
      case NumberType::Complex: length = cplxFormat(full, need, x, partFlags); break;
      case NumberType::Rational: length = formatRational(full, need, x, partFlags); break;
    }
    // A text of exactly capacity characters fits, because the terminator has its own place after
    // them. The copy must happen inside this block, while the scratch space is still held.
    if (length <= capacity) {
      std::copy(full, full + length, chars);
    } else {
      recordArithmeticError(kErrBufferTooSmall);
      // The marker is three characters long; with a capacity of 2 the text is left empty instead
      // of cutting the marker.
      length = capacity >= 3 ? 3 : 0;
      std::copy_n(u"[$]", length, chars);
    }
  }
  // length is at most capacity here, so chars needs capacity + 1 characters. A negative capacity
  // has set NoTerminator above, and then nothing at all is written.
  if ((flags & TextFlag::NoTerminator) == 0) chars[length] = u'\0';
  return length;
}

}  // namespace orv
