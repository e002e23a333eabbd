#pragma once
// Every text the user interface shows comes from one table of numbered slots, filled once at
// start-up in English or German. Texts keep "&&" for a shown ampersand, "\r\n" for line breaks
// and "%s" / "%d" placeholders for the formatter of text_buffer.h.
#include <cstdint>

namespace orv {

inline constexpr int kTextSlotCount = 168;

// The language setting; the active language is English or German once a language is selected.
enum UiLanguage : std::uint32_t {
  kLanguageAutomatic = 1,
  kLanguageEnglish = 2,
  kLanguageGerman = 3,
};

// The operating system's user default language identifier; only its primary language (the low
// ten bits, 7 for German) is used. The Windows layer installs GetUserDefaultLangID; the
// portable build and the tests install their own. Without one the language is English.
using DefaultLanguageQuery = std::uint16_t (*)();
void setDefaultLanguageQuery(DefaultLanguageQuery query);

// Fills every slot from the table of the setting (1 automatic, 2 English, 3 German; any other
// value counts as automatic) and makes that language active.
void selectLanguage(std::uint32_t setting);

// kLanguageEnglish or kLanguageGerman; 0 before any language was selected.
std::uint32_t activeLanguage();

// The text of a slot; "???" for a slot that holds none (before selection, or out of range).
const char16_t* uiText(int slot);

// The rows of the two languages, in slot order (kept in ui_text_tables.cpp).
struct UiTextRow {
  int slot;
  const char16_t* english;
  const char16_t* german;
};
extern const UiTextRow kUiTextRows[];
extern const int kUiTextRowCount;

}  // namespace orv
