// Entry of the Windows program.
#include <windows.h>

#include "app/shell_win.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  return orv::runProgram(instance);
}
