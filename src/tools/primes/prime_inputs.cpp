#include "tools/primes/prime_inputs.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "app/app_error.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "formula/formula.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_value.h"
#include "numbers/integer/big_unsigned.h"
#include "numbers/integer/integer_text.h"
#include "numbers/integer/width.h"
#include "tools/primes/factors.h"
#include "tools/primes/heap_mark.h"
#include "tools/primes/primality.h"

namespace orv {
namespace {

// Decimal has no flag of its own: any base other than 16 gives 0 and is treated as base 10.
constexpr TextFlags baseField(unsigned base) {
  return base == 16 ? 16 : 0;
}

std::int64_t pageLimbs(PrimePage page) {
  return limbsForDigits(page == PrimePage::kPrimeFactors ? kExactMethodDigits
                                                         : kProbabilisticMethodDigits);
}

bool isBlank(std::u16string_view text) {
  return text.find_first_not_of(u" \t") == std::u16string_view::npos;
}

std::u16string written(const Limb* x, TextFlags flags) {
  std::u16string text(static_cast<std::size_t>(textLengthEstimate(flags)), u'\0');
  TextBuffer buffer = makeTextBuffer(text.data(), static_cast<std::int64_t>(text.size()));
  formatUnsigned(buffer, x, flags);
  // The text starts at the estimated size and shrinks to what was written; the minimum keeps a
  // length beyond the capacity from growing it again.
  text.resize(static_cast<std::size_t>(std::min(buffer.length, buffer.capacity)));
  return text;
}

// The box's text as the page reads it into a buffer of the writing estimate's size: a longer
// text is cut and its last kept character becomes "…", so that it fails to read.
std::u16string boxText(std::u16string_view text, TextFlags writingFlags) {
  const std::size_t capacity = static_cast<std::size_t>(textLengthEstimate(writingFlags));
  std::u16string kept(text.substr(0, capacity));
  if (text.size() > capacity && capacity > 0) kept.back() = kEllipsis;
  return kept;
}

// A text that is no number in the box's base read as a formula of unsigned integers at the
// current width, as the other pages read their cells ("2^61-1", "0x1F*3"); false when it is
// none either.
bool readFormula(Limb* r, const std::u16string& text) {
  const NumberType type = currentNumberType();
  setNumberType(NumberType::UnsignedInteger);
  FormulaContext context;
  context.text = text.c_str();
  context.result = r;
  evaluateFormula(context);
  setNumberType(type);
  return context.error == 0;
}

// Reads text as a number, or else as a formula, into r at the current width; the arithmetic
// error code is left as it was.
bool readValue(Limb* r, const std::u16string& text, TextFlags readingFlags) {
  const std::uint32_t saved = openErrorScope();
  parseUnsigned(r, text.data(), static_cast<std::int64_t>(text.size()), readingFlags);
  bool ok = arithmeticError() == 0;
  if (!ok) {
    clearArithmeticError();
    ok = readFormula(r, text);
    clearArithmeticError();
  }
  closeErrorScope(saved);
  return ok;
}

enum class Reading : std::uint8_t { kOk, kEmpty, kZero, kTooLarge, kUnreadable };

// Reads a box into r at the page's width. A plain number is read as the page reads it (a text
// longer than the writing estimate is cut and fails); anything else is read at the widest width
// there is, so that a formula may pass through larger values ("2^128-1") and a number too large
// for the page is told from one that is no number.
Reading readBox(Limb* r, std::u16string_view box, TextFlags readingFlags, TextFlags writingFlags) {
  if (isBlank(box)) return Reading::kEmpty;
  const std::u16string cut = boxText(box, writingFlags);
  const std::uint32_t saved = openErrorScope();
  parseUnsigned(r, cut.data(), static_cast<std::int64_t>(cut.size()), readingFlags);
  const bool number = arithmeticError() == 0;
  clearArithmeticError();
  closeErrorScope(saved);
  if (!number) {
    const auto limbs = static_cast<std::int64_t>(bigWidth());
    IntegerWidthScope width;
    setIntegerWidthFromLimbs(kMaxIntegerLimbs - 1);
    HeapMark mark;
    Limb* wide = heapNumbers(1, bigWidth());
    if (!readValue(wide, std::u16string(box), readingFlags)) return Reading::kUnreadable;
    if (static_cast<std::int64_t>(bigLength(wide)) > limbs) return Reading::kTooLarge;
    std::memcpy(r, wide, static_cast<std::size_t>(limbs) * sizeof(Limb));
  }
  return bigIsZero(r) ? Reading::kZero : Reading::kOk;
}

std::u16string decimal(std::int64_t value) {
  char16_t storage[24];
  formatInto(storage, 23, u"%d", static_cast<std::int32_t>(value));
  return storage;
}

// Why the start box was refused, and what the page would take instead.
void refuseStart(Reading reading, std::u16string_view box, PrimePage page, std::uint32_t method) {
  const std::u16string shown = shortInputText(box);
  switch (reading) {
    case Reading::kEmpty:
      raiseAppError(kAppErrPrimeStartEmpty);
      break;
    case Reading::kZero:
      raiseAppError(kAppErrStartZero);
      break;
    case Reading::kTooLarge:
      if (page == PrimePage::kPrimeFactors)
        raiseAppError(kAppErrFactorRange, shown.c_str(),
                      decimal(kExactMethodMaxDigits).c_str());
      else if (method == kPrimeMethodExact)
        raiseAppError(kAppErrExactMethodRange, shown.c_str(),
                      decimal(kExactMethodMaxDigits).c_str(),
                      decimal(kProbabilisticMethodMaxDigits).c_str());
      else
        raiseAppError(kAppErrProbabilisticMethodRange, shown.c_str(),
                      decimal(kProbabilisticMethodMaxDigits).c_str());
      break;
    default:
      raiseAppError(kAppErrPrimeInputUnreadable, shown.c_str());
      break;
  }
}

// A count box: a whole number from 1 to limit.
bool readCount(Limb* r, std::u16string_view box, TextFlags readingFlags, TextFlags writingFlags,
               std::uint64_t limit) {
  const Reading reading = readBox(r, box, readingFlags, writingFlags);
  if (reading == Reading::kOk && bigLength(r) <= 1 && r[0] <= limit) return true;
  const std::u16string shownLimit = decimal(static_cast<std::int64_t>(limit));
  if (reading == Reading::kEmpty)
    raiseAppError(kAppErrIntervalSizeEmpty, shownLimit.c_str());
  else
    raiseAppError(kAppErrIntervalSizeRange, shortInputText(box).c_str(), shownLimit.c_str());
  return false;
}

}  // namespace

std::uint32_t primePageFallbackError(PrimePage page) {
  return page == PrimePage::kPrimeFactors ? kAppErrFactorOverflow : kAppErrPrimeOverflow;
}

void finishPrimeJob(PrimePage page, unsigned char* startTop) {
  takeArithmeticError(primePageFallbackError(page));
  heapRestore(startTop);
}

TextFlags primeReadingFlags(unsigned base) {
  return TextFlag::GroupDigits | baseField(base);
}

TextFlags primeWritingFlags(unsigned base, bool groupOutput) {
  return (groupOutput ? TextFlag::GroupDigits : 0) | baseField(base);
}

void setPrimeMethodWidth(std::uint32_t method) {
  setIntegerWidthFromDigits(method == kPrimeMethodExact ? kExactMethodDigits
                                                        : kProbabilisticMethodDigits);
}

std::int64_t countDigitCharacters(std::u16string_view text) {
  std::int64_t n = 0;
  for (char16_t c : text)
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) ++n;
  return n;
}

std::int64_t startDigitCount(std::u16string_view text, PrimePage page, unsigned base) {
  const std::int64_t characters = countDigitCharacters(text);
  if (isBlank(text)) return characters;
  IntegerWidthScope width;
  setIntegerWidthFromLimbs(pageLimbs(page));
  HeapMark mark;
  Limb* value = heapNumbers(1, bigWidth());
  const std::u16string whole(text);
  const std::uint32_t saved = openErrorScope();
  parseUnsigned(value, whole.data(), static_cast<std::int64_t>(whole.size()),
                primeReadingFlags(base));
  const bool number = arithmeticError() == 0;
  clearArithmeticError();
  closeErrorScope(saved);
  if (number) return characters;
  // A formula: the digits of its value, also of one too large for the page.
  setIntegerWidthFromLimbs(kMaxIntegerLimbs - 1);
  Limb* wide = heapNumbers(1, bigWidth());
  if (!readValue(wide, whole, primeReadingFlags(base))) return characters;
  return static_cast<std::int64_t>(written(wide, primeWritingFlags(base, false)).size());
}

std::u16string shortInputText(std::u16string_view text) {
  constexpr std::size_t kHead = 20, kTail = 10;
  if (text.size() <= kShortInputLength) return std::u16string(text);
  std::u16string shown(text.substr(0, kHead));
  shown += kEllipsis;
  shown += text.substr(text.size() - kTail);
  char16_t note[40];
  formatInto(note, 39, uiText(kSlotDigitCountNote),
             static_cast<std::int32_t>(countDigitCharacters(text)));
  return shown + note;
}

std::u16string digitCountLabel(std::u16string_view text) {
  // The longest label is "2147483647 " with 11 characters, which fits the 15 allowed here.
  char16_t storage[16];
  formatInto(storage, 15, u"%d ", static_cast<std::int32_t>(countDigitCharacters(text)));
  return storage;
}

bool switchInputBase(std::u16string& text, PrimePage page, unsigned oldBase, unsigned newBase,
                     bool groupOutput) {
  if (isBlank(text)) return true;
  setIntegerWidthFromLimbs(pageLimbs(page));
  HeapMark mark;
  Limb* value = heapNumbers(1, bigWidth());
  const std::uint32_t saved = openErrorScope();
  parseUnsigned(value, text.data(), static_cast<std::int64_t>(text.size()),
                primeReadingFlags(oldBase));
  const bool ok = arithmeticError() == 0;
  closeErrorScope(saved);
  if (!ok) {
    raiseAppError(kAppErrInvalidInput, shortInputText(text).c_str());
    return false;
  }
  text = written(value, primeWritingFlags(newBase, groupOutput));
  return true;
}

bool preparePrimeJob(const PrimeStartRequest& request, PrimeJob& job,
                     std::u16string* startWrittenBack, std::u16string* intervalWrittenBack) {
  unsigned char* const top = heapTop();
  setPrimeMethodWidth(request.method);
  const TextFlags reading = primeReadingFlags(request.base);
  const TextFlags writing = primeWritingFlags(request.base, request.groupOutput);
  Limb* number = heapNumbers(1, bigWidth());
  const Reading start = readBox(number, request.start, reading, writing);
  // 0 is answered as 1 is in the test; a search needs a start of 1 or more.
  bool ok = start == Reading::kOk || (start == Reading::kZero && request.mode == kPrimeModeTest);
  if (!ok) refuseStart(start, request.start, PrimePage::kPrimeNumbers, request.method);
  if (ok && startWrittenBack != nullptr) *startWrittenBack = written(number, writing);
  std::uint64_t count = kMaxPrimeCount;
  if (ok && request.mode == kPrimeModeInterval) {
    HeapMark mark;
    Limb* size = heapNumbers(1, bigWidth());
    ok = readCount(size, request.interval, reading, writing, kMaxPrimeCount);
    count = size[0];
    if (ok && intervalWrittenBack != nullptr) *intervalWrittenBack = written(size, writing);
  }
  if (!ok) {
    heapRestore(top);
    return false;
  }
  job.method = request.method;
  job.mode = request.mode;
  job.number = number;
  job.count = count;
  job.outputFlags = writing;
  return true;
}

std::u16string largestCountText(PrimePage page) {
  IntegerWidthScope width;
  setIntegerWidthFromLimbs(1);
  std::vector<Limb> value(bigWidth(), 0);
  value[0] = page == PrimePage::kPrimeFactors ? kMaxFactorCount : kMaxPrimeCount;
  return written(value.data(), primeWritingFlags(10, true));
}

bool prepareFactorJob(const FactorStartRequest& request, FactorJob& job,
                      std::u16string* startWrittenBack, std::u16string* countWrittenBack) {
  setPrimeMethodWidth(kPrimeMethodExact);
  const TextFlags reading = primeReadingFlags(request.base);
  const TextFlags writing = primeWritingFlags(request.base, request.groupOutput);
  {
    // Both values are copied into the job before the mark releases them.
    HeapMark mark;
    Limb* number = heapNumbers(2, 2);
    Limb* count = number + 2;
    const Reading start = readBox(number, request.start, reading, writing);
    bool ok = start == Reading::kOk;
    if (!ok) refuseStart(start, request.start, PrimePage::kPrimeFactors, kPrimeMethodExact);
    if (ok && startWrittenBack != nullptr) *startWrittenBack = written(number, writing);
    if (ok) {
      if (isBlank(request.count)) {
        bigSetWord(count, 1);
      } else {
        ok = readCount(count, request.count, reading, writing, kMaxFactorCount);
        if (ok && countWrittenBack != nullptr) *countWrittenBack = written(count, writing);
      }
    }
    if (!ok) return false;
    std::memcpy(job.number, number, sizeof job.number);
    job.count = count[0];
  }
  job.divisors = request.divisors;
  job.countDivisors = request.countDivisors;
  job.outputFlags = writing;
  job.divisorStorage = nullptr;
  if (request.divisors)
    job.divisorStorage = reinterpret_cast<Limb*>(heapAllocate(kDivisorStorageBytes));
  return true;
}

}  // namespace orv
