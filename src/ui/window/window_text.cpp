/*
 * Moves text between UTF-16 strings and Win32's null-terminated wide buffers.
 */
#include "ui/window/window_text.h"

#include "app/unicode.h"

namespace orv {

std::u16string getWindowText16(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
  const int copied = GetWindowTextW(window, asWide(text.data()), length + 1);
  // Drops the terminator and any overestimated length; a failed copy gives an empty string.
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void setWindowText16(HWND window, std::u16string_view text) {
  // A view may lack the terminator SetWindowTextW needs.
  const std::u16string terminated(text);
  SetWindowTextW(window, asWide(terminated.c_str()));
}

}  // namespace orv
