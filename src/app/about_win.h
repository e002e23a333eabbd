#pragma once
// The About box's window side (createAboutWindow is declared with the other tool-window
// creators in shell_win.h): its controls for the tests that drive it.
#include <windows.h>

namespace orv {

struct AboutWindowControls {
  HWND dialog, heading, date, email, homepage, donate, ok;
};
const AboutWindowControls& aboutWindowControls();

// The build's time stamp, "yyyy-mm-dd hh:mm:ss".
const char16_t* buildTimeStamp();

}  // namespace orv
