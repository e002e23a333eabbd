#pragma once
// UTF-16 texts of windows and controls, without the caller sizing buffers.
#include <windows.h>

#include <string>
#include <string_view>

namespace orv {

std::u16string getWindowText16(HWND window);
void setWindowText16(HWND window, std::u16string_view text);

}  // namespace orv
