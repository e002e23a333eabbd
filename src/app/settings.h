#pragma once
// The user's choices kept between runs in "UserSettings_3.8.ini": the record, and the file's text
// read and written as bytes (UTF-16 little-endian with byte-order mark). The folder and the file
// calls are the Windows layer's (settings_win.cpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

inline constexpr std::uint32_t kSeparatorAutomatic = 0xFFFFFFFF;
inline constexpr int kMaxSettingsVariables = 100;

struct SettingsVariable {
  std::u16string name;
  std::u16string value;
};

struct Settings {
  std::uint32_t language = 1;                              // 1 automatic, 2 English, 3 German
  std::uint32_t decimalSeparator = kSeparatorAutomatic;    // 0 point, 1 comma
  std::uint32_t thousandsSeparator = kSeparatorAutomatic;  // 0 point, 1 comma, 2 ', 3 U+202F
  bool groupCalculator = false;  // thousands separators in the scientific calculator
  bool groupEquations = false;   // ... in equations, linear systems and polynomials
  bool groupPrimes = false;      // ... in prime numbers and factors
  std::uint32_t angleUnit = 2;   // 1 degrees, 2 radians, 3 grads
  std::uint32_t numberType = 1;  // 1 real, 2 complex, 10 unsigned integer, 11 rational
  std::int64_t decimalPrecision = 0;
  std::int64_t outputBase = 10;
  bool lowerCaseHex = false;
  std::vector<SettingsVariable> variables;
  bool showWelcome = true;
  bool changed = false;  // not stored: the file is written only when set
};

// The process-wide record, used on the user-interface thread only.
Settings& settings();

// Called first by saveSettingsIfChanged: the calculator copies its variable list into the record
// (marking it changed) when the list changed since start-up.
void setSettingsSaveHook(void (*hook)());

// Characters a number text cannot use as a separator: control characters, the space, "(", ")",
// "+", "-" and the decimal digits.
bool refusedSeparator(char16_t c);

// Applies the separator choices to the arithmetic context (error 100 for a refused character).
void applySeparatorChoices(std::uint32_t decimalChoice, std::uint32_t thousandsChoice);

// The start-up form: when exactly one choice is automatic, both become automatic (and the record
// is marked changed); then the choices of the record are applied.
void applyStartupSeparatorChoices();

// --- the file's text -----------------------------------------------------------------------------
// Reads the text of a settings file (any bytes: a text without the byte-order mark reads as
// empty, an odd last byte and everything from a zero character on are ignored) into a record of
// defaults and whatever reads. The result is not marked changed.
Settings readSettingsText(std::string_view bytes);

// The file's text for a record: byte-order mark, then every key in the fixed order.
std::string writeSettingsText(const Settings& record);

// --- the file ----------------------------------------------------------------------------------
// Reads the file at path into the record (defaults when it is missing or unreadable).
void loadSettingsFrom(const std::u16string& path);
// Calls the save hook; then, when the record is marked changed, replaces the file at path with
// its text and clears the mark (also when the file could not be written). True when written.
bool saveSettingsIfChangedTo(const std::u16string& path);

// The Windows layer (settings_win.cpp): the per-user path, created folder included, computed
// once; and the two operations above on it.
std::u16string settingsPath();
void loadSettings();
bool saveSettingsIfChanged();
// Tests only: the path settingsPath returns from now on (empty: the per-user path again).
void setSettingsPathForTest(const std::u16string& path);

}  // namespace orv
