/*
 * Converts between a text as its readers know it and the broken form an edit box holds, and moves
 * text to and from the clipboard. Nothing is stored here: the box's own text is the only state,
 * and the unbroken form is worked out from it on each call. Writers pass text through
 * breakIntoLines, readers through withoutSoftBreaks. Selections cross over with unbrokenPosition
 * and brokenPosition, which must be given the same broken text that the positions belong to.
 */
#include "ui/window/soft_breaks.h"

#include <algorithm>

#include "app/unicode.h"
#include "ui/window/window_text.h"

namespace orv {

namespace {

// Characters in kSoftBreak without its terminator; softBreakAt spells out the same three, so all
// must change together.
constexpr std::size_t kBreakLength = 3;

// The length test comes first, so the three reads stay inside the text.
bool softBreakAt(std::u16string_view text, std::size_t i) {
  return i + kBreakLength <= text.size() && text[i] == u'\r' && text[i + 1] == u'\r' &&
         text[i + 2] == u'\n';
}

// The first half of a UTF-16 surrogate pair, which must not end a line without its second half.
bool highSurrogate(char16_t c) { return c >= 0xD800 && c < 0xDC00; }

// Room for the lines: the formatting rectangle less a pixel or two, so that a line that just
// fits never makes the box scroll sideways.
int lineWidth(HWND box) {
  RECT r{};
  SendMessageW(box, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&r));
  return std::max(1, static_cast<int>(r.right - r.left) - 2);
}

void select(HWND box, std::size_t start, std::size_t end) {
  SendMessageW(box, EM_SETSEL, start, static_cast<LPARAM>(end));
}

}  // namespace

// Only the full three-character mark is dropped; a hard "\r\n" has a single '\r' and is copied
// through.
std::u16string withoutSoftBreaks(std::u16string_view broken) {
  std::u16string text;
  text.reserve(broken.size());
  for (std::size_t i = 0; i < broken.size();) {
    if (softBreakAt(broken, i)) {
      i += kBreakLength;
    } else {
      text.push_back(broken[i++]);
    }
  }
  return text;
}

// In "ab\r\r\ncd" the positions 2 to 5 all give 2, and 6 gives 3. A position past the end counts
// as the end.
std::size_t unbrokenPosition(std::u16string_view broken, std::size_t position) {
  std::size_t unbroken = 0;
  for (std::size_t i = 0; i < broken.size() && i < position;) {
    if (softBreakAt(broken, i)) {
      i += kBreakLength;
    } else {
      ++unbroken;
      ++i;
    }
  }
  return unbroken;
}

// In "ab\r\r\ncd" position 2 gives 5, the start of the second line, and 3 gives 6. A position past
// the end gives the length of the broken text.
std::size_t brokenPosition(std::u16string_view broken, std::size_t unbroken) {
  std::size_t i = 0;
  for (std::size_t seen = 0; i < broken.size();) {
    if (softBreakAt(broken, i)) {
      // The end of a line stays before its break; a position after it starts the next line.
      if (seen == unbroken) return i + kBreakLength;
      i += kBreakLength;
      continue;
    }
    if (seen == unbroken) return i;
    ++seen;
    ++i;
  }
  return i;
}

std::u16string breakIntoLines(HWND box, std::u16string_view text) {
  HDC dc = GetDC(box);
  // Without a device context nothing can be measured, so the text comes back without soft breaks.
  if (!dc) return std::u16string(text);
  // Widths hold only for the font the box draws with, so it is selected before any measuring.
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(box, WM_GETFONT, 0, 0)));
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // A box made very narrow keeps lines of a few words, which it cuts off, rather than making a
  // line of every character.
  const int width = std::max(lineWidth(box), 16 * static_cast<int>(metrics.tmAveCharWidth));
  // How many characters to measure at a time: enough for a line of narrow characters.
  const std::size_t probe = static_cast<std::size_t>(4 * width / std::max(1L, metrics.tmAveCharWidth)) + 8;
  std::u16string broken;
  broken.reserve(text.size() + text.size() / 8);
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t paragraphEnd = pos;
    while (paragraphEnd < text.size() && text[paragraphEnd] != u'\r' && text[paragraphEnd] != u'\n')
      ++paragraphEnd;
    while (pos < paragraphEnd) {
      std::size_t count = std::min(paragraphEnd - pos, probe);
      int fit = 0;
      SIZE size{};
      // When every measured character fits, the line may be longer still, so the count doubles
      // until something no longer fits or the paragraph ends.
      for (;;) {
        GetTextExtentExPointW(dc, asWide(text.data() + pos), static_cast<int>(count), width, &fit,
                              nullptr, &size);
        if (static_cast<std::size_t>(fit) < count || count == paragraphEnd - pos) break;
        count = std::min(paragraphEnd - pos, 2 * count);
      }
      std::size_t cut = static_cast<std::size_t>(fit);
      if (cut >= paragraphEnd - pos) {
        broken.append(text.substr(pos, paragraphEnd - pos));
        pos = paragraphEnd;
        break;
      }
      // A line takes at least one character even if that is too wide, or the loop would never
      // advance.
      if (cut < 1) cut = 1;
      // With 10 characters fitting, the places 10 down to 6 are tried; a blank as the eighth
      // character makes cut 8, so the blank ends its line.
      for (std::size_t k = cut; k > cut / 2 && k > 1; --k)
        if (text[pos + k - 1] == u' ') {
          cut = k;
          break;
        }
      if (cut > 1 && highSurrogate(text[pos + cut - 1])) --cut;
      broken.append(text.substr(pos, cut));
      broken.append(kSoftBreak);
      pos += cut;
    }
    // The hard break itself, whatever its form.
    while (pos < text.size() && (text[pos] == u'\r' || text[pos] == u'\n')) broken.push_back(text[pos++]);
  }
  SelectObject(dc, old);
  ReleaseDC(box, dc);
  return broken;
}

std::u16string unbrokenText(HWND box) { return withoutSoftBreaks(getWindowText16(box)); }

void unbrokenSelection(HWND box, std::size_t* start, std::size_t* end) {
  DWORD from = 0;
  DWORD to = 0;
  // The positions are taken through the pointers because the message's return value has only 16
  // bits for each.
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  const std::u16string broken = getWindowText16(box);
  *start = unbrokenPosition(broken, from);
  *end = unbrokenPosition(broken, to);
}

void setUnbrokenText(HWND box, std::u16string_view text, std::size_t start, std::size_t end,
                     bool undoable) {
  const std::u16string broken = breakIntoLines(box, text);
  if (undoable) {
    select(box, 0, static_cast<std::size_t>(-1));
    SendMessageW(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(broken.c_str()));
  } else if (getWindowText16(box) != broken) {
    setWindowText16(box, broken);
  }
  // EM_SETSEL does not scroll, so the caret is brought into view afterwards.
  select(box, brokenPosition(broken, start), brokenPosition(broken, end));
  SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

bool rebreakLines(HWND box) {
  const std::u16string broken = getWindowText16(box);
  const std::u16string text = withoutSoftBreaks(broken);
  const std::u16string again = breakIntoLines(box, text);
  if (again == broken) return false;
  // Selection and first visible line are read before the new text replaces them, and kept as
  // unbroken positions, which are the same in both layouts.
  DWORD from = 0;
  DWORD to = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  const auto firstLine = static_cast<WPARAM>(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0));
  const auto firstChar = static_cast<std::size_t>(SendMessageW(box, EM_LINEINDEX, firstLine, 0));
  const std::size_t top = unbrokenPosition(broken, firstChar);
  const std::size_t start = unbrokenPosition(broken, from);
  const std::size_t end = unbrokenPosition(broken, to);
  setWindowText16(box, again);
  select(box, brokenPosition(again, start), brokenPosition(again, end));
  const LRESULT line = SendMessageW(box, EM_LINEFROMCHAR, brokenPosition(again, top), 0);
  SendMessageW(box, EM_LINESCROLL, 0, line);
  return true;
}

std::u16string unbrokenSelectedText(HWND box, bool whole) {
  DWORD from = 0;
  DWORD to = 0;
  SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  const std::u16string broken = getWindowText16(box);
  if (from == to) return whole ? withoutSoftBreaks(broken) : std::u16string();
  // Both ends are held to the text's length, as substr throws for a start beyond it.
  const std::size_t a = std::min<std::size_t>(from, broken.size());
  const std::size_t b = std::min<std::size_t>(to, broken.size());
  return withoutSoftBreaks(std::u16string_view(broken).substr(std::min(a, b), b > a ? b - a : a - b));
}

std::u16string clipboardText(HWND owner) {
  std::u16string text;
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const char16_t*>(GlobalLock(data))) {
      // The block's size bounds the search for the terminator, in case the data has none.
      const SIZE_T capacity = GlobalSize(data) / sizeof(char16_t);
      SIZE_T length = 0;
      while (length < capacity && chars[length] != 0) ++length;
      text.assign(chars, length);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

void copyTextToClipboard(HWND owner, const std::u16string& text) {
  if (!OpenClipboard(owner)) return;
  EmptyClipboard();
  // One more character for the terminator that CF_UNICODETEXT requires.
  const std::size_t bytes = (text.size() + 1) * sizeof(char16_t);
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    if (void* target = GlobalLock(memory)) {
      CopyMemory(target, text.c_str(), bytes);
      GlobalUnlock(memory);
      // Once accepted, the memory belongs to the system and must not be freed here; it is freed
      // only when refused.
      if (!SetClipboardData(CF_UNICODETEXT, memory)) GlobalFree(memory);
    } else {
      GlobalFree(memory);
    }
  }
  CloseClipboard();
}

}  // namespace orv
