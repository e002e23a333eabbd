#pragma once
// The calculator's variables as the variables window edits them: the list in order, the entry
// whose name and value the window shows, and the edits it commits. Process-wide, owned by the
// calculator; the window and the settings writer both work on it.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/calculator/calculator.h"

namespace orv {

struct VariableStore {
  std::vector<CalculatorVariable> records;  // in list order; values in standard notation
  std::int64_t selection = -1;              // the entry the window shows, -1 for none
  bool nameEdited = false;
  bool valueEdited = false;
  bool changed = false;  // set by every change; read by the settings writer at exit
};

VariableStore& variableStore();

// Start-up: the variables read from the settings, names cut to 10 characters (9 and "…"), an
// empty name becoming "var??", values cut to 88661 characters (the last one "…"); the first
// entry selected. The store counts as unchanged.
void loadVariables(VariableStore& store, const std::vector<CalculatorVariable>& fromSettings);

// A typed name or value as the store keeps it: at most 10 (name) or 88661 (value) characters,
// a longer text cut with "…" as its last character.
std::u16string cutVariableName(const std::u16string& typed);
std::u16string cutVariableValue(const std::u16string& typed);

// A value as shown and evaluated: each "." turned into the current decimal separator.
std::u16string shownVariableValue(const std::u16string& stored);

// "Add variable" (position = count) and "Insert variable" (position = selection): a variable
// named by newVariableName with an empty value, selected. Returns its index, or -1 when 100
// exist or the position is outside the list.
std::int64_t insertVariable(VariableStore& store, std::int64_t position);

// "Delete variable": removes the selected entry; the selection stays at its index, or moves to
// the new last entry (-1 when the list is empty). False when nothing is selected.
bool deleteSelectedVariable(VariableStore& store);

// Stores a typed name into the entry at index. An invalid non-empty name raises application
// error 1300 with the name and is stored all the same; returns false then.
bool storeVariableName(VariableStore& store, std::int64_t index, const std::u16string& typed);
// Stores a typed value: thousands separators removed, decimal separators turned into ".".
void storeVariableValue(VariableStore& store, std::int64_t index, const std::u16string& typed);
// "Assign result": the answer text becomes the value ("?" when longer than a value may be).
// Returns the text the value field shows.
std::u16string assignResultToVariable(VariableStore& store, std::int64_t index,
                                      const std::u16string& answerText);

}  // namespace orv
