// The About box, which also greets the user on the first start: name, version, build date,
// author's addresses, and buttons to the homepage and the donation page.
#include "app/about_win.h"

#include "app/about_info.h"
#include "app/help.h"
#include "app/page_win.h"
#include "app/shell_win.h"
#include "app/text_buffer.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "app/version.h"
#include "ui/window/ui_startup.h"
#include "ui/window/window_library.h"

namespace orv {

namespace {

constexpr BuildStamp kBuildStamp = buildStampOf(__DATE__, __TIME__);
constexpr int kIconUnits = 48;
constexpr int kDonateCaptionLength = 29;
constexpr int kLineCapacity = 300;
constexpr int kHomepageButtonWidth = 140;
constexpr int kOkLeft = 295;

constexpr int kDonateWidth = 92;  // at the least; wider when its caption needs it
constexpr int kDonateHeight = 47;
// The heart of the donate icon, stretched over the button, is solid across at least 80% of
// the button's width between 18% and 56% of its height (scripts/draw_icons.py): the caption is
// centred in that band, so that it lies on the heart whatever its language.
constexpr int kHeartBandTop = 18;     // percent of the height
constexpr int kHeartBandBottom = 56;  // percent of the height
constexpr int kHeartBandWidth = 80;   // percent of the width
constexpr int kCaptionMargin = 4;     // layout units on each side of the caption, inside the band

AboutWindowControls gControls{};
HFONT gHeadingFont = nullptr;
HFONT gDonateFont = nullptr;

// Font cell height in pixels for a height given at 96 dpi, scaled as the layout is.
int cellHeight(int height96) { return (height96 * uiDpi() + 48) / 96; }

HFONT createFont(const wchar_t* face, int height96, int weight) {
  return CreateFontW(cellHeight(height96), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                     DEFAULT_PITCH | FF_DONTCARE, face);
}

HICON loadIcon(const wchar_t* name, int width, int height) {
  return static_cast<HICON>(LoadImageW(uiInstance(), name, IMAGE_ICON, width, height, 0));
}

// The icon is scaled with the layout, loaded at its drawn size so that the sharpest image of
// the icon is taken.
void paintIcon(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  const int size = scaleToPixels(kIconUnits);
  const int x = scaleToPixels(15);
  const int y = scaleToPixels(13);
  HICON icon = loadIcon(L"!AppIcon", size, size);
  if (icon) {
    DrawIconEx(dc, x, y, icon, size, size, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
  } else if (uiAppIconLarge()) {
    DrawIconEx(dc, x, y, uiAppIconLarge(), size, size, 0, nullptr, DI_NORMAL);
  }
  EndPaint(dialog, &ps);
}

int donateCaption(HWND button, wchar_t (&caption)[kDonateCaptionLength + 1]) {
  return GetWindowTextW(button, caption, kDonateCaptionLength + 1);
}

// The button's width in layout units: wide enough for the heart's band to hold the caption.
int donateWidth(HWND button) {
  wchar_t caption[kDonateCaptionLength + 1];
  const int length = donateCaption(button, caption);
  HDC dc = GetDC(button);
  HGDIOBJ previous = SelectObject(dc, gDonateFont);
  SIZE extent{};
  GetTextExtentPoint32W(dc, caption, length, &extent);
  SelectObject(dc, previous);
  ReleaseDC(button, dc);
  const int needed = scaleToUnits((extent.cx + 2 * scaleToPixels(kCaptionMargin)) * 100 /
                                  kHeartBandWidth) + 1;
  return needed > kDonateWidth ? needed : kDonateWidth;
}

// The icon stretched over the button, the caption on the heart's widest part; the focus is
// shown around the caption and a press moves the face down a pixel.
void drawDonateButton(const DRAWITEMSTRUCT& item) {
  RECT r = item.rcItem;
  // The icon's corners are transparent: the face is drawn anew over the dialog's colour.
  FillRect(item.hDC, &r, GetSysColorBrush(COLOR_BTNFACE));
  if (item.itemState & ODS_SELECTED) OffsetRect(&r, 1, 1);
  const int width = r.right - r.left;
  const int height = r.bottom - r.top;
  HICON icon = loadIcon(L"DonateBtnIcon", width, height);
  if (icon) {
    DrawIconEx(item.hDC, r.left, r.top, icon, width, height, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
  } else {
    // A program without the icon still shows a button.
    RECT face = r;
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
  wchar_t caption[kDonateCaptionLength + 1];
  const int length = donateCaption(item.hwndItem, caption);
  HGDIOBJ previous = SelectObject(item.hDC, gDonateFont);
  SetBkMode(item.hDC, TRANSPARENT);
  SetTextColor(item.hDC, icon ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNTEXT));
  RECT band{r.left, r.top + height * kHeartBandTop / 100, r.right,
            r.top + height * kHeartBandBottom / 100};
  DrawTextW(item.hDC, caption, length, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if ((item.itemState & ODS_FOCUS) && !(item.itemState & ODS_NOFOCUSRECT)) {
    RECT focus = band;
    DrawTextW(item.hDC, caption, length, &focus, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    OffsetRect(&focus, (band.left + band.right - focus.left - focus.right) / 2,
               (band.top + band.bottom - focus.top - focus.bottom) / 2);
    InflateRect(&focus, 2, 1);
    DrawFocusRect(item.hDC, &focus);
  }
  SelectObject(item.hDC, previous);
}

void hide(HWND dialog) { PostMessageW(dialog, WM_CLOSE, 0, 0); }

LRESULT aboutHandler(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool* callDefault) {
  switch (message) {
    case WM_PAINT:
      paintIcon(dialog);
      *callDefault = false;
      return 0;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->hwndItem != gControls.donate) return 0;
      drawDonateButton(*item);
      *callDefault = false;
      return TRUE;
    }
    case WM_COMMAND: {
      if (HIWORD(wParam) != BN_CLICKED) return 0;
      HWND from = reinterpret_cast<HWND>(lParam);
      if (from == gControls.homepage) openInBrowser(kHomepageUrl);
      else if (from == gControls.donate) openInBrowser(kDonationUrl);
      else if (from == gControls.ok) hide(dialog);
      return 0;
    }
    case WM_CLOSE:
      // The window library has already ended a modal run; the box is kept for the next show.
      hideToolWindow(dialog, nullptr);
      *callDefault = false;
      return 0;
    case WM_DESTROY:
      for (HFONT* font : {&gHeadingFont, &gDonateFont}) {
        if (*font) DeleteObject(*font);
        *font = nullptr;
      }
      return 0;
    default:
      return 0;
  }
}

}  // namespace

const AboutWindowControls& aboutWindowControls() { return gControls; }

const char16_t* buildTimeStamp() { return kBuildStamp.data(); }

HWND createAboutWindow(HWND mainWindow) {
  char16_t line[kLineCapacity + 1];
  // "Orvandel 3.9": the name is the part before the blank.
  const std::u16string_view heading(kVersionText16);
  const std::u16string_view name = heading.substr(0, heading.find(u' '));
  formatInto(line, kLineCapacity, uiText(kSlotAboutTitle), name);
  HWND dialog = createDialogWindow(mainWindow, 410, 295, asWide(line), aboutHandler, 0x00080003, 0);
  if (!dialog) return nullptr;
  gControls = AboutWindowControls{};
  gControls.dialog = dialog;

  RECT client;
  GetClientRect(dialog, &client);
  const int w = scaleToUnits(client.right);
  const int h = scaleToUnits(client.bottom);

  gControls.heading = createLabel(dialog, 80, 25, w - 80, 40, asWide(kVersionText16), 0);
  gHeadingFont = createFont(L"Verdana", 30, FW_NORMAL);
  if (gHeadingFont) SendMessageW(gControls.heading, WM_SETFONT, reinterpret_cast<WPARAM>(gHeadingFont), FALSE);

  const std::u16string_view date(kBuildStamp.data(), 10);
  formatInto(line, kLineCapacity, uiText(kSlotCreationDate), date);
  gControls.date = createLabel(dialog, 15, 165, 350, 20, asWide(line), 0);
  formatInto(line, kLineCapacity, uiText(kSlotEmail), kEmailAddress);
  gControls.email = createLabel(dialog, 15, 215, w - 30, 20, asWide(line), 0);

  formatInto(line, kLineCapacity, uiText(kSlotHomepage), kHomepageText);
  // Wider than the OK button: the address must fit also in fonts wider than Segoe UI.
  gControls.homepage = createButton(dialog, 10, h - 55, kHomepageButtonWidth, 47, asWide(line),
                                    BS_MULTILINE | BS_CENTER);
  gControls.donate = createButton(dialog, (w - kDonateWidth) / 2, h - 55, kDonateWidth,
                                  kDonateHeight, asWide(uiText(kSlotDonate)), 0);
  SendMessageW(gControls.donate, BM_SETSTYLE, BS_OWNERDRAW, TRUE);  // the library makes plain buttons
  gDonateFont = createFont(L"Segoe UI", 21, 600);
  // Centred between its neighbours, which leave it more room than the middle of the box.
  const int donateUnits = donateWidth(gControls.donate);
  placeControl(gControls.donate, (10 + kHomepageButtonWidth + kOkLeft - donateUnits) / 2, h - 55,
               donateUnits, kDonateHeight);
  gControls.ok = createButton(dialog, kOkLeft, h - 55, 105, 47, asWide(uiText(kSlotOk)), 0);
  setDefaultButton(dialog, gControls.ok);
  return dialog;
}

}  // namespace orv
