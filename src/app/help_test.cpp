/*
 * Checks the help address as text, without touching a file or browser: the page name for each
 * language, the path inside the address, the quoting, and the cut at 259 characters. Each step
 * also checks the pending application error, which is shared state and so is cleared around every
 * test. A last test checks how the build stamp is formed from a date and a time.
 */
#include "app/help.h"

#include <gtest/gtest.h>

#include <string>

#include "app/about_info.h"
#include "app/app_error.h"
#include "app/ui_text.h"

namespace orv {
namespace {

class HelpAddressTest : public ::testing::Test {
 protected:
  void SetUp() override { clearAppError(); }
  void TearDown() override { clearAppError(); }
  char16_t address[kHelpAddressCapacity + 1];
};

TEST_F(HelpAddressTest, NamesThePageOfTheLanguage) {
  struct Case {
    std::uint32_t language;
    const char16_t* expected;
  };
  for (Case k : {Case{kLanguageEnglish,
                      u"file:///C:\\Prog\\HtmlBrowserHelpFiles\\Orvandel\\overview_en.html"},
                 Case{kLanguageGerman,
                      u"file:///C:\\Prog\\HtmlBrowserHelpFiles\\Orvandel\\overview_de.html"},
                 Case{0, u"file:///C:\\Prog\\HtmlBrowserHelpFiles\\Orvandel\\overview_??.html"}}) {
    int length = buildHelpAddress(u"C:\\Prog\\HtmlBrowserHelpFiles", k.language, address);
    EXPECT_EQ(std::u16string(address), k.expected);
    EXPECT_EQ(length, static_cast<int>(std::u16string(k.expected).size()));
    EXPECT_EQ(std::u16string(helpFilePath(address)),
              std::u16string(k.expected).substr(8));  // after "file:///"
  }
  EXPECT_EQ(appErrorCode(), 0u);

  // Works on the address left by the last round of the loop, the one with the unknown language.
  quoteHelpAddress(address);
  EXPECT_EQ(std::u16string(address),
            u"\"file:///C:\\Prog\\HtmlBrowserHelpFiles\\Orvandel\\overview_??.html\"");
  EXPECT_EQ(appErrorCode(), 0u);
}

// "file:///" (8) + folder + "\Orvandel\overview_en.html" (26): a folder of 225 characters makes
// exactly 259.
TEST_F(HelpAddressTest, LongAddressesAreCutAt259WithEllipsis) {
  const std::u16string fits(225, u'f');
  EXPECT_EQ(buildHelpAddress(fits, kLanguageEnglish, address), 259);
  EXPECT_EQ(address[258], u'l');
  EXPECT_EQ(appErrorCode(), 0u);

  // Quoting needs two more characters: the text is cut, the closing mark is lost.
  quoteHelpAddress(address);
  std::u16string quoted(address);
  EXPECT_EQ(quoted.size(), 259u);
  EXPECT_EQ(quoted.front(), u'"');
  // The opening mark moves the text one place on, so 257 of the address's 259 characters remain: 1
  // + 257 + the ellipsis = 259.
  EXPECT_EQ(quoted.substr(250), u"ew_en.ht\u2026");
  EXPECT_EQ(appErrorCode(), kAppErrStringBufferOverflow);

  clearAppError();
  // One character more than fits makes 260, so the first 258 stay and the ellipsis takes the last
  // place.
  const std::u16string tooLong(226, u'f');
  EXPECT_EQ(buildHelpAddress(tooLong, kLanguageGerman, address), 259);
  std::u16string cut(address);
  EXPECT_EQ(cut.size(), 259u);
  EXPECT_EQ(cut.substr(250), u"ew_de.ht\u2026");
  EXPECT_EQ(appErrorCode(), kAppErrStringBufferOverflow);
}

TEST(BuildStamp, FromCompilerDateAndTime) {
  EXPECT_EQ(std::u16string(buildStampOf("Dec 16 2026", "12:15:07").data()),
            u"2026-12-16 12:15:07");
  // The compiler's date pads a one-digit day with a space, which has to become a zero in the
  // stamp.
  EXPECT_EQ(std::u16string(buildStampOf("Mar  5 2027", "09:00:59").data()),
            u"2027-03-05 09:00:59");
  EXPECT_EQ(std::u16string(buildStampOf("Jan  1 2030", "00:00:00").data()),
            u"2030-01-01 00:00:00");
}

}  // namespace
}  // namespace orv
