// The About box: its layout, the owner-drawn donate button, the buttons, and the modal run as
// the welcome box. The help command with and without the help pages beside the program.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/about_win.h"
#include "app/app_error.h"
#include "app/help.h"
#include "app/shell_win.h"
#include "app/tool_windows_win.h"
#include "app/ui_text.h"
#include "app/window_keys_guitest_support.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

// Stands in for the browser: each address handed to the hook is kept here in the order of the
// clicks. The tests of both fixtures share it, so each SetUp empties it.
std::vector<std::u16string> gOpened;
void recordOpen(const char16_t* url) { gOpened.emplace_back(url); }

int gErrors = 0;
std::u16string gErrorText;
// Answers as if the user had pressed OK, so no real message box can hold up the run. SetUp resets
// only the count; the text stays from the last error, so it means something only once gErrors has
// risen.
int recordError(const char16_t* text, const char16_t*) {
  ++gErrors;
  gErrorText = text;
  return IDOK;
}

class AboutBox : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    // Must be in force before the box is created, because createAboutWindow scales its layout
    // while it builds the controls.
    dpi_.emplace(96);
    gOpened.clear();
    gErrors = 0;
    setBrowserOpen(recordOpen);
    setErrorDisplay(recordError);
    main_ = createDialogWindow(nullptr, 200, 100, L"main", nullptr, WS_VISIBLE, 0);
    box_ = createAboutWindow(main_);
    ASSERT_NE(box_, nullptr);
  }
  void TearDown() override {
    // The box goes before its owner: Windows destroys owned windows together with the owner, which
    // would leave box_ a dead handle here.
    DestroyWindow(box_);
    DestroyWindow(main_);
    setBrowserOpen(nullptr);
    setErrorDisplay(nullptr);
  }
  // The record belongs to the box created last; each createAboutWindow fills it anew.
  const AboutWindowControls& c() const { return aboutWindowControls(); }

  std::optional<DpiScope> dpi_;  // at 96 dpi layout units are pixels
  HWND main_ = nullptr;
  HWND box_ = nullptr;
};

TEST_F(AboutBox, TextsAndLayout) {
  EXPECT_EQ(text(box_), u"About Orvandel");
  EXPECT_EQ(GetWindow(box_, GW_OWNER), main_);
  RECT client;
  GetClientRect(box_, &client);
  // The places below follow from this size, so a wrong one ends the test: the buttons' top is 295
  // - 55 = 240, the heading's width 410 - 80 = 330.
  ASSERT_EQ(client.right, 410);
  ASSERT_EQ(client.bottom, 295);

  struct Place {
    HWND window;
    int x, y, width, height;
  };
  // The donate button is left out because its width depends on its caption; AboutDonateButton
  // checks it.
  for (Place p : {Place{c().heading, 80, 25, 330, 40}, Place{c().date, 15, 165, 350, 20},
                  Place{c().email, 15, 215, 380, 20}, Place{c().homepage, 10, 240, 140, 47},
                  Place{c().ok, 295, 240, 105, 47}}) {
    EXPECT_EQ(positionInParent(p.window).x, p.x) << text(p.window).size();
    EXPECT_EQ(positionInParent(p.window).y, p.y);
    EXPECT_EQ(windowSize(p.window).cx, p.width);
    EXPECT_EQ(windowSize(p.window).cy, p.height);
  }

  EXPECT_EQ(text(c().heading), u"Orvandel 3.9");
  EXPECT_EQ(text(c().email), u"E-mail: mail@orvandel.example");
  EXPECT_EQ(text(c().homepage), u"Homepage\r\norvandel.example");
  EXPECT_EQ(text(c().donate), u"Donate");
  EXPECT_EQ(text(c().ok), u"OK");
  // "yyyy-mm-dd hh:mm:ss", of which the date is shown.
  const std::u16string stamp = buildTimeStamp();
  ASSERT_EQ(stamp.size(), 19u);
  EXPECT_EQ(stamp[4], u'-');
  EXPECT_EQ(stamp[7], u'-');
  EXPECT_EQ(stamp[13], u':');
  EXPECT_EQ(text(c().date), u"Creation date: " + stamp.substr(0, 10));

  // The heading's font: Verdana with a cell height of 30 pixels at 96 dpi.
  HFONT font = reinterpret_cast<HFONT>(SendMessageW(c().heading, WM_GETFONT, 0, 0));
  LOGFONTW logFont{};
  ASSERT_TRUE(GetObjectW(font, sizeof logFont, &logFont));
  // A positive lfHeight is a cell height, a negative one would be a character height. cellHeight
  // gives (30 * 96 + 48) / 96 = 30.
  EXPECT_EQ(logFont.lfHeight, 30);
  EXPECT_EQ(std::wstring(logFont.lfFaceName), L"Verdana");
}

// The button drawn into a bitmap of its size, with its caption or with none.
std::vector<COLORREF> drawnDonateButton(HWND box, HWND button, bool withCaption) {
  const SIZE size = windowSize(button);
  const std::u16string caption = text(button);
  // The drawing code reads the caption from the window itself, so emptying it there is what leaves
  // it out of the picture.
  if (!withCaption) SetWindowTextW(button, L"");
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made from the screen's DC: a new memory DC holds a monochrome bitmap, and one compatible with
  // it would have no colours.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // itemState stays zero, neither pressed nor focused, so no shift and no focus rectangle adds to
  // the difference between two drawings.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = button;
  item.hDC = dc;
  item.rcItem = RECT{0, 0, size.cx, size.cy};
  EXPECT_EQ(SendMessageW(box, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)), TRUE);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) pixels.push_back(GetPixel(dc, x, y));
  // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  SetWindowTextW(button, reinterpret_cast<const wchar_t*>(caption.c_str()));
  return pixels;
}

// The red heart of the donate icon (drawn by scripts/draw_icons.py), stretched over a button of
// the given size: whether the pixel lies on it, a pixel's width away from its outline.
bool onTheHeart(int x, int y, SIZE size) {
  // Tries the pixel's centre and its eight neighbours; one point outside is enough to refuse the
  // pixel.
  for (double dx : {-1.0, 0.0, 1.0})
    for (double dy : {-1.0, 0.0, 1.0}) {
      // Maps the button to the curve's own coordinates: u runs from -1.25 at the left to 1.25 at
      // the right, v from 1.4 at the top down to -1.1 at the bottom.
      const double u = ((x + 0.5 + dx) / size.cx - 0.5) * 2.5;
      const double v = (0.56 - (y + 0.5 + dy) / size.cy) * 2.5;
      const double r = u * u + v * v - 1;
      // The heart is where (u² + v² - 1)³ - u²v³ is at most zero. The middle, u = v = 0, gives -1
      // and lies inside; the top right corner, u = 1.25 and v = 1.4, gives about 11.8 and lies
      // outside.
      if (r * r * r - u * u * v * v * v > 0) return false;
    }
  return true;
}

// The caption lies on the heart in either language at any dpi, the button between its
// neighbours, centred.
TEST(AboutDonateButton, CaptionLiesOnTheHeart) {
  ensureUiStarted();
  HWND main = createDialogWindow(nullptr, 200, 100, L"main", nullptr, 0, 0);
  for (std::uint32_t language : {kLanguageEnglish, kLanguageGerman})
    for (int dpi : {96, 144, 192}) {
      DpiScope scope(dpi);
      // Chosen before the box is created, since the captions are read and the button's width
      // measured only then.
      selectLanguage(language);
      HWND box = createAboutWindow(main);
      ASSERT_NE(box, nullptr);
      const AboutWindowControls& c = aboutWindowControls();
      const SIZE size = windowSize(c.donate);
      EXPECT_GE(size.cx, scaleToPixels(92)) << dpi;
      EXPECT_EQ(size.cy, scaleToPixels(47)) << dpi;
      const int left = positionInParent(c.donate).x;
      const int homepageEnd = positionInParent(c.homepage).x + windowSize(c.homepage).cx;
      const int okStart = positionInParent(c.ok).x;
      EXPECT_LT(homepageEnd, left) << dpi;
      EXPECT_LT(left + size.cx, okStart) << dpi;
      // Halving and scaling round, so the gaps may differ a little. With a width of 92 at 96 dpi
      // the left edge is (10 + 140 + 295 - 92) / 2 = 176, and the gaps are 26 and 27.
      EXPECT_LE(std::abs((left - homepageEnd) - (okStart - left - size.cx)), 3) << dpi;

      const std::vector<COLORREF> with = drawnDonateButton(box, c.donate, true);
      const std::vector<COLORREF> without = drawnDonateButton(box, c.donate, false);
      int captionPixels = 0;
      int outside = 0;
      for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * size.cx + x);
          // Both pictures share the icon and the background, so a pixel that differs belongs to
          // the caption.
          if (with[i] == without[i]) continue;
          ++captionPixels;
          if (!onTheHeart(x, y, size)) ++outside;
        }
      // Without this, a caption that was not drawn at all would pass the next check.
      EXPECT_GT(captionPixels, scaleToPixels(100)) << dpi;
      EXPECT_EQ(outside, 0) << "at " << dpi << " dpi in language " << language;
      DestroyWindow(box);
    }
  // The language is shared by the whole process, and the AboutBox tests expect English without
  // selecting it.
  selectLanguage(kLanguageEnglish);
  DestroyWindow(main);
}

TEST_F(AboutBox, ButtonsOpenTheAddressesAndOkHides) {
  ShowWindow(box_, SW_SHOW);
  SendMessageW(c().homepage, BM_CLICK, 0, 0);
  SendMessageW(c().donate, BM_CLICK, 0, 0);
  ASSERT_EQ(gOpened.size(), 2u);
  EXPECT_EQ(gOpened[0], u"https://orvandel.example/");
  EXPECT_EQ(gOpened[1], u"https://orvandel.example/donate");

  SendMessageW(c().ok, BM_CLICK, 0, 0);
  // OK only posts WM_CLOSE, so the box hides once the queue is worked off. The homepage and donate
  // clicks needed no loop, as they act within SendMessageW.
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_FALSE(IsWindowVisible(box_));
  EXPECT_TRUE(IsWindow(box_));
}

// Starts as true so that the modal test fails if the timer never gets to look.
bool gMainEnabledWhileShown = true;
void CALLBACK closeWelcome(HWND, UINT, UINT_PTR id, DWORD) {
  // A timer repeats until it is killed, and a second call would click OK again.
  KillTimer(nullptr, id);
  gMainEnabledWhileShown = IsWindowEnabled(GetWindow(aboutWindowControls().dialog, GW_OWNER));
  SendMessageW(aboutWindowControls().ok, BM_CLICK, 0, 0);
}

TEST_F(AboutBox, AsWelcomeBoxItIsModal) {
  // Set before runModal, which returns only after the box is closed; the modal loop itself
  // dispatches the timer.
  SetTimer(nullptr, 0, 20, closeWelcome);
  EXPECT_TRUE(runModal(box_));
  EXPECT_FALSE(gMainEnabledWhileShown);
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_FALSE(IsWindowVisible(box_));
  // Shown again from the menu later.
  ShowWindow(box_, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(box_));
}

TEST_F(AboutBox, EscapeClosesItAndF1OpensTheOverview) {
  EXPECT_EQ(helpPageOnF1(box_, kCommandAbout), u"overview_en.html");
  EXPECT_TRUE(escapeCloses(box_));
  EXPECT_EQ(gErrors, 0);
}

class HelpCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    gOpened.clear();
    gErrors = 0;
    clearAppError();
    setBrowserOpen(recordOpen);
    setErrorDisplay(recordError);
  }
  void TearDown() override {
    setBrowserOpen(nullptr);
    setErrorDisplay(nullptr);
    selectLanguage(kLanguageEnglish);
  }
};

std::u16string programFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::u16string folder(reinterpret_cast<const char16_t*>(path));
  // Cuts at the last backslash and drops it, so "C:\t\a.exe" gives "C:\t" and callers add their
  // own separator.
  return folder.substr(0, folder.rfind(u'\\'));
}

// The build copies the help pages beside the test program as beside the program.
TEST_F(HelpCommand, OpensThePageOfTheActiveLanguage) {
  for (auto [language, page] : {std::pair{kLanguageEnglish, u"overview_en.html"},
                                std::pair{kLanguageGerman, u"overview_de.html"}}) {
    // Emptied for each language, so that the count of one below speaks for this pass alone.
    gOpened.clear();
    selectLanguage(language);
    showHelpFrom(programFolder() + u"\\HtmlBrowserHelpFiles");
    ASSERT_EQ(gOpened.size(), 1u) << std::string(gErrorText.begin(), gErrorText.end());
    EXPECT_EQ(gOpened[0], u"\"file:///" + programFolder() +
                              u"\\HtmlBrowserHelpFiles\\Orvandel\\" + page + u"\"");
  }
  EXPECT_EQ(gErrors, 0);
}

TEST_F(HelpCommand, MissingPageIsReportedWithItsFullPath) {
  selectLanguage(kLanguageEnglish);
  showHelpFrom(u"C:\\nowhere\\HtmlBrowserHelpFiles");
  EXPECT_TRUE(gOpened.empty());
  EXPECT_EQ(gErrors, 1);
  EXPECT_EQ(gErrorText,
            u"The file \"C:\\nowhere\\HtmlBrowserHelpFiles\\Orvandel\\overview_en.html\" was not found!");

  // A folder where the page should be is not the page.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring help = std::wstring(temp) + L"orv_help_test";
  const std::wstring pageFolder = help + L"\\Orvandel\\overview_en.html";
  // CreateDirectoryW makes one level at a time, so parents come first. Its result is not checked:
  // a folder that already exists serves as well.
  CreateDirectoryW(help.c_str(), nullptr);
  CreateDirectoryW((help + L"\\Orvandel").c_str(), nullptr);
  CreateDirectoryW(pageFolder.c_str(), nullptr);
  // The missing page above has already counted one error.
  gErrors = 0;
  showHelpFrom(reinterpret_cast<const char16_t*>(help.c_str()));
  EXPECT_EQ(gErrors, 1);
  EXPECT_TRUE(gOpened.empty());
  // RemoveDirectoryW takes only empty folders, so the deepest goes first.
  RemoveDirectoryW(pageFolder.c_str());
  RemoveDirectoryW((help + L"\\Orvandel").c_str());
  RemoveDirectoryW(help.c_str());
}

}  // namespace
}  // namespace orv
