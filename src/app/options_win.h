#pragma once
// The options dialog's window side (createOptionsWindow is declared with the other tool-window
// creators in shell_win.h): its controls for the tests that drive it, and the start of a new
// instance after a change of language, which the tests replace.
#include <windows.h>

namespace orv {

struct OptionsWindowControls {
  HWND dialog, tabs, numberPage, languagePage;
  HWND automatic, decimalLabel, decimalList, thousandsLabel, thousandsList;
  HWND groupCalculator, groupEquations, groupPrimes;
  HWND languageAutomatic, languageEnglish, languageGerman;
  HWND ok, cancel;
};
const OptionsWindowControls& optionsWindowControls();

// Starts the program file anew without arguments; the default calls CreateProcessW and closes
// the handles at once. A failure is not reported.
using InstanceStart = void (*)(const wchar_t* programFile);
void setInstanceStart(InstanceStart start);  // null restores the default

}  // namespace orv
