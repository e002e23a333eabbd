// Opening web addresses and the help page in the user's browser.
#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "app/app_error.h"
#include "app/help.h"
#include "app/shell_win.h"
#include "app/tool_windows_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "ui/window/window_library.h"

namespace orv {

namespace {

// Starts the user's browser on an address and finds the help page that belongs to a window. A help
// request goes from the window to a page name, then to an address whose file is checked before the
// browser is asked to open it. The opener sits behind a replaceable pointer; the default one
// starts the program registered for http with the address as its argument, and returns silently
// when the lookup fails.
void openWithHttpProgram(const char16_t* url) {
  wchar_t program[MAX_PATH];
  DWORD length = MAX_PATH;
  if (AssocQueryStringW(ASSOCF_NONE, ASSOCSTR_EXECUTABLE, L"http", L"open", program, &length) != S_OK)
    return;
  ShellExecuteW(nullptr, L"open", program, asWide(url), nullptr, SW_SHOWNORMAL);
}
BrowserOpen gBrowserOpen = openWithHttpProgram;

}  // namespace

void openInBrowser(const char16_t* url) { gBrowserOpen(url); }

// Null puts the default back, so the pointer is never null and openInBrowser can call it
// unchecked.
void setBrowserOpen(BrowserOpen open) { gBrowserOpen = open ? open : openWithHttpProgram; }

void showHelpFrom(std::u16string_view folder, std::u16string_view page) {
  char16_t address[kHelpAddressCapacity + 1];
  buildHelpAddress(folder, activeLanguage(), page, address);
  const char16_t* path = helpFilePath(address);
  const DWORD attributes = GetFileAttributesW(asWide(path));
  // A folder at that path counts as not found, just like a missing file.
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    quoteHelpAddress(address);
    openInBrowser(address);
  } else {
    raiseAppError(kAppErrFileNotFound, path);
  }
  reportPendingError();
}

void showHelp() { showHelpFrom(asU16(helpFolder())); }

namespace {

struct CommandPage {
  int command;
  const char16_t* page;
};
constexpr CommandPage kCommandPages[] = {
    {kCommandCalculator, u"calculator"},   {kCommandEquations, u"equations"},
    {kCommandLinear, u"linear"},           {kCommandPolynomials, u"polynomials"},
    {kCommandPrimeNumbers, u"primes"},     {kCommandPrimeFactors, u"factors"},
    {kCommandOptions, u"options"},
};

// The page of a tool window of the table; the variables window, which has no command, is the
// calculator's.
const char16_t* helpPageOfEntry(const ToolWindowEntry& entry) {
  // Command 0 alone does not decide: such an entry with another owner falls through to the
  // overview page.
  if (entry.command == 0 && entry.owner == ToolOwner::kCalculatorWindow) return u"calculator";
  for (const CommandPage& c : kCommandPages)
    if (c.command == entry.command) return c.page;
  return u"overview";
}

}  // namespace

void showHelpOfWindow(void* window) {
  const char16_t* page = nullptr;
  // Climbs the owner chain to the nearest window in the table, so a message box owned by the
  // linear window gives "linear". Since w is not null here, entries without a window cannot match.
  for (auto w = static_cast<HWND>(window); w != nullptr && page == nullptr;
       w = GetWindow(w, GW_OWNER)) {
    for (const ToolWindowEntry& entry : toolWindowTable())
      if (entry.window == w) page = helpPageOfEntry(entry);
  }
  showHelpFrom(asU16(helpFolder()), page != nullptr ? page : u"overview");
}

void installHelpKey() {
  setHelpKeyHandler([](HWND dialog) { showHelpOfWindow(dialog); });
}

}  // namespace orv
