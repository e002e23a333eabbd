#pragma once
// What the integer text conversions share with their literal oracle (integer_text_literal.cpp,
// in the library that only tests and benchmarks link): the run of digits the writers produce,
// and the three steps the literal methods do differently. Internal to src/numbers.
#include <cstdint>

#include "app/text_buffer.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/text_flags.h"
#include "numbers/integer/scratch.h"

namespace orv {

// Digits most significant first, leading zeros dropped but at least one, in scratch storage.
struct DigitRun {
  const char16_t* digits = nullptr;
  std::int64_t count = 0;
};

// Storage for count characters on the scratch stack.
inline char16_t* scratchChars(std::int64_t count) {
  const auto limbs = static_cast<std::size_t>((count * 2 + 7) / 8);
  return reinterpret_cast<char16_t*>(scratchAllocate(limbs));
}

// The 19 digits of a chunk below 10^19, with leading zeros, ending before end.
inline void writeChunk(char16_t* end, Limb chunk) {
  for (int i = 0; i < kLimbDigits; ++i) {
    *--end = static_cast<char16_t>(u'0' + chunk % 10);
    chunk /= 10;
  }
}

inline DigitRun stripZeros(const char16_t* digits, std::int64_t count) {
  std::int64_t skip = 0;
  while (skip + 1 < count && digits[skip] == u'0') ++skip;
  return {digits + skip, count - skip};
}

// The steps of a method of reading and writing digits other than the word-at-a-time one.
struct IntegerTextSteps {
  // r = r * base + digit over the whole width; false when that does not fit.
  bool (*pushDigit)(Limb* r, unsigned base, unsigned digit);
  // The base-10 digits of x; false when the digit buffer runs out.
  bool (*decimalDigits)(const Limb* x, DigitRun* run);
  // The digits of x in base 2^bits (bits 1, 3 or 4).
  void (*binaryDigits)(const Limb* x, int bits, const char16_t* alphabet, DigitRun* run);
};

// parseUnsigned and formatUnsigned with those steps.
void parseUnsignedWith(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags,
                       const IntegerTextSteps& steps);
void formatUnsignedWith(TextBuffer& out, const Limb* x, TextFlags flags,
                        const IntegerTextSteps& steps);

}  // namespace orv
