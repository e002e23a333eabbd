/*
 * Edits the list of calculator variables and keeps its selection valid as records come and go.
 * Typed text is cut to capacity and values are converted to the stored form, with conversion back
 * to the current decimal separator for display. Each successful edit sets the changed flag, and an
 * index outside the list leaves the store untouched.
 */
#include "tools/calculator/variable_store.h"

#include <algorithm>

#include "app/app_error.h"
#include "numbers/decimal/number_text.h"

namespace orv {

namespace {

// The ellipsis takes the last place, so the result is exactly capacity units long: at 10, eleven
// units become nine plus the ellipsis. Capacity must be at least 1, or the subtraction wraps.
std::u16string cutWithEllipsis(const std::u16string& text, std::size_t capacity) {
  if (text.size() <= capacity) return text;
  return text.substr(0, capacity - 1) + u"\u2026";
}

bool validIndex(const VariableStore& store, std::int64_t index) {
  return index >= 0 && index < static_cast<std::int64_t>(store.records.size());
}

}  // namespace

VariableStore& variableStore() {
  static VariableStore store;
  return store;
}

std::u16string cutVariableName(const std::u16string& typed) {
  return cutWithEllipsis(typed, static_cast<std::size_t>(kVariableNameCapacity));
}

std::u16string cutVariableValue(const std::u16string& typed) {
  return cutWithEllipsis(typed, static_cast<std::size_t>(kAnswerCapacity));
}

// Discards the current contents, and drops entries beyond kMaxVariables. Values are cut but not
// converted, so they must already be in stored form.
void loadVariables(VariableStore& store, const std::vector<CalculatorVariable>& fromSettings) {
  store = VariableStore{};
  for (const CalculatorVariable& v : fromSettings) {
    if (store.records.size() >= static_cast<std::size_t>(kMaxVariables)) break;
    store.records.push_back(CalculatorVariable{
        v.name.empty() ? std::u16string(u"var??") : cutVariableName(v.name), cutVariableValue(v.value)});
  }
  store.selection = store.records.empty() ? -1 : 0;
}

std::u16string shownVariableValue(const std::u16string& stored) {
  std::u16string shown = stored;
  std::replace(shown.begin(), shown.end(), u'.', gNumberText.decimalSeparator[0]);
  return shown;
}

// A position equal to the count appends; a full list or a position out of range returns -1 and
// changes nothing.
std::int64_t insertVariable(VariableStore& store, std::int64_t position) {
  const auto count = static_cast<std::int64_t>(store.records.size());
  if (count >= kMaxVariables || position < 0 || position > count) return -1;
  store.records.insert(store.records.begin() + position,
                       CalculatorVariable{newVariableName(store.records), u""});
  store.changed = true;
  store.selection = position;
  store.nameEdited = store.valueEdited = false;
  return position;
}

bool deleteSelectedVariable(VariableStore& store) {
  if (!validIndex(store, store.selection)) return false;
  store.records.erase(store.records.begin() + store.selection);
  const auto count = static_cast<std::int64_t>(store.records.size());
  // The index stays put, so the following record becomes selected. Deleting the last of three
  // moves it from 2 to 1, and deleting the only record gives -1.
  if (store.selection >= count) store.selection = count - 1;
  store.nameEdited = store.valueEdited = false;
  store.changed = true;
  return true;
}

// An invalid name is stored all the same; false means the error has been raised. An empty name is
// accepted.
bool storeVariableName(VariableStore& store, std::int64_t index, const std::u16string& typed) {
  if (!validIndex(store, index)) return true;
  const std::u16string name = cutVariableName(typed);
  store.records[static_cast<std::size_t>(index)].name = name;
  store.changed = true;
  if (name.empty() || isValidVariableName(name)) return true;
  raiseAppError(kAppErrVariableName, name.c_str());
  return false;
}

void storeVariableValue(VariableStore& store, std::int64_t index, const std::u16string& typed) {
  if (!validIndex(store, index)) return;
  // Cutting comes first, so typed group separators count towards the capacity.
  store.records[static_cast<std::size_t>(index)].value = storedVariableValue(cutVariableValue(typed));
  store.changed = true;
}

std::u16string assignResultToVariable(VariableStore& store, std::int64_t index,
                                      const std::u16string& answerText) {
  if (!validIndex(store, index)) return u"";
  // An answer that is too long becomes "?" rather than being cut, since a shortened number would
  // be a different value.
  std::u16string shown = u"?";
  if (answerText.size() <= static_cast<std::size_t>(kAnswerCapacity)) {
    shown.clear();
    const char16_t* g = gNumberText.groupSeparator;
    for (char16_t c : answerText)
      if (c != g[0] && c != g[1] && c != g[2]) shown.push_back(c);
  }
  // The record gets the point form, while the caller receives the text with the current decimal
  // separator.
  store.records[static_cast<std::size_t>(index)].value = storedVariableValue(shown);
  store.changed = true;
  return shown;
}

}  // namespace orv
