// Entry of the command-line tool, natively and as the Windows console program.
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "app/ui_text.h"
#include "app/unicode.h"

int wmain(int argc, wchar_t** argv) {
  // Windows hands over UTF-16 arguments; the tool speaks UTF-8 on both systems.
  SetConsoleOutputCP(CP_UTF8);
  SetConsoleCP(CP_UTF8);
  // Without --lang or a locale variable the texts follow the user's Windows language.
  orv::setDefaultLanguageQuery([] { return static_cast<std::uint16_t>(GetUserDefaultUILanguage()); });
  std::vector<std::string> owned;
  owned.reserve(static_cast<std::size_t>(argc));
  for (int i = 1; i < argc; ++i) owned.push_back(orv::utf16ToUtf8(orv::asU16(argv[i])));
  std::vector<std::string_view> args(owned.begin(), owned.end());
  return orv::runCli(args, std::cout, std::cerr, _isatty(_fileno(stdin)) != 0);
}
#else
#include <unistd.h>

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return orv::runCli(args, std::cout, std::cerr, isatty(STDIN_FILENO) != 0);
}
#endif
