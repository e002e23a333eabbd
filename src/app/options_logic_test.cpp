/*
 * Exercises the options dialog's decisions without a window: optionsControlsFor turns a settings
 * record into control states, and applyOptions writes edited states back and tells what changed.
 * The tests fill local records, so what they share is process-wide state: the pending error code,
 * and the separators in effect, which stand in the lists while the choice is automatic. The
 * fixture clears the error code alone; a test that sets separators has to reset them itself.
 */
#include "app/options_logic.h"

#include <gtest/gtest.h>

#include "app/app_error.h"
#include "numbers/decimal/number_text.h"

namespace orv {
namespace {

class OptionsLogicTest : public ::testing::Test {
 protected:
  // applyOptions writes nothing while an error is pending, so one left by an earlier test would
  // make the next fail for no reason of its own.
  void SetUp() override { clearAppError(); }
  void TearDown() override { clearAppError(); }
};

// The codes are list positions: 0 point, 1 comma, and for thousands also 2 apostrophe and 3 narrow
// space.
Settings fixedSeparators(std::uint32_t decimal, std::uint32_t thousands) {
  Settings s;
  s.decimalSeparator = decimal;
  s.thousandsSeparator = thousands;
  return s;
}

TEST_F(OptionsLogicTest, ShownControlsFollowTheStoredSettings) {
  Settings s = fixedSeparators(1, 3);
  s.groupEquations = true;
  s.language = 3;
  OptionsControls c = optionsControlsFor(s);
  EXPECT_FALSE(c.automaticSeparators);
  EXPECT_TRUE(separatorListsEnabled(c));
  EXPECT_EQ(c.decimalIndex, 1);
  EXPECT_EQ(c.thousandsIndex, 3);
  EXPECT_FALSE(c.groupCalculator);
  EXPECT_TRUE(c.groupEquations);
  EXPECT_FALSE(c.groupPrimes);
  EXPECT_EQ(c.languageButton, 3u);

  // Either choice automatic checks the box, disables the lists and shows in them the
  // separators in effect, here a German locale's.
  setDecimalSeparator(u",");
  setGroupSeparator(u".");
  // One automatic choice is enough: the stored 2 or 0 beside it is ignored, and the lists show
  // comma (1) and point (0) from the calls above.
  for (const Settings& automatic :
       {fixedSeparators(kSeparatorAutomatic, 2), fixedSeparators(0, kSeparatorAutomatic)}) {
    c = optionsControlsFor(automatic);
    EXPECT_TRUE(c.automaticSeparators);
    EXPECT_FALSE(separatorListsEnabled(c));
    EXPECT_EQ(c.decimalIndex, 1);
    EXPECT_EQ(c.thousandsIndex, 0);
    EXPECT_EQ(c.languageButton, 1u);
  }
  // A separator the lists do not hold (a no-break space) leaves its list empty.
  setGroupSeparator(u"\u00A0");
  c = optionsControlsFor(fixedSeparators(kSeparatorAutomatic, kSeparatorAutomatic));
  EXPECT_EQ(c.decimalIndex, 1);
  EXPECT_EQ(c.thousandsIndex, kNoSelection);
  // Also keeps the separators set above from reaching later tests. The ones then in effect are
  // point and apostrophe, positions 0 and 2.
  resetNumberTextSettings();
  c = optionsControlsFor(fixedSeparators(kSeparatorAutomatic, kSeparatorAutomatic));
  EXPECT_EQ(c.decimalIndex, 0);
  EXPECT_EQ(c.thousandsIndex, 2);
}

TEST_F(OptionsLogicTest, InvalidSeparatorsRaise1100AndChangeNothing) {
  struct Case {
    int decimal, thousands;
  };
  // Both lists begin with point and comma, so equal positions 0 or 1 mean one character for both
  // uses. An empty list is refused on either side.
  for (Case bad : {Case{1, 1}, Case{0, 0}, Case{kNoSelection, 2}, Case{0, kNoSelection},
                   Case{kNoSelection, kNoSelection}}) {
    // Without this the second case would meet the first one's error and come back as valid.
    clearAppError();
    Settings s;  // automatic separators, automatic language
    OptionsControls c;
    c.automaticSeparators = false;
    c.decimalIndex = bad.decimal;
    c.thousandsIndex = bad.thousands;
    // Valid edits beside the bad separators: they must be dropped too, since a refused record is
    // not written in part.
    c.groupPrimes = true;
    c.languageButton = 3;
    OptionsApplied applied = applyOptions(c, s);
    EXPECT_FALSE(applied.valid) << bad.decimal << "," << bad.thousands;
    EXPECT_FALSE(applied.languageChanged);
    EXPECT_EQ(appErrorCode(), kAppErrSeparators);
    EXPECT_EQ(s.decimalSeparator, kSeparatorAutomatic);
    EXPECT_EQ(s.language, 1u);
    EXPECT_FALSE(s.groupPrimes);
    EXPECT_FALSE(s.changed);
  }
}

TEST_F(OptionsLogicTest, ChangedChoicesAreWrittenAndMarked) {
  Settings s;
  // Controls filled from the record itself, so applying them finds no difference.
  OptionsControls c = optionsControlsFor(s);
  OptionsApplied applied = applyOptions(c, s);  // nothing edited
  EXPECT_TRUE(applied.valid);
  EXPECT_FALSE(applied.separatorsChanged);
  EXPECT_FALSE(applied.languageChanged);
  EXPECT_FALSE(s.changed);

  c.automaticSeparators = false;
  c.decimalIndex = 1;
  c.thousandsIndex = 3;
  c.groupCalculator = true;
  applied = applyOptions(c, s);
  EXPECT_TRUE(applied.valid);
  EXPECT_TRUE(applied.separatorsChanged);
  EXPECT_FALSE(applied.languageChanged);
  EXPECT_EQ(s.decimalSeparator, 1u);
  EXPECT_EQ(s.thousandsSeparator, 3u);
  EXPECT_TRUE(s.groupCalculator);
  EXPECT_TRUE(s.changed);

  // A grouping flag alone marks the settings but asks for no separator change.
  s.changed = false;
  c.groupCalculator = false;
  // Separators 1 and 3 are already stored from the previous step, so they count as unchanged.
  applied = applyOptions(c, s);
  EXPECT_FALSE(applied.separatorsChanged);
  EXPECT_FALSE(s.groupCalculator);
  EXPECT_TRUE(s.changed);

  // The automatic box makes both choices automatic again, whatever the lists show.
  c.automaticSeparators = true;
  applied = applyOptions(c, s);
  EXPECT_TRUE(applied.separatorsChanged);
  EXPECT_EQ(s.decimalSeparator, kSeparatorAutomatic);
  EXPECT_EQ(s.thousandsSeparator, kSeparatorAutomatic);
  EXPECT_EQ(appErrorCode(), 0u);
}

TEST_F(OptionsLogicTest, LanguageChangeIsDecidedFromTheButtons) {
  struct Case {
    std::uint32_t stored, button, expected;
    bool changed;
  };
  // Button 0 stands for no button checked: the stored language 1 stays and nothing is marked.
  for (Case k : {Case{1, 3, 3, true}, Case{2, 2, 2, false}, Case{3, 1, 1, true},
                 Case{2, 3, 3, true}, Case{1, 0, 1, false}}) {
    Settings s;
    s.language = k.stored;
    OptionsControls c = optionsControlsFor(s);
    c.languageButton = k.button;
    OptionsApplied applied = applyOptions(c, s);
    EXPECT_EQ(applied.languageChanged, k.changed) << k.stored << "->" << k.button;
    EXPECT_EQ(s.language, k.expected);
    EXPECT_EQ(s.changed, k.changed);
  }
}

TEST_F(OptionsLogicTest, PendingErrorLeavesTheRecordAlone) {
  raiseAppError(kAppErrInternal);
  Settings s;
  OptionsControls c;
  c.groupPrimes = true;
  c.languageButton = 2;
  OptionsApplied applied = applyOptions(c, s);
  // Valid speaks of the separators alone, so it holds although nothing was written.
  EXPECT_TRUE(applied.valid);
  EXPECT_FALSE(applied.languageChanged);
  EXPECT_FALSE(s.groupPrimes);
  EXPECT_FALSE(s.changed);
  EXPECT_EQ(appErrorCode(), kAppErrInternal);
}

}  // namespace
}  // namespace orv
