/*
 * Turns the settings record into bytes and back, keeps the process-wide copy and passes its
 * separator choices on to the arithmetic context. Loading decodes the bytes to UTF-16 and lets a
 * forward-moving Reader look for sections and keys; what does not stand at its cursor takes a
 * default, so readSettingsText must ask in the order in which writeSettingsText emits the lines.
 * Saving runs the hook first, then writes the record if it is marked changed. The choice tables
 * serve both directions.
 */
#include "app/settings.h"

#include <limits>

#include "app/file_replace.h"
#include "numbers/decimal/context.h"
#include "numbers/decimal/number_text.h"

namespace orv {

namespace {

Settings gSettings;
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

// A missing key arrives as an empty text, matches no entry and so ends in the fallback, just as an
// unknown word does.
template <std::size_t N>
std::uint32_t readChoice(std::u16string_view value, const Choice (&list)[N],
                         std::uint32_t fallback) {
  for (const Choice& c : list)
    if (value == c.text) return c.value;
  return fallback;
}

template <std::size_t N>
std::u16string_view choiceText(std::uint32_t value, const Choice (&list)[N]) {
  for (const Choice& c : list)
    if (value == c.value) return c.text;
  return u"???";
}

// The leading decimal integer (optional sign, then digits); 0 when there is none, the nearest
// limit when it does not fit.
std::int64_t leadingInteger(std::u16string_view value) {
  std::size_t i = 0;
  const bool negative = i < value.size() && value[i] == u'-';
  if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) ++i;
  constexpr std::uint64_t kLimit = std::numeric_limits<std::int64_t>::max();
  std::uint64_t magnitude = 0;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    const std::uint64_t digit = value[i] - u'0';
    // The test comes before the multiplication so that nothing wraps. The cap is kLimit + 1, that
    // is 2^63, one more than the positive limit, because the smallest negative number needs it.
    // With 922337203685477580 so far, a digit 8 still fits and gives 2^63; a 9 exceeds the
    // quotient and sets the cap, which further digits leave in place.
    magnitude = magnitude > (kLimit + 1 - digit) / 10 ? kLimit + 1 : magnitude * 10 + digit;
  }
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

  // The value of the key at the cursor, or empty (cursor unchanged) when the key is not there.
  std::u16string_view key(std::u16string_view name) {
    std::size_t at = skipSpaces(pos_);
    if (!startsWith(at, name)) return {};
    at = skipSpaces(at + name.size());
    if (!startsWith(at, u"=")) return {};
    // The line is consumed even if its value is empty: the caller gets the same empty view as for
    // a missing key, but the next key is tried one line further down. Spaces before the value are
    // dropped, those behind it stay part of it.
    return restOfLine(skipSpaces(at + 1));
  }

  // Collects consecutive variable lines until one has another form. A digit must follow the
  // prefix, but the number is ignored: entries keep the order of the lines. Each turn either
  // returns or moves the cursor past a line, so the loop ends.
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
        continue;
      }
      const std::u16string_view value = restOfLine(skipSpaces(at + equals + 1));
      // Lines beyond the limit are still consumed; stopping at them would leave the cursor here
      // and the keys of the next section unread.
      if (value.empty() || list.size() >= static_cast<std::size_t>(kMaxSettingsVariables)) continue;
      // The first semicolon divides name from value, so the value may contain more: a;2;3 gives a
      // and 2;3.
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
    // A CR LF pair counts as one line end, and so does a lone CR or LF. At the end of the text the
    // position stays, so the cursor cannot pass the size.
    if (at < text_.size() && text_[at] == u'\r' && at + 1 < text_.size() && text_[at + 1] == u'\n')
      return at + 2;
    return at < text_.size() ? at + 1 : at;
  }
  // The text from at to the line end; the cursor moves past the line end.
  std::u16string_view restOfLine(std::size_t at) {
    const std::size_t end = endOfLine(at);
    pos_ = pastLineEnd(end);
    return text_.substr(at, end - at);
  }

  std::u16string_view text_;
  std::size_t pos_ = 0;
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

Settings readSettingsText(std::string_view bytes) {
  Settings s;
  if (bytes.size() < 2 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xFE)
    return s;
  std::u16string text;
  text.reserve((bytes.size() - 2) / 2);
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    // Through unsigned char, since a signed char of 0x80 or more would extend its sign: the low
    // byte 0xE4 would turn U+00E4 into U+FFE4.
    const auto c = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
    if (c == 0) break;  // the text ends at a zero character
    text.push_back(c);
  }

  Reader r(text);
  // A line that matches none of the keys still to come holds the cursor, and the keys after it
  // take their defaults.
  r.section(u"options");
  s.language = readChoice(r.key(u"language"), kLanguages, 1);
  s.decimalSeparator =
      readChoice(r.key(u"decimal_separator"), kDecimalSeparators, kSeparatorAutomatic);
  s.thousandsSeparator =
      readChoice(r.key(u"thousands_separator"), kThousandsSeparators, kSeparatorAutomatic);
  s.groupCalculator = r.key(u"thousands_sep_sci_calc") == u"1";
  s.groupEquations = r.key(u"thousands_sep_equations") == u"1";
  s.groupPrimes = r.key(u"thousands_sep_prime_nums") == u"1";
  r.section(u"scientific_calculator");
  s.angleUnit = readChoice(r.key(u"angle_type"), kAngleUnits, 2);
  s.numberType = readChoice(r.key(u"number_type"), kNumberTypes, 1);
  s.decimalPrecision = leadingInteger(r.key(u"decimal_precision"));
  s.outputBase = leadingInteger(r.key(u"output_number_base"));
  if (s.outputBase == 0) s.outputBase = 10;
  s.lowerCaseHex = r.key(u"use_lower_case_hex").starts_with(u"1");
  r.variables(s.variables);
  r.section(u"hints");
  s.showWelcome = r.key(u"show_welcome_hint") != u"0";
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
    // i stays below 100, so two digits suffice: 7 becomes 07. The array has no closing zero, which
    // is why its length 10 is given below.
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
    appendLine(out, std::u16string_view(key, 10), value);
  }
  appendUtf16(out, u"[hints]\r\n");
  appendLine(out, u"show_welcome_hint", flagText(s.showWelcome));
  return out;
}

void loadSettingsFrom(const std::u16string& path) {
  std::string bytes;
  // Bytes left by a failed read are discarded; the empty text then yields the defaults, which
  // replace whatever the record held.
  if (!readFileBytes(path, kMaxSettingsFileBytes, bytes)) bytes.clear();
  gSettings = readSettingsText(bytes);
}

bool saveSettingsIfChangedTo(const std::u16string& path) {
  if (gSaveHook != nullptr) gSaveHook();
  if (!gSettings.changed) return false;
  gSettings.changed = false;
  return replaceFileContents(path, writeSettingsText(gSettings));
}

}  // namespace orv
