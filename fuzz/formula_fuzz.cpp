// Formulas in the four number types at a few precisions and widths, with variables (one that
// names another, one that names itself, one whose text is broken). An error has a position
// inside the text; the arithmetic error, the scratch stack and the number heap are back where
// they were; the value is written within the capacity its writer promises.
#include <cstdint>
#include <string>
#include <vector>

#include "formula/formula.h"
#include "fuzz/fuzz_text.h"
#include "numbers/decimal/complex.h"
#include "numbers/decimal/decimal.h"
#include "numbers/decimal/number_value.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/rational.h"
#include "numbers/integer/scratch.h"
#include "numbers/integer/width.h"

namespace {

using namespace orv;
using namespace orv::fuzz;

// Between them the entries give a plain value, a chain (y is x+1, so 2.5 gives 3.5), a
// self-reference and an unclosed bracket. The Greek name is reachable too: restAsText turns byte
// 148 into U+03B1, because 148 % 24 is 4.
const FormulaVariable kVariables[] = {
    {u"x", u"2.5", nullptr},       {u"y", u"x+1", nullptr}, {u"\u03B1", u"(1", nullptr},
    {u"z", u"z*2", nullptr},       {u"n", u"12", nullptr},  {u"k", u"3/4", nullptr},
    {u"w", u"1e999999", nullptr},
};

// Picks the writer by the current number type, so x must have been evaluated under that same type.
// Two writers fill a TextBuffer and the other two return a length, which is checked against the
// capacity; the guard check after the switch covers all four.
void writeValue(const Limb* x, TextFlags flags, std::int64_t capacity) {
  GuardedStorage storage(capacity);
  switch (currentNumberType()) {
    case NumberType::Real: {
      TextBuffer out = storage.buffer();
      decFormat(out, x, flags);
      break;
    }
    case NumberType::Complex: {
      const std::int64_t n = cplxFormat(storage.data(), capacity, x, flags);
      FUZZ_CHECK(n >= 0 && n <= capacity);
      break;
    }
    case NumberType::UnsignedInteger: {
      TextBuffer out = storage.buffer();
      formatUnsigned(out, x, flags & ~TextFlag::ScientificNotation);
      break;
    }
    case NumberType::Rational: {
      const std::int64_t n = formatRational(storage.data(), capacity, x, flags);
      FUZZ_CHECK(n >= 0 && n <= capacity);
      break;
    }
  }
  storage.checkGuard();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static constexpr NumberType kTypes[] = {NumberType::Real, NumberType::Complex,
                                          NumberType::UnsignedInteger, NumberType::Rational};
  static constexpr std::int64_t kPrecisions[] = {16, 5, 1, 40};
  static constexpr std::int64_t kWidths[] = {19, 60, 5, 200};
  if (heapTop() == nullptr) heapCreate();
  FuzzInput in(data, size);
  // These settings are process-wide, so they are reset for each input; otherwise a result would
  // depend on the inputs run before it.
  resetArithmeticContext();
  resetIntegerWidth();
  pickTextSettings(in);
  // One byte makes five choices: bits 0-1 the type, 2-3 the precision, 4-5 the width, 6 grouping,
  // 7 the variables. For example 0x96 gives an unsigned integer, precision 5, 60 digits, no
  // grouping, with variables.
  const std::uint8_t b = in.byte();
  setNumberType(kTypes[b & 3]);
  decSetPrecision(kPrecisions[(b >> 2) & 3]);
  setIntegerWidthFromDigits(kWidths[(b >> 4) & 3]);
  const bool group = (b & 64) != 0;
  const bool variables = (b & 128) != 0;
  const std::int64_t capacity = in.byte();
  const std::u16string text = in.restAsText();
  // The text can hold U+0000 and is passed on as a bare pointer, so error positions are measured
  // against the part before the first zero.
  const std::size_t length = std::u16string_view(text.c_str()).size();

  // Sized only after the type, precision and width are set, since valSize() follows them; the
  // extra limb covers a remainder in the division.
  std::vector<Limb> result(valSize() / sizeof(Limb) + 1);
  FormulaContext context;
  context.text = text.c_str();
  context.flags = group ? TextFlag::GroupDigits : 0;
  context.variables = variables ? kVariables : nullptr;
  context.variableCount = variables ? static_cast<std::int64_t>(std::size(kVariables)) : 0;
  context.result = result.data();
  unsigned char* const heapBefore = heapTop();
  {
    Watchdog::Guard guard;
    evaluateFormula(context);
  }
  FUZZ_CHECK(arithmeticError() == kErrNone);
  FUZZ_CHECK(scratchLimbsInUse() == 0);
  FUZZ_CHECK(heapTop() == heapBefore);
  if (context.error != 0) {
    // Positions count from 1, and length + 1 stands for the end of the text. For "2+" an error at
    // position 3 with length 1 still passes: 3 - 1 + 1 is 3.
    FUZZ_CHECK(context.errorPosition >= 1 && context.errorPosition <= length + 1);
    FUZZ_CHECK(context.errorPosition - 1 + context.errorLength <= length + 1);
    return 0;
  }
  writeValue(result.data(), context.flags, capacity);
  FUZZ_CHECK(scratchLimbsInUse() == 0);
  return 0;
}
