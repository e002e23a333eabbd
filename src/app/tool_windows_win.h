#pragma once
// The tool windows as the shell knows them: one table, in creation order, of each window's
// creator, owner, menu command and created window. A page joins by naming its creator in
// tool_windows_win.cpp; an entry without a creator is a page that does not exist yet.
#include <windows.h>

#include <span>

namespace orv {

enum class ToolOwner { kOwnerWindow, kMainWindow, kCalculatorWindow };

struct ToolWindowEntry {
  HWND (*create)(HWND owner);  // nullptr while the page does not exist
  ToolOwner owner;
  int command;  // the menu command that shows it; 0 for none
  HWND window;  // set when created
};

// Menu commands of the main window.
inline constexpr int kCommandOptions = 101;
inline constexpr int kCommandExit = 102;
inline constexpr int kCommandCalculator = 201;
inline constexpr int kCommandEquations = 202;
inline constexpr int kCommandLinear = 203;
inline constexpr int kCommandPolynomials = 204;
inline constexpr int kCommandPrimeNumbers = 205;
inline constexpr int kCommandPrimeFactors = 206;
inline constexpr int kCommandGraph = 207;
inline constexpr int kCommandShowHelp = 301;
inline constexpr int kCommandAbout = 302;  // shown modally, also as the welcome box

// The table (tests put creators of their own into it).
std::span<ToolWindowEntry> toolWindowTable();

// Opens the help page; nullptr while help does not exist (Show Help then does nothing).
extern void (*gShowHelp)();

}  // namespace orv
