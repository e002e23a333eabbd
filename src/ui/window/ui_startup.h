#pragma once
// The process-wide values every window reads: program instance, screen dots per inch, dialog
// font, system version and application icon. The start-up sets them once before the first
// window is made; everything runs on the user-interface thread.
#include <windows.h>

namespace orv {

// Remembers the instance, reads the system version (major * 256 + minor, 0 when unknown),
// initialises the common controls, makes the process DPI-aware, reads the screen's dpi, creates
// the dialog font and loads the application icon "!AppIcon" (the system's default icon when
// the program carries none). Returns false when the dialog font could not be made.
bool startUserInterface(HINSTANCE instance);

HINSTANCE uiInstance();
int uiDpi();
HFONT uiDialogFont();
unsigned uiSystemVersion();
HICON uiAppIconLarge();
HICON uiAppIconSmall();

// Overrides for tests and for the shell (which gives the dialog class its own icons).
void setUiDpi(int dpi);
void setUiSystemVersion(unsigned version);
void setUiAppIcons(HICON large, HICON small);

// Layout units are 1/96 inch. Pixels are rounded to the nearest, halves away from zero.
int scaleToPixels(int units);
// Back from pixels to units, the same rounding with half the dpi rounded down.
int scaleToUnits(int pixels);

}  // namespace orv
