#pragma once
// The frame every tool window plugs into: the program's start-up and message loop, the owner and
// main windows, and one creator per tool window. A page file defines its creator; the shell calls
// each one once at start-up, in its fixed order, and shows the window from the menu.
#include <windows.h>

namespace orv {

// The whole life of the process; returns the exit code of the quit message.
int runProgram(HINSTANCE instance);

HWND ownerWindow();  // hidden; owns the tool windows
HWND mainWindow();   // the menu window

// The folder of the help pages: the program's folder followed by "\HtmlBrowserHelpFiles" (cut
// to 259 characters ending in "…", with error 9002 raised, when longer).
const wchar_t* helpFolder();

// Tests only: destroys the main window and the tool windows of the last runProgram, so that it
// can run again in the same process.
void closeProgramWindowsForTest();

// Shows a tool window (restored if minimized, maximized if it was) and brings it to the front.
void showToolWindow(HWND window);

// Creators of the tool windows, all hidden. Each is defined by its page file; the shell's table
// of tool windows (tool_windows_win.cpp) names those that exist.
HWND createCalculatorWindow(HWND owner);
HWND createVariablesWindow(HWND calculatorWindow);
HWND createEquationsWindow(HWND owner);
HWND createPrimeNumbersWindow(HWND owner);
HWND createPrimeFactorsWindow(HWND owner);
HWND createOptionsWindow(HWND mainWindow);
HWND createPolynomialsWindow(HWND owner);
HWND createAboutWindow(HWND mainWindow);
HWND createLinearWindow(HWND owner);
HWND createGraphWindow(HWND owner);

}  // namespace orv
