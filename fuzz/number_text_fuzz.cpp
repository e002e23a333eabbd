// Decimal and complex number texts: decParse and cplxParse at random precisions with random
// flags and separators. On failure the value is NaN with an error code; any number read is
// written back (within the capacity the writer promises) and reads back word for word.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/decimal.h"
#include "numbers/integer/scratch.h"

namespace {

using namespace orv;
using namespace orv::fuzz;

std::int64_t pickPrecision(FuzzInput& in) {
  const std::uint8_t b = in.byte();
  // Byte values below 200 give a short precision of 1 to 60, which keeps most runs quick; the
  // others read four more bytes for 1 to 10005.
  if (b < 200) return 1 + b % 60;
  return 1 + static_cast<std::int64_t>(in.word() % 10005);
}

TextFlags pickReaderFlags(FuzzInput& in) {
  static constexpr TextFlags kBases[] = {0, 0, 0, 10, 2, 16, 3};
  const std::uint8_t b = in.byte();
  TextFlags flags = kBases[in.below(7)];
  if (b & 1) flags |= TextFlag::GroupDigits;
  if (b & 2) flags |= TextFlag::InvariantSeparators;
  if (b & 4) flags |= TextFlag::AcceptInfinity;
  if (b & 8) flags |= TextFlag::AcceptNaN;
  return flags;
}

TextFlags pickWriterFlags(FuzzInput& in) {
  const std::uint8_t b = in.byte();
  TextFlags flags = 0;
  if (b & 1) flags |= TextFlag::GroupDigits;
  if (b & 2) flags |= TextFlag::InvariantSeparators;
  if (b & 4) flags |= TextFlag::ForceSign;
  if (b & 8) flags |= TextFlag::NoExponentPlus;
  if (b & 16) flags |= TextFlag::ForceFraction;
  if (b & 32) flags |= TextFlag::StripTrailingZeros;
  // Bit 64 switches a forced notation on and bit 128 then chooses which, so the two notation flags
  // are never set together.
  if (b & 64) flags |= (b & 128) ? TextFlag::FixedNotation : TextFlag::ScientificNotation;
  return flags;
}

// Overflow and underflow count as known errors here, but unlike the other two they do not end the
// run: the value they leave is still written.
bool knownReadError(std::uint32_t e) {
  return e == kErrNone || e == kErrInvalidArgument || e == kErrOverflow || e == kErrUnderflow ||
         e == kErrInvalidText;
}

// Word for word, except that zero is written without its sign and so reads back as +0.
bool sameNumber(const Limb* a, const Limb* b) {
  if (decIsZero(a)) return decIsZero(b);
  // Compares decWords() limbs, so both numbers must have been read at the precision now in force.
  return std::equal(a, a + decWords(), b);
}

// Writes the real x with the writer's own flags into a buffer of the given capacity.
void writeBounded(const Limb* x, TextFlags flags, std::int64_t capacity) {
  GuardedStorage storage(capacity);
  TextBuffer out = storage.buffer();
  decFormat(out, x, flags);
  storage.checkGuard();
  FUZZ_CHECK(out.length >= 0);
  // The terminating zero is expected only when the text fitted. At a length equal to the capacity
  // it takes the one extra character that GuardedStorage allows.
  if (!overflowed(out)) FUZZ_CHECK(storage.data()[out.length] == 0);
}

// Expects a finite x that was read without error at the current precision. It writes and reads
// with flags 0, so the text uses the separators picked for this input both ways.
void checkRealRoundTrip(const Limb* x) {
  const std::int64_t capacity = decFormatSize(0);
  GuardedStorage storage(capacity);
  TextBuffer out = storage.buffer();
  decFormat(out, x, 0);
  storage.checkGuard();
  FUZZ_CHECK(!overflowed(out));
  const std::u16string text = storage.text(out.length);
  std::vector<Limb> back(decWords());
  clearArithmeticError();
  const ReaderText again = readerText(text, false);
  // The rounding word must be zero: the written text holds no more digits than the precision
  // keeps, so nothing is left for decRound to apply.
  const Limb rounding = decParse(back.data(), again.storage.get(), again.length, 0);
  FUZZ_CHECK(arithmeticError() == kErrNone);
  FUZZ_CHECK(rounding == 0);
  FUZZ_CHECK(sameNumber(back.data(), x));
}

void checkComplexRoundTrip(const Limb* z) {
  // A call with no buffer and capacity 0 returns the size to allocate; the second call writes the
  // text and may not return more than that.
  const std::int64_t capacity = cplxFormat(nullptr, 0, z, 0);
  GuardedStorage storage(capacity);
  const std::int64_t length = cplxFormat(storage.data(), capacity, z, 0);
  storage.checkGuard();
  FUZZ_CHECK(length >= 0 && length <= capacity);
  const std::u16string text = storage.text(length);
  // A complex number is two decimals back to back, the second starting decWords() limbs after the
  // first.
  std::vector<Limb> back(2 * decWords());
  clearArithmeticError();
  const ReaderText again = readerText(text, false);
  cplxParse(back.data(), again.storage.get(), again.length, 0);
  FUZZ_CHECK(arithmeticError() == kErrNone);
  FUZZ_CHECK(sameNumber(back.data(), z) && sameNumber(back.data() + decWords(), z + decWords()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput in(data, size);
  resetArithmeticContext();
  pickTextSettings(in);
  // The precision must be set before decWords() is read below, because the value buffers are sized
  // from it.
  decSetPrecision(pickPrecision(in));
  const TextFlags readFlags = pickReaderFlags(in);
  const TextFlags writeFlags = pickWriterFlags(in);
  const std::uint8_t mode = in.byte();
  const std::int64_t smallCapacity = in.byte();
  const bool complex = (mode & 1) != 0;
  const ReaderText text = readerText(in.restAsText(), (mode & 2) != 0);

  const std::size_t scratchBefore = scratchLimbsInUse();
  const std::size_t words = decWords();
  std::vector<Limb> value(complex ? 2 * words : words);
  clearArithmeticError();
  if (complex) {
    cplxParse(value.data(), text.storage.get(), text.length, readFlags);
  } else {
    // decParse stores the digits and returns what is needed to round them; decRound then finishes
    // the value in place.
    decRound(value.data(), decParse(value.data(), text.storage.get(), text.length, readFlags));
  }
  // Kept in a local because the error state is cleared before writing, while the round trip still
  // depends on how the read went.
  const std::uint32_t error = arithmeticError();
  FUZZ_CHECK(scratchLimbsInUse() == scratchBefore);
  FUZZ_CHECK(knownReadError(error));
  if (error == kErrInvalidText || error == kErrInvalidArgument) {
    // A complex text reads its parts one by one: the one that failed is NaN.
    FUZZ_CHECK(decIsNaN(value.data()) || (complex && decIsNaN(value.data() + words)));
    return 0;
  }
  // The round trip reads with flags 0, which set neither AcceptInfinity nor AcceptNaN, so
  // infinities and NaN are written but not read back. For a complex value both parts must be
  // finite.
  const bool finite = !decIsNaN(value.data()) && !decIsInfinity(value.data()) &&
                      (!complex || (!decIsNaN(value.data() + words) &&
                                    !decIsInfinity(value.data() + words)));
  clearArithmeticError();
  if (complex) {
    GuardedStorage small(smallCapacity);
    const std::int64_t n = cplxFormat(small.data(), smallCapacity, value.data(), writeFlags);
    small.checkGuard();
    FUZZ_CHECK(n >= 0 && n <= std::max<std::int64_t>(smallCapacity, 0));
    if (error == kErrNone && finite) checkComplexRoundTrip(value.data());
  } else {
    // The first write uses an arbitrary capacity of 0 to 255, so the text is often cut short; the
    // second uses the size decFormatSize gives for the same flags.
    writeBounded(value.data(), writeFlags, smallCapacity);
    writeBounded(value.data(), writeFlags, decFormatSize(writeFlags));
    if (error == kErrNone && finite) checkRealRoundTrip(value.data());
  }
  FUZZ_CHECK(scratchLimbsInUse() == scratchBefore);
  return 0;
}
