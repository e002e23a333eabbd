// Layout units: hand-computed conversions at the three usual screen densities.
#include <gtest/gtest.h>

#include "ui/window/composite_controls.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

struct Conversion {
  int dpi;
  int value;
  int expected;
};

// (dpi * v +- 48) / 96, truncated toward zero.
constexpr Conversion kToPixels[] = {
    {96, 0, 0},     {96, 1, 1},     {96, -1, -1},   {96, 7, 7},       {96, -1000, -1000},
    {120, 7, 9},    {120, -7, -9},  {120, 1, 1},    {120, 2, 3},      {120, 4, 5},
    {120, 10, 13},  {144, 1, 2},    {144, -1, -2},  {144, 3, 5},      {144, -3, -5},
    {144, 2, 3},    {144, 55, 83},  {144, 20, 30},  {144, 70, 105},   {144, 23, 35},
};

// (96 * c +- floor(dpi / 2)) / dpi, truncated toward zero.
constexpr Conversion kToUnits[] = {
    {96, 0, 0},    {96, 5, 5},     {96, -5, -5},  {120, 9, 7},  {120, -9, -7},
    {120, 6, 5},   {144, 83, 55},  {144, 30, 20}, {144, 2, 1},  {144, -2, -1},
    {144, 3, 2},   {144, -3, -2},  {144, 105, 70}, {144, 35, 23},
};

TEST(Layout, ScaleToPixels) {
  for (const Conversion& c : kToPixels) {
    DpiScope dpi(c.dpi);
    EXPECT_EQ(scaleToPixels(c.value), c.expected) << c.dpi << " dpi, " << c.value << " units";
  }
}

TEST(Layout, ScaleToUnits) {
  for (const Conversion& c : kToUnits) {
    DpiScope dpi(c.dpi);
    EXPECT_EQ(scaleToUnits(c.value), c.expected) << c.dpi << " dpi, " << c.value << " pixels";
  }
}

// Controls that size their parts from their own pixel size come back to the same units.
TEST(Layout, ContainersAt144Dpi) {
  ensureUiStarted();
  DpiScope dpi(144);
  HWND dialog = createDialogWindow(nullptr, 300, 200, L"layout", nullptr, 0, 0);
  ASSERT_NE(dialog, nullptr);

  HWND upDown = createNumericUpDown(dialog, 10, 10, 55, 20);
  ASSERT_NE(upDown, nullptr);
  EXPECT_EQ(windowSize(upDown).cx, 83);
  EXPECT_EQ(windowSize(upDown).cy, 30);
  HWND edit = upDownEdit(upDown);
  HWND arrows = GetWindow(edit, GW_HWNDNEXT);
  EXPECT_EQ(windowSize(edit).cy, 30);
  RECT a;
  GetWindowRect(arrows, &a);
  MapWindowPoints(nullptr, upDown, reinterpret_cast<POINT*>(&a), 2);
  EXPECT_EQ(a.right, 83);  // the arrows end at its right edge: nothing of it is left unpainted
  EXPECT_GE(windowSize(edit).cx + windowSize(arrows).cx, 83);

  HWND type = createNumberTypeControl(dialog, 10);
  ASSERT_NE(type, nullptr);
  EXPECT_EQ(windowSize(type).cx, 123);
  EXPECT_EQ(windowSize(type).cy, 35);
  EXPECT_EQ(positionInParent(type).y, 44);  // y 29 units
  // The list box covers the control; its field height is the system's.
  HWND list = numberTypeList(type);
  EXPECT_EQ(positionInParent(list).x, 0);
  EXPECT_EQ(positionInParent(list).y, 0);
  EXPECT_EQ(windowSize(list).cx, 123);

  DestroyWindow(dialog);
}

}  // namespace
}  // namespace orv
