#pragma once
// For the number text tests: a fixture that resets the context and the text settings and checks
// that no call leaves scratch memory behind, and helpers that read from exactly sized storage
// (so the sanitizer build sees any read past the length) and write into a bounded buffer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/unicode.h"
#include "numbers/decimal/number_text.h"
#include "numbers/decimal/test_numbers.h"

namespace orv::testing {

class NumberTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetArithmeticContext();
    resetNumberTextSettings();
    setLocaleSeparatorSource(nullptr);
  }
  void TearDown() override {
    resetArithmeticContext();
    resetNumberTextSettings();
    setLocaleSeparatorSource(nullptr);
  }
};

// A copy of the text in storage of exactly its length, without a terminating zero.
inline std::unique_ptr<char16_t[]> exactCopy(const std::u16string& text) {
  auto copy = std::make_unique<char16_t[]>(text.size() == 0 ? 1 : text.size());
  std::copy(text.begin(), text.end(), copy.get());
  return copy;
}

inline std::u16string u16(const std::string& utf8) { return *utf8ToUtf16(utf8); }

struct Parsed {
  std::vector<Limb> value;
  Limb roundingLimb;
  std::uint32_t error;
};

// decParse of the first `length` characters (all when -1) of the text, rounded unless asked not
// to; the scratch top must be where it was.
inline Parsed parse(const std::string& utf8, TextFlags flags = 0, std::int64_t length = -1,
                    bool round = true) {
  const std::u16string text = u16(utf8);
  if (length < 0) length = static_cast<std::int64_t>(text.size());
  const auto storage = exactCopy(text.substr(0, static_cast<std::size_t>(length)));
  clearArithmeticError();
  Parsed r{std::vector<Limb>(decWords(), 0), 0, 0};
  const std::size_t before = scratchLimbsInUse();
  r.roundingLimb = decParse(r.value.data(), storage.get(), length, flags);
  EXPECT_EQ(scratchLimbsInUse(), before);
  if (round) decRound(r.value.data(), r.roundingLimb);
  r.error = arithmeticError();
  return r;
}

struct Written {
  std::string text;      // what was stored, as UTF-8
  std::int64_t length;   // the buffer's length afterwards (past the capacity: did not fit)
  std::uint32_t error;
};

// decFormat into a buffer of the given capacity; checks the terminator and that nothing was
// stored past capacity + 1 characters.
inline Written format(const std::vector<Limb>& x, TextFlags flags = 0,
                      std::int64_t capacity = 20000) {
  std::vector<char16_t> storage(static_cast<std::size_t>(capacity) + 8, u'#');
  TextBuffer out = makeTextBuffer(storage.data(), capacity);
  clearArithmeticError();
  const std::size_t before = scratchLimbsInUse();
  decFormat(out, x.data(), flags);
  EXPECT_EQ(scratchLimbsInUse(), before);
  const std::int64_t stored = std::min(out.length, capacity);
  if ((flags & TextFlag::NoTerminator) == 0) {
    EXPECT_EQ(storage[static_cast<std::size_t>(stored)], 0);
  }
  for (std::size_t i = static_cast<std::size_t>(capacity) + 1; i < storage.size(); ++i) {
    EXPECT_EQ(storage[i], u'#') << "stored past the capacity";
  }
  const std::u16string text(storage.data(), static_cast<std::size_t>(stored));
  return {utf16ToUtf8(text), out.length, arithmeticError()};
}

// Two numbers back to back, as complex values are kept.
inline std::vector<Limb> complexOf(const std::string& re, const std::string& im) {
  std::vector<Limb> z = num(re);
  const std::vector<Limb> b = num(im);
  z.insert(z.end(), b.begin(), b.end());
  return z;
}

}  // namespace orv::testing
