/*
 * Checks the formula tokenizer and the function table. The helper feeds the position nextToken
 * returns into its next call and collects code, start and length, so a whole text is compared with
 * one token list. The second test changes the process-wide separator settings and must put them
 * back for the tests that run after it. The third queries the table, the name lookup and the arity
 * without tokenizing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula.h"
#include "numbers/decimal/number_text.h"

namespace orv {
namespace {

struct Tok {
  std::uint32_t code;
  std::uint64_t start, length;
  // The defaulted comparison lets EXPECT_EQ compare whole vectors of Tok.
  bool operator==(const Tok&) const = default;
};

std::vector<Tok> tokens(const std::u16string& text, TextFlags flags = TextFlag::GroupDigits) {
  FormulaContext c;
  c.text = text.c_str();
  c.flags = flags;
  std::vector<Tok> out;
  std::uint64_t p = 0;
  // If nextToken stopped advancing without an end or invalid token, this bound would give a wrong
  // list instead of a hang.
  for (int guard = 0; guard < 100; ++guard) {
    FormulaToken t;
    const std::uint64_t next = nextToken(c, p, t);
    out.push_back({t.code, t.start, t.length});
    if (t.code == kFtEnd || t.code == kFtInvalid) {
      EXPECT_EQ(next, t.start);  // neither token moves on
      break;
    }
    p = next;
  }
  return out;
}

TEST(FormulaTokenizer, CutsTextsIntoTokens) {
  struct Case {
    std::u16string text;
    std::vector<Tok> expected;
  };
  // Each triple is code, start and length. In "2e" no digit follows the e, so the number keeps
  // length 1 and the e becomes a token of its own; a tab gives {2, 1, 0}, which ends the list
  // before the 4.
  const Case cases[] = {
      {u"", {{1, 0, 0}}},
      {u"  \r\n ", {{1, 5, 0}}},
      {u"2e5", {{100, 0, 3}, {1, 3, 0}}},
      {u"2E+5", {{100, 0, 4}, {1, 4, 0}}},
      {u"2e-5", {{100, 0, 4}, {1, 4, 0}}},
      {u"2e", {{100, 0, 1}, {801, 1, 1}, {1, 2, 0}}},
      {u"2ex", {{100, 0, 1}, {801, 1, 2}, {1, 3, 0}}},
      {u"0x1F", {{100, 0, 4}, {1, 4, 0}}},
      {u"0x1e5", {{100, 0, 5}, {1, 5, 0}}},  // hexadecimal digits, no exponent
      {u"0b101", {{100, 0, 1}, {801, 1, 4}, {1, 5, 0}}},
      {u"0X", {{100, 0, 2}, {1, 2, 0}}},
      {u"1 000", {{100, 0, 1}, {100, 2, 3}, {1, 5, 0}}},
      {u"1'000.5", {{100, 0, 7}, {1, 7, 0}}},
      {u"1.2.3", {{100, 0, 5}, {1, 5, 0}}},
      {u"sqrt Sqrt sqrt2", {{200, 0, 4}, {801, 5, 4}, {801, 10, 5}, {1, 15, 0}}},
      {u"7 mod 2", {{100, 0, 1}, {605, 2, 3}, {100, 6, 1}, {1, 7, 0}}},
      {u"\u03C0+pi", {{700, 0, 1}, {600, 1, 1}, {700, 2, 2}, {1, 4, 0}}},
      {u"i)", {{112, 0, 1}, {111, 1, 1}, {1, 2, 0}}},
      {u"2i", {{100, 0, 1}, {112, 1, 1}, {1, 2, 0}}},
      {u"i2 ij i_x imagp", {{801, 0, 2}, {801, 3, 2}, {801, 6, 3}, {307, 10, 5}, {1, 15, 0}}},
      {u"3\t4", {{100, 0, 1}, {2, 1, 0}}},
      {u"\u03B1\u03B21 1\u03B1", {{801, 0, 3}, {100, 4, 1}, {801, 5, 1}, {1, 6, 0}}},
      {u"+-*/^();", {{600, 0, 1}, {601, 1, 1}, {602, 2, 1}, {603, 3, 1}, {604, 4, 1},
                     {110, 5, 1}, {111, 6, 1}, {800, 7, 1}, {1, 8, 0}}},
      {u"a#", {{801, 0, 1}, {2, 1, 0}}},
  };
  // The message narrows each UTF-16 unit to a char, so Greek letters come out garbled there; the
  // comparison is not affected.
  for (const Case& c : cases) EXPECT_EQ(tokens(c.text), c.expected) << std::string(c.text.begin(), c.text.end());
}

TEST(FormulaTokenizer, SeparatorsComeFromTheSettingsOrStandardNotation) {
  // The checks below are EXPECT, not ASSERT, so a failed one still reaches the restoring line.
  const NumberTextSettings saved = gNumberText;
  setDecimalSeparator(u",");
  setGroupSeparator(u".");
  EXPECT_EQ(tokens(u"1,5"), (std::vector<Tok>{{100, 0, 3}, {1, 3, 0}}));
  EXPECT_EQ(tokens(u"1.000,5"), (std::vector<Tok>{{100, 0, 7}, {1, 7, 0}}));
  // Without flag 256 grouping characters end the number.
  EXPECT_EQ(tokens(u"1.000", 0), (std::vector<Tok>{{100, 0, 1}, {2, 1, 0}}));
  // Standard notation: "." and "'" whatever the settings say.
  EXPECT_EQ(tokens(u"1'0.5", TextFlag::GroupDigits | TextFlag::InvariantSeparators),
            (std::vector<Tok>{{100, 0, 5}, {1, 5, 0}}));
  gNumberText = saved;
}

TEST(FormulaTokenizer, FunctionTableOrderLookupAndArity) {
  // ASSERT, since the fixed indexes below reach 52.
  ASSERT_EQ(kFunctionCount, 53);
  EXPECT_EQ(std::u16string(kFunctionTable[0].name), u"sqrt");
  EXPECT_EQ(std::u16string(kFunctionTable[32].name), u"root");
  EXPECT_EQ(std::u16string(kFunctionTable[41].name), u"\u03C0");
  EXPECT_EQ(std::u16string(kFunctionTable[47].name), u"mod");
  EXPECT_EQ(std::u16string(kFunctionTable[52].name), u"round");
  // Ids rise through the table except where pi and mod stand; 315 is unused.
  for (int k = 0; k < kFunctionCount; ++k) EXPECT_NE(kFunctionTable[k].id, 315u);
  EXPECT_EQ(lookupFunction(u"log10", 5), 204u);
  EXPECT_EQ(lookupFunction(u"log1", 4), kFunctionNotFound);
  EXPECT_EQ(lookupFunction(u"powmodx", 6), 316u);  // only the given characters count
  EXPECT_EQ(lookupFunction(u"pi", 2), 700u);
  EXPECT_EQ(lookupFunction(u"\u03C0", 1), 700u);
  EXPECT_EQ(functionArity(200), 1);
  EXPECT_EQ(functionArity(232), 2);
  EXPECT_EQ(functionArity(302), 3);
  EXPECT_EQ(functionArity(700), 0);
  // 605 is the code "7 mod 2" yields for mod, and no table entry has 315; both answer -1, distinct
  // from the 0 of 700.
  EXPECT_EQ(functionArity(605), -1);
  EXPECT_EQ(functionArity(315), -1);
}

}  // namespace
}  // namespace orv
