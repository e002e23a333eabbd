// Writing and reading back: random numbers at random precisions, in every notation that keeps all
// digits, must come back word for word, with no rounding limb and no error.
#include <random>

#include "numbers/decimal/digits.h"
#include "numbers/decimal/text_test_support.h"

namespace orv {
namespace {

using namespace orv::testing;
using digits::kPow10;

// Builds random decimal numbers, writes them as text and checks that parsing the text gives back
// the same words. Both tests set a precision first, because the number generator reads the limb
// count and top limb size from the global context, then choose flags, generate, format, and parse
// with those same flags. The random engine starts from the same seed in each test, so a failing
// round repeats, but adding or moving a draw changes the numbers drawn after it.
class NumberTextRoundTrip : public NumberTextTest {
 protected:
  std::uint64_t below(std::uint64_t n) { return rng_() % n; }

  // Half the draws give 1 to 60 digits, four in ten give 61 to 2000, and one in ten gives 2001 to
  // 10005, so the largest sizes stay rare.
  std::int64_t randomPrecision() {
    const std::uint64_t pick = below(10);
    if (pick < 5) return 1 + static_cast<std::int64_t>(below(60));
    if (pick < 9) return 61 + static_cast<std::int64_t>(below(1940));
    return 2001 + static_cast<std::int64_t>(below(8005));
  }

  // A normalized number; some have long runs of trailing zeros or nines.
  std::vector<Limb> randomNumber(std::int64_t minExponent, std::int64_t maxExponent) {
    const auto n = static_cast<std::size_t>(gDecimal.limbCount);
    const auto k = static_cast<std::size_t>(gDecimal.topLimbDigits);
    std::vector<Limb> x = num("1");  // the right size, whatever the compiler can prove
    const std::uint64_t shape = below(4);
    // A normalized top limb has exactly k digits: for k = 3 this draws 100 to 999.
    x[1] = kPow10[k - 1] + below(kPow10[k] - kPow10[k - 1]);
    for (std::size_t i = 2; i <= n; ++i) x[i] = shape == 1 ? kPow10[19] - 1 : below(kPow10[19]);
    if (shape == 0) {
      // Clear the last d digits.
      const auto d = static_cast<std::int64_t>(below(static_cast<std::uint64_t>(gDecimal.precisionDigits)));
      std::int64_t left = d;
      // Works upwards from the last limb: with n = 3 and d = 25, the first pass cuts 19 digits,
      // which zeroes limb 3, and the second clears the low 6 digits of limb 2.
      for (std::size_t i = n; i >= 1 && left > 0; --i) {
        const std::int64_t width = i == 1 ? static_cast<std::int64_t>(k) : 19;
        const std::int64_t cut = std::min(left, width);
        const Limb p = kPow10[static_cast<std::size_t>(cut)];
        x[i] = x[i] / p * p;
        left -= cut;
      }
      // A top limb cut to zero would no longer be normalized, so it goes back to the smallest
      // k-digit value.
      if (x[1] < kPow10[k - 1]) x[1] = kPow10[k - 1];
    }
    std::int64_t e = 0;
    switch (below(3)) {
      case 0:
        e = minExponent + static_cast<std::int64_t>(
                              below(static_cast<std::uint64_t>(maxExponent - minExponent) + 1));
        break;
      case 1: {  // at the ends of the range
        const auto step = static_cast<std::int64_t>(below(3));
        e = below(2) == 0 ? maxExponent - step : minExponent + step;
        break;
      }
      default:
        // Gives -20 to 20 whatever range was asked for, so a caller passing -8 to 8 gets these
        // exponents too.
        e = static_cast<std::int64_t>(below(41)) - 20;
    }
    x[0] = decHeader(e, static_cast<int>(below(2)));
    return x;
  }

  std::mt19937_64 rng_{0x5eed2026};
};

TEST_F(NumberTextRoundTrip, RealNumbers) {
  for (int round = 0; round < 400; ++round) {
    decSetPrecision(randomPrecision());
    const std::uint64_t notation = below(3);  // scientific, automatic, fixed
    TextFlags flags = 0;
    std::vector<Limb> x;
    if (notation == 0) {
      flags = TextFlag::ScientificNotation;
      x = randomNumber(-kDecMaxExponent, kDecMaxExponent);
    } else {
      flags = notation == 1 ? 0 : TextFlag::FixedNotation;
      // Small exponents keep the text short, since fixed notation spells the exponent out as extra
      // characters.
      x = randomNumber(-60, 60);
    }
    for (TextFlags extra : {TextFlag::StripTrailingZeros, TextFlag::ForceSign,
                            TextFlag::NoExponentPlus, TextFlag::ForceFraction,
                            TextFlag::GroupDigits, TextFlag::InvariantSeparators}) {
      if (below(2) == 0) flags |= extra;
    }
    if (below(2) == 0) {
      setDecimalSeparator(u",");
      setGroupSeparator(u".");
    } else {
      // The separators outlive a round, so without the reset a comma set earlier would still be in
      // force here.
      resetNumberTextSettings();
    }
    // Fixed notation writes |e| more characters than any size covers.
    const std::int64_t capacity = decFormatSize(flags) + (notation == 2 ? 160 : 0);
    const Written w = format(x, flags, capacity);
    // A length past the capacity means the stored text was cut short, so the test stops before
    // parsing it.
    ASSERT_LE(w.length, capacity);
    ASSERT_EQ(w.error, 0u);
    // With rounding off, a nonzero rounding limb reaches the check below instead of being folded
    // into the value.
    const Parsed r = parse(w.text, flags, -1, /*round=*/false);
    EXPECT_EQ(r.error, 0u) << w.text;
    EXPECT_EQ(r.roundingLimb, 0u) << w.text;
    EXPECT_EQ(r.value, x) << "P = " << gDecimal.precisionDigits << ": " << w.text;
  }
  // Signed zeros need the sign written.
  for (const char* zero : {"0", "-0"}) {
    const std::vector<Limb> x = num(zero);
    const TextFlags flags = TextFlag::ScientificNotation | TextFlag::ForceSign;
    EXPECT_EQ(parse(format(x, flags).text, flags).value, x) << zero;
  }
}

TEST_F(NumberTextRoundTrip, ComplexNumbers) {
  for (int round = 0; round < 200; ++round) {
    decSetPrecision(randomPrecision());
    TextFlags flags = 0;
    std::vector<Limb> z;
    if (below(2) == 0) {
      flags = TextFlag::ScientificNotation | (below(2) == 0 ? TextFlag::StripTrailingZeros : 0);
      z = randomNumber(-kDecMaxExponent, kDecMaxExponent);
      const std::vector<Limb> im = randomNumber(-kDecMaxExponent, kDecMaxExponent);
      z.insert(z.end(), im.begin(), im.end());
    } else {
      flags = TextFlag::GroupDigits;
      z = randomNumber(-8, 8);
      const std::vector<Limb> im = randomNumber(-8, 8);
      z.insert(z.end(), im.begin(), im.end());
    }
    if (below(4) == 0) decSetZero(z.data(), 0);  // the imaginary part alone
    const std::size_t w = decWords();
    if (below(4) == 0) {  // an imaginary part of +1 or -1 is written as the bare unit
      std::fill(z.begin() + static_cast<std::ptrdiff_t>(w), z.end(), Limb{0});
      // One is a 1 followed by k - 1 zeros in the top limb, 10000 for k = 5, with exponent 0 in
      // the header.
      z[w + 1] = kPow10[static_cast<std::size_t>(gDecimal.topLimbDigits - 1)];
      z[w] = decHeader(0, static_cast<int>(below(2)));
    }
    // The sizing call is given no number, so its answer has to be enough for whatever z holds at
    // this precision and with these flags.
    std::vector<char16_t> text(static_cast<std::size_t>(cplxFormat(nullptr, 0, nullptr, flags)));
    clearArithmeticError();
    const std::int64_t n =
        cplxFormat(text.data(), static_cast<std::int64_t>(text.size()) - 1, z.data(), flags);
    ASSERT_EQ(arithmeticError(), 0u);
    std::vector<Limb> back(2 * w);
    // The error was found to be zero just above, so one seen after this call comes from parsing.
    cplxParse(back.data(), text.data(), n, flags);
    EXPECT_EQ(arithmeticError(), 0u);
    EXPECT_EQ(back, z) << utf16ToUtf8(std::u16string(text.data(), static_cast<std::size_t>(n)));
  }
}

}  // namespace
}  // namespace orv
