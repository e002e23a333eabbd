// The two prime windows driven as a user drives them: boxes typed into, buttons clicked, the base
// list opened and closed, the worker's texts arriving in the output box.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/app_error.h"
#include "app/page_win.h"
#include "app/settings.h"
#include "app/tool_windows_win.h"
#include "app/window_keys_guitest_support.h"
#include "app/shell_win.h"
#include "app/unicode.h"
#include "numbers/integer/scratch.h"
#include "tools/primes/prime_inputs.h"
#include "tools/primes/prime_tool_cases.h"
#include "ui/window/composite_controls.h"
#include "ui/window/guitest_support.h"
#include "ui/window/layout_check.h"
#include "ui/window/soft_breaks.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

std::vector<std::u16string> gMessages;

int captureMessage(const char16_t* text, const char16_t*) {
  gMessages.emplace_back(text);
  return IDOK;
}

std::vector<HWND> descendants(HWND window) {
  std::vector<HWND> all;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// The controls of one window, found as a user finds them: by class and caption.
struct Window {
  HWND window{};
  HWND start{}, interval{}, output{};  // the three edit boxes, in creation order
  HWND digits{}, baseList{};
  HWND startButton{}, stopButton{}, closeButton{};

  explicit Window(HWND w) : window(w) {
    std::vector<HWND> edits;
    for (HWND child : descendants(w)) {
      if (hasClass(child, L"edit")) edits.push_back(child);
      if (hasClass(child, kDigitCountClass)) digits = digitCountValueBox(child);
      if (hasClass(child, kNumberBaseClass)) baseList = numberBaseList(child);
    }
    if (edits.size() == 3) {
      start = edits[0];
      interval = edits[1];
      output = edits[2];
    }
    startButton = button(u"Start");
    stopButton = button(u"Stop");
    closeButton = button(u"Close");
  }

  HWND button(std::u16string_view caption) const {
    for (HWND child : descendants(window))
      if (hasClass(child, L"button") && text(child) == caption) return child;
    return nullptr;
  }

  // Typing replaces the box's text and reports the change, as keystrokes do.
  static void type(HWND box, std::u16string_view typed) {
    SendMessageW(box, EM_SETSEL, 0, -1);
    const std::u16string zeroEnded(typed);
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(zeroEnded.c_str()));
  }

  void click(std::u16string_view caption) const { SendMessageW(button(caption), BM_CLICK, 0, 0); }

  // The primes of an interval, started with the method of that caption.
  void startInterval(std::u16string_view method, const char16_t* from, const char16_t* size) const {
    click(method);
    click(u"Interval size");
    setWindowText16(start, from);
    setWindowText16(interval, size);
    click(u"Start");
  }

  // Opens the base list and closes it on base, as the mouse does.
  void chooseBase(int base) const {
    SendMessageW(baseList, CB_SETCURSEL, base == 16 ? 1 : 0, 0);
    SendMessageW(baseList, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(baseList, CB_SHOWDROPDOWN, FALSE, 0);
  }
};

// Handles messages (the worker's texts among them) until the page's job has ended.
void waitForJob(HWND page, DWORD limitMs = 60000) {
  const ULONGLONG end = GetTickCount64() + limitMs;
  MSG msg;
  for (;;) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    if (!isRunning(page) || GetTickCount64() > end) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// Lets the worker run for a while with messages handled.
void pumpFor(DWORD ms) {
  const ULONGLONG end = GetTickCount64() + ms;
  MSG msg;
  while (GetTickCount64() < end) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

class PrimeWindows : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ensureUiStarted();
    if (!heapExists()) heapCreate();  // the start-up gives the interface thread its heap
    if (primesWindow == nullptr) {
      primesWindow = createPrimeNumbersWindow(nullptr);
      factorsWindow = createPrimeFactorsWindow(nullptr);
    }
  }
  void SetUp() override {
    ASSERT_NE(primesWindow, nullptr);
    ASSERT_NE(factorsWindow, nullptr);
    ShowWindow(primesWindow, SW_SHOWNORMAL);
    ShowWindow(factorsWindow, SW_SHOWNORMAL);
    setErrorDisplay(captureMessage);
    gMessages.clear();
    settings().groupPrimes = false;
    for (HWND w : {primesWindow, factorsWindow}) {
      Window page(w);
      setWindowText16(page.start, u"");
      setWindowText16(page.interval, u"");
      setWindowText16(page.output, u"");
      page.chooseBase(10);
    }
  }
  void TearDown() override {
    setErrorDisplay(nullptr);
    settings().groupPrimes = false;
  }

  // One case of the shared table, typed into its window: the output box and the messages.
  static std::u16string run(const test::PrimeToolCase& c) {
    const bool numbers = c.page == PrimePage::kPrimeNumbers;
    const Window page(numbers ? primesWindow : factorsWindow);
    page.chooseBase(c.hex ? 16 : 10);
    if (numbers) {
      page.click(c.method == kPrimeMethodExact ? u"exact (max. 38 to 39 decimal digits)"
                                               : u"probabilistic (max. 1253 decimal digits)");
      page.click(c.mode == kPrimeModeInterval    ? u"Interval size"
                 : c.mode == kPrimeModeNextPrime ? u"Next prime number"
                                                 : u"Prime number test");
    } else {
      // The check box can be clicked only while "Divisors" is chosen.
      page.click(u"Divisors");
      if (checked(page.button(u"Number of divisors")) != c.countDivisors)
        page.click(u"Number of divisors");
      page.click(c.divisors ? u"Divisors" : u"Prime factors");
    }
    setWindowText16(page.start, u16FromAscii(c.start));
    setWindowText16(page.interval, u16FromAscii(c.count));
    page.click(u"Start");
    waitForJob(page.window);
    return outputBoxText(page.output);
  }

  static bool checked(HWND button) {
    return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED;
  }

  static HWND primesWindow;
  static HWND factorsWindow;
};

HWND PrimeWindows::primesWindow = nullptr;
HWND PrimeWindows::factorsWindow = nullptr;

TEST_F(PrimeWindows, SameTextsAsTheCommand) {
  for (const test::PrimeToolCase& c : test::kPrimeToolCases) {
    gMessages.clear();
    EXPECT_EQ(run(c), c.output) << c.start;
    const std::vector<std::u16string> expected =
        *c.message == 0 ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.message};
    EXPECT_EQ(gMessages, expected) << c.start;
  }
}

TEST_F(PrimeWindows, StartWritesTheNumbersBackInTheOutputFormat) {
  settings().groupPrimes = true;
  const Window factors(factorsWindow);
  setWindowText16(factors.start, u"1000");
  setWindowText16(factors.interval, u"2");
  factors.click(u"Start");
  waitForJob(factorsWindow);
  EXPECT_EQ(text(factors.start), u"1'000");
  EXPECT_EQ(text(factors.interval), u"2");
  EXPECT_EQ(outputBoxText(factors.output), u"1'000 = 2^3 * 5^3\r\n1'001 = 7 * 11 * 13\r\n");
  // A blank count means one number and stays blank.
  setWindowText16(factors.interval, u"");
  factors.click(u"Start");
  waitForJob(factorsWindow);
  EXPECT_EQ(text(factors.interval), u"");
  EXPECT_EQ(outputBoxText(factors.output), u"1'000 = 2^3 * 5^3\r\n");
  // The prime numbers' interval size as well.
  const Window primes(primesWindow);
  primes.click(u"exact (max. 38 to 39 decimal digits)");
  primes.click(u"Interval size");
  setWindowText16(primes.start, u"1000000");
  setWindowText16(primes.interval, u"2000");
  primes.click(u"Start");
  waitForJob(primesWindow);
  EXPECT_EQ(text(primes.start), u"1'000'000");
  EXPECT_EQ(text(primes.interval), u"2'000");
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(PrimeWindows, TheIntervalBoxCountsInIntervalModeOnly) {
  const Window primes(primesWindow);
  primes.click(u"exact (max. 38 to 39 decimal digits)");
  setWindowText16(primes.start, u"5");
  setWindowText16(primes.interval, u"2147483648");
  primes.click(u"Next prime number");
  primes.click(u"Start");
  waitForJob(primesWindow);
  EXPECT_EQ(outputBoxText(primes.output), u"Next prime number:\r\n5");
  EXPECT_TRUE(gMessages.empty());
  setWindowText16(primes.start, u"");
  primes.click(u"Start");
  EXPECT_EQ(gMessages, std::vector<std::u16string>{
                           u"Enter a start number: a whole number or a formula such as 2^127-1."});
  EXPECT_EQ(outputBoxText(primes.output), u"");
}

TEST_F(PrimeWindows, BaseSwitchRewritesTheBoxesAndTheDigitCount) {
  const Window primes(primesWindow);
  Window::type(primes.start, u"255");
  EXPECT_EQ(text(primes.digits), u"3 ");
  Window::type(primes.start, u"25 5x");
  EXPECT_EQ(text(primes.digits), u"4 ");
  Window::type(primes.start, u"255");
  setWindowText16(primes.interval, u"100");
  primes.chooseBase(16);
  EXPECT_EQ(text(primes.start), u"FF");
  EXPECT_EQ(text(primes.interval), u"64");
  EXPECT_EQ(text(primes.digits), u"2 ");
  primes.chooseBase(16);  // closing the list on the same base changes nothing
  EXPECT_EQ(text(primes.start), u"FF");
  primes.chooseBase(10);
  EXPECT_EQ(text(primes.start), u"255");
  EXPECT_EQ(text(primes.interval), u"100");
  EXPECT_TRUE(gMessages.empty());

  // An unreadable text stays as typed, with the message; a blank one stays blank.
  const Window factors(factorsWindow);
  setWindowText16(factors.start, u"12x");
  factors.chooseBase(16);
  EXPECT_EQ(text(factors.start), u"12x");
  EXPECT_EQ(text(factors.interval), u"");
  EXPECT_EQ(gMessages, std::vector<std::u16string>{u"Invalid input \"12x\"!"});
}

// Typed as a user types: a formula in the start box, its value's digits beside it, Enter to
// start; the text stays without a line break, and every refusal says what would be taken.
TEST_F(PrimeWindows, FormulasEnterAndRefusals) {
  const Window primes(primesWindow);
  primes.click(u"exact (max. 38 to 39 decimal digits)");
  primes.click(u"Prime number test");
  SetForegroundWindow(primesWindow);
  SetFocus(primes.start);
  Window::type(primes.start, u"2^127-1");
  EXPECT_EQ(text(primes.digits), u"39 ");
  pressKey(VK_RETURN);
  waitForJob(primesWindow);
  EXPECT_EQ(outputBoxText(primes.output), u"170141183460469231731687303715884105727 is a prime number.\r\n");
  EXPECT_EQ(text(primes.start), u"170141183460469231731687303715884105727");
  EXPECT_TRUE(gMessages.empty());

  // The factors' one-line start box: Enter starts, the text stays as typed.
  const Window factors(factorsWindow);
  factors.click(u"Prime factors");
  SetForegroundWindow(factorsWindow);
  SetFocus(factors.start);
  Window::type(factors.start, u"97");
  pressKey(VK_RETURN);
  waitForJob(factorsWindow);
  EXPECT_EQ(outputBoxText(factors.output), u"97 = 97\r\n");
  EXPECT_EQ(text(factors.start), u"97");

  struct Refusal {
    std::u16string_view start, interval, method, mode, message;
  };
  const std::u16string tooLong = u"1" + std::u16string(1253, u'0') + u"1";
  const Refusal refusals[] = {
      {u"10^39", u"", u"exact (max. 38 to 39 decimal digits)", u"Prime number test",
       u"\"10^39\" is too large for the exact method. The exact method takes numbers up to 39 "
       u"digits (below 2^128); use the probabilistic method for up to 1253 digits."},
      {tooLong, u"", u"probabilistic (max. 1253 decimal digits)",
       u"Prime number test",
       u"\"10000000000000000000…0000000001 (1255 digits)\" is too large. The probabilistic "
       u"method takes numbers up to 1253 digits (below 2^4160)."},
      {u"5", u"-5", u"exact (max. 38 to 39 decimal digits)", u"Interval size",
       u"The interval size \"-5\" is not allowed: it must be a whole number from 1 to 2147483647."},
      {u"5", u"", u"exact (max. 38 to 39 decimal digits)", u"Interval size",
       u"Enter an interval size: a whole number from 1 to 2147483647."},
      {u"0", u"10", u"exact (max. 38 to 39 decimal digits)", u"Interval size",
       u"The start number must be 1 or more: 0 is not a prime number and has no prime factors."},
  };
  for (const Refusal& r : refusals) {
    gMessages.clear();
    primes.click(r.method);
    primes.click(r.mode);
    setWindowText16(primes.start, std::u16string(r.start));
    setWindowText16(primes.interval, std::u16string(r.interval));
    primes.click(u"Start");
    EXPECT_EQ(gMessages, std::vector<std::u16string>{std::u16string(r.message)});
  }
  gMessages.clear();
  primes.click(u"Prime number test");
  setWindowText16(primes.start, u"0");
  primes.click(u"Start");
  waitForJob(primesWindow);
  EXPECT_EQ(outputBoxText(primes.output), u"0 is not a prime number.\r\n");
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(PrimeWindows, F1OpensTheirHelpAndEscapeClosesThem) {
  EXPECT_EQ(helpPageOnF1(primesWindow, kCommandPrimeNumbers), u"primes_en.html");
  EXPECT_EQ(helpPageOnF1(factorsWindow, kCommandPrimeFactors), u"factors_en.html");
  EXPECT_TRUE(escapeCloses(primesWindow));
  EXPECT_TRUE(escapeCloses(factorsWindow));
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(PrimeWindows, NumberOfDivisorsIsEnabledWithTheDivisorsOnly) {
  const Window factors(factorsWindow);
  const HWND count = factors.button(u"Number of divisors");
  factors.click(u"Prime factors");
  EXPECT_FALSE(IsWindowEnabled(count));
  factors.click(u"Divisors");
  EXPECT_TRUE(IsWindowEnabled(count));
  factors.click(u"Number of divisors");
  factors.click(u"Prime factors");
  EXPECT_FALSE(IsWindowEnabled(count));
  EXPECT_TRUE(checked(count));  // kept, without effect
  factors.click(u"Divisors");
  factors.click(u"Number of divisors");
  EXPECT_FALSE(checked(count));
}

// The next prime after 10^1249 takes the probabilistic method seconds: long enough to stop.
const std::u16string kLongSearch = u"1" + std::u16string(1249, u'0');

TEST_F(PrimeWindows, StopDuringALongSearchShowsNothingOfTheUnfinishedNumber) {
  const Window primes(primesWindow);
  const Window factors(factorsWindow);
  primes.click(u"probabilistic (max. 1253 decimal digits)");
  primes.click(u"Next prime number");
  setWindowText16(primes.start, kLongSearch);
  primes.click(u"Start");
  pumpFor(200);
  ASSERT_TRUE(isRunning(primesWindow));
  // Busy: Start off, Stop on, the groups and every other window disabled.
  EXPECT_FALSE(IsWindowEnabled(primes.startButton));
  EXPECT_TRUE(IsWindowEnabled(primes.stopButton));
  EXPECT_FALSE(IsWindowEnabled(primes.button(u"Prime number test")));
  EXPECT_FALSE(IsWindowEnabled(primes.baseList));
  EXPECT_FALSE(IsWindowEnabled(factorsWindow));
  primes.click(u"Stop");
  waitForJob(primesWindow, 10000);
  EXPECT_FALSE(isRunning(primesWindow));
  // The heading and the note: nothing of the number that was not finished.
  EXPECT_EQ(outputBoxText(primes.output), u"Next prime number:\r\nStopped by the user.\r\n");
  EXPECT_TRUE(gMessages.empty());
  EXPECT_TRUE(IsWindowEnabled(primes.startButton));
  EXPECT_FALSE(IsWindowEnabled(primes.stopButton));
  EXPECT_TRUE(IsWindowEnabled(primes.button(u"Prime number test")));
  EXPECT_TRUE(IsWindowEnabled(primes.baseList));
  EXPECT_TRUE(IsWindowEnabled(factorsWindow));
}

// A stopped interval and a stopped run of factors: the list closed, then the note.
TEST_F(PrimeWindows, AStoppedListEndsWithTheNote) {
  const Window primes(primesWindow);
  primes.startInterval(u"probabilistic (max. 1253 decimal digits)", u"10^1200", u"100000");
  pumpFor(300);
  ASSERT_TRUE(isRunning(primesWindow));
  primes.click(u"Stop");
  waitForJob(primesWindow, 10000);
  const std::u16string shown = outputBoxText(primes.output);
  EXPECT_TRUE(shown.starts_with(u"Prime numbers from 1")) << std::string(shown.begin(), shown.end());
  EXPECT_TRUE(shown.ends_with(u" }\r\nStopped by the user.\r\n"));
  EXPECT_TRUE(gMessages.empty());

  const Window factors(factorsWindow);
  factors.click(u"Prime factors");
  setWindowText16(factors.start, u"127919230683261087904109758635259927637");
  setWindowText16(factors.interval, u"1000000");
  factors.click(u"Start");
  pumpFor(300);
  ASSERT_TRUE(isRunning(factorsWindow));
  factors.click(u"Stop");
  waitForJob(factorsWindow, 10000);
  EXPECT_TRUE(outputBoxText(factors.output).ends_with(u"\r\nStopped by the user.\r\n") ||
              outputBoxText(factors.output) == u"Stopped by the user.\r\n");
  EXPECT_TRUE(gMessages.empty());
}

TEST_F(PrimeWindows, ClosingDuringAComputationStopsItAndHidesTheWindow) {
  const Window factors(factorsWindow);
  factors.click(u"Prime factors");
  // A run of 39-digit numbers, some with two large prime factors: far more than the test waits.
  setWindowText16(factors.start, u"127919230683261087904109758635259927637");
  setWindowText16(factors.interval, u"1000000");
  factors.click(u"Start");
  pumpFor(200);
  ASSERT_TRUE(isRunning(factorsWindow));
  SendMessageW(factorsWindow, WM_CLOSE, 0, 0);
  EXPECT_FALSE(IsWindowVisible(factorsWindow));
  EXPECT_TRUE(IsWindow(factorsWindow));
  waitForJob(factorsWindow, 10000);
  EXPECT_FALSE(isRunning(factorsWindow));
  // Whole lines only, each for a number finished before the stop.
  const std::u16string shown = outputBoxText(factors.output);
  EXPECT_TRUE(shown.empty() || shown.ends_with(u"\r\n")) << shown.size();
  EXPECT_LT(std::count(shown.begin(), shown.end(), u'\n'), 1000000);
  EXPECT_TRUE(gMessages.empty());
  EXPECT_TRUE(IsWindowEnabled(primesWindow));
}

// The worker's texts are sent messages, which come before timers and input: were showing them
// slower than the worker makes them (a box that wrapped its lines itself), the user could not
// stop a listing. Stop pressed from a timer ends the listing of the primes below 2^31. (Should
// the timer not come, the listing is stopped from another thread after a minute, so that the
// test ends.)
TEST_F(PrimeWindows, StopReachesAFastListing) {
  const Window primes(primesWindow);
  static HWND stop;
  static std::atomic<bool> pressed;
  stop = primes.stopButton;
  pressed = false;
  primes.startInterval(u"exact (max. 38 to 39 decimal digits)", u"1", u"2147483647");
  ASSERT_TRUE(isRunning(primesWindow));
  SetTimer(nullptr, 0, 500, [](HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    pressed = true;
    SendMessageW(stop, BM_CLICK, 0, 0);
  });
  std::atomic<bool> ended{false}, rescued{false};
  std::thread rescue([&ended, &rescued] {
    for (int i = 0; i < 600 && !ended; ++i) Sleep(100);
    if (!ended && !pressed) {
      rescued = true;
      requestStop();
    }
  });
  waitForJob(primesWindow, 600000);
  ended = true;
  rescue.join();
  EXPECT_FALSE(rescued) << "Stop did not get through";
  EXPECT_FALSE(isRunning(primesWindow));
  EXPECT_TRUE(outputBoxText(primes.output).ends_with(u" }\r\nStopped by the user.\r\n"));
  EXPECT_TRUE(gMessages.empty());
}

// Long listings arrive complete and in order: the primes up to 100,000 (there are 9592, the last
// 99991) and the 16384 divisors of 2 * 3 * 5 * ... * 43.
TEST_F(PrimeWindows, LongOutputsArriveWhole) {
  const Window primes(primesWindow);
  primes.startInterval(u"exact (max. 38 to 39 decimal digits)", u"1", u"100000");
  waitForJob(primesWindow);
  const std::u16string listing = outputBoxText(primes.output);
  EXPECT_TRUE(listing.starts_with(u"Prime numbers from 1 to 100000:\r\n{ 2, 3, 5, 7, 11, 13, "));
  EXPECT_TRUE(listing.ends_with(u", 99989, 99991 }\r\nNumber of prime numbers: 9592\r\n"));
  EXPECT_EQ(std::count(listing.begin(), listing.end(), u','), 9591);
  // Laid out again at other widths (a box that wrapped its lines itself took minutes for this
  // one), the listing stays whole, and a copy of it holds none of the box's line breaks.
  ShowWindow(primesWindow, SW_MAXIMIZE);
  ShowWindow(primesWindow, SW_RESTORE);
  EXPECT_EQ(outputBoxText(primes.output), listing);
  SendMessageW(primes.output, EM_SETSEL, 0, -1);
  SendMessageW(primes.output, WM_COPY, 0, 0);
  EXPECT_EQ(clipboardText(nullptr), listing);

  const Window factors(factorsWindow);
  factors.click(u"Divisors");
  if (!checked(factors.button(u"Number of divisors"))) factors.click(u"Number of divisors");
  setWindowText16(factors.start, u"13082761331670030");
  factors.click(u"Start");
  waitForJob(factorsWindow);
  const std::u16string divisors = outputBoxText(factors.output);
  EXPECT_TRUE(divisors.starts_with(u"D 13082761331670030 = { 1, 2, 3, 5, 6, 7, 10, "));
  EXPECT_TRUE(divisors.ends_with(u", 6541380665835015, 13082761331670030 }  [16384]\r\n"));
  EXPECT_EQ(std::count(divisors.begin(), divisors.end(), u','), 16383);
  EXPECT_TRUE(gMessages.empty());
}

// The user puts the caret at the top and scrolls up while the lines arrive: they still go to
// the end, in order.
TEST_F(PrimeWindows, TextArrivesAtTheEndWhileTheUserScrolls) {
  const Window factors(factorsWindow);
  factors.click(u"Prime factors");
  setWindowText16(factors.start, u"1");
  setWindowText16(factors.interval, u"300");
  factors.click(u"Start");
  for (int i = 0; i < 5 && isRunning(factorsWindow); ++i) {
    SendMessageW(factors.output, EM_SETSEL, 0, 0);
    SendMessageW(factors.output, WM_VSCROLL, SB_TOP, 0);
    pumpFor(20);
  }
  waitForJob(factorsWindow);
  const std::u16string lines = outputBoxText(factors.output);
  EXPECT_TRUE(lines.starts_with(u"1 = Number has no prime factors!\r\n2 = 2\r\n3 = 3\r\n4 = 2^2\r\n"));
  EXPECT_TRUE(lines.ends_with(u"\r\n299 = 13 * 23\r\n300 = 2^2 * 3 * 5^2\r\n"));
  EXPECT_EQ(std::count(lines.begin(), lines.end(), u'\n'), 300);
}

TEST_F(PrimeWindows, ResizingStretchesTheBoxesAndMovesTheButtons) {
  struct Row {
    HWND window;
    int startHeight, outputTop;
  };
  for (const Row& r : {Row{primesWindow, 61, 175}, Row{factorsWindow, 21, 135}}) {
    const Window page(r.window);
    RECT frame;
    GetWindowRect(r.window, &frame);
    SetWindowPos(r.window, nullptr, 0, 0, frame.right - frame.left + 100,
                 frame.bottom - frame.top + 60, SWP_NOMOVE | SWP_NOZORDER);
    RECT client;
    GetClientRect(r.window, &client);
    const int w = client.right, h = client.bottom;  // 96 dpi: pixels are units
    // The start box from right of its label to 15 units before the edge.
    EXPECT_EQ(positionInParent(page.start).x + windowSize(page.start).cx, w - 15);
    EXPECT_EQ(windowSize(page.start).cy, r.startHeight);
    EXPECT_EQ(windowSize(page.output).cx, w - 32);
    EXPECT_EQ(windowSize(page.output).cy, h - r.outputTop - 48);
    EXPECT_EQ(positionInParent(page.startButton).y, h - 33);
    EXPECT_EQ(positionInParent(page.stopButton).y, h - 33);
    EXPECT_EQ(positionInParent(page.closeButton).x, w - 100);
    EXPECT_EQ(positionInParent(page.closeButton).y, h - 33);
    SetWindowPos(r.window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER);
  }
}

// At any dpi the windows open inside the screen's work area (at 192 dpi the prime numbers'
// method group goes below the others), with nothing cut or overlapping, and the interval boxes
// show their largest counts grouped whole. Run last: it makes the windows anew.
TEST(PrimeWindowSizes, FitTheScreenAndShowTheLargestCount) {
  ensureUiStarted();
  if (!heapExists()) heapCreate();
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  for (int dpi : {96, 144, 192}) {
    DpiScope scope(dpi);
    for (PrimePage kind : {PrimePage::kPrimeNumbers, PrimePage::kPrimeFactors}) {
      HWND window = kind == PrimePage::kPrimeNumbers ? createPrimeNumbersWindow(nullptr)
                                                     : createPrimeFactorsWindow(nullptr);
      ASSERT_NE(window, nullptr);
      ShowWindow(window, SW_SHOWNORMAL);
      pumpAllMessages();
      RECT r;
      GetWindowRect(window, &r);
      EXPECT_GE(r.left, work.left) << dpi;
      EXPECT_LE(r.right, work.right) << dpi;
      EXPECT_GE(r.top, work.top) << dpi;
      EXPECT_LE(r.bottom, work.bottom) << dpi;
      const std::vector<std::string> faults = layoutFaults(window);
      EXPECT_TRUE(faults.empty()) << dpi << ": " << (faults.empty() ? "" : faults[0]);
      const Window page(window);
      setWindowText16(page.interval, largestCountText(kind));
      EXPECT_TRUE(textFits(page.interval)) << dpi;
      DestroyWindow(window);
    }
  }
}

}  // namespace
}  // namespace orv
