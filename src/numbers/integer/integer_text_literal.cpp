// The literal methods of reading and writing BigUnsigned values, the oracle of the fast ones:
// one digit per pass over the whole width when reading, and one division of the whole width by
// 10^19 (or one shift by a digit's bits) per step when writing.
#include "numbers/decimal/digits.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/integer_text_internal.h"
#include "numbers/integer/limbs.h"

namespace orv {

namespace {

// floor(2^127 / 10^19): the reciprocal of the word division for 10^19.
constexpr Limb kTenTo19Reciprocal = 0xEC1E4A7DB69561A5ull;

bool pushDigitLiteral(Limb* r, unsigned base, unsigned digit) {
  const std::size_t n = bigWidth();
  const Limb carry = limbsMultiplyWord(r, r, n, base);
  Limb add = digit;
  for (std::size_t i = 0; i < n && add != 0; ++i) {
    r[i] += add;
    add = r[i] < add ? 1 : 0;
  }
  return carry == 0 && add == 0;
}

// The whole width divided by 10^19 per 19 digits. False when the digit buffer of 20 (N + 1)
// characters runs out (a guard: a value of the width never needs that many).
bool decimalDigitsLiteral(const Limb* x, DigitRun* run) {
  const std::size_t width = bigWidth();
  const auto capacity = static_cast<std::int64_t>(20 * (width + 1));
  char16_t* buffer = scratchChars(capacity);
  std::int64_t pos = capacity;
  Limb* t = bigScratch();
  bigCopy(t, x);
  do {
    if (pos < kLimbDigits) return false;
    Limb chunk;
    divModWord(t, &chunk, t, digits::kBase, kTenTo19Reciprocal);
    writeChunk(buffer + pos, chunk);
    pos -= kLimbDigits;
  } while (!bigIsZero(t));
  *run = stripZeros(buffer + pos, capacity - pos);
  return true;
}

// The whole width shifted right by one digit's bits per digit.
void binaryDigitsLiteral(const Limb* x, int bits, const char16_t* alphabet, DigitRun* run) {
  const auto capacity = static_cast<std::int64_t>(64 * bigWidth());
  char16_t* buffer = scratchChars(capacity);
  std::int64_t pos = capacity;
  Limb* t = bigScratch();
  bigCopy(t, x);
  do {
    Limb out = 0;
    shiftRightSmall(t, t, bits, &out);
    buffer[--pos] = alphabet[out];
  } while (!bigIsZero(t));
  *run = {buffer + pos, capacity - pos};
}

constexpr IntegerTextSteps kLiteralSteps = {pushDigitLiteral, decimalDigitsLiteral,
                                            binaryDigitsLiteral};

}  // namespace

void parseUnsignedLiteral(Limb* r, const char16_t* text, std::int64_t length, TextFlags flags) {
  parseUnsignedWith(r, text, length, flags, kLiteralSteps);
}

void formatUnsignedLiteral(TextBuffer& out, const Limb* x, TextFlags flags) {
  formatUnsignedWith(out, x, flags, kLiteralSteps);
}

}  // namespace orv
