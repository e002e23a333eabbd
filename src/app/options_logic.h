#pragma once
// What the options dialog does with its controls, without the windows: the control states shown
// for the stored settings, and the Apply step that checks the separator choice and writes the
// changed choices into the settings record.
#include <cstdint>

#include "app/settings.h"

namespace orv {

inline constexpr int kNoSelection = -1;

// The controls of the dialog as plain values. The list indexes are the separator choice codes
// (0 point, 1 comma, 2 apostrophe, 3 narrow space); kNoSelection for an empty list.
struct OptionsControls {
  bool automaticSeparators = true;
  int decimalIndex = kNoSelection;
  int thousandsIndex = kNoSelection;
  bool groupCalculator = false;
  bool groupEquations = false;
  bool groupPrimes = false;
  std::uint32_t languageButton = 1;  // the checked button: 1 automatic, 2 English, 3 German
};

// The controls as the dialog shows them for the stored settings. With either separator choice
// automatic the box is checked and the lists show the separators in effect (those of the locale;
// a list stays empty when it has no such item), so that unchecking the box starts from them and
// edits abandoned earlier do not come back.
OptionsControls optionsControlsFor(const Settings& stored);

// The separator lists and their labels are enabled exactly when the automatic box is unchecked.
inline bool separatorListsEnabled(const OptionsControls& controls) {
  return !controls.automaticSeparators;
}

struct OptionsApplied {
  bool valid = false;              // false: error 1100 was raised and nothing changed
  bool separatorsChanged = false;  // the caller applies the new separator choices
  bool languageChanged = false;    // the caller asks about the restart
};

// The Apply step of OK. Invalid separators (an empty list, or both lists equal, with the
// automatic box unchecked) raise application error 1100 and change nothing, the language
// included. Otherwise every grouping flag, separator choice and the language that differ are
// written into the record, which is marked changed. Nothing is written while another
// application error is pending.
OptionsApplied applyOptions(const OptionsControls& controls, Settings& stored);

}  // namespace orv
