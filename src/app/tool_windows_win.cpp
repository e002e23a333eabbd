// Which tool windows exist. Each page adds its creator to its row; nothing else changes.
#include "app/tool_windows_win.h"

#include "app/shell_win.h"

namespace orv {

namespace {

// In creation order: the variables window needs the calculator window as its owner.
// clang-format off
// Creator (nullptr until the page exists)  owner                         menu command
ToolWindowEntry gToolWindows[] = {
    {nullptr /* createCalculatorWindow */,   ToolOwner::kOwnerWindow,      kCommandCalculator,   nullptr},
    {nullptr /* createEquationsWindow */,    ToolOwner::kOwnerWindow,      kCommandEquations,    nullptr},
    {createPrimeNumbersWindow,               ToolOwner::kOwnerWindow,      kCommandPrimeNumbers, nullptr},
    {createPrimeFactorsWindow,               ToolOwner::kOwnerWindow,      kCommandPrimeFactors, nullptr},
    {nullptr /* createOptionsWindow */,      ToolOwner::kMainWindow,       kCommandOptions,      nullptr},
    {nullptr /* createPolynomialsWindow */,  ToolOwner::kOwnerWindow,      kCommandPolynomials,  nullptr},
    {nullptr /* createAboutWindow */,        ToolOwner::kMainWindow,       kCommandAbout,        nullptr},
    {nullptr /* createLinearWindow */,       ToolOwner::kOwnerWindow,      kCommandLinear,       nullptr},
    {nullptr /* createVariablesWindow */,    ToolOwner::kCalculatorWindow, 0,                    nullptr},
};
// clang-format on

}  // namespace

void (*gShowHelp)() = nullptr;  // showHelp

std::span<ToolWindowEntry> toolWindowTable() {
  return gToolWindows;
}

}  // namespace orv
