// The shared composite controls: base and type selectors, digit count box and splitter.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ui/window/composite_controls.h"
#include "ui/window/guitest_support.h"
#include "ui/window/window_library.h"

namespace orv {
namespace {

using namespace guitest;

// The handlers are plain function pointers without a context argument, so they leave their results
// in globals. SetUp empties the three lists; gLetBarMove is set by makeSplitter.
std::vector<int> gBases;
std::vector<std::pair<HWND, int>> gTypes;
std::vector<int> gDeltas;
bool gLetBarMove;

void recordBase(int base) { gBases.push_back(base); }
void recordType(HWND control, int type) { gTypes.emplace_back(control, type); }
// The step is recorded before the answer is given, so refused steps show up in gDeltas too.
bool recordDelta(HWND, int delta) {
  gDeltas.push_back(delta);
  return gLetBarMove;
}

class Composite : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureUiStarted();
    gBases.clear();
    gTypes.clear();
    gDeltas.clear();
    dialog = createDialogWindow(nullptr, 400, 300, L"composite", nullptr, WS_VISIBLE, 0);
    ASSERT_NE(dialog, nullptr);
  }
  // Destroying the dialog also destroys the controls that the test created as its children.
  void TearDown() override { DestroyWindow(dialog); }

  // Reads the texts through char16_t, which has the size of wchar_t on Windows, so they compare
  // directly with u"" literals. Entries must stay below 32 characters.
  static std::vector<std::u16string> entries(HWND list) {
    std::vector<std::u16string> result;
    const int count = static_cast<int>(SendMessageW(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char16_t text[32] = {};
      SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      result.emplace_back(text);
    }
    return result;
  }
  static int selection(HWND list) { return static_cast<int>(SendMessageW(list, CB_GETCURSEL, 0, 0)); }

  HWND dialog{};
};

TEST_F(Composite, NumberBaseEntriesFollowStyle) {
  struct Case {
    DWORD style;
    std::vector<std::u16string> expected;
  };
  const Case cases[] = {
      {0, {u"10", u"16"}},
      {kBaseOfferBinary | kBaseOfferOctal, {u"2", u"8", u"10", u"16"}},
      {kBaseOfferBinary, {u"2", u"10", u"16"}},
      {kBaseOfferOctal | kBaseCaptionAbove, {u"8", u"10", u"16"}},
  };
  for (const Case& c : cases) {
    HWND control = createNumberBaseControl(dialog, 0, 0, c.style);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(entries(numberBaseList(control)), c.expected) << c.style;
    // "10" and "16" keep a margin before the arrow.
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetComboBoxInfo(numberBaseList(control), &info));
    HDC dc = GetDC(numberBaseList(control));
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(
                                       SendMessageW(numberBaseList(control), WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, L"16", 2, &extent);
    SelectObject(dc, old);
    ReleaseDC(numberBaseList(control), dc);
    EXPECT_GE(info.rcItem.right - info.rcItem.left, extent.cx + 6) << c.style;
    EXPECT_EQ(windowSize(control).cx, 98);
    EXPECT_EQ(windowSize(control).cy, 42);
    EXPECT_EQ(selection(numberBaseList(control)), -1);
  }
}

// With style 0 the list holds 10 at index 0 and 16 at index 1. The handler is installed before the
// selections so that the empty gBases at the end proves they do not report.
TEST_F(Composite, SelectNumberBase) {
  HWND control = createNumberBaseControl(dialog, 0, 0, 0);
  setNumberBaseHandler(control, recordBase);
  HWND list = numberBaseList(control);
  selectNumberBase(control, 16);
  EXPECT_EQ(selection(list), 1);
  selectNumberBase(control, 8);  // not offered: the selection stays
  EXPECT_EQ(selection(list), 1);
  selectNumberBase(control, 10);
  EXPECT_EQ(selection(list), 0);
  selectNumberBase(control, -1);
  EXPECT_EQ(selection(list), -1);
  EXPECT_TRUE(gBases.empty());
}

// Each close of the list reports the shown base, changed or not; with nothing shown, nothing.
TEST_F(Composite, NumberBaseReportsOnEveryClose) {
  HWND control = createNumberBaseControl(dialog, 0, 0, kBaseOfferBinary);
  HWND list = numberBaseList(control);
  // Opening and closing by message makes the combo box send CBN_CLOSEUP to its parent before the
  // call returns, so results can be checked at once.
  SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
  SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
  EXPECT_TRUE(gBases.empty());  // no handler yet

  setNumberBaseHandler(control, recordBase);
  for (int i = 0; i < 2; ++i) {
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
  }
  EXPECT_TRUE(gBases.empty());  // nothing selected
  selectNumberBase(control, 2);
  for (int i = 0; i < 2; ++i) {
    SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
    SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
  }
  // Only the last two of the five closes count: the first came before the handler was set, and the
  // next two had no base shown.
  EXPECT_EQ(gBases, (std::vector<int>{2, 2}));
}

TEST_F(Composite, NumberBaseCaptionPlacement) {
  struct Case {
    DWORD style;
    POINT label;
    int labelClientHeight;
    int listY;
  };
  // A caption beside the list starts 4 units right of it (the list is at least 40 wide, wider
  // when its entries need it).
  constexpr LONG kBeside = -1;
  const Case cases[] = {
      {0, {kBeside, 10}, 15, 6},
      {kBaseCaptionAbove, {0, 0}, 15, 18},
      {kBaseTwoLineCaption, {kBeside, 2}, 30, 6},
      {kBaseTwoLineCaption | kBaseCaptionAbove, {0, 2}, 30, 18},
  };
  for (const Case& c : cases) {
    HWND control = createNumberBaseControl(dialog, 0, 0, c.style);
    setNumberBaseCaption(control, L"Base");
    HWND label = numberBaseLabel(control);
    RECT client;
    GetClientRect(label, &client);
    const LONG listWidth = windowSize(numberBaseList(control)).cx;
    EXPECT_GE(listWidth, 40);
    EXPECT_EQ(positionInParent(label).x, c.label.x == kBeside ? listWidth + 4 : c.label.x)
        << c.style;
    EXPECT_EQ(positionInParent(label).y, c.label.y) << c.style;
    EXPECT_EQ(client.bottom, c.labelClientHeight) << c.style;
    EXPECT_EQ(windowSize(label).cx, 40);
    EXPECT_EQ(positionInParent(numberBaseList(control)).x, 0);
    EXPECT_EQ(positionInParent(numberBaseList(control)).y, c.listY) << c.style;
    EXPECT_EQ(text(label), u"Base");
  }
}

TEST_F(Composite, NumberTypeEntriesAndReports) {
  HWND control = createNumberTypeControl(dialog, 10);
  HWND list = numberTypeList(control);
  EXPECT_EQ(entries(list), (std::vector<std::u16string>{u"rational", u"real", u"complex"}));
  // Item data in the order of the entries: rational, real, complex.
  const int data[] = {11, 1, 2};
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(SendMessageW(list, CB_GETITEMDATA, static_cast<WPARAM>(i), 0), data[i]);

  setNumberTypeHandler(control, recordType);
  selectRealNumberType(control);
  EXPECT_EQ(selection(list), 1);
  EXPECT_TRUE(gTypes.empty());

  // Choosing with the keyboard reports like a mouse choice.
  SetFocus(list);
  // The arrows start from real at index 1: down gives complex (2), up gives real (1), and up again
  // gives rational (11). controlProc keeps arrow keys just for option buttons, so here they reach
  // the combo box.
  SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
  SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
  // An empty selection reports 0.
  SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  // CB_SETCURSEL does not notify the parent, so the test sends the notification itself. The
  // control recognises it by the list handle, and the zero identifier plays no part.
  SendMessageW(control, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
  EXPECT_EQ(gTypes, (std::vector<std::pair<HWND, int>>{{control, 2}, {control, 1}, {control, 11},
                                                        {control, 0}}));
}

TEST_F(Composite, DigitCountBox) {
  struct Case {
    DWORD style;
    int height;
    POINT label, value;
  };
  const Case cases[] = {{0, 21, {45, 1}, {0, 0}}, {kDigitsCaptionAbove, 35, {0, 0}, {0, 17}}};
  for (const Case& c : cases) {
    HWND control = createDigitCountControl(dialog, 0, 0, c.style);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(windowSize(control).cy, c.height);
    HWND value = digitCountValueBox(control);
    HWND label = GetWindow(control, GW_CHILD) == value ? GetWindow(value, GW_HWNDNEXT)
                                                       : GetWindow(control, GW_CHILD);
    EXPECT_EQ(positionInParent(value).x, c.value.x);
    EXPECT_EQ(positionInParent(value).y, c.value.y);
    EXPECT_EQ(positionInParent(label).x, c.label.x);
    EXPECT_EQ(positionInParent(label).y, c.label.y);
    EXPECT_EQ(text(value), u"0 ");
    EXPECT_EQ(GetWindowLongW(value, GWL_STYLE) & (SS_RIGHT | SS_SUNKEN), SS_RIGHT | SS_SUNKEN);

    setDigitCount(control, 1234);
    EXPECT_EQ(text(value), u"1234 ");
    setDigitCount(control, -2147483647 - 1);
    EXPECT_EQ(text(value), u"-2147483648 ");
    setDigitCountCaption(control, L"digits");
    EXPECT_EQ(text(label), u"digits");
  }
}

class Splitter : public Composite {
 protected:
  // Sets gLetBarMove back to true, so a test that changes it must do so after this call. It may
  // run twice in one test, since registering again has to succeed.
  HWND makeSplitter(int orientation, bool withHandler) {
    gLetBarMove = true;
    EXPECT_TRUE(registerSplitterClass());
    // Created directly in pixels at (100, 50), without the scaling of createContainer, so the drag
    // tests can state exact positions.
    HWND splitter = CreateWindowExW(0, kSplitterClass, L"", WS_CHILD | WS_VISIBLE, 100, 50, 6, 100,
                                    dialog, nullptr, uiInstance(), nullptr);
    setSplitterOrientation(splitter, orientation);
    if (withHandler) setSplitterMovingEvent(splitter, recordDelta);
    return splitter;
  }
  // The coordinates are relative to the splitter, so the same x means a different place in the
  // parent once the bar has moved.
  static void send(HWND splitter, UINT message, int x, int y) {
    SendMessageW(splitter, message, 0, MAKELPARAM(x, y));
  }
};

// Steps are measured from the last pointer position, whether the bar followed or not.
TEST_F(Splitter, VerticalBarDrag) {
  HWND splitter = makeSplitter(1, true);
  send(splitter, WM_LBUTTONDOWN, 2, 10);     // pointer at 102 in the parent
  send(splitter, WM_MOUSEMOVE, 2, 30);       // no step along the axis
  // The bar is at 100, so the pointer is at 112, and 112 - 102 gives 10.
  send(splitter, WM_MOUSEMOVE, 12, 30);      // +10, the bar follows to 110
  EXPECT_EQ(positionInParent(splitter).x, 110);
  gLetBarMove = false;
  // The bar is now at 110, so x 7 means 117, which is 5 beyond the last point 112.
  send(splitter, WM_MOUSEMOVE, 7, 30);       // pointer 117: +5, refused
  EXPECT_EQ(positionInParent(splitter).x, 110);
  gLetBarMove = true;
  // The refused step still moved the reference point to 117, and the bar goes from 110 to 107.
  send(splitter, WM_MOUSEMOVE, 4, 30);       // pointer 114: -3 from 117
  EXPECT_EQ(positionInParent(splitter).x, 107);
  EXPECT_EQ(positionInParent(splitter).y, 50);
  send(splitter, WM_LBUTTONUP, 4, 30);
  send(splitter, WM_MOUSEMOVE, 40, 30);      // no drag any more
  EXPECT_EQ(gDeltas, (std::vector<int>{10, 5, -3}));
}

TEST_F(Splitter, HorizontalBarAndMissingHandler) {
  HWND splitter = makeSplitter(0, true);
  send(splitter, WM_LBUTTONDOWN, 2, 10);
  // The pointer goes from 60 to 64 in the parent, a step of 4; the sideways change from 2 to 5 is
  // ignored.
  send(splitter, WM_MOUSEMOVE, 5, 14);
  EXPECT_EQ(gDeltas, (std::vector<int>{4}));
  EXPECT_EQ(positionInParent(splitter).x, 100);
  EXPECT_EQ(positionInParent(splitter).y, 54);
  send(splitter, WM_LBUTTONUP, 5, 14);

  // Without a handler, a step of 10 leaves the bar where it is.
  HWND bare = makeSplitter(0, false);
  send(bare, WM_LBUTTONDOWN, 2, 10);
  send(bare, WM_MOUSEMOVE, 2, 20);
  EXPECT_EQ(positionInParent(bare).y, 50);
  send(bare, WM_LBUTTONUP, 2, 20);
}

}  // namespace
}  // namespace orv
