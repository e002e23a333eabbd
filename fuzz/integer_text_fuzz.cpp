// Unsigned integer texts in bases 2, 8, 10 and 16 (and refused bases): parseUnsigned and
// parseScaledDecimal at random widths with random flags and separators. A failure leaves zero
// and a known error code; any number read is written back within the capacity the writer
// promises and reads back limb for limb.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_text.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"

namespace {

using namespace orv;
using namespace orv::fuzz;

bool knownError(std::uint32_t e) {
  return e == kErrNone || e == kErrInvalidArgument || e == kErrOverflow || e == kErrInvalidText;
}

std::vector<Limb> readBack(const std::u16string& text, TextFlags flags) {
  std::vector<Limb> back(bigWidth());
  const ReaderText again = readerText(text, false);
  parseUnsigned(back.data(), again.storage.get(), again.length, flags);
  return back;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr TextFlags kBases[] = {0, 10, 2, 8, 16, 10, 16, 7};
  FuzzInput in(data, size);
  resetArithmeticContext();
  resetIntegerWidth();
  pickTextSettings(in);
  const std::uint8_t widthByte = in.byte();
  setIntegerWidthFromDigits(widthByte < 220 ? 1 + widthByte % 100 : 1 + in.word() % 38000);
  const TextFlags base = kBases[in.below(8)];
  const std::uint8_t b = in.byte();
  TextFlags flags = base;
  if (b & 1) flags |= TextFlag::GroupDigits;
  if (b & 2) flags |= TextFlag::InvariantSeparators;
  TextFlags writeFlags = base;
  if (b & 4) writeFlags |= TextFlag::GroupDigits;
  if (b & 8) writeFlags |= TextFlag::ForceSign;
  if (b & 16) writeFlags |= TextFlag::LowerCaseHex;
  if (b & 32) writeFlags |= TextFlag::ScientificNotation;
  const bool scaled = (b & 64) != 0;
  const std::int64_t e = static_cast<std::int8_t>(in.byte());
  const std::int64_t smallCapacity = in.byte();
  const ReaderText text = readerText(in.restAsText(), (b & 128) != 0 && !scaled);

  const std::size_t scratchBefore = scratchLimbsInUse();
  std::vector<Limb> value(bigWidth(), 0x5A5A5A5A5A5A5A5Aull);
  clearArithmeticError();
  if (scaled) {
    parseScaledDecimal(value.data(), text.storage.get(), text.length, e, (b & 2) != 0);
  } else {
    parseUnsigned(value.data(), text.storage.get(), text.length, flags);
  }
  const std::uint32_t error = arithmeticError();
  FUZZ_CHECK(scratchLimbsInUse() == scratchBefore);
  FUZZ_CHECK(knownError(error));
  if (error != kErrNone) {
    if (!scaled) FUZZ_CHECK(bigIsZero(value.data()));
    return 0;
  }

  // Written into a small buffer: nothing past its end.
  {
    GuardedStorage small(smallCapacity);
    TextBuffer out = small.buffer();
    formatUnsigned(out, value.data(), writeFlags);
    small.checkGuard();
  }
  // Written in full with the reader's base: within the estimate, and read back the same.
  const TextFlags plain = base == 7 ? 0 : base;
  const std::int64_t capacity = textLengthEstimate(plain);
  GuardedStorage storage(capacity);
  TextBuffer out = storage.buffer();
  clearArithmeticError();
  formatUnsigned(out, value.data(), plain);
  storage.checkGuard();
  FUZZ_CHECK(arithmeticError() == kErrNone);
  FUZZ_CHECK(!overflowed(out));
  const std::vector<Limb> back = readBack(storage.text(out.length), plain);
  FUZZ_CHECK(arithmeticError() == kErrNone);
  FUZZ_CHECK(back == value);
  FUZZ_CHECK(scratchLimbsInUse() == scratchBefore);
  return 0;
}
