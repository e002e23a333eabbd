// The graph window driven by messages: a curve's pixels where y = f(x) passes, the view moved by
// the wheel, keys and a drag, the picture copied, a mark computed on the worker.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/shell_win.h"
#include "tools/graph/graph.h"
#include "tools/tool_guitest_support.h"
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
  }
  void show(const wchar_t* f1, const wchar_t* f2 = L"") {
    SetWindowTextW(formula_[0], f1);
    SetWindowTextW(formula_[1], f2);
    SendMessageW(window_, WM_TIMER, kRedrawTimer, 0);
  }
  std::string field(int i) const { return utf16ToUtf8(text(view_[i])); }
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
  SendMessageW(window_, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(second));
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
  SendMessageW(plot_, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(centre.x, centre.y));
  EXPECT_EQ(field(0), "-8");
  EXPECT_EQ(field(1), "8");
  SendMessageW(plot_, WM_KEYDOWN, VK_RIGHT, 0);  // a tenth of the width
  EXPECT_EQ(field(0), "-6.4");
  SendMessageW(plot_, WM_KEYDOWN, VK_SUBTRACT, 0);
  EXPECT_EQ(field(1), "11.6");
  SendMessageW(plot_, WM_LBUTTONDBLCLK, 0, 0);
  EXPECT_EQ(field(0), "-10");
  // Dragging right by a quarter of the width moves the view left by a quarter.
  const int quarter = c.right / 4;
  SendMessageW(plot_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 100));
  SendMessageW(plot_, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(100 + quarter, 100));
  SendMessageW(plot_, WM_LBUTTONUP, 0, MAKELPARAM(100 + quarter, 100));
  EXPECT_NEAR(std::stod(field(0)), -10 - 20.0 * quarter / c.right, 1e-4);
  // Shift and a dragged rectangle: the rectangle becomes the view.
  SendMessageW(plot_, WM_LBUTTONDBLCLK, 0, 0);
  const POINT from = pixelOf(-5, 5), to = pixelOf(5, -5);
  SendMessageW(plot_, WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(from.x, from.y));
  SendMessageW(plot_, WM_MOUSEMOVE, MK_LBUTTON | MK_SHIFT, MAKELPARAM(to.x, to.y));
  SendMessageW(plot_, WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(to.x, to.y));
  EXPECT_NEAR(std::stod(field(0)), -5, 0.05);
  EXPECT_NEAR(std::stod(field(3)), 5, 0.05);
  // Home fits y to the curve: sin stays within -1..1.
  SendMessageW(plot_, WM_KEYDOWN, VK_HOME, 0);
  EXPECT_LT(std::stod(field(3)), 1.5);
  EXPECT_GT(std::stod(field(3)), 0.9);
  SendMessageW(plot_, WM_LBUTTONDBLCLK, 0, 0);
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

}  // namespace
}  // namespace orv
