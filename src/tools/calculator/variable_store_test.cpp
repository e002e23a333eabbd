/*
 * Checks the rules the variable store applies when lists are loaded, entries come and go, and
 * names and values are typed or assigned. Each test loads its own list into the fixture's store
 * and then reads the records, the selection and the changed flag directly. The separators and the
 * pending application error live outside the store, so the fixture resets them around each test.
 * No window is involved.
 */
#include "tools/calculator/variable_store.h"

#include <gtest/gtest.h>

#include <string>

#include "app/app_error.h"
#include "numbers/decimal/number_text.h"

namespace orv {
namespace {

// Tests that set a comma or an apostrophe as separator, or leave an error pending, would otherwise
// affect the tests that run after them. The name list ends each name with a space, so one
// comparison covers both order and content.
class VariableStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { resetNumberTextSettings(); }
  void TearDown() override {
    resetNumberTextSettings();
    clearAppError();
  }
  std::u16string names() const {
    std::u16string s;
    for (const CalculatorVariable& v : store.records) s += v.name + u" ";
    return s;
  }
  VariableStore store;
};

TEST_F(VariableStoreTest, LoadingCutsLongTextsAndNamesEmptyOnes) {
  // The value of 88662 characters is one over the limit, so it keeps 88660 digits and the
  // ellipsis. The name of 12 characters keeps 9.
  loadVariables(store, {{u"x", u"1.5"}, {u"", u"2"}, {u"abcdefghijkl", std::u16string(88662, u'7')}});
  EXPECT_EQ(names(), u"x var?? abcdefghi\u2026 ");
  EXPECT_EQ(store.records[2].value.size(), 88661u);
  EXPECT_EQ(store.records[2].value.back(), u'\u2026');
  EXPECT_EQ(store.selection, 0);
  EXPECT_FALSE(store.changed);
  loadVariables(store, {});
  EXPECT_EQ(store.selection, -1);
}

TEST_F(VariableStoreTest, AddingFillsTheFirstGapAndStopsAtAHundred) {
  loadVariables(store, {{u"var00", u""}, {u"var02", u""}});
  EXPECT_EQ(insertVariable(store, 2), 2);  // "Add variable": at the end
  EXPECT_EQ(insertVariable(store, 0), 0);  // "Insert variable": before the selection
  // The first call finds var01 free between var00 and var02; the second then finds var00 to var02
  // taken and picks var03, which goes in front.
  EXPECT_EQ(names(), u"var03 var00 var02 var01 ");
  EXPECT_EQ(store.selection, 0);
  EXPECT_TRUE(store.changed);
  EXPECT_EQ(insertVariable(store, -1), -1);
  EXPECT_EQ(insertVariable(store, 5), -1);
  while (store.records.size() < 100) insertVariable(store, static_cast<std::int64_t>(store.records.size()));
  // With all names from var00 to var98 in use, the hundredth entry gets the last two-digit number.
  EXPECT_EQ(store.records.back().name, u"var99");
  EXPECT_EQ(insertVariable(store, 100), -1);
  EXPECT_EQ(store.records.size(), 100u);
}

TEST_F(VariableStoreTest, DeletingKeepsTheIndexOrTakesTheNewLast) {
  loadVariables(store, {{u"a", u""}, {u"b", u""}, {u"c", u""}});
  store.selection = 1;
  EXPECT_TRUE(deleteSelectedVariable(store));
  EXPECT_EQ(names(), u"a c ");
  EXPECT_EQ(store.selection, 1);
  EXPECT_TRUE(deleteSelectedVariable(store));  // the last one: the new last is selected
  EXPECT_EQ(store.selection, 0);
  EXPECT_TRUE(deleteSelectedVariable(store));
  EXPECT_EQ(store.selection, -1);
  EXPECT_FALSE(deleteSelectedVariable(store));
}

TEST_F(VariableStoreTest, NamesAreCheckedButKept) {
  loadVariables(store, {{u"a", u""}});
  struct Case {
    const char16_t* typed;
    const char16_t* stored;
    bool accepted;
  };
  const Case cases[] = {
      {u"x2", u"x2", true},           {u"\u03B1_1", u"\u03B1_1", true}, {u"", u"", true},
      {u"2x", u"2x", false},          {u"pi", u"pi", false},            {u"e", u"e", false},
      {u"ans", u"ans", false},        {u"abcdefghijk", u"abcdefghi\u2026", false},
  };
  for (const Case& c : cases) {
    // The error code outlasts a call, so without this an accepted name would still show the error
    // of the case before it.
    clearAppError();
    EXPECT_EQ(storeVariableName(store, 0, c.typed), c.accepted);
    EXPECT_EQ(store.records[0].name, c.stored);
    EXPECT_EQ(appErrorCode(), c.accepted ? 0u : static_cast<std::uint32_t>(kAppErrVariableName));
  }
}

TEST_F(VariableStoreTest, ValuesAreKeptInStandardNotation) {
  loadVariables(store, {{u"a", u""}});
  setDecimalSeparator(u",");
  setGroupSeparator(u"'");
  storeVariableValue(store, 0, u"1'000,5");
  EXPECT_EQ(store.records[0].value, u"1000.5");
  EXPECT_EQ(shownVariableValue(store.records[0].value), u"1000,5");
  EXPECT_EQ(assignResultToVariable(store, 0, u"1'234,5"), u"1234,5");
  EXPECT_EQ(store.records[0].value, u"1234.5");
  // One character over the limit replaces the whole answer by a question mark; unlike a typed
  // value, it is not cut.
  EXPECT_EQ(assignResultToVariable(store, 0, std::u16string(88662, u'1')), u"?");
  EXPECT_EQ(store.records[0].value, u"?");
  resetNumberTextSettings();
  EXPECT_EQ(shownVariableValue(u"1.5"), u"1.5");
}

}  // namespace
}  // namespace orv
