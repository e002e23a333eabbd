/*
 * Drives the error record from raising to display, with a hook in place of the message box that
 * stores what it was asked to show. The fixture resets hook, language and record around each test,
 * because all three are process-wide and would otherwise leak from one test into the next. The
 * tests cover the first-error rule, argument limits, texts in both languages, the translation of
 * arithmetic codes, silent stops and the default output.
 */
#include "app/app_error.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui_text.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"

namespace orv {
namespace {

// What the display hook was asked to show.
struct Shown {
  int count = 0;
  std::u16string text;
  std::u16string title;
};
Shown gShown;

// Copies both texts, because the message buffer lives on reportPendingError's stack and is gone
// once that returns.
int captureDisplay(const char16_t* text, const char16_t* title) {
  ++gShown.count;
  gShown.text = text;
  gShown.title = title;
  return 2;  // a value the box could return, to see it passed through
}

class AppErrorTest : public ::testing::Test {
 protected:
  // Clearing the record also resets the arithmetic code and the cancel token, so each test begins
  // with nothing pending.
  void SetUp() override {
    gShown = Shown{};
    setErrorDisplay(captureDisplay);
    selectLanguage(kLanguageEnglish);
    clearAppError();
  }
  // Null puts the standard-error display back, so no later test outside this fixture reaches the
  // capture hook.
  void TearDown() override {
    setErrorDisplay(nullptr);
    selectLanguage(kLanguageEnglish);
    clearAppError();
  }
};

// The second raise must change neither the code nor the file name. The result 2 comes from the
// hook, which shows that the display's answer is passed through.
TEST_F(AppErrorTest, FirstErrorWinsWithItsArguments) {
  raiseAppError(kAppErrFileNotFound, u"C:\\data\\system.csv");
  raiseAppError(kAppErrFileAccess, u"other.csv");
  EXPECT_EQ(reportPendingError(), 2);
  EXPECT_EQ(gShown.count, 1);
  EXPECT_EQ(gShown.text, u"The file \"C:\\data\\system.csv\" was not found!");
  EXPECT_EQ(gShown.title, u"Error");

  // Reported once: the record is empty afterwards and nothing more is shown.
  EXPECT_EQ(appErrorCode(), 0u);
  EXPECT_EQ(reportPendingError(), 0);
  EXPECT_EQ(gShown.count, 1);
}

TEST_F(AppErrorTest, ArgumentsAreCutAndDefaultToQuestionMark) {
  // 40 characters over the limit, so the cut is visible.
  const std::u16string longName(300, u'n');
  raiseAppError(kAppErrPolynomialCoefficient, longName.c_str(), u"P2");
  const AppErrorRecord& record = appError();
  EXPECT_EQ(std::u16string(record.argument[0]), longName.substr(0, 260));
  EXPECT_EQ(std::u16string(record.argument[1]), u"P2");
  EXPECT_EQ(std::u16string(record.argument[2]), u"?");
}

// Codes are written as numbers so that a changed enumerator value fails here. 1004 has no message
// of its own and takes the unknown-error path; 4294967295 would print as -1 if it were handled as
// signed.
TEST_F(AppErrorTest, MessagesInBothLanguages) {
  struct Case {
    std::uint32_t language;
    std::uint32_t code;
    // An empty list leaves all three pointers null, and raiseAppError stores each as "?"; hence
    // the text for code 1000 shows a question mark in quotes.
    const char16_t* arguments[3];
    std::u16string text;
    std::u16string title;
  };
  const Case cases[] = {
      {kLanguageEnglish, 1002, {}, u"Division by 0!", u"Error"},
      {kLanguageGerman, 1002, {}, u"Division durch 0!", u"Fehler"},
      {kLanguageEnglish, 1000, {}, u"Invalid input \"?\"!", u"Error"},
      {kLanguageEnglish, 1004, {}, u"Unknown error 1004 occurred!", u"Error"},
      {kLanguageGerman, 1004, {}, u"Unbekannter Fehler 1004 aufgetreten!", u"Fehler"},
      {kLanguageEnglish, 4294967295u, {}, u"Unknown error 4294967295 occurred!", u"Error"},
      {kLanguageEnglish,
       3300,
       {u"a3", u"P2", u"Syntax error at character position 4!"},
       u"Error evaluating coefficient \"a3\" in polynomial \"P2\": Syntax error at character "
       u"position 4!",
       u"Error"},
      {kLanguageGerman,
       3401,
       {u"4", u"b", u"x"},
       u"Fehler bei der Auswertung des Koeffizienten in Gleichung 4, Spalte \"b\": x",
       u"Fehler"},
      {kLanguageGerman,
       3302,
       {u"20"},
       u"Der maximale Polynomgrad des Ergebnisses darf 20 nicht \u00FCberschreiten!",
       u"Fehler"},
      {kLanguageEnglish,
       1100,
       {},
       u"Decimal and thousands separator must not be the same and they must not be undefined.",
       u"Error"},
      {kLanguageEnglish, 9002, {}, u"String buffer overflow!", u"Error"},
  };
  for (const Case& c : cases) {
    selectLanguage(c.language);
    raiseAppError(c.code, c.arguments[0], c.arguments[1], c.arguments[2]);
    gShown = Shown{};
    // Reporting also empties the record, so the next case's raise is not refused as a second
    // error.
    reportPendingError();
    EXPECT_EQ(gShown.count, 1) << c.code;
    EXPECT_EQ(gShown.text, c.text) << c.code;
    EXPECT_EQ(gShown.title, c.title) << c.code;
  }
}

// Known codes return their template without touching the arguments; only 1004 writes its digits
// into the first one. The %s stays in the returned text because filling it is takePendingError's
// work.
TEST_F(AppErrorTest, MessageForAnUnknownCodeNamesItInArgumentOne) {
  EXPECT_EQ(std::u16string(messageFor(1007)), u"Error in mathematical formula: %s");
  EXPECT_EQ(std::u16string(messageFor(0)), u"All right.");
  EXPECT_EQ(std::u16string(messageFor(1004)), u"Unknown error %s occurred!");
  EXPECT_EQ(std::u16string(appError().argument[0]), u"1004");
}

// The first three rows have fixed translations that ignore the fallback. The next three show the
// fallback being taken, and the last that no arithmetic error raises nothing.
TEST_F(AppErrorTest, ArithmeticCodesBecomeApplicationErrors) {
  struct Case {
    std::uint32_t arithmetic;
    std::uint32_t fallback;
    std::uint32_t expected;
  };
  const Case cases[] = {
      {kErrCancelled, 1001, kAppErrStopped},
      {kErrBufferTooSmall, 3000, kAppErrStringBufferOverflow},
      {kErrRadixBuffer, 1001, kAppErrInternal},
      {kErrOverflow, 3100, 3100},
      {kErrDivisionByZero, 1001, 1001},
      {kErrInvalidText, 9000, 9000},
      {kErrNone, 1001, 0},
  };
  for (const Case& c : cases) {
    clearAppError();
    recordArithmeticError(c.arithmetic);
    takeArithmeticError(c.fallback);
    EXPECT_EQ(appErrorCode(), c.expected) << c.arithmetic;
    EXPECT_EQ(arithmeticError(), 0u) << c.arithmetic;
    if (c.expected != 0) {
      // The translation passes no arguments, so the last one holds the default.
      EXPECT_EQ(std::u16string(appError().argument[2]), u"?");
    }
  }

  // A pending application error is kept; the arithmetic code is reset all the same.
  clearAppError();
  raiseAppError(kAppErrDivisionByZero);
  recordArithmeticError(kErrBufferTooSmall);
  takeArithmeticError(1001);
  EXPECT_EQ(appErrorCode(), kAppErrDivisionByZero);
  EXPECT_EQ(arithmeticError(), 0u);
}

// Follows an arithmetic code all the way to the text shown: the fallback 1001 must not replace the
// specific overflow message.
TEST_F(AppErrorTest, TextOverflowAfterAComputationIsReported) {
  recordArithmeticError(kErrBufferTooSmall);
  takeArithmeticError(1001);
  reportPendingError();
  EXPECT_EQ(gShown.text, u"String buffer overflow!");
}

TEST_F(AppErrorTest, StopShowsNothingAndLeavesAllClean) {
  // Stopped through the arithmetic (207) and through the tools' own loops (9003).
  for (int way = 0; way < 2; ++way) {
    // Set in both rounds, as reporting has to reset the token even though nothing is shown.
    computationCancel().request();
    if (way == 0) {
      recordArithmeticError(kErrCancelled);
      takeArithmeticError(1001);
    } else {
      raiseAppError(kAppErrStopped);
      // Left untranslated on purpose: the silent path must clear a leftover arithmetic code too,
      // or it would surface after the next computation.
      recordArithmeticError(kErrOverflow);
    }
    EXPECT_EQ(reportPendingError(), 0);
    EXPECT_EQ(gShown.count, 0);
    EXPECT_EQ(appErrorCode(), 0u);
    EXPECT_EQ(arithmeticError(), 0u);
    EXPECT_FALSE(computationCancel().requested());
  }
  // The next computation starts clean: its error is the one reported.
  raiseAppError(kAppErrNotConverged);
  reportPendingError();
  EXPECT_EQ(gShown.text, u"Iteration method has not converged!");
}

// Here a real error is shown although a stop is requested: takePendingError decides by the
// record's code alone and merely resets the token.
TEST_F(AppErrorTest, ReportingClearsArithmeticCodeAndCancelToken) {
  raiseAppError(kAppErrInternal);
  recordArithmeticError(kErrOverflow);
  computationCancel().request();
  ErrorMessage message;
  ASSERT_TRUE(takePendingError(message));
  EXPECT_EQ(std::u16string(message.text), u"Internal error!");
  EXPECT_EQ(appErrorCode(), 0u);
  EXPECT_EQ(arithmeticError(), 0u);
  EXPECT_FALSE(computationCancel().requested());
  // A second take finds code 0 and returns false, so one error cannot be shown twice.
  EXPECT_FALSE(takePendingError(message));
}

TEST_F(AppErrorTest, DefaultDisplayWritesToStandardError) {
  setErrorDisplay(nullptr);
  selectLanguage(kLanguageGerman);
  raiseAppError(kAppErrDivisionByZero);
  // Capturing has to begin before the report, since the default display writes and flushes at
  // once.
  testing::internal::CaptureStderr();
  EXPECT_EQ(reportPendingError(), 1);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fehler: Division durch 0!\n");
}

}  // namespace
}  // namespace orv
