/*
 * Converts the stored settings into control states for the options dialog, and accepted states
 * back into settings. With automatic separators the lists are filled from gNumberText instead of
 * the record. On the way back the separator choice is checked before the first write, so a refusal
 * leaves the record untouched, and the result tells the caller which changes need further action.
 */
#include "app/options_logic.h"

#include "app/app_error.h"
#include "numbers/decimal/number_text.h"

namespace orv {

namespace {

template <class T>
bool update(T& field, T value, Settings& stored) {
  if (field == value) return false;
  field = value;
  stored.changed = true;
  return true;
}

// The item of a separator list that shows c (the lists hold the choices in code order), or none.
int listIndexOf(char16_t c, bool thousands) {
  constexpr char16_t kItems[] = {u'.', u',', u'\'', u'\u202F'};
  // Decimals offer only the first two items, so an apostrophe gives 2 for thousands but
  // kNoSelection for decimals.
  const int count = thousands ? 4 : 2;
  for (int i = 0; i < count; ++i)
    if (kItems[i] == c) return i;
  return kNoSelection;
}

}  // namespace

OptionsControls optionsControlsFor(const Settings& stored) {
  OptionsControls c;
  c.automaticSeparators = stored.decimalSeparator == kSeparatorAutomatic ||
                          stored.thousandsSeparator == kSeparatorAutomatic;
  if (!c.automaticSeparators) {
    c.decimalIndex = static_cast<int>(stored.decimalSeparator);
    c.thousandsIndex = static_cast<int>(stored.thousandsSeparator);
  } else {
    c.decimalIndex = listIndexOf(gNumberText.decimalSeparator[0], false);
    c.thousandsIndex = listIndexOf(gNumberText.groupSeparator[0], true);
  }
  c.groupCalculator = stored.groupCalculator;
  c.groupEquations = stored.groupEquations;
  c.groupPrimes = stored.groupPrimes;
  c.languageButton = stored.language == 2 || stored.language == 3 ? stored.language : 1;
  return c;
}

OptionsApplied applyOptions(const OptionsControls& controls, Settings& stored) {
  OptionsApplied result;
  std::uint32_t decimal = kSeparatorAutomatic;
  std::uint32_t thousands = kSeparatorAutomatic;
  if (!controls.automaticSeparators) {
    if (controls.decimalIndex < 0 || controls.thousandsIndex < 0 ||
        controls.decimalIndex == controls.thousandsIndex) {
      raiseAppError(kAppErrSeparators);
      return result;
    }
    decimal = static_cast<std::uint32_t>(controls.decimalIndex);
    thousands = static_cast<std::uint32_t>(controls.thousandsIndex);
  }
  result.valid = true;
  // The choice counts as valid here although nothing is written, and both change flags stay false.
  if (appErrorCode() != 0) return result;

  update(stored.groupCalculator, controls.groupCalculator, stored);
  update(stored.groupEquations, controls.groupEquations, stored);
  update(stored.groupPrimes, controls.groupPrimes, stored);
  // Two separate calls, because joining them with || would skip the thousands update whenever the
  // decimal separator changed.
  const bool decimalChanged = update(stored.decimalSeparator, decimal, stored);
  const bool thousandsChanged = update(stored.thousandsSeparator, thousands, stored);
  result.separatorsChanged = decimalChanged || thousandsChanged;

  // Any other value becomes 1, as in optionsControlsFor.
  const std::uint32_t language =
      controls.languageButton == 2 || controls.languageButton == 3 ? controls.languageButton : 1;
  result.languageChanged = update(stored.language, language, stored);
  return result;
}

}  // namespace orv
