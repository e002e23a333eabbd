#pragma once
// Multi-line edit boxes that do not wrap their lines themselves. The system's word wrap measures
// the rest of a paragraph again for every line it makes, so a number of 20,000 digits takes
// minutes to show; here the program breaks the text into lines of the box's width once, with
// soft breaks ("\r\r\n", the edit control's own mark of a wrapped line), and readers of the text
// never see them. The box is made with ES_MULTILINE and ES_AUTOHSCROLL, without word wrap.
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace orv {

inline constexpr char16_t kSoftBreak[] = u"\r\r\n";

// The text without its soft breaks, and positions between the two forms. A position inside a
// soft break counts as the position before it.
std::u16string withoutSoftBreaks(std::u16string_view broken);
std::size_t unbrokenPosition(std::u16string_view broken, std::size_t position);
std::size_t brokenPosition(std::u16string_view broken, std::size_t unbroken);

// The text broken into lines that fit the box's formatting rectangle in its font; after a blank
// where one lies in the second half of a line, else after the last character that fits.
std::u16string breakIntoLines(HWND box, std::u16string_view text);

// The box's text and selection as its readers see them.
std::u16string unbrokenText(HWND box);
void unbrokenSelection(HWND box, std::size_t* start, std::size_t* end);
// Sets the text, broken into lines, and the selection; undoable replaces the whole text as one
// step that Ctrl+Z takes back.
void setUnbrokenText(HWND box, std::u16string_view text, std::size_t start, std::size_t end,
                     bool undoable);
// Breaks the text again after the box's width or text changed, keeping the selection and the
// first line shown; false, and the box untouched, when the lines already are as they should be.
bool rebreakLines(HWND box);
// The selected text without soft breaks, or the whole text when nothing is selected and whole
// is true; empty when there is nothing to copy.
std::u16string unbrokenSelectedText(HWND box, bool whole);
// CF_UNICODETEXT of the clipboard, empty when it holds none.
std::u16string clipboardText(HWND owner);
void copyTextToClipboard(HWND owner, const std::u16string& text);

}  // namespace orv
