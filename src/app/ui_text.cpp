/*
 * Keeps one text pointer per slot and fills them all from the language table when a language is
 * selected, so that reading a text is a plain array lookup. The slots, the active language and the
 * language query are global state: the query must be installed before an automatic selection, and
 * pointers fetched earlier do not follow a later change.
 */
#include "app/ui_text.h"

namespace orv {

namespace {

constexpr char16_t kMissingText[] = u"???";
constexpr std::uint16_t kPrimaryLanguageGerman = 0x07;

std::uint16_t neutralLanguage() { return 0; }

DefaultLanguageQuery gLanguageQuery = neutralLanguage;
const char16_t* gSlots[kTextSlotCount] = {};
std::uint32_t gActiveLanguage = 0;

}  // namespace

void setDefaultLanguageQuery(DefaultLanguageQuery query) {
  gLanguageQuery = query != nullptr ? query : neutralLanguage;
}

void selectLanguage(std::uint32_t setting) {
  for (const char16_t*& slot : gSlots) slot = kMissingText;
  std::uint32_t language = setting;
  if (language != kLanguageEnglish && language != kLanguageGerman) {
    // The mask drops the sublanguage: 0x0807 becomes 0x007, German, while 0x0107 stays 0x107 and
    // gives English.
    const std::uint16_t primary = gLanguageQuery() & 0x3FF;
    language = primary == kPrimaryLanguageGerman ? kLanguageGerman : kLanguageEnglish;
  }
  for (int i = 0; i < kUiTextRowCount; ++i) {
    const UiTextRow& row = kUiTextRows[i];
    if (row.slot >= 0 && row.slot < kTextSlotCount)
      gSlots[row.slot] = language == kLanguageGerman ? row.german : row.english;
  }
  gActiveLanguage = language;
}

std::uint32_t activeLanguage() { return gActiveLanguage; }

const char16_t* uiText(int slot) {
  if (slot < 0 || slot >= kTextSlotCount || gSlots[slot] == nullptr) return kMissingText;
  return gSlots[slot];
}

}  // namespace orv
