#pragma once
// The help pages and the web addresses the program opens: the address of the help page of the
// active language, and the start of the user's web browser (the Windows layer, help_win.cpp).
#include <cstdint>
#include <string_view>

namespace orv {

// The help address is built in 260 characters: 259 and the terminating zero.
inline constexpr int kHelpAddressCapacity = 259;

// "file:///" + helpFolder + "\Orvandel\overview" + "_en" / "_de" (by language, "_??" for any
// other) + ".html". Longer than 259 characters it is cut with "…" as the last one and error
// 9002 is raised. Returns the address's length.
int buildHelpAddress(std::u16string_view helpFolder, std::uint32_t language,
                     char16_t (&address)[kHelpAddressCapacity + 1]);
// The same for another page of the help ("primes" for primes_en.html).
int buildHelpAddress(std::u16string_view helpFolder, std::uint32_t language,
                     std::u16string_view page, char16_t (&address)[kHelpAddressCapacity + 1]);

// The file path inside a help address (the part after "file:///").
const char16_t* helpFilePath(const char16_t* address);

// Encloses the address in double quotation marks, as the browser's parameter; when they do not
// both fit, the text is cut with "…" as the last character and error 9002 is raised.
void quoteHelpAddress(char16_t (&address)[kHelpAddressCapacity + 1]);

// Opens url in the program associated with "http"; nothing happens without one.
void openInBrowser(const char16_t* url);
// Replaces what openInBrowser does, so that tests start no program; null restores it.
using BrowserOpen = void (*)(const char16_t* url);
void setBrowserOpen(BrowserOpen open);

// Opens the help page of the active language from the help folder beside the program (the
// shell's helpFolder), or reports error 1005 naming the missing file.
void showHelp();
// The same with the help folder given, for the overview or the page given.
void showHelpFrom(std::u16string_view folder, std::u16string_view page = u"overview");

// F1 in a window: the help page of the tool window that holds it (or owns it), the overview
// for any other. Installed as the window library's help key handler at start-up.
void showHelpOfWindow(void* window);
void installHelpKey();

}  // namespace orv
