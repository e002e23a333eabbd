// Opening web addresses and the help page in the user's browser.
#include <windows.h>
#include <shellapi.h>
#include <shlwapi.h>

#include "app/app_error.h"
#include "app/help.h"
#include "app/shell_win.h"
#include "app/ui_text.h"
#include "app/unicode.h"

namespace orv {

namespace {

// Starts the program registered for http with url as its parameter string, so an address that may
// contain spaces has to arrive already quoted.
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

void setBrowserOpen(BrowserOpen open) { gBrowserOpen = open ? open : openWithHttpProgram; }

void showHelpFrom(std::u16string_view folder) {
  char16_t address[kHelpAddressCapacity + 1];
  buildHelpAddress(folder, activeLanguage(), address);
  // Points into address, so the file check must come before quoting, which shifts the text by one
  // character.
  const char16_t* path = helpFilePath(address);
  const DWORD attributes = GetFileAttributesW(asWide(path));
  // The invalid value has all bits set, the directory bit included, so it is tested on its own
  // first.
  if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    quoteHelpAddress(address);
    openInBrowser(address);
  } else {
    raiseAppError(kAppErrFileNotFound, path);
  }
  // Reached from both branches, so an address that was cut is reported too.
  reportPendingError();
}

void showHelp() { showHelpFrom(asU16(helpFolder())); }

}  // namespace orv
