/*
 * Keeps the process-wide user-interface values in file-level variables, filled by
 * startUserInterface, handed out by the ui... getters and partly replaceable through the setters.
 * Order matters inside the start-up: the process becomes DPI-aware before the screen's dpi is
 * read, and the font height is worked out from that dpi. The two scale functions use whatever dpi
 * is current at the call. A later setUiDpi therefore changes the conversions that follow, but
 * neither the font already made nor windows already laid out.
 */
#include "ui/window/ui_startup.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>

namespace orv {
namespace {

HINSTANCE gInstance = nullptr;
// 96 makes units and pixels equal until the start-up has read the screen, and the divisor in
// scaleToUnits is never zero.
int gDpi = 96;
HFONT gDialogFont = nullptr;
unsigned gSystemVersion = 0;
HICON gIconLarge = nullptr;
HICON gIconSmall = nullptr;

// RtlGetVersion tells the truth where GetVersionEx is shimmed; it is looked up by name because
// the import library does not always export it.
unsigned readSystemVersion() {
  struct VersionInfo {
    ULONG size, major, minor, build, platform;
    WCHAR servicePack[128];
  };
  using RtlGetVersionFn = LONG(WINAPI*)(VersionInfo*);
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  if (!ntdll) return 0;
  auto fn = reinterpret_cast<RtlGetVersionFn>(
      reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")));
  if (!fn) return 0;
  VersionInfo info{};
  // The size must be filled in before the call, since it tells the system which form of the
  // structure it was given.
  info.size = sizeof info;
  if (fn(&info) != 0) return 0;
  // Windows 6.1 gives 6 * 256 + 1 = 1537 and 10.0 gives 2560, so versions compare correctly as
  // plain numbers.
  return static_cast<unsigned>(info.major * 256 + info.minor);
}

// Looked up by name, so a system without the function simply leaves the process as it was.
void becomeDpiAware() {
  using SetProcessDpiAwareFn = BOOL(WINAPI*)();
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (!user32) return;
  auto fn = reinterpret_cast<SetProcessDpiAwareFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
  if (fn) fn();
}

HICON loadAppIcon(HINSTANCE instance, int widthMetric, int heightMetric) {
  const int cx = GetSystemMetrics(widthMetric), cy = GetSystemMetrics(heightMetric);
  // The size asked for is the system's metric, so the image best suited to the current icon size
  // is used. If the program has no such icon, the system's shared one takes its place, which must
  // not be destroyed.
  auto icon = static_cast<HICON>(LoadImageW(instance, L"!AppIcon", IMAGE_ICON, cx, cy, 0));
  if (!icon)
    icon = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(32512), IMAGE_ICON, cx, cy,
                                         LR_SHARED));  // IDI_APPLICATION
  return icon;
}

}  // namespace

bool startUserInterface(HINSTANCE instance) {
  gInstance = instance;
  gSystemVersion = readSystemVersion();

  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_USEREX_CLASSES |
                   ICC_COOL_CLASSES | ICC_INTERNET_CLASSES | ICC_PAGESCROLLER_CLASS |
                   ICC_NATIVEFNTCTL_CLASS | ICC_STANDARD_CLASSES | ICC_LINK_CLASS;
  InitCommonControlsEx(&controls);
  // Must come before the dpi is read: to a process that is not aware, Windows reports 96 whatever
  // the screen's scaling.
  becomeDpiAware();

  HDC screen = GetDC(nullptr);
  if (screen) {
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    // A failed query leaves the default of 96. The font height below follows from this value: at
    // 144 dpi, 147 * 16 / 96 gives 24 pixels.
    if (dpi > 0) gDpi = dpi;
    ReleaseDC(nullptr, screen);
  }

  // A positive height is the cell height: 16 pixels at 96 dpi, the usual dialog text size.
  if (!gDialogFont)
    gDialogFont = CreateFontW((gDpi + 3) * 16 / 96, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                              DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                              DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Segoe UI");
  gIconLarge = loadAppIcon(instance, SM_CXICON, SM_CYICON);
  gIconSmall = loadAppIcon(instance, SM_CXSMICON, SM_CYSMICON);
  // Only the font decides the result; missing icons do not make the start-up fail. A second call
  // keeps the font already made.
  return gDialogFont != nullptr;
}

HINSTANCE uiInstance() { return gInstance; }
int uiDpi() { return gDpi; }
HFONT uiDialogFont() { return gDialogFont; }
unsigned uiSystemVersion() { return gSystemVersion; }
HICON uiAppIconLarge() { return gIconLarge; }
HICON uiAppIconSmall() { return gIconSmall; }

void setUiDpi(int dpi) {
  if (dpi > 0) gDpi = dpi;  // the conversions divide by it
}
void setUiSystemVersion(unsigned version) { gSystemVersion = version; }
void setUiAppIcons(HICON large, HICON small) {
  gIconLarge = large;
  gIconSmall = small;
}

// 64-bit intermediates: dpi * v must not overflow for any int coordinate.
int scaleToPixels(int units) {
  // Division truncates toward zero, so half the divisor is added with the sign of the value. At
  // 144 dpi, 3 units give (432 + 48) / 96 = 5 and -3 units give -5.
  const std::int64_t product = static_cast<std::int64_t>(gDpi) * units;
  return static_cast<int>(units >= 0 ? (product + 48) / 96 : (product - 48) / 96);
}

int scaleToUnits(int pixels) {
  const std::int64_t product = static_cast<std::int64_t>(96) * pixels;
  // At 144 dpi half is 72, so 83 pixels give (7968 + 72) / 144 = 55 units after truncation.
  const std::int64_t half = gDpi / 2;
  return static_cast<int>(pixels >= 0 ? (product + half) / gDpi : (product - half) / gDpi);
}

}  // namespace orv
