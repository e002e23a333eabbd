// The two prime computations through their result texts, with the inputs read as the pages read
// them, run on the test thread; and stops through the real worker thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "app/app_error.h"
#include "app/runner.h"
#include "app/ui_text.h"
#include "numbers/decimal/context.h"
#include "tools/primes/factor_job.h"
#include "tools/primes/factors.h"
#include "tools/primes/prime_inputs.h"
#include "tools/primes/prime_search.h"
#include "tools/primes/prime_test_util.h"

namespace orv {
namespace {

// Holds what one finished job left behind: the joined text, the same text cut as the job handed it
// over, and the application error with its first argument. The defaulted comparison covers all
// four members, so two equal outcomes were also cut into pieces at the same places.
struct Outcome {
  std::u16string text;
  std::vector<std::u16string> pieces;
  std::uint32_t error = 0;
  std::u16string argument;
  bool operator==(const Outcome&) const = default;
};

// Stands in for the page's text box: self is the Outcome that the helper stored in job.page. Each
// call becomes one entry in pieces and also extends text, and both take copies, so the characters
// need to last only for the call.
void collect(void* self, const char16_t* text) {
  static_cast<Outcome*>(self)->pieces.emplace_back(text);
  static_cast<Outcome*>(self)->text += text;
}

// Runs a whole job on the test thread: the inputs are prepared, the computation writes through
// collect, the heap top goes back, and finishOutcome turns the leftover error state into
// comparable values. The number heap and the error record are shared by consecutive jobs, so each
// helper has to leave both as the next job expects them.
class PrimeJobs : public test::PrimeTest {
 protected:
  void SetUp() override {
    PrimeTest::SetUp();
    // The expected texts are English unless a test switches. Selecting the language here also
    // undoes the German selection that an earlier test may have left.
    selectLanguage(kLanguageEnglish);
  }

  // Prepares and runs one prime job and returns its outcome. A refused input skips the
  // computation, so the outcome then has no text and carries the error that preparePrimeJob left
  // pending.
  Outcome primes(std::uint32_t method, std::uint32_t mode, std::u16string_view start,
                 std::u16string_view interval = u"", unsigned base = 10, bool group = false) {
    Outcome out;
    // Taken before the preparation, because preparePrimeJob reserves the start number above this
    // point.
    unsigned char* top = heapTop();
    PrimeJob job;
    // The braces fill PrimeStartRequest by position, so they must follow the order of its fields.
    // The request holds only views, and the caller's texts must last through the call.
    if (preparePrimeJob({method, mode, base, group, start, interval}, job)) {
      // The preparation leaves the page to the caller, so it is set here, before the computation
      // writes its first piece.
      job.page = {&out, collect, nullptr};
      if (method == kPrimeMethodExact)
        runExactPrimeJob(job);
      else
        runProbablePrimeJob(job);
    }
    // Must come after the run, which still uses the start number on the heap. After a refusal the
    // top is already back and this changes nothing.
    heapRestore(top);
    return finishOutcome(out);
  }

  // The counterpart of primes for the factors page. There is no method to choose, since that page
  // runs at the exact method's width, and the blank default count means a single number.
  Outcome factors(std::u16string_view start, std::u16string_view count = u"", bool divisors = false,
                  bool countDivisors = false, unsigned base = 10) {
    Outcome out;
    unsigned char* top = heapTop();
    FactorJob job;
    if (prepareFactorJob({divisors, countDivisors, base, false, start, count}, job)) {
      job.page = {&out, collect, nullptr};
      factorIntegers(job);
    }
    heapRestore(top);
    return finishOutcome(out);
  }

  // The order matters: the leftover arithmetic error is translated first, then the code and
  // argument are copied, and only then is the record cleared for the next job. The fallback is the
  // prime page's code for factor jobs too, so a test that expects kAppErrFactorOverflow relies on
  // factorIntegers having raised it already.
  static Outcome finishOutcome(Outcome& out) {
    takeArithmeticError(kAppErrPrimeOverflow);
    out.error = appErrorCode();
    out.argument = appError().argument[0];
    clearAppError();
    return out;
  }
};

constexpr auto kExact = kPrimeMethodExact;
constexpr auto kProbable = kPrimeMethodProbabilistic;
constexpr auto kInterval = kPrimeModeInterval;
constexpr auto kNext = kPrimeModeNextPrime;
constexpr auto kTest = kPrimeModeTest;

TEST_F(PrimeJobs, TextsOfBothMethods) {
  struct Row {
    std::uint32_t mode;
    std::u16string_view start, interval;
    std::u16string_view text;
  };
  // The interval includes both ends, so its last number is start + size - 1: 10 with size 10 ends
  // at 19, and size 1 covers the start alone. The next prime may be the start itself, as 2 shows.
  // 1105 = 5 * 13 * 17 is a Carmichael number, which passes a plain Fermat test for every base
  // coprime to it and still has to be rejected.
  const Row rows[] = {
      {kInterval, u"1", u"1",
       u"Prime numbers from 1 to 1:\r\n{  }\r\nNumber of prime numbers: 0\r\n"},
      {kInterval, u"1", u"2",
       u"Prime numbers from 1 to 2:\r\n{ 2 }\r\nNumber of prime numbers: 1\r\n"},
      {kInterval, u"1", u"3",
       u"Prime numbers from 1 to 3:\r\n{ 2, 3 }\r\nNumber of prime numbers: 2\r\n"},
      {kInterval, u"2", u"1",
       u"Prime numbers from 2 to 2:\r\n{ 2 }\r\nNumber of prime numbers: 1\r\n"},
      {kInterval, u"4", u"1",
       u"Prime numbers from 4 to 4:\r\n{  }\r\nNumber of prime numbers: 0\r\n"},
      {kInterval, u"10", u"10",
       u"Prime numbers from 10 to 19:\r\n{ 11, 13, 17, 19 }\r\nNumber of prime numbers: 4\r\n"},
      {kInterval, u"20", u"40",
       u"Prime numbers from 20 to 59:\r\n{ 23, 29, 31, 37, 41, 43, 47, 53, 59 }\r\n"
       u"Number of prime numbers: 9\r\n"},
      {kInterval, u"1'000'000", u"100",
       u"Prime numbers from 1000000 to 1000099:\r\n"
       u"{ 1000003, 1000033, 1000037, 1000039, 1000081, 1000099 }\r\nNumber of prime numbers: "
       u"6\r\n"},
      {kNext, u"1", u"", u"Next prime number:\r\n2"},
      {kNext, u"2", u"", u"Next prime number:\r\n2"},
      {kNext, u"4", u"", u"Next prime number:\r\n5"},
      {kNext, u"1000", u"", u"Next prime number:\r\n1009"},
      {kNext, u"1000000000000", u"", u"Next prime number:\r\n1000000000039"},
      {kTest, u"97", u"", u"97 is a prime number.\r\n"},
      {kTest, u"1", u"", u"1 is not a prime number.\r\n"},
      {kTest, u"2", u"", u"2 is a prime number.\r\n"},
      {kTest, u"1105", u"", u"1105 is not a prime number.\r\n"},
  };
  for (const Row& r : rows) {
    // Both methods must give exactly the same text, so one expected string per row is enough.
    for (std::uint32_t method : {kExact, kProbable}) {
      const Outcome o = primes(method, r.mode, r.start, r.interval);
      EXPECT_EQ(o.text, r.text) << method << " " << std::string(r.start.begin(), r.start.end());
      EXPECT_EQ(o.error, 0u);
    }
  }
}

TEST_F(PrimeJobs, HexadecimalGroupedAndGermanTexts) {
  // Both boxes are read in base 16: FF is 255 and 10 is 16, so the last number is 255 + 16 - 1 =
  // 270, written 10E. The primes 257, 263 and 269 appear as 101, 107 and 10D, while the closing
  // count is 3.
  EXPECT_EQ(
      primes(kExact, kInterval, u"FF", u"10", 16).text,
      u"Prime numbers from FF to 10E:\r\n{ 101, 107, 10D }\r\nNumber of prime numbers: 3\r\n");
  EXPECT_EQ(primes(kProbable, kNext, u"1000000", u"", 10, true).text,
            u"Next prime number:\r\n1'000'003");
  selectLanguage(kLanguageGerman);
  EXPECT_EQ(primes(kExact, kInterval, u"10", u"4").text,
            u"Primzahlen von 10 bis 13:\r\n{ 11, 13 }\r\nAnzahl der Primzahlen: 2\r\n");
  EXPECT_EQ(primes(kProbable, kTest, u"9").text, u"9 ist keine Primzahl.\r\n");
}

// The listed primes reach the page gathered into pieces, never one append per prime.
TEST_F(PrimeJobs, PiecesGatherTheListedPrimes) {
  // The expected cuts show the order of writing: the heading with the start goes out before the
  // end of the interval, and the primes travel as one piece between the braces.
  const Outcome o = primes(kExact, kInterval, u"10", u"10");
  EXPECT_EQ(o.pieces, (std::vector<std::u16string>{u"Prime numbers from 10", u" to 19:\r\n{ ",
                                                   u"11, 13, 17, 19",
                                                   u" }\r\nNumber of prime numbers: 4\r\n"}));
  // 78498 primes in fewer than 60 pieces means more than 1300 primes per piece on average. The
  // bound leaves the exact piece size open.
  const Outcome many = primes(kExact, kInterval, u"1", u"1000000");
  EXPECT_LT(many.pieces.size(), 60u);
  EXPECT_NE(many.text.find(u", 999983 }\r\nNumber of prime numbers: 78498\r\n"),
            std::u16string::npos);
}

TEST_F(PrimeJobs, LargeValuesWithTheProbabilisticMethod) {
  // 10^100 has 101 digits, well past the 39 of the exact method, so only the probabilistic method
  // can take it. The next prime is 10^100 + 267, and the second check feeds that result back in as
  // a start number.
  const std::u16string ten100 = u"1" + std::u16string(100, u'0');
  const std::u16string next = u"1" + std::u16string(97, u'0') + u"267";
  EXPECT_EQ(primes(kProbable, kNext, ten100).text, u"Next prime number:\r\n" + next);
  EXPECT_EQ(primes(kProbable, kTest, next).text, next + u" is a prime number.\r\n");
}

TEST_F(PrimeJobs, BothMethodsListTheSameIntervals) {
  // The fixed seed gives the same six starts on every run, so a failure can be repeated.
  std::mt19937_64 gen(5);
  for (int i = 0; i < 6; ++i) {
    const std::uint64_t start = 1 + gen() % 1'000'000'000'000;
    std::string digits = std::to_string(start);
    const std::u16string text(digits.begin(), digits.end());
    const Outcome exact = primes(kExact, kInterval, text, u"3000");
    // Compares whole outcomes, so the pieces and the error must agree as well as the text.
    EXPECT_EQ(exact, primes(kProbable, kInterval, text, u"3000")) << digits;
    // The separator appears only between two listed primes, so this rules out two methods agreeing
    // on an empty list.
    EXPECT_NE(exact.text.find(u", "), std::u16string::npos);
  }
  // Across the square root 4096 where the exact scan turns from the wheel to the proofs, and
  // next to 2^128, where every prime is proven through a factored n - 1.
  for (std::u16string_view start : {u"16776000", u"340282366920938463463374607431768200000"}) {
    // 3000 numbers from 16776000 end at 16778999 and so pass 4096^2 = 16777216. From the second
    // start they end at ...202999, below 2^128 - 1 = ...211455, so the end of the interval still
    // fits the width.
    const std::u16string text(start);
    EXPECT_EQ(primes(kExact, kInterval, text, u"3000"),
              primes(kProbable, kInterval, text, u"3000"));
  }
}

TEST_F(PrimeJobs, AnIntervalEndBeyondTheWidthStopsAfterTheStart) {
  const std::u16string top = u"340282366920938463463374607431768211455";  // 2^128 - 1
  // The end would be 2^128 - 1 + 2 - 1 = 2^128, which no longer fits in 128 bits. The start has
  // already been written by then, so the text breaks off before \" to \", and the leftover
  // overflow becomes error 3000 in finishOutcome.
  const Outcome o = primes(kExact, kInterval, top, u"2");
  EXPECT_EQ(o.text, u"Prime numbers from " + top);
  EXPECT_EQ(o.error, kAppErrPrimeOverflow);
}

// Every refusal says what is wrong and what would be taken; long texts are shortened.
TEST_F(PrimeJobs, StartInputsAreCheckedAsThePageDoes) {
  struct Row {
    std::uint32_t method, mode;
    std::u16string_view start, interval;
    std::u16string_view message;  // empty: accepted
  };
  // 40 digits are one too many for the exact method but fit the probabilistic one, so the same
  // text serves a refused and an accepted row. It is also under the 48 characters up to which a
  // message quotes an input whole.
  const std::u16string forty(40, u'9');
  const std::u16string tooLong(2000, u'1');
  const std::u16string exactRange =
      u" is too large for the exact method. The exact method takes numbers up to 39 digits "
      u"(below 2^128); use the probabilistic method for up to 1253 digits.";
  const std::u16string fortyRefused = u"\"" + forty + u"\"" + exactRange;
  const std::u16string longRefused =
      u"\"11111111111111111111…1111111111 (2000 digits)\" is too large. The probabilistic method "
      u"takes numbers up to 1253 digits (below 2^4160).";
  // 10^1253 has 1254 digits, one above the limit. 10^1252 + 1 in the last row has 1253 digits and
  // is accepted, because 2^4160 is about 1.9 * 10^1252.
  const std::u16string tenTo1253 = u"1" + std::u16string(1253, u'0');
  const std::u16string tenTo1253Refused =
      u"\"10000000000000000000…0000000000 (1254 digits)\" is too large. The probabilistic method "
      u"takes numbers up to 1253 digits (below 2^4160).";
  const std::u16string twoTo128Refused = u"\"2^128\"" + exactRange;
  const std::u16string justAboveRefused = u"\"340282366920938463463374607431768211456\"" + exactRange;
  // The limits are tested from both sides. 2^128 has 39 digits just as 2^128 - 1 has, yet only the
  // latter is accepted, so the value decides and not the digit count; the formula and the
  // written-out number must be treated alike. A refused formula is quoted as it was typed, not as
  // its value.
  const Row rows[] = {
      {kExact, kTest, u"0", u"", u""},  // answered as 1 is
      {kExact, kNext, u"0", u"",
       u"The start number must be 1 or more: 0 is not a prime number and has no prime factors."},
      {kExact, kTest, u"", u"", u"Enter a start number: a whole number or a formula such as 2^127-1."},
      {kExact, kTest, u"  ", u"", u"Enter a start number: a whole number or a formula such as 2^127-1."},
      {kExact, kTest, u"-5", u"",
       u"\"-5\" is neither a whole number nor a formula of whole numbers; enter for example 97, "
       u"2^127-1 or fact(30)+1."},
      {kExact, kTest, u"12a", u"",
       u"\"12a\" is neither a whole number nor a formula of whole numbers; enter for example 97, "
       u"2^127-1 or fact(30)+1."},
      {kExact, kInterval, u"5", u"0",
       u"The interval size \"0\" is not allowed: it must be a whole number from 1 to 2147483647."},
      {kExact, kInterval, u"5", u"-5",
       u"The interval size \"-5\" is not allowed: it must be a whole number from 1 to 2147483647."},
      {kExact, kInterval, u"5", u"10^13",
       u"The interval size \"10^13\" is not allowed: it must be a whole number from 1 to 2147483647."},
      {kExact, kInterval, u"5", u"2147483648",
       u"The interval size \"2147483648\" is not allowed: it must be a whole number from 1 to "
       u"2147483647."},
      {kExact, kInterval, u"5", u"", u"Enter an interval size: a whole number from 1 to 2147483647."},
      {kExact, kNext, u"5", u"junk", u""},  // the interval box only counts in its mode
      {kExact, kTest, forty, u"", fortyRefused},
      {kExact, kTest, u"2^128", u"", twoTo128Refused},
      {kProbable, kTest, forty, u"", u""},
      {kExact, kTest, u"340282366920938463463374607431768211455", u"", u""},
      {kExact, kTest, u"2^128-1", u"", u""},
      {kExact, kTest, u"340282366920938463463374607431768211456", u"", justAboveRefused},
      {kProbable, kTest, tooLong, u"", longRefused},
      {kProbable, kTest, tenTo1253, u"", tenTo1253Refused},
      {kProbable, kTest, u"10^1253+1", u"",
       u"\"10^1253+1\" is too large. The probabilistic method takes numbers up to 1253 digits "
       u"(below 2^4160)."},
      {kProbable, kTest, u"10^1252+1", u"", u""},
  };
  for (const Row& r : rows) {
    PrimeJob job;
    unsigned char* top = heapTop();
    const bool ok = preparePrimeJob({r.method, r.mode, 10, false, r.start, r.interval}, job);
    // Only for the failure output: at most 20 characters, since some rows have over a thousand
    // digits.
    const std::string start(r.start.begin(), r.start.begin() + std::min<std::size_t>(r.start.size(), 20));
    // An empty message stands for an accepted row, so the table needs no separate flag.
    EXPECT_EQ(ok, r.message.empty()) << start;
    if (!ok) {
      // Checked before the restore below, because a refusal has to give back its heap space
      // itself. That restore serves the accepted rows.
      EXPECT_EQ(heapTop(), top);
      ErrorMessage message;
      ASSERT_TRUE(takePendingError(message)) << start;
      EXPECT_EQ(std::u16string(message.text), r.message) << start;
    }
    heapRestore(top);
    // An error left pending here would carry over into the next row.
    clearAppError();
  }
  // The largest interval size is taken.
  PrimeJob job;
  // 2147483647 is 2^31 - 1, one below the size refused in the table. The job is only prepared,
  // never run.
  unsigned char* top = heapTop();
  EXPECT_TRUE(preparePrimeJob({kExact, kInterval, 10, false, u"7", u"2147483647"}, job));
  EXPECT_EQ(job.count, 2147483647u);
  heapRestore(top);
}

// Both boxes come back as the page writes numbers: grouped when the option asks for it, in the
// page's base; the interval box only where it counts. The boxes are made for the largest count.
TEST_F(PrimeJobs, StartAndIntervalWrittenBack) {
  struct Row {
    std::uint32_t mode;
    unsigned base;
    bool group;
    std::u16string_view start, interval, startBack, intervalBack;
  };
  // In the hexadecimal row ffff is read in base 16, but the formula 10^4 is worth ten thousand in
  // decimal, written back as 2710; with base 16 numbers it would be 16^4, written 10000. In the
  // last row the interval is one above the limit and is still accepted, because the next-prime
  // mode does not read it and leaves its output empty.
  const Row rows[] = {
      {kInterval, 10, true, u"1000000", u"2147483647", u"1'000'000", u"2'147'483'647"},
      {kInterval, 10, false, u"1'000'000", u"2'000", u"1000000", u"2000"},
      {kInterval, 16, true, u"ffff", u"10^4", u"FFFF", u"2710"},
      {kNext, 10, true, u"12345", u"2147483648", u"12'345", u""},
  };
  for (const Row& r : rows) {
    PrimeJob job;
    unsigned char* top = heapTop();
    // Declared inside the loop so that an empty intervalBack means it was not written, not that a
    // value was left from the row before.
    std::u16string startBack, intervalBack;
    EXPECT_TRUE(preparePrimeJob({kExact, r.mode, r.base, r.group, r.start, r.interval}, job,
                                &startBack, &intervalBack));
    EXPECT_EQ(startBack, r.startBack);
    EXPECT_EQ(intervalBack, r.intervalBack);
    heapRestore(top);
  }
  EXPECT_EQ(largestCountText(PrimePage::kPrimeNumbers), u"2'147'483'647");
  EXPECT_EQ(largestCountText(PrimePage::kPrimeFactors), u"1'000'000");
}

TEST_F(PrimeJobs, FactorInputsSayWhatIsTaken) {
  struct Row {
    std::u16string_view start, count, message;
  };
  // 1000001 is one above this page's largest count, though far below the 2147483647 of the prime
  // numbers page: each page has its own limit.
  const Row rows[] = {
      {u"0", u"",
       u"The start number must be 1 or more: 0 is not a prime number and has no prime factors."},
      {u"2^128", u"",
       u"\"2^128\" is too large. Prime factors and divisors are found for numbers up to 39 digits "
       u"(below 2^128)."},
      {u"12", u"1000001",
       u"The interval size \"1000001\" is not allowed: it must be a whole number from 1 to 1000000."},
      {u"12", u"1000000", u""},
      {u"2^127-1", u"", u""},
  };
  for (const Row& r : rows) {
    FactorJob job;
    unsigned char* top = heapTop();
    const bool ok = prepareFactorJob({false, false, 10, false, r.start, r.count}, job);
    EXPECT_EQ(ok, r.message.empty());
    ErrorMessage message;
    if (!ok && takePendingError(message)) {
      EXPECT_EQ(std::u16string(message.text), r.message);
    }
    heapRestore(top);
    clearAppError();
  }
}

// The digit count is that of the value: a formula counts the digits it stands for.
TEST_F(PrimeJobs, DigitCountOfTheValue) {
  // Where the text has a value, that value is counted: 2^127-1 has six digit characters but 39
  // digits, and 0x100 is 256, so it gives 3 rather than 5. The last case has 1254 digits, more
  // than either method accepts, and must still be counted correctly.
  EXPECT_EQ(startDigitCount(u"2^127-1", PrimePage::kPrimeNumbers, 10), 39);
  EXPECT_EQ(startDigitCount(u"1'234", PrimePage::kPrimeNumbers, 10), 4);
  EXPECT_EQ(startDigitCount(u"255", PrimePage::kPrimeFactors, 16), 3);
  EXPECT_EQ(startDigitCount(u"0x100", PrimePage::kPrimeNumbers, 10), 3);
  EXPECT_EQ(startDigitCount(u"12a", PrimePage::kPrimeNumbers, 10), 3);  // no value: characters
  EXPECT_EQ(startDigitCount(u"10^1253+1", PrimePage::kPrimeNumbers, 10), 1254);
}

TEST_F(PrimeJobs, BaseSwitchAndDigitCount) {
  // The text is rewritten in place, so each step starts from the result of the one before: 255
  // becomes FF and then 255 again.
  std::u16string text = u"255";
  EXPECT_EQ(digitCountLabel(text), u"3 ");
  EXPECT_TRUE(switchInputBase(text, PrimePage::kPrimeNumbers, 10, 16, false));
  EXPECT_EQ(text, u"FF");
  EXPECT_EQ(digitCountLabel(text), u"2 ");
  EXPECT_TRUE(switchInputBase(text, PrimePage::kPrimeFactors, 16, 10, false));
  EXPECT_EQ(text, u"255");
  text = u"1'234'567";
  // With the same base on both sides the text is still read and written again; the grouping option
  // puts the marks back where they were.
  EXPECT_TRUE(switchInputBase(text, PrimePage::kPrimeFactors, 10, 10, true));
  EXPECT_EQ(text, u"1'234'567");
  text = u" \t ";
  EXPECT_TRUE(switchInputBase(text, PrimePage::kPrimeNumbers, 10, 16, false));
  EXPECT_EQ(text, u" \t ");
  // G is not a hexadecimal digit, so the switch fails, names the text in the error's argument and
  // leaves the box untouched.
  text = u"12G";
  EXPECT_FALSE(switchInputBase(text, PrimePage::kPrimeNumbers, 16, 10, false));
  EXPECT_EQ(appErrorCode(), kAppErrInvalidInput);
  EXPECT_EQ(std::u16string(appError().argument[0]), u"12G");
  EXPECT_EQ(text, u"12G");
  // Counts 1, a, Z and 9. The signs, the space and the umlaut do not count, since only the basic
  // Latin letters do.
  EXPECT_EQ(countDigitCharacters(u"1a-Z 9_ä"), 4);
}

// The end of a job as both pages and the command run it: the page's own fallback code, the
// translations every page shares, and the heap back at the top recorded at Start.
TEST_F(PrimeJobs, FinishTranslatesTheLeftoverErrorForEachPage) {
  struct Row {
    PrimePage page;
    std::uint32_t arithmetic, expected;
  };
  // Overflow and an undefined result take the page's own code, while a small buffer and a
  // cancellation translate the same way whatever the page. Without an arithmetic error nothing may
  // be raised.
  const Row rows[] = {
      {PrimePage::kPrimeNumbers, kErrOverflow, kAppErrPrimeOverflow},
      {PrimePage::kPrimeFactors, kErrOverflow, kAppErrFactorOverflow},
      {PrimePage::kPrimeFactors, kErrUndefined, kAppErrFactorOverflow},
      {PrimePage::kPrimeNumbers, kErrBufferTooSmall, kAppErrStringBufferOverflow},
      {PrimePage::kPrimeFactors, kErrCancelled, kAppErrStopped},
      {PrimePage::kPrimeNumbers, kErrNone, kAppErrNone},
  };
  for (const Row& r : rows) {
    unsigned char* const top = heapTop();
    // Stands for the start number of a real job; without it the heap check below would pass even
    // if nothing were released.
    heapAllocate(64);
    // An application error still pending would win over the arithmetic one recorded next and hide
    // its translation.
    clearAppError();
    recordArithmeticError(r.arithmetic);
    finishPrimeJob(r.page, top);
    EXPECT_EQ(appErrorCode(), r.expected) << r.arithmetic;
    EXPECT_EQ(arithmeticError(), 0u);
    EXPECT_EQ(heapTop(), top);
  }
  // An error raised by the job itself wins over the leftover arithmetic one.
  clearAppError();
  raiseAppError(kAppErrTooManyFactors, u"30");
  recordArithmeticError(kErrOverflow);
  finishPrimeJob(PrimePage::kPrimeFactors, heapTop());
  EXPECT_EQ(appErrorCode(), kAppErrTooManyFactors);
  clearAppError();
}

TEST_F(PrimeJobs, FactorTexts) {
  struct Row {
    std::u16string_view start, count;
    bool divisors, countDivisors;
    unsigned base;
    std::u16string_view text;
  };
  // The count is the number of consecutive integers, so 8 with 3 covers 8, 9 and 10. In base 16
  // the exponents are hexadecimal too: 10000 is 65536 = 2^16, written 2^10. 1C is 28, whose
  // divisor 14 appears as E.
  const Row rows[] = {
      {u"1", u"", false, false, 10, u"1 = Number has no prime factors!\r\n"},
      {u"2", u"", false, false, 10, u"2 = 2\r\n"},
      {u"1024", u"", false, false, 10, u"1024 = 2^10\r\n"},
      {u"360", u"", false, false, 10, u"360 = 2^3 * 3^2 * 5\r\n"},
      {u"8", u"3", false, false, 10, u"8 = 2^3\r\n9 = 3^2\r\n10 = 2 * 5\r\n"},
      {u"10000", u"", false, false, 16, u"10000 = 2^10\r\n"},
      {u"12", u"", true, false, 10, u"D 12 = { 1, 2, 3, 4, 6, 12 }\r\n"},
      {u"12", u"", true, true, 10, u"D 12 = { 1, 2, 3, 4, 6, 12 }  [6]\r\n"},
      {u"30", u"", true, false, 10, u"D 30 = { 1, 2, 3, 5, 6, 10, 15, 30 }\r\n"},
      {u"1", u"2", true, true, 10, u"D 1 = { 1 }  [1]\r\nD 2 = { 1, 2 }  [2]\r\n"},
      {u"12", u"", false, true, 10, u"12 = 2^2 * 3\r\n"},  // the count switch needs the divisors
      {u"1C", u"", true, true, 16, u"D 1C = { 1, 2, 4, 7, E, 1C }  [6]\r\n"},
  };
  for (const Row& r : rows) {
    const Outcome o = factors(r.start, r.count, r.divisors, r.countDivisors, r.base);
    EXPECT_EQ(o.text, r.text) << std::string(r.start.begin(), r.start.end());
    EXPECT_EQ(o.error, 0u);
  }
  selectLanguage(kLanguageGerman);
  EXPECT_EQ(factors(u"1", u"2", true).text, u"T 1 = { 1 }\r\nT 2 = { 1, 2 }\r\n");
  EXPECT_EQ(factors(u"1").text, u"1 = Zahl hat keine Primfaktoren!\r\n");
}

TEST_F(PrimeJobs, FactorErrors) {
  // The product of the first 15 primes has 32768 divisors: nothing is written for it.
  // 614889782588491409 = 191 * 53835557 * 59799107 comes before it.
  Outcome o = factors(u"614889782588491409", u"3", true);
  EXPECT_EQ(o.text,
            u"D 614889782588491409 = { 1, 191, 53835557, 59799107, 10282591387, 11421629437, "
            u"3219318233447599, 614889782588491409 }\r\n");
  EXPECT_EQ(o.error, kAppErrTooManyFactors);
  EXPECT_EQ(o.argument, u"614889782588491410");
  // Past 2^128 - 1 the next integer overflows: one line, then error 3100.
  o = factors(u"340282366920938463463374607431768211455", u"2");
  EXPECT_EQ(o.text,
            u"340282366920938463463374607431768211455 = 3 * 5 * 17 * 257 * 641 * 65537 * "
            u"274177 * 6700417 * 67280421310721\r\n");
  EXPECT_EQ(o.error, kAppErrFactorOverflow);
  struct Row {
    std::u16string_view start, count;
    bool accepted;
  };
  for (const Row r : {Row{u"0", u"", false}, Row{u"5", u"0", false}, Row{u"5", u"1000001", false},
                      Row{u"5", u"1000000", true}, Row{u"5", u"  ", true},
                      Row{u"340282366920938463463374607431768211456", u"", false}}) {
    FactorJob job;
    unsigned char* top = heapTop();
    EXPECT_EQ(prepareFactorJob({false, false, 10, false, r.start, r.count}, job), r.accepted);
    if (r.accepted) {
      // A count of two spaces is blank and gives 1, just as an empty one does. Refused rows are
      // not checked for a count.
      EXPECT_EQ(job.count, r.count == u"1000000" ? 1000000u : 1u);
    }
    heapRestore(top);
    clearAppError();
  }
}

// A stop through the real worker thread: the unfinished number writes nothing, and no message
// is left to show. The exact interval runs through the proofs from 2^127 on; the factorization
// starts at a product of two primes of 63 and 64 bits, which keeps the curves busy.
TEST_F(PrimeJobs, StopDuringALongExactScanOrFactorization) {
  for (bool factorPage : {false, true}) {
    clearAppError();
    // Declared before waiting, whose callback refers to it, so it is destroyed after it.
    std::u16string text;
    WaitingPage waiting([&](const char16_t* piece) { text += piece; });
    unsigned char* top = heapTop();
    if (!factorPage) {
      PrimeJob job;
      // The start is 2^127, and even with the largest interval the end stays below 2^128, so the
      // heading can be written in full.
      ASSERT_TRUE(preparePrimeJob(
          {kExact, kInterval, 10, false, u"170141183460469231731687303715884105728", u"2147483647"},
          job));
      job.page = waiting.page();
      // The worker gets its own copy of the job, but the start number lies on this thread's heap,
      // so the heap may not go back before the worker has ended.
      startWorker([job] { runPrimeJob(job); });
    } else {
      FactorJob job;
      ASSERT_TRUE(prepareFactorJob(
          {false, false, 10, false, u"127919230683261087904109758635259927637", u"1000000"}, job));
      job.page = waiting.page();
      startWorker([job] { runFactorJob(job); });
    }
    // Gives the worker time to get under way; the check on the interval heading depends on it
    // having been written before the stop.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    requestStop();
    // The text and the heap may be touched only after this, when the worker no longer writes the
    // one or reads the other.
    waiting.wait();
    heapRestore(top);
    if (factorPage) {
      // Whole lines only, each for a number finished before the stop.
      EXPECT_TRUE(text.empty() || text.ends_with(u"\r\n"));
      // The rfind from position 0 tests for a prefix: if anything was written, it must begin with
      // the line of the first number.
      EXPECT_EQ(text.rfind(u"127919230683261087904109758635259927637 = ", 0) == 0, !text.empty());
    } else {
      EXPECT_EQ(text.rfind(u"Prime numbers from 170141183460469231731687303715884105728 to ", 0),
                0u);
      // The closing count is written only after the last candidate, so its absence shows that the
      // scan really was cut short.
      EXPECT_EQ(text.find(u"Number of prime numbers"), std::u16string::npos);
    }
    EXPECT_TRUE(takeStopRequest());  // as the page's completion
    // Whatever the cancelled job left is translated first, as at the end of a real job, and even
    // then there must be no message to show.
    takeArithmeticError(kAppErrPrimeOverflow);
    ErrorMessage message;
    EXPECT_FALSE(takePendingError(message));
  }
}

}  // namespace
}  // namespace orv
