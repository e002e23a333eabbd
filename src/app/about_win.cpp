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
constexpr int kIconPixels = 48;
constexpr int kDonateCaptionLength = 29;
constexpr int kLineCapacity = 300;
constexpr int kHomepageButtonWidth = 140;

AboutWindowControls gControls{};
HFONT gHeadingFont = nullptr;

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

void paintIcon(HWND dialog) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  HICON icon = loadIcon(L"!AppIcon", kIconPixels, kIconPixels);
  if (icon) {
    DrawIconEx(dc, 15, 13, icon, kIconPixels, kIconPixels, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
  } else if (uiAppIconLarge()) {
    DrawIconEx(dc, 15, 13, uiAppIconLarge(), kIconPixels, kIconPixels, 0, nullptr, DI_NORMAL);
  }
  EndPaint(dialog, &ps);
}

// The icon stretched over the button, the caption over it near the top.
void drawDonateButton(const DRAWITEMSTRUCT& item) {
  if (item.itemAction != ODA_DRAWENTIRE) return;
  const RECT r = item.rcItem;
  HICON icon = loadIcon(L"DonateBtnIcon", 0, 0);
  if (icon) {
    DrawIconEx(item.hDC, r.left, r.top, icon, r.right - r.left, r.bottom - r.top, 0, nullptr,
               DI_NORMAL);
    DestroyIcon(icon);
  } else {
    // A program without the icon still shows a button.
    RECT face = r;
    DrawFrameControl(item.hDC, &face, DFC_BUTTON, DFCS_BUTTONPUSH);
  }
  wchar_t caption[kDonateCaptionLength + 1];
  const int length = GetWindowTextW(item.hwndItem, caption, kDonateCaptionLength + 1);
  HFONT font = createFont(L"Segoe UI", 21, 600);
  HGDIOBJ previous = SelectObject(item.hDC, font);
  SetBkMode(item.hDC, TRANSPARENT);
  RECT textArea = r;
  textArea.top += 1;
  DrawTextW(item.hDC, caption, length, &textArea, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hDC, previous);
  DeleteObject(font);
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
      if (gHeadingFont) DeleteObject(gHeadingFont);
      gHeadingFont = nullptr;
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
  gControls.donate =
      createButton(dialog, (w - 92) / 2, h - 55, 92, 47, asWide(uiText(kSlotDonate)), 0);
  SendMessageW(gControls.donate, BM_SETSTYLE, BS_OWNERDRAW, TRUE);  // the library makes plain buttons
  gControls.ok = createButton(dialog, 295, h - 55, 105, 47, asWide(uiText(kSlotOk)), 0);
  setDefaultButton(dialog, gControls.ok);
  return dialog;
}

}  // namespace orv
