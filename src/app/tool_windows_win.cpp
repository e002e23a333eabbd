// Which tool windows exist. Each page adds its creator to its row; nothing else changes.
#include "app/tool_windows_win.h"

#include "app/help.h"
#include "app/shell_win.h"

namespace orv {

namespace {

// In creation order: the variables window needs the calculator window as its owner.
// clang-format off
// Creator                 owner                         menu command
ToolWindowEntry gToolWindows[] = {
    {createCalculatorWindow,   ToolOwner::kOwnerWindow,      kCommandCalculator,   nullptr},
    {createEquationsWindow,    ToolOwner::kOwnerWindow,      kCommandEquations,    nullptr},
    {createPrimeNumbersWindow, ToolOwner::kOwnerWindow,      kCommandPrimeNumbers, nullptr},
    {createPrimeFactorsWindow, ToolOwner::kOwnerWindow,      kCommandPrimeFactors, nullptr},
    {createOptionsWindow,      ToolOwner::kMainWindow,       kCommandOptions,      nullptr},
    {createPolynomialsWindow,  ToolOwner::kOwnerWindow,      kCommandPolynomials,  nullptr},
    {createAboutWindow,        ToolOwner::kMainWindow,       kCommandAbout,        nullptr},
    {createLinearWindow,       ToolOwner::kOwnerWindow,      kCommandLinear,       nullptr},
    {createVariablesWindow,    ToolOwner::kCalculatorWindow, 0,                    nullptr},
    {createGraphWindow,        ToolOwner::kOwnerWindow,      kCommandGraph,        nullptr},
};
// clang-format on

}  // namespace

void (*gShowHelp)() = showHelp;

std::span<ToolWindowEntry> toolWindowTable() {
  return gToolWindows;
}

}  // namespace orv
