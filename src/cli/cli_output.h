#pragma once
// What the commands print besides the page texts: JSON Lines for --json (one object a line, the
// same field names in every command) and the pending error, as text or as an object.
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>

#include "cli/cli_options.h"

namespace orv {

// Every object has "command", "input" (the operands as given) and "code" (0, or the program's
// error number, which stays the same in every language); a result has "result", an error
// "error" (the program's message in the language of --lang).
struct JsonField {
  const char* name;
  std::variant<std::string, std::int64_t, bool> value;
};
void writeJsonLine(std::ostream& out, std::initializer_list<JsonField> fields);

// Each non-empty line of a page's text as one result object.
void writePageJson(std::ostream& out, const char* command, const std::string& input,
                   std::u16string_view text);

// The pending application error, cleared: an object on standard output under --json, else
// "title: message" on standard error. Returns the exit status: 0 when none was pending, 2 for an
// operand that cannot be read (invalid input, a coefficient in error, a text too long), else 1.
int reportPendingError(CliIo& io, bool json, const char* command, const std::string& input);

// The operands joined by spaces, as "input" shows them.
std::string joinedInput(const std::vector<std::string>& operands);

}  // namespace orv
