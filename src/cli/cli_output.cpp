/*
 * Writes results and errors as JSON, one object per line, and turns the pending application error
 * into an exit status. Page text arrives as UTF-16 and leaves as UTF-8. With json set, errors go
 * to standard output among the results, where the code field tells them apart; otherwise they go
 * to the error stream.
 */
#include "cli/cli_output.h"

#include "app/app_error.h"
#include "app/unicode.h"

namespace orv {

namespace {

void writeJsonString(std::ostream& out, std::string_view s) {
  out << '"';
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (c < 0x20) {
      static const char* hex = "0123456789abcdef";
      out << "\\u00" << hex[c >> 4] << hex[c & 15];
    } else {
      out << c;
    }
  }
  out << '"';
}

}  // namespace

void writeJsonLine(std::ostream& out, std::initializer_list<JsonField> fields) {
  out << '{';
  bool first = true;
  for (const JsonField& f : fields) {
    if (!first) out << ',';
    first = false;
    writeJsonString(out, f.name);
    out << ':';
    if (const auto* s = std::get_if<std::string>(&f.value))
      writeJsonString(out, *s);
    else if (const auto* n = std::get_if<std::int64_t>(&f.value))
      out << *n;
    else
      out << (std::get<bool>(f.value) ? "true" : "false");
  }
  out << "}\n";
}

// Each non-empty line becomes an object of its own with the same command and input: "a", a blank
// line and "b" give two objects. Empty text writes nothing.
void writePageJson(std::ostream& out, const char* command, const std::string& input,
                   std::u16string_view text) {
  std::string utf8 = utf16ToUtf8(text);
  std::erase(utf8, '\r');
  std::size_t start = 0;
  while (start < utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string::npos) end = utf8.size();
    if (end > start)
      writeJsonLine(out, {{"command", std::string(command)},
                          {"input", input},
                          {"code", std::int64_t{0}},
                          {"result", utf8.substr(start, end - start)}});
    start = end + 1;
  }
}

int reportPendingError(CliIo& io, bool json, const char* command, const std::string& input) {
  // Read while the error is still pending, before takePendingError takes it.
  const std::uint32_t code = appErrorCode();
  ErrorMessage message;
  if (!takePendingError(message)) return kExitOk;
  if (json)
    writeJsonLine(io.out, {{"command", std::string(command)},
                           {"input", input},
                           {"code", std::int64_t{code}},
                           {"error", utf16ToUtf8(message.text)}});
  else
    io.err << utf16ToUtf8(message.title) << ": " << utf16ToUtf8(message.text) << '\n';
  // The codes listed blame the input and give status 2. A new code falls to status 1 unless it is
  // added here.
  switch (code) {
    case kAppErrInvalidInput:
    case kAppErrPrimeInputUnreadable:
    case kAppErrPrimeStartEmpty:
    case kAppErrExactMethodRange:
    case kAppErrProbabilisticMethodRange:
    case kAppErrIntervalSizeRange:
    case kAppErrIntervalSizeEmpty:
    case kAppErrStartZero:
    case kAppErrFactorRange:
    case kAppErrTextTooLong:
    case kAppErrCoefficient:
    case kAppErrCoefficientTooLong:
    case kAppErrPolynomialCoefficient:
    case kAppErrPolynomialCoefficientTooLong:
    case kAppErrLinearCoefficientTooLong:
    case kAppErrLinearCoefficient:
      return kExitUsage;
    default:
      return kExitFailure;
  }
}

// Operands "1/3", "+" and "2" give "1/3 + 2". Operand marks are not removed here.
std::string joinedInput(const std::vector<std::string>& operands) {
  std::string joined;
  for (const std::string& o : operands) joined += (joined.empty() ? "" : " ") + o;
  return joined;
}

}  // namespace orv
