/*
 * Checks that the right language is chosen and that the text table is complete and consistent in
 * both languages. Most tests call selectLanguage and then read the outcome back through
 * activeLanguage or uiText; the placeholder test also reads the rows directly. The system language
 * comes from a fake query that returns a global, so results do not depend on the machine. That
 * global is set before selectLanguage is called, and the fixture puts the shared language state
 * back after each test.
 */
#include "app/ui_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orv {
namespace {

// The query takes no arguments, so a test hands it the wanted identifier through this variable. It
// is not reset between tests; a test that selects the automatic setting must set it first or
// remove the query.
std::uint16_t gFakeLanguageId = 0;
std::uint16_t fakeLanguage() { return gFakeLanguageId; }

class UiTextTest : public ::testing::Test {
 protected:
  void SetUp() override { setDefaultLanguageQuery(fakeLanguage); }
  // The query and the chosen language outlive a test, so both are put back: no fake query, and
  // English selected explicitly.
  void TearDown() override {
    setDefaultLanguageQuery(nullptr);
    selectLanguage(kLanguageEnglish);
  }
};

TEST_F(UiTextTest, SettingAndSystemLanguageChooseTheTable) {
  struct Case {
    std::uint32_t setting;
    std::uint16_t systemLanguage;  // Windows language identifier
    std::uint32_t active;
  };
  // In a Windows language identifier the low 10 bits are the primary language and the bits above
  // them the sublanguage. German is 0x07: 0x0807 & 0x3FF and 0x1407 & 0x3FF both give 0x007. The
  // 0x0107 row guards the width of that mask, because keeping only the low 8 bits would also give
  // 0x07 and wrongly choose German.
  const Case cases[] = {
      {kLanguageEnglish, 0x0407, kLanguageEnglish},  // an explicit choice ignores the system
      {kLanguageGerman, 0x0409, kLanguageGerman},
      {kLanguageAutomatic, 0x0407, kLanguageGerman},  // de-DE
      {kLanguageAutomatic, 0x0807, kLanguageGerman},  // de-CH: any sublanguage of German
      {kLanguageAutomatic, 0x1407, kLanguageGerman},  // de-LI
      {kLanguageAutomatic, 0x0007, kLanguageGerman},  // German, no sublanguage
      {kLanguageAutomatic, 0x0409, kLanguageEnglish},
      {kLanguageAutomatic, 0x040C, kLanguageEnglish},  // French
      {kLanguageAutomatic, 0x0000, kLanguageEnglish},  // neutral
      {kLanguageAutomatic, 0x0107, kLanguageEnglish},  // primary language 0x107, not German
      {0, 0x0407, kLanguageGerman},                    // a setting out of range is automatic
      {99, 0x0409, kLanguageEnglish},
  };
  for (const Case& c : cases) {
    gFakeLanguageId = c.systemLanguage;
    selectLanguage(c.setting);
    // Names the failing row, since all rows share the same checks. The setting is printed before
    // std::hex takes effect and so appears in decimal.
    SCOPED_TRACE(testing::Message() << c.setting << " on 0x" << std::hex << c.systemLanguage);
    EXPECT_EQ(activeLanguage(), c.active);
    const bool german = c.active == kLanguageGerman;
    // activeLanguage alone would not show that uiText reads the matching column, so two slots far
    // apart are read as well.
    EXPECT_EQ(std::u16string(uiText(1)), german ? u"Abbrechen" : u"Cancel");
    EXPECT_EQ(std::u16string(uiText(108)), german ? u"Fehler" : u"Error");
  }
}

TEST_F(UiTextTest, WithoutAQueryAutomaticMeansEnglish) {
  // Removes the query that SetUp installed. Without this step the fake would still answer, and a
  // leftover 0x0409 would give English too, so the test could pass without testing the missing
  // query.
  setDefaultLanguageQuery(nullptr);
  selectLanguage(kLanguageAutomatic);
  EXPECT_EQ(activeLanguage(), kLanguageEnglish);
}

TEST_F(UiTextTest, EverySlotIsFilledInBothLanguages) {
  for (std::uint32_t language : {kLanguageEnglish, kLanguageGerman}) {
    selectLanguage(language);
    for (int slot = 0; slot < kTextSlotCount; ++slot) {
      const std::u16string text = uiText(slot);
      EXPECT_NE(text, u"???") << "language " << language << " slot " << slot;
      const bool unused = slot == 102 || slot == 104;
      // The comparison works both ways: a text missing elsewhere fails, and so does a text given
      // to 102 or 104 until that slot is dropped from the exception.
      EXPECT_EQ(text.empty(), unused) << "language " << language << " slot " << slot;
    }
  }
  EXPECT_EQ(std::u16string(uiText(-1)), u"???");
  EXPECT_EQ(std::u16string(uiText(kTextSlotCount)), u"???");
}

TEST_F(UiTextTest, TextsKeepTheirSpecialCharacters) {
  struct Case {
    std::uint32_t language;
    int slot;
    std::u16string text;
  };
  const Case cases[] = {
      {kLanguageEnglish, 12, u"Prime Factors && Divisors"},
      {kLanguageGerman, 2, u"Schlie\u00DFen"},
      {kLanguageEnglish, 23, u"Output\r\nBase"},
      {kLanguageGerman, 100, u"Erg. \u2192 %s"},
      {kLanguageEnglish, 110, u"Invalid input \"%s\"!"},
      {kLanguageGerman, 137, u"Stringpuffer\u00FCberlauf!"},
      {kLanguageEnglish, 162, u"StringValue"},
      {kLanguageGerman, 162, u"Wert"},
      {kLanguageEnglish, 167, u"Assign result"},
  };
  for (const Case& c : cases) {
    selectLanguage(c.language);
    EXPECT_EQ(std::u16string(uiText(c.slot)), c.text) << "slot " << c.slot;
  }
  // The long variable-name rules keep their bullets, line breaks and the Greek letter.
  selectLanguage(kLanguageGerman);
  const std::u16string rules = uiText(117);
  // rfind with position 0 can match only at the start of the string, which makes this a "starts
  // with" check.
  EXPECT_EQ(rules.rfind(u"Der Variablenname \"%s\" ist ung\u00FCltig.", 0), 0u);
  EXPECT_NE(rules.find(u"\r\n\u2022Unterstrich \"_\"\r\n"), std::u16string::npos);
  EXPECT_NE(rules.find(u"\"\u03C0\", \"pi\", \"ans\""), std::u16string::npos);
}

// The placeholders of a text, in order ("%s", "%d"); "%%" is not one.
std::vector<char16_t> placeholders(const char16_t* text) {
  std::vector<char16_t> found;
  for (const char16_t* p = text; *p != 0; ++p) {
    // A percent sign at the very end is passed over here; stepping beyond it would land on the
    // terminator, and the loop's own increment would then run past the string.
    if (*p != u'%' || p[1] == 0) continue;
    ++p;
    // The second character is consumed either way, so in "%%s" the pair is skipped and the s is
    // read as plain text. Only one character after the sign is kept: "%5d" would yield '5', which
    // the kind check below rejects.
    if (*p != u'%') found.push_back(*p);
  }
  return found;
}

TEST_F(UiTextTest, BothLanguagesHaveTheSamePlaceholders) {
  // The formatter fills placeholders in order, so a translation must keep them and their order.
  for (int i = 0; i < kUiTextRowCount; ++i) {
    const UiTextRow& row = kUiTextRows[i];
    // Comparing the vectors covers number, kind and order at once; slot 191 gives {d, d} in both
    // columns. No language is selected for this, as both columns come straight from the row.
    EXPECT_EQ(placeholders(row.english), placeholders(row.german)) << "slot " << row.slot;
    for (char16_t kind : placeholders(row.english))
      EXPECT_TRUE(kind == u's' || kind == u'd') << "slot " << row.slot;
  }
  selectLanguage(kLanguageEnglish);
  // Known results for two slots show that the helper really finds placeholders; if it returned an
  // empty list for every text, the loop above would pass unnoticed.
  EXPECT_EQ(placeholders(uiText(128)), (std::vector<char16_t>{u's', u's', u's'}));
  EXPECT_EQ(placeholders(uiText(140)), (std::vector<char16_t>{u'd'}));
}

}  // namespace
}  // namespace orv
