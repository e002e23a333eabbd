#include "app/settings.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/ui_text.h"
#include "app/unicode.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"

namespace orv {

namespace {

Settings gSettings;
SettingsFileState gFile;
void (*gSaveHook)() = nullptr;

// A file larger than this is read only this far (the largest file the program writes, 100
// variables of 88,661 characters, is about 18 MB).
constexpr std::size_t kMaxSettingsFileBytes = 64u * 1024u * 1024u;

// One value list of a key: the texts in the order of their values. The first text of a value is
// the one written; reading compares exactly.
struct Choice {
  const char16_t* text;
  std::uint32_t value;
};

constexpr Choice kLanguages[] = {{u"(automatic)", 1}, {u"English", 2}, {u"German", 3}};
// The values from 0 up are also the arguments of decimalCharacter and thousandsCharacter below, so
// the numbering here and there must change together.
constexpr Choice kDecimalSeparators[] = {
    {u"(automatic)", kSeparatorAutomatic}, {u"point", 0}, {u"comma", 1}};
constexpr Choice kThousandsSeparators[] = {{u"(automatic)", kSeparatorAutomatic},
                                           {u"point", 0},
                                           {u"comma", 1},
                                           {u"apostrophe", 2},
                                           {u"space_U202F", 3}};
constexpr Choice kAngleUnits[] = {{u"deg", 1}, {u"rad", 2}, {u"gon", 3}};
constexpr Choice kNumberTypes[] = {{u"rat", 11}, {u"real", 1}, {u"cplx", 2}, {u"uint", 10}};

// A key's value: missing (the key is not where the pass expects it) or the text after "=".
using KeyValue = std::optional<std::u16string_view>;

template <std::size_t N>
std::uint32_t readChoice(KeyValue value, const Choice (&list)[N], std::uint32_t fallback,
                         bool& allUsed) {
  if (!value) return fallback;
  for (const Choice& c : list)
    if (*value == c.text) return c.value;
  allUsed = false;
  return fallback;
}

// "1" or "0" as the program writes them; test is the key's own rule for the flag.
bool readFlag(KeyValue value, bool fallback, bool (*test)(std::u16string_view), bool& allUsed) {
  if (!value) return fallback;
  if (*value != u"0" && *value != u"1") allUsed = false;
  return test(*value);
}

template <std::size_t N>
std::u16string_view choiceText(std::uint32_t value, const Choice (&list)[N]) {
  for (const Choice& c : list)
    if (value == c.value) return c.text;
  return u"???";
}

// The leading decimal integer (optional sign, then digits); 0 when there is none, the nearest
// limit when it does not fit. whole tells whether the integer is all of the value.
std::int64_t leadingInteger(std::u16string_view value, bool* whole = nullptr) {
  std::size_t i = 0;
  const bool negative = i < value.size() && value[i] == u'-';
  if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) ++i;
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int64_t>::max();
  std::uint64_t magnitude = 0;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    const std::uint64_t digit = value[i] - u'0';
    magnitude = magnitude > (kLimit + 1 - digit) / 10 ? kLimit + 1 : magnitude * 10 + digit;
  }
  if (whole != nullptr)
    *whole = i == value.size() && i > 0 && value[i - 1] >= u'0' && value[i - 1] <= u'9' &&
             magnitude <= kLimit + (negative ? 1 : 0);
  if (negative)
    return magnitude > kLimit ? std::numeric_limits<std::int64_t>::min()
                              : -static_cast<std::int64_t>(magnitude);
  return static_cast<std::int64_t>(magnitude > kLimit ? kLimit : magnitude);
}

// The single forward pass over the file text: one cursor, every expected item tried once.
class Reader {
 public:
  // Keeps a view, not a copy, so the text must outlive the reader and the views that key returns.
  explicit Reader(std::u16string_view text) : text_(text) {}

  // Steps over the header line if it stands at the cursor and otherwise leaves the cursor alone,
  // so a file without headers still reads. Whatever follows the bracket is dropped up to a line
  // feed; a lone carriage return does not end the header.
  void section(std::u16string_view name) {
    std::size_t at = skipSpaces(pos_);
    if (!startsWith(at, u"[")) return;
    ++at;
    if (!startsWith(at, name)) return;
    at += name.size();
    if (!startsWith(at, u"]")) return;
    const std::size_t lineFeed = text_.find(u'\n', at);
    pos_ = lineFeed == std::u16string_view::npos ? text_.size() : lineFeed + 1;
  }

  // The value of the key at the cursor, or nothing (cursor unchanged) when the key is not there.
  KeyValue key(std::u16string_view name) {
    std::size_t at = skipSpaces(pos_);
    if (!startsWith(at, name)) return std::nullopt;
    at = skipSpaces(at + name.size());
    if (!startsWith(at, u"=")) return std::nullopt;
    return restOfLine(skipSpaces(at + 1));
  }

  // Whether the pass took every line: only spaces and line ends are left after the cursor, no
  // line was skipped and the last line read had its line end.
  bool tookEverything() const {
    if (skipped_ || unterminated_) return false;
    for (std::size_t at = pos_; at < text_.size(); ++at)
      if (text_[at] != u' ' && text_[at] != u'\r' && text_[at] != u'\n') return false;
    return true;
  }

  void variables(std::vector<SettingsVariable>& list) {
    for (;;) {
      const std::size_t at = skipSpaces(pos_);
      constexpr std::u16string_view kPrefix = u"variable";
      if (!startsWith(at, kPrefix) || at + kPrefix.size() >= text_.size()) return;
      const char16_t digit = text_[at + kPrefix.size()];
      if (digit < u'0' || digit > u'9') return;
      const std::size_t lineEnd = endOfLine(at);
      const std::size_t equals = text_.substr(at, lineEnd - at).find(u'=');
      if (equals == std::u16string_view::npos) {
        pos_ = pastLineEnd(lineEnd);
        skipped_ = true;
        continue;
      }
      const std::u16string_view value = restOfLine(skipSpaces(at + equals + 1));
      if (value.empty()) continue;
      if (list.size() >= static_cast<std::size_t>(kMaxSettingsVariables)) {
        skipped_ = true;
        continue;
      }
      const std::size_t semicolon = value.find(u';');
      if (semicolon == std::u16string_view::npos)
        list.push_back({std::u16string(value), {}});
      else
        list.push_back({std::u16string(value.substr(0, semicolon)),
                        std::u16string(value.substr(semicolon + 1))});
    }
  }

 private:
  std::size_t skipSpaces(std::size_t at) const {
    while (at < text_.size() && text_[at] == u' ') ++at;
    return at;
  }
  bool startsWith(std::size_t at, std::u16string_view part) const {
    return text_.substr(std::min(at, text_.size())).starts_with(part);
  }
  std::size_t endOfLine(std::size_t at) const {
    while (at < text_.size() && text_[at] != u'\r' && text_[at] != u'\n') ++at;
    return at;
  }
  std::size_t pastLineEnd(std::size_t at) const {
    if (at < text_.size() && text_[at] == u'\r' && at + 1 < text_.size() && text_[at + 1] == u'\n')
      return at + 2;
    return at < text_.size() ? at + 1 : at;
  }
  // The text from at to the line end; the cursor moves past the line end.
  std::u16string_view restOfLine(std::size_t at) {
    const std::size_t end = endOfLine(at);
    pos_ = pastLineEnd(end);
    unterminated_ = end == text_.size();
    return text_.substr(at, end - at);
  }

  std::u16string_view text_;
  std::size_t pos_ = 0;
  bool skipped_ = false;       // a line was passed over without being used
  bool unterminated_ = false;  // the last line taken ended at the end of the text
};

void appendUtf16(std::string& out, std::u16string_view text) {
  for (char16_t c : text) {
    out.push_back(static_cast<char>(c & 0xFF));
    out.push_back(static_cast<char>(c >> 8));
  }
}

void appendLine(std::string& out, std::u16string_view key, std::u16string_view value) {
  appendUtf16(out, key);
  appendUtf16(out, u" = ");
  appendUtf16(out, value);
  appendUtf16(out, u"\r\n");
}

std::u16string decimalText(std::int64_t value) {
  const bool negative = value < 0;
  // The magnitude as unsigned, so the most negative value has one too.
  std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::u16string digits;
  // Digits come out lowest first and go in at the front; the loop body runs once even for 0, which
  // gives "0".
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  if (negative) digits.insert(digits.begin(), u'-');
  return digits;
}

std::u16string_view flagText(bool flag) {
  return flag ? u"1" : u"0";
}

// The character of a fixed separator choice; 0 for a value outside the list.
char16_t decimalCharacter(std::uint32_t choice) {
  return choice == 0 ? u'.' : choice == 1 ? u',' : 0;
}
char16_t thousandsCharacter(std::uint32_t choice) {
  constexpr char16_t kCharacters[] = {u'.', u',', u'\'', u'\u202F'};
  return choice < 4 ? kCharacters[choice] : 0;
}

// Shared by both separators: character maps the choice, then fromLocale or set stores the result.
// A refused choice records the error and returns before set, so the separator in force stays.
void applyOne(std::uint32_t choice, char16_t (*character)(std::uint32_t), void (*fromLocale)(),
              void (*set)(std::u16string_view)) {
  if (choice == kSeparatorAutomatic) {
    fromLocale();
    return;
  }
  const char16_t c = character(choice);
  if (c == 0 || refusedSeparator(c)) {
    recordArithmeticError(kErrInvalidArgument);
    return;
  }
  const char16_t three[3] = {c, c, c};
  set(std::u16string_view(three, 3));
}

}  // namespace

bool refusedSeparator(char16_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == u' ' || c == u'(' || c == u')' || c == u'+' ||
         c == u'-' || (c >= u'0' && c <= u'9');
}

Settings& settings() {
  return gSettings;
}

SettingsFileState& settingsFileState() {
  return gFile;
}

void setSettingsSaveHook(void (*hook)()) {
  gSaveHook = hook;
}

void applySeparatorChoices(std::uint32_t decimalChoice, std::uint32_t thousandsChoice) {
  applyOne(decimalChoice, decimalCharacter, setDecimalSeparatorFromLocale, setDecimalSeparator);
  applyOne(thousandsChoice, thousandsCharacter, setGroupSeparatorFromLocale, setGroupSeparator);
}

void applyStartupSeparatorChoices() {
  Settings& s = gSettings;
  const bool decimalAutomatic = s.decimalSeparator == kSeparatorAutomatic;
  const bool thousandsAutomatic = s.thousandsSeparator == kSeparatorAutomatic;
  // True for exactly one automatic choice: a fixed comma with automatic thousands becomes
  // automatic for both, and the mark makes the next save write the pair.
  if (decimalAutomatic != thousandsAutomatic) {
    s.decimalSeparator = kSeparatorAutomatic;
    s.thousandsSeparator = kSeparatorAutomatic;
    s.changed = true;
  }
  applySeparatorChoices(s.decimalSeparator, s.thousandsSeparator);
}

namespace {

// The UTF-16 text of the file's bytes. clean is false when something could not be decoded: an
// odd last byte, a zero character (the text ends there) or bytes that are not UTF-8.
std::u16string decodeSettingsBytes(std::string_view bytes, bool& clean) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  clean = !bytes.empty();
  std::size_t start = 0;
  int order = 0;  // 1 little-endian, 2 big-endian, 0 UTF-8
  if (bytes.size() >= 2 && byte(0) == 0xFF && byte(1) == 0xFE) {
    order = 1, start = 2;
  } else if (bytes.size() >= 2 && byte(0) == 0xFE && byte(1) == 0xFF) {
    order = 2, start = 2;
  } else if (bytes.size() >= 3 && byte(0) == 0xEF && byte(1) == 0xBB && byte(2) == 0xBF) {
    start = 3;
  } else if (bytes.size() >= 2 && (byte(0) == 0) != (byte(1) == 0)) {
    // No mark: every line of the file begins with an ASCII character, whose other byte is zero.
    order = byte(1) == 0 ? 1 : 2;
  }
  std::u16string text;
  if (order == 0) {
    std::string_view utf8 = bytes.substr(start);
    const std::size_t zero = utf8.find('\0');
    if (zero != std::string_view::npos) {
      clean = false;
      utf8 = utf8.substr(0, zero);
    }
    std::size_t bad = 0;
    if (std::optional<std::u16string> decoded = utf8ToUtf16(utf8, &bad)) return std::move(*decoded);
    // What decodes before the first bad sequence is read; the file counts as unreadable.
    clean = false;
    return utf8ToUtf16(utf8.substr(0, bad)).value_or(std::u16string());
  }
  text.reserve((bytes.size() - start) / 2);
  for (std::size_t i = start; i + 1 < bytes.size(); i += 2) {
    const auto c = static_cast<char16_t>(order == 1 ? byte(i) | (byte(i + 1) << 8)
                                                    : (byte(i) << 8) | byte(i + 1));
    if (c == 0) {  // the text ends at a zero character
      clean = false;
      return text;
    }
    text.push_back(c);
  }
  if ((bytes.size() - start) % 2 != 0) clean = false;
  return text;
}

bool isOne(std::u16string_view value) { return value == u"1"; }
bool beginsWithOne(std::u16string_view value) { return value.starts_with(u"1"); }
bool isNotZero(std::u16string_view value) { return value != u"0"; }

std::int64_t readNumber(KeyValue value, bool& allUsed) {
  if (!value) return 0;
  bool whole = false;
  const std::int64_t number = leadingInteger(*value, &whole);
  if (!whole) allUsed = false;
  return number;
}

}  // namespace

Settings readSettingsText(std::string_view bytes, bool* allUsed) {
  Settings s;
  bool clean = false;
  const std::u16string text = decodeSettingsBytes(bytes, clean);
  bool used = clean;

  Reader r(text);
  r.section(u"options");
  s.language = readChoice(r.key(u"language"), kLanguages, 1, used);
  s.decimalSeparator =
      readChoice(r.key(u"decimal_separator"), kDecimalSeparators, kSeparatorAutomatic, used);
  s.thousandsSeparator =
      readChoice(r.key(u"thousands_separator"), kThousandsSeparators, kSeparatorAutomatic, used);
  s.groupCalculator = readFlag(r.key(u"thousands_sep_sci_calc"), false, isOne, used);
  s.groupEquations = readFlag(r.key(u"thousands_sep_equations"), false, isOne, used);
  s.groupPrimes = readFlag(r.key(u"thousands_sep_prime_nums"), false, isOne, used);
  r.section(u"scientific_calculator");
  s.angleUnit = readChoice(r.key(u"angle_type"), kAngleUnits, 2, used);
  s.numberType = readChoice(r.key(u"number_type"), kNumberTypes, 1, used);
  s.decimalPrecision = readNumber(r.key(u"decimal_precision"), used);
  s.outputBase = readNumber(r.key(u"output_number_base"), used);
  if (s.outputBase == 0) s.outputBase = 10;
  s.lowerCaseHex = readFlag(r.key(u"use_lower_case_hex"), false, beginsWithOne, used);
  r.variables(s.variables);
  r.section(u"hints");
  s.showWelcome = readFlag(r.key(u"show_welcome_hint"), true, isNotZero, used);
  if (allUsed != nullptr) *allUsed = used && r.tookEverything();
  return s;
}

std::string writeSettingsText(const Settings& s) {
  std::string out("\xFF\xFE", 2);
  appendUtf16(out, u"[options]\r\n");
  appendLine(out, u"language", choiceText(s.language, kLanguages));
  appendLine(out, u"decimal_separator", choiceText(s.decimalSeparator, kDecimalSeparators));
  appendLine(out, u"thousands_separator", choiceText(s.thousandsSeparator, kThousandsSeparators));
  appendLine(out, u"thousands_sep_sci_calc", flagText(s.groupCalculator));
  appendLine(out, u"thousands_sep_equations", flagText(s.groupEquations));
  appendLine(out, u"thousands_sep_prime_nums", flagText(s.groupPrimes));
  appendUtf16(out, u"[scientific_calculator]\r\n");
  appendLine(out, u"angle_type", choiceText(s.angleUnit, kAngleUnits));
  appendLine(out, u"number_type", choiceText(s.numberType, kNumberTypes));
  appendLine(out, u"decimal_precision", decimalText(s.decimalPrecision));
  appendLine(out, u"output_number_base", decimalText(s.outputBase));
  appendLine(out, u"use_lower_case_hex", flagText(s.lowerCaseHex));
  for (std::size_t i = 0;
       i < s.variables.size() && i < static_cast<std::size_t>(kMaxSettingsVariables); ++i) {
    const char16_t key[] = {u'v',
                            u'a',
                            u'r',
                            u'i',
                            u'a',
                            u'b',
                            u'l',
                            u'e',
                            static_cast<char16_t>(u'0' + i / 10),
                            static_cast<char16_t>(u'0' + i % 10)};
    std::u16string value = s.variables[i].name;
    value += u';';
    value += s.variables[i].value;
    // A line break (pasted into the value box) would end the line early and leave the rest of
    // the file unreadable; the formula reads it as the space it becomes.
    std::replace_if(value.begin(), value.end(), [](char16_t c) { return c == u'\r' || c == u'\n'; },
                    u' ');
    appendLine(out, std::u16string_view(key, 10), value);
  }
  appendUtf16(out, u"[hints]\r\n");
  appendLine(out, u"show_welcome_hint", flagText(s.showWelcome));
  return out;
}

namespace {

bool sameVariables(const std::vector<SettingsVariable>& a, const std::vector<SettingsVariable>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const SettingsVariable& x, const SettingsVariable& y) {
                      return x.name == y.name && x.value == y.value;
                    });
}

const SettingsVariable* findVariable(const std::vector<SettingsVariable>& list,
                                     const std::u16string& name) {
  for (const SettingsVariable& v : list)
    if (v.name == name) return &v;
  return nullptr;
}

std::vector<SettingsVariable> mergeVariables(const std::vector<SettingsVariable>& onDisk,
                                             const std::vector<SettingsVariable>& asRead,
                                             const std::vector<SettingsVariable>& current) {
  if (sameVariables(onDisk, asRead)) return current;
  std::vector<SettingsVariable> merged = onDisk;
  // Deleted here (or renamed, which deletes the old name): gone there too.
  for (const SettingsVariable& v : asRead)
    if (findVariable(current, v.name) == nullptr)
      std::erase_if(merged, [&](const SettingsVariable& m) { return m.name == v.name; });
  // Added or given a new value here: that value there, in place or at the end.
  for (const SettingsVariable& v : current) {
    if (findVariable(current, v.name) != &v) continue;  // a repeated name is never used
    const SettingsVariable* before = findVariable(asRead, v.name);
    if (before != nullptr && before->value == v.value) continue;
    auto same = std::find_if(merged.begin(), merged.end(),
                             [&](const SettingsVariable& m) { return m.name == v.name; });
    if (same != merged.end())
      same->value = v.value;
    else if (merged.size() < static_cast<std::size_t>(kMaxSettingsVariables))
      merged.push_back(v);
  }
  return merged;
}

// The first free name beside path for a copy of an unreadable file: "<name>.bad", then
// "<name>.bad2" and so on; the file is copied there. Empty when no copy could be made.
std::u16string keepUnreadableFile(const std::u16string& path) {
  constexpr int kNames = 99;
  for (int n = 1; n <= kNames; ++n) {
    std::u16string kept = path + u".bad";
    if (n > 1) kept += u16FromAscii(std::to_string(n));
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(kept), error) || error) continue;
    if (std::filesystem::copy_file(std::filesystem::path(path), std::filesystem::path(kept),
                                   error))
      return kept;
    std::filesystem::remove(std::filesystem::path(kept), error);
    return {};
  }
  return {};
}

bool fileExists(const std::u16string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::path(path), error);
}

}  // namespace

Settings mergeSettings(const Settings& onDisk, const Settings& asRead, const Settings& current) {
  Settings m = onDisk;
  const auto take = [](auto& field, const auto& read, const auto& now) {
    if (now != read) field = now;
  };
  take(m.language, asRead.language, current.language);
  take(m.decimalSeparator, asRead.decimalSeparator, current.decimalSeparator);
  take(m.thousandsSeparator, asRead.thousandsSeparator, current.thousandsSeparator);
  // The two separators are one choice: a pair half from each copy could clash.
  if (current.decimalSeparator != asRead.decimalSeparator ||
      current.thousandsSeparator != asRead.thousandsSeparator) {
    m.decimalSeparator = current.decimalSeparator;
    m.thousandsSeparator = current.thousandsSeparator;
  }
  take(m.groupCalculator, asRead.groupCalculator, current.groupCalculator);
  take(m.groupEquations, asRead.groupEquations, current.groupEquations);
  take(m.groupPrimes, asRead.groupPrimes, current.groupPrimes);
  take(m.angleUnit, asRead.angleUnit, current.angleUnit);
  take(m.numberType, asRead.numberType, current.numberType);
  take(m.decimalPrecision, asRead.decimalPrecision, current.decimalPrecision);
  take(m.outputBase, asRead.outputBase, current.outputBase);
  take(m.lowerCaseHex, asRead.lowerCaseHex, current.lowerCaseHex);
  take(m.showWelcome, asRead.showWelcome, current.showWelcome);
  m.variables = mergeVariables(onDisk.variables, asRead.variables, current.variables);
  m.changed = false;
  return m;
}

void loadSettingsFrom(const std::u16string& path) {
  gFile = SettingsFileState{};
  gFile.path = path;
  bool allUsed = true;
  if (fileExists(path)) {
    const bool read = readFileBytes(path, kMaxSettingsFileBytes, gFile.bytes);
    gSettings = readSettingsText(gFile.bytes, &allUsed);
    allUsed = allUsed && read && gFile.bytes.size() < kMaxSettingsFileBytes;
  } else {
    gSettings = Settings{};
  }
  gFile.asRead = gSettings;
  for (const SettingsVariable& v : gSettings.variables) {
    if (parenthesisNesting(v.value) <= kMaxFormulaNesting) continue;
    gFile.tooDeep = v.name;
    break;
  }
  if (allUsed) return;
  gFile.keptAs = keepUnreadableFile(path);
  gFile.kept = !gFile.keptAs.empty();
  gFile.problem = gFile.kept ? kAppErrSettingsUnreadable : kAppErrSettingsNotKept;
  // A readable file takes the place of the kept one at exit.
  if (gFile.kept) gSettings.changed = true;
}

bool raiseSettingsLoadProblem() {
  if (gFile.problem != 0) {
    raiseAppError(gFile.problem, gFile.path.c_str(), gFile.keptAs.c_str());
    gFile.problem = 0;
    return true;
  }
  if (!gFile.tooDeep.empty()) {
    const std::u16string limit = u16FromAscii(std::to_string(kMaxFormulaNesting));
    raiseAppError(kAppErrVariableNesting, gFile.tooDeep.c_str(), limit.c_str());
    gFile.tooDeep.clear();
    return true;
  }
  return false;
}

std::int64_t parenthesisNesting(std::u16string_view text) {
  std::int64_t depth = 0, deepest = 0;
  for (char16_t c : text) {
    if (c == u'(') deepest = std::max(deepest, ++depth);
    if (c == u')' && depth > 0) --depth;
  }
  return deepest;
}

bool saveSettingsIfChangedTo(const std::u16string& path) {
  if (gSaveHook != nullptr) gSaveHook();
  if (!gSettings.changed) return true;

  // What is there now: the file as this copy read or wrote it, or as another copy wrote it since.
  std::string bytes;
  if (fileExists(path) && !readFileBytes(path, kMaxSettingsFileBytes, bytes)) {
    raiseAppError(kAppErrSettingsSave, path.c_str(), uiText(kSlotSettingsFileUnreadable));
    return false;
  }
  bool allUsed = true;
  const Settings onDisk = bytes.empty() ? Settings{} : readSettingsText(bytes, &allUsed);
  allUsed = allUsed && bytes.size() < kMaxSettingsFileBytes;
  // An unreadable file that is not kept yet is copied aside before it is replaced.
  if (!allUsed && (bytes != gFile.bytes || !gFile.kept) && keepUnreadableFile(path).empty()) {
    raiseAppError(kAppErrSettingsSave, path.c_str(), uiText(kSlotSettingsFileUnreadable));
    return false;
  }

  const Settings merged = mergeSettings(onDisk, gFile.asRead, gSettings);
  const std::string text = writeSettingsText(merged);
  std::u16string reason;
  if (!replaceFileContents(path, text, &reason)) {
    raiseAppError(kAppErrSettingsSave, path.c_str(), reason.c_str());
    return false;
  }
  gSettings.changed = false;
  gFile.asRead = gSettings;
  gFile.bytes = text;
  gFile.kept = true;
  return true;
}

void resetSettingsForTest() {
  gSettings = Settings{};
  gFile = SettingsFileState{};
}

}  // namespace orv
