// The graph window driven by messages: a curve's pixels where y = f(x) passes, the view moved by
// the wheel, keys and a drag, the picture copied, a mark computed on the worker.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/page_win.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "tools/calculator/variable_store.h"
#include "tools/graph/graph.h"
#include "tools/polynomials/polynomials.h"
#include "tools/tool_guitest_support.h"
#include "ui/grid/grid.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

constexpr UINT_PTR kRedrawTimer = 1;

// The picture's pixels, 32 bits each, top row first.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x] & 0xffffff;
  }
};

Picture capture(HWND plot) {
  RECT client;
  GetClientRect(plot, &client);
  Picture p{client.right, client.bottom, {}};
  p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
  HDC screen = GetDC(plot);
  HDC dc = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), p.width, -p.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(dc, bitmap);
  SendMessageW(plot, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  GdiFlush();
  std::memcpy(p.pixels.data(), bits, p.pixels.size() * 4);
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(plot, screen);
  return p;
}

// Whether a pixel within two rows of (x, y) has the colour (0xRRGGBB), give or take a little.
bool colourNear(const Picture& p, int x, int y, std::uint32_t rgb) {
  for (int dy = -2; dy <= 2; ++dy) {
    if (y + dy < 0 || y + dy >= p.height) continue;
    const std::uint32_t c = p.at(x, y + dy);  // BGRA in memory: 0x00RRGGBB as a number
    const int dr = static_cast<int>((c >> 16) & 0xff) - static_cast<int>((rgb >> 16) & 0xff);
    const int dg = static_cast<int>((c >> 8) & 0xff) - static_cast<int>((rgb >> 8) & 0xff);
    const int db = static_cast<int>(c & 0xff) - static_cast<int>(rgb & 0xff);
    if (std::abs(dr) + std::abs(dg) + std::abs(db) < 90) return true;
  }
  return false;
}

// Lets messages run (timers included) until done() or 30 s.
template <class Done>
bool pumpUntil(Done done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  return true;
}

class GraphWindowTest : public ToolWindowTest<createGraphWindow> {
 protected:
  void SetUp() override {
    ToolWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const std::vector<HWND> edits = children(window_, L"edit");
    ASSERT_GE(edits.size(), 11u);
    for (int i = 0; i < 6; ++i) formula_[i] = edits[static_cast<std::size_t>(i)];
    for (int i = 0; i < 4; ++i) view_[i] = edits[static_cast<std::size_t>(6 + i)];
    result_ = edits.back();
    plot_ = children(window_, L"orv_GraphPlot").at(0);
    marks_ = children(window_, L"listbox").at(0);
    for (int i = 0; i < 6; ++i) SetWindowTextW(formula_[i], L"");
    SendMessageW(plot_, WM_LBUTTONDBLCLK, 0, 0);  // the first view
    settle();
  }
  // Pictures are drawn on the worker: until it has ended, the window shows the last one.
  void settle() {
    ASSERT_TRUE(pumpUntil([&] { return !isRunning(window_); }));
  }
  // f1 and f2 typed, their picture started; drawn once settled.
  void start(const wchar_t* f1, const wchar_t* f2 = L"") {
    SetWindowTextW(formula_[0], f1);
    SetWindowTextW(formula_[1], f2);
    SendMessageW(window_, WM_TIMER, kRedrawTimer, 0);
  }
  void show(const wchar_t* f1, const wchar_t* f2 = L"") {
    start(f1, f2);
    settle();
  }
  // A message to the plot, its picture drawn.
  void drive(UINT message, WPARAM wParam, LPARAM lParam) {
    SendMessageW(plot_, message, wParam, lParam);
    settle();
  }
  HWND status() const { return children(window_, L"static").back(); }
  void click(HWND button) {
    SendMessageW(window_, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button));
  }
  std::string field(int i) const { return utf16ToUtf8(text(view_[i])); }
  // The pixel of (x, y) in the view the four fields show.
  POINT pixelInView(double x, double y) const {
    RECT c;
    GetClientRect(plot_, &c);
    const double v[4] = {std::stod(field(0)), std::stod(field(1)), std::stod(field(2)),
                         std::stod(field(3))};
    return {static_cast<LONG>(std::lround((x - v[0]) / (v[1] - v[0]) * c.right)),
            static_cast<LONG>(std::lround((v[3] - y) / (v[3] - v[2]) * c.bottom))};
  }
  std::vector<std::string> markLines() const {
    std::vector<std::string> lines;
    const int n = static_cast<int>(SendMessageW(marks_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      wchar_t line[512] = {};
      if (SendMessageW(marks_, LB_GETTEXTLEN, i, 0) < 511)
        SendMessageW(marks_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(line));
      lines.push_back(utf16ToUtf8(std::u16string(line, line + std::wcslen(line))));
    }
    return lines;
  }
  POINT pixelOf(double x, double y) const {
    RECT c;
    GetClientRect(plot_, &c);
    return {static_cast<LONG>(std::lround((x + 10) / 20 * c.right)),
            static_cast<LONG>(std::lround((10 - y) / 20 * c.bottom))};
  }
  HWND formula_[6] = {}, view_[4] = {};
  HWND result_ = nullptr, plot_ = nullptr, marks_ = nullptr;
};

TEST_F(GraphWindowTest, CurvesArePaintedWhereTheyPass) {
  show(L"x/2", L"8-x^2/4");
  const Picture p = capture(plot_);
  ASSERT_GT(p.width, 300);
  for (double x : {-8.0, -3.5, 0.5, 4.0, 7.5}) {
    const POINT a = pixelOf(x, x / 2), b = pixelOf(x, 8 - x * x / 4);
    EXPECT_TRUE(colourNear(p, a.x, a.y, graphColour(0))) << x;
    EXPECT_TRUE(colourNear(p, b.x, b.y, graphColour(1))) << x;
    // Half-way between the two curves there is no curve's colour.
    const POINT m = pixelOf(x, (x / 2 + 8 - x * x / 4) / 2);
    if (std::abs(a.y - b.y) > 20) {
      EXPECT_FALSE(colourNear(p, m.x, m.y, graphColour(0))) << x;
    }
  }
  // Unticking f2 takes its curve away.
  HWND second = children(window_, L"button").at(1);
  SendMessageW(second, BM_SETCHECK, BST_UNCHECKED, 0);
  click(second);
  settle();
  const POINT b = pixelOf(0.5, 8 - 0.0625);
  EXPECT_FALSE(colourNear(capture(plot_), b.x, b.y, graphColour(1)));
  SendMessageW(second, BM_SETCHECK, BST_CHECKED, 0);
}

TEST_F(GraphWindowTest, WheelKeysAndDragsMoveTheView) {
  show(L"sin(x)");
  RECT c;
  GetClientRect(plot_, &c);
  POINT centre{c.right / 2, c.bottom / 2};
  ClientToScreen(plot_, &centre);
  drive(WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
  EXPECT_EQ(field(0), "-8");
  EXPECT_EQ(field(1), "8");
  drive(WM_KEYDOWN, VK_RIGHT, 0);  // a tenth of the width
  EXPECT_EQ(field(0), "-6.4");
  drive(WM_KEYDOWN, VK_SUBTRACT, 0);
  EXPECT_EQ(field(1), "11.6");
  drive(WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(field(0), "-10");
  // Dragging right by a quarter of the width moves the view left by a quarter.
  const int quarter = c.right / 4;
  drive(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  drive(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + quarter, 100));
  drive(WM_LBUTTONUP, 0, MAKELPARAM(100 + quarter, 100));
  EXPECT_NEAR(std::stod(field(0)), -10 - 20.0 * quarter / c.right, 1e-4);
  // Shift and a dragged rectangle: the rectangle becomes the view.
  drive(WM_LBUTTONDBLCLK, 0, 0);
  const POINT from = pixelOf(-5, 5), to = pixelOf(5, -5);
  drive(WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(from.x, from.y));
  drive(WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(to.x, to.y));
  drive(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(to.x, to.y));
  EXPECT_NEAR(std::stod(field(0)), -5, 0.05);
  EXPECT_NEAR(std::stod(field(3)), 5, 0.05);
  // Home fits y to the curve: sin stays within -1..1.
  drive(WM_KEYDOWN, VK_HOME, 0);
  EXPECT_LT(std::stod(field(3)), 1.5);
  EXPECT_GT(std::stod(field(3)), 0.9);
  drive(WM_LBUTTONDBLCLK, 0, 0);
}

TEST_F(GraphWindowTest, CopyPutsThePictureOnTheClipboard) {
  show(L"x");
  ASSERT_TRUE(OpenClipboard(window_));
  EmptyClipboard();
  CloseClipboard();
  SendMessageW(window_, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(buttonCaptioned(window_, u"Copy")));
  ASSERT_TRUE(IsClipboardFormatAvailable(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(window_));
  auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP info{};
  GetObjectW(bitmap, sizeof info, &info);
  CloseClipboard();
  RECT c;
  GetClientRect(plot_, &c);
  EXPECT_EQ(info.bmWidth, c.right);
  EXPECT_EQ(info.bmHeight, c.bottom);
}

TEST_F(GraphWindowTest, AMarkIsComputedToThePrecisionOnTheWorker) {
  show(L"x^2-2");
  ASSERT_EQ(SendMessageW(marks_, LB_GETCOUNT, 0, 0), 3);  // two roots and the minimum
  SendMessageW(marks_, LB_SETCURSEL, 2, 0);
  SendMessageW(window_, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(buttonCaptioned(window_, u"Compute")));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (text(result_).empty() && std::chrono::steady_clock::now() < until) {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
    Sleep(10);
  }
  // sqrt 2 to 50 digits, from mpmath.
  EXPECT_EQ(utf16ToUtf8(text(result_)),
            "x = 1.4142135623730950488016887242096980785696718753769\r\ny = 0");
  EXPECT_EQ(utf16ToUtf8(text(buttonCaptioned(window_, u"Compute"))), "Compute");
}

TEST_F(GraphWindowTest, ThePolynomialWindowsGraphButtonDrawsItsResult) {
  ShowWindow(window_, SW_HIDE);
  HWND polynomials = createPolynomialsWindow(nullptr);
  ASSERT_NE(polynomials, nullptr);
  ShowWindow(polynomials, SW_SHOW);
  HWND graph = buttonCaptioned(polynomials, u"Graph");
  ASSERT_NE(graph, nullptr);
  EXPECT_FALSE(IsWindowEnabled(graph));  // no result yet
  // (x - 2)(x + 1) = x^2 - x - 2, roots -1 and 2.
  HWND grid = children(polynomials, kGridClassName).at(0);
  setGridCellText(grid, coefficientColumn(1), 0, u"1");
  setGridCellText(grid, coefficientColumn(0), 0, u"-2");
  setGridCellText(grid, coefficientColumn(1), 1, u"1");
  setGridCellText(grid, coefficientColumn(0), 1, u"1");
  SendMessageW(buttonCaptioned(polynomials, u"*"), BM_CLICK, 0, 0);
  ASSERT_TRUE(IsWindowEnabled(graph));
  SendMessageW(graph, BM_CLICK, 0, 0);
  settle();
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_EQ(utf16ToUtf8(text(formula_[0])), "x^2 - x - 2");
  const std::vector<std::string> marks = markLines();
  ASSERT_EQ(marks.size(), 3u);  // the two roots and the minimum
  EXPECT_EQ(marks[0], "Root of f1:  x = -1  y = 0");
  EXPECT_EQ(marks[2], "Root of f1:  x = 2  y = 0");
  const Picture p = capture(plot_);
  for (double x : {-2.0, -0.5, 1.0, 1.5, 3.0}) {  // away from the marks' dots
    const POINT at = pixelInView(x, x * x - x - 2);
    if (at.y < 3 || at.y >= p.height - 3) continue;
    EXPECT_TRUE(colourNear(p, at.x, at.y, graphColour(0))) << x;
  }
  DestroyWindow(polynomials);
}

TEST_F(GraphWindowTest, AComplexEquationsRootsAreShownInTheComplexPlane) {
  HWND equations = createEquationsWindow(nullptr);
  ASSERT_NE(equations, nullptr);
  ShowWindow(equations, SW_SHOW);
  // x^2 + 1 in the complex mode: the roots -i and i, on the unit circle.
  HWND grid = children(equations, kGridClassName).at(0);
  setGridCellText(grid, 0, 0, u"1");
  setGridCellText(grid, 0, 1, u"0");
  setGridCellText(grid, 0, 2, u"1");
  SendMessageW(children(equations, L"combobox").at(0), CB_SETCURSEL, 1, 0);
  SendMessageW(buttonCaptioned(equations, u"Graph"), BM_CLICK, 0, 0);
  ASSERT_TRUE(pumpUntil([&] { return markLines().size() == 2; }));
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_EQ(utf16ToUtf8(text(formula_[0])), "x^2 + 1");
  std::vector<std::string> roots;
  for (const std::string& line : markLines()) roots.push_back(line.substr(line.find('=')));
  std::sort(roots.begin(), roots.end());
  EXPECT_EQ(roots, (std::vector<std::string>{"= 0 + 1i", "= 0 - 1i"}));
  const Picture p = capture(plot_);
  for (double im : {-1.0, 1.0}) {
    const POINT at = pixelInView(0, im);
    EXPECT_TRUE(colourNear(p, at.x, at.y, graphColour(0))) << im;
  }
  // The circle (grey) passes through e^(i pi/4) and e^(-3i pi/4); nothing of it at 0.5.
  const double h = std::sqrt(0.5);
  for (auto [re, im] : {std::pair{h, h}, std::pair{-h, -h}}) {
    const POINT at = pixelInView(re, im);
    EXPECT_TRUE(colourNear(p, at.x, at.y, 0x808080)) << re;
  }
  const POINT inside = pixelInView(0.5 * h, 0.5 * h);
  EXPECT_FALSE(colourNear(p, inside.x, inside.y, 0x808080));
  // One scale on both axes: the circle is round.
  RECT c;
  GetClientRect(plot_, &c);
  const double sx = (std::stod(field(1)) - std::stod(field(0))) / c.right;
  const double sy = (std::stod(field(3)) - std::stod(field(2))) / c.bottom;
  EXPECT_NEAR(sx / sy, 1, 1e-3);
  // Selecting a root gives its digits; editing a formula goes back to the curves.
  SendMessageW(marks_, LB_SETCURSEL, 0, 0);
  SendMessageW(window_, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED),
               reinterpret_cast<LPARAM>(buttonCaptioned(window_, u"Compute")));
  EXPECT_EQ(utf16ToUtf8(text(result_)).substr(0, 7), "re = 0\r");
  show(L"x");
  EXPECT_EQ(markLines(), (std::vector<std::string>{"Root of f1:  x = 0  y = 0"}));
  DestroyWindow(equations);
}

// The calculator's variables as they stand in its store, saved or not, and "ans".
TEST_F(GraphWindowTest, FormulasReadTheCalculatorsVariables) {
  ASSERT_NE(createCalculatorWindow(nullptr), nullptr);
  VariableStore& store = variableStore();
  const std::vector<CalculatorVariable> kept = store.records;
  store.records.push_back({u"kk", u"3.5"});
  show(L"x - kk");
  EXPECT_EQ(markLines(), (std::vector<std::string>{"Root of f1:  x = 3.5  y = 0"}));
  store.records.back().value = u"-2";  // edited, not saved
  show(L"x - kk + 0");
  EXPECT_EQ(markLines(), (std::vector<std::string>{"Root of f1:  x = -2  y = 0"}));
  store.records = kept;
  show(L"x - kk");
  EXPECT_TRUE(markLines().empty());  // no such name any more: nothing drawn
}

// Formulas that bend everywhere take long to sample: the picture is drawn on the worker, the
// window answers meanwhile and shows its last picture, and Stop ends the drawing.
constexpr const wchar_t* kSlow[] = {L"sin(10^x)", L"cos(10^x)", L"sin(10^x)+cos(10^x)"};

TEST_F(GraphWindowTest, ASlowDrawingLeavesTheWindowAnsweringAndStopEndsIt) {
  const wchar_t* view[4] = {L"-100", L"100", L"-100", L"100"};
  for (int i = 0; i < 4; ++i) SetWindowTextW(view_[i], view[i]);
  for (int i = 0; i < 3; ++i) SetWindowTextW(formula_[2 + i], kSlow[i]);
  start(L"x/2");
  ASSERT_TRUE(isRunning(window_));
  EXPECT_EQ(utf16ToUtf8(text(status())), "Drawing ...");
  // Another thread's message is answered while the picture is drawn.
  std::atomic<bool> done{false};
  bool answered = false;
  std::thread other([&] {
    DWORD_PTR r = 0;
    answered = SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, 20000, &r) != 0;
    done = true;
  });
  EXPECT_TRUE(pumpUntil([&] { return done.load(); }));
  other.join();
  EXPECT_TRUE(answered);
  // Stop ends the drawing; the status line says so and Compute is back.
  ASSERT_TRUE(isRunning(window_));
  click(buttonCaptioned(window_, u"Stop"));
  settle();
  EXPECT_EQ(utf16ToUtf8(text(status())), "Stopped by the user.");
  EXPECT_NE(buttonCaptioned(window_, u"Compute"), nullptr);
  // Closing the window (Escape) ends a drawing at once: no window opened next meets the worker
  // still taken.
  start(L"x/3");
  ASSERT_TRUE(isRunning(window_));
  SendMessageW(window_, WM_CLOSE, 0, 0);
  EXPECT_FALSE(isRunning(window_));
  settle();
  for (int i = 0; i < 3; ++i) SetWindowTextW(formula_[2 + i], L"");
}

// Panning while a drawing runs: the drawing of the older view ends and the newest is drawn.
TEST_F(GraphWindowTest, PanningDuringADrawingEndsWithTheNewestView) {
  const wchar_t* view[4] = {L"-100", L"100", L"-20", L"20"};
  for (int i = 0; i < 4; ++i) SetWindowTextW(view_[i], view[i]);
  SetWindowTextW(formula_[2], kSlow[0]);
  show(L"x/10");
  for (int i = 0; i < 3; ++i) SendMessageW(plot_, WM_KEYDOWN, VK_RIGHT, 0);  // a tenth each
  settle();
  EXPECT_EQ(field(0), "-40");
  EXPECT_EQ(field(1), "160");
  const Picture p = capture(plot_);
  for (double x : {-20.0, 50.0, 120.0}) {
    const POINT at = pixelInView(x, x / 10);
    EXPECT_TRUE(colourNear(p, at.x, at.y, graphColour(0))) << x;
  }
  SetWindowTextW(formula_[2], L"");
}

// While another window computes, the worker and the arithmetic are its own: the graph's
// drawing waits until that computation has ended.
TEST_F(GraphWindowTest, ADrawingWaitsForAnotherWindowsComputation) {
  show(L"x-1");
  HWND other = createDialogWindow(nullptr, 50, 50, L"other", nullptr, 0, 0);
  setRunning(other, true);
  start(L"x");
  EXPECT_FALSE(isRunning(window_));
  EXPECT_EQ(markLines(), (std::vector<std::string>{"Root of f1:  x = 1  y = 0"}));
  setRunning(other, false);
  EXPECT_TRUE(pumpUntil([&] {
    return markLines().size() == 1 && markLines()[0].find("x = 0 ") != std::string::npos;
  }));
  settle();
  DestroyWindow(other);
}

// The smallest size (its layout is checked with every window's, at 96, 144 and 192 dpi) fits
// a screen 1280 pixels wide even at 192 dpi, in either language.
TEST(GraphWindowSize, TheSmallestFitsAScreen1280PixelsWideAt192Dpi) {
  ensureUiStarted();
  for (std::uint32_t language : {kLanguageEnglish, kLanguageGerman}) {
    selectLanguage(language);
    HWND window = createGraphWindow(nullptr);
    ASSERT_NE(window, nullptr);
    ShowWindow(window, SW_SHOWNORMAL);
    SetWindowPos(window, nullptr, 10, 10, 100, 100, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(window, &client);
    // The frame at 192 dpi is under 40 pixels wide.
    EXPECT_LE(scaleToUnits(client.right) * 2 + 40, 1280);
    DestroyWindow(window);
  }
  selectLanguage(kLanguageEnglish);
}

}  // namespace
}  // namespace orv
