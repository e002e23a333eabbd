#pragma once
// What the two prime pages do with their input boxes before a computation starts, without the
// windows: reading and checking the start number and the count in base 10 or 16, the width each
// method runs at, switching an input text to the other base, and the digit count shown beside
// the start number.
#include <cstdint>
#include <string>
#include <string_view>

#include "numbers/decimal/text_flags.h"
#include "tools/primes/factor_job.h"
#include "tools/primes/prime_search.h"

namespace orv {

enum class PrimePage : std::uint8_t { kPrimeNumbers, kPrimeFactors };

// The application error a leftover arithmetic error becomes when a page's job ends: 3000 on the
// prime numbers page, 3100 on the factors page.
std::uint32_t primePageFallbackError(PrimePage page);

// The end of a page's job on the thread that started it, once the worker has signalled its end
// (or when the job never started): a leftover arithmetic error becomes the page's application
// error, and the NumberHeap top recorded at Start comes back, releasing the start number and
// the divisor storage. The pending error is left for the caller to report.
void finishPrimeJob(PrimePage page, unsigned char* startTop);

// Reading accepts grouping characters; writing groups only when the user's option asks for it.
TextFlags primeReadingFlags(unsigned base);
TextFlags primeWritingFlags(unsigned base, bool groupOutput);

// The most digits a number of each method may have: 2^128 - 1 has 39, 2^4160 - 1 has 1253 (all
// numbers of 38 and 1252 digits fit). The factors page runs at the exact method's width.
inline constexpr std::int64_t kExactMethodMaxDigits = 39;
inline constexpr std::int64_t kProbabilisticMethodMaxDigits = 1253;

// 38 digits (2 limbs) for the exact method and the factors page, 1252 (65 limbs) for the
// probabilistic method.
void setPrimeMethodWidth(std::uint32_t method);

// The number of characters of text that are decimal digits or Latin letters, and the label the
// "Digits" control shows for it ("%d ").
std::int64_t countDigitCharacters(std::u16string_view text);
std::u16string digitCountLabel(std::u16string_view text);

// The digit count the start box shows: the characters of a number, the digits of the value of a
// formula ("2^127-1" has 39), in the page's base. Sets the integer width for a while: not while a
// worker runs.
std::int64_t startDigitCount(std::u16string_view text, PrimePage page, unsigned base);

// An input text as a message shows it: up to 48 characters whole, a longer one as its start,
// "…", its end and its digit count (" (1254 digits)").
inline constexpr std::size_t kShortInputLength = 48;
std::u16string shortInputText(std::u16string_view text);

// Rewrites an input text from one base to the other at the page's width. A blank text (spaces
// and tabs) stays as it is; a text that cannot be read raises error 1000 with it (shortened)
// and stays.
bool switchInputBase(std::u16string& text, PrimePage page, unsigned oldBase, unsigned newBase,
                     bool groupOutput);

struct PrimeStartRequest {
  std::uint32_t method = kPrimeMethodExact;
  std::uint32_t mode = kPrimeModeInterval;
  unsigned base = 10;
  bool groupOutput = false;
  std::u16string_view start;
  std::u16string_view interval;  // read in interval mode only
};

// Start of the prime numbers page after the error record is cleared: sets the method's width,
// reserves the start number on the calling thread's NumberHeap, reads and checks both texts and
// fills the job (its page is left to the caller). startWrittenBack and intervalWrittenBack, if
// given, receive the start number and (in interval mode) the interval size as the page writes
// them back into their boxes. On a failure the error that says what is wrong (3001 to 3007) is
// pending and the heap top is back where it was.
bool preparePrimeJob(const PrimeStartRequest& request, PrimeJob& job,
                     std::u16string* startWrittenBack = nullptr,
                     std::u16string* intervalWrittenBack = nullptr);

// The largest count the page's interval box takes, written as the page writes it back with
// grouping ("2'147'483'647", "1'000'000"): the text the box must show whole.
std::u16string largestCountText(PrimePage page);

struct FactorStartRequest {
  bool divisors = false;
  bool countDivisors = false;
  unsigned base = 10;
  bool groupOutput = false;
  std::u16string_view start;
  std::u16string_view count;  // blank means 1
};

// Start of the prime factors page, as preparePrimeJob; with the divisors the list storage is
// reserved on the heap too. countWrittenBack receives the count as written back.
bool prepareFactorJob(const FactorStartRequest& request, FactorJob& job,
                      std::u16string* startWrittenBack = nullptr,
                      std::u16string* countWrittenBack = nullptr);

}  // namespace orv
