#pragma once
// The user's choices kept between runs in "UserSettings_3.8.ini": the record, and the file's text
// read and written as bytes (written as UTF-16 little-endian with byte-order mark). The folder and the file
// calls are the Windows layer's (settings_win.cpp).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "formula/formula.h"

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

// What this copy of the program knows of its file: a save keeps what another copy wrote since
// in every field this copy left alone (mergeSettings).
struct SettingsFileState {
  std::u16string path;        // as last loaded
  Settings asRead;            // the record as this copy last read or wrote the file
  std::string bytes;          // the file's bytes then
  bool kept = true;           // an unreadable file there was copied aside (or there was none)
  std::u16string keptAs;      // where
  std::uint32_t problem = 0;  // the application error that loading found, until raised
  std::u16string tooDeep;     // the first variable no formula can use, until named
};
SettingsFileState& settingsFileState();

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
// Reads the text of a settings file into a record of defaults and whatever reads. The program
// writes UTF-16 little-endian with byte-order mark; UTF-16 of either order with or without the
// mark and UTF-8 with or without it read as well. The text ends at a zero character. The result
// is not marked changed. allUsed (when given) tells whether nothing of the file was left out: the
// bytes decode cleanly, every line is one the single pass takes, every value is one its key
// knows, and the last line has its line end (a file cut short usually lacks it).
Settings readSettingsText(std::string_view bytes, bool* allUsed = nullptr);

// The file's text for a record: byte-order mark, then every key in the fixed order.
std::string writeSettingsText(const Settings& record);

// The record written over the file of another copy of the program: each field this copy changed
// (current differs from asRead, the record as this copy read or last wrote the file) comes from
// current, every other one from onDisk. Variables are merged by name: this copy's added, changed
// and deleted names are applied to the list on disk; a list on disk that is still the one read
// is replaced by this copy's list as it stands (order included).
Settings mergeSettings(const Settings& onDisk, const Settings& asRead, const Settings& current);

// --- the file ----------------------------------------------------------------------------------
// Reads the file at path into the record (defaults when it is missing). An existing file that
// does not read completely (see readSettingsText) is first copied beside itself as
// "<name>.bad" (or "<name>.bad2" ... when taken), and the record is marked changed so that a
// readable file replaces it at exit; raiseSettingsLoadProblem tells the user.
void loadSettingsFrom(const std::u16string& path);
// Raises, once each, the application errors that describe what loading found: an unreadable
// file and where it was kept (or that it could not be kept), then the first variable nested too
// deeply for any formula (kept as text all the same). False when nothing is left to tell.
bool raiseSettingsLoadProblem();

// The most parentheses a formula can hold open at once: one more fills the formula stack. A
// saved variable is never evaluated when read; only its nesting is counted, in one pass.
inline constexpr std::int64_t kMaxFormulaNesting = kFormulaStackEntries - 1;
std::int64_t parenthesisNesting(std::u16string_view text);

// Calls the save hook; then, when the record is marked changed, reads the file again (another
// copy may have written it since), merges (mergeSettings) and replaces the file with the result
// in one step. An unreadable file found there is kept beside it first, as loading does. On
// success the mark is cleared and true returned; on failure the application error names the
// file and the reason, the mark stays (a later save tries again) and false is returned. True
// when nothing needed writing.
bool saveSettingsIfChangedTo(const std::u16string& path);

// Tests only: the record and the file state, both back to the defaults.
void resetSettingsForTest();

// The Windows layer (settings_win.cpp): the per-user path, created folder included, computed
// once; and the operations above on it.
std::u16string settingsPath();
void loadSettings();
bool saveSettingsIfChanged();
// Tests only: the path settingsPath returns from now on (empty: the per-user path again).
void setSettingsPathForTest(const std::u16string& path);

}  // namespace orv
