#pragma once
// What the calculator window and its variables window ask of each other (Windows layer).
#include <windows.h>

#include <string>

namespace orv {

// The calculator window's side.
HWND calculatorInputLine();
const std::u16string& calculatorAnswerText();
void markCalculatorInputEdited();  // "Take name" edited the input line

// The variables window's side: "var" places it below the input line and shows it in front.
void showVariablesWindow();
HWND variablesWindow();

}  // namespace orv
