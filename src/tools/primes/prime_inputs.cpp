#include "tools/primes/prime_inputs.h"

#include <algorithm>
#include <cstring>

#include "app/app_error.h"
#include "app/text_buffer.h"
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

// Reads a box into r, as a number or else as a formula; a failure, or a value outside
// 1 .. limit (limit 0: any value from 1), raises 1000 with the text. Leaves the arithmetic
// error code as the reading left it.
bool readBox(Limb* r, std::u16string_view box, TextFlags readingFlags, TextFlags writingFlags,
             std::uint64_t limit) {
  const std::u16string text = boxText(box, writingFlags);
  const std::uint32_t saved = openErrorScope();
  parseUnsigned(r, text.data(), static_cast<std::int64_t>(text.size()), readingFlags);
  if (arithmeticError() != 0) {
    clearArithmeticError();
    if (!readFormula(r, text)) recordArithmeticError(kErrUndefined);
  }
  bool ok = arithmeticError() == 0 && !bigIsZero(r);
  if (ok && limit != 0) {
    if (bigLength(r) > 1) {
      recordArithmeticError(kErrUndefined);
      ok = false;
    } else {
      ok = r[0] <= limit;
    }
  }
  closeErrorScope(saved);
  if (!ok) raiseAppError(kAppErrInvalidInput, text.c_str());
  return ok;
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

std::u16string digitCountLabel(std::u16string_view text) {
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
    raiseAppError(kAppErrInvalidInput, text.c_str());
    return false;
  }
  text = written(value, primeWritingFlags(newBase, groupOutput));
  return true;
}

bool preparePrimeJob(const PrimeStartRequest& request, PrimeJob& job,
                     std::u16string* startWrittenBack) {
  unsigned char* const top = heapTop();
  setPrimeMethodWidth(request.method);
  const TextFlags reading = primeReadingFlags(request.base);
  const TextFlags writing = primeWritingFlags(request.base, request.groupOutput);
  Limb* number = heapNumbers(1, bigWidth());
  bool ok = readBox(number, request.start, reading, writing, 0);
  if (ok && startWrittenBack != nullptr) *startWrittenBack = written(number, writing);
  std::uint64_t count = kMaxPrimeCount;
  if (ok && request.mode == kPrimeModeInterval) {
    HeapMark mark;
    Limb* size = heapNumbers(1, bigWidth());
    ok = readBox(size, request.interval, reading, writing, kMaxPrimeCount);
    count = size[0];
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
    bool ok = readBox(number, request.start, reading, writing, 0);
    if (ok && startWrittenBack != nullptr) *startWrittenBack = written(number, writing);
    if (ok) {
      if (isBlank(request.count)) {
        bigSetWord(count, 1);
      } else {
        ok = readBox(count, request.count, reading, writing, kMaxFactorCount);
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
