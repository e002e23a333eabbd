// The settings file: any bytes read into a record; the record written, read back and written
// again gives the same text and the same record, and reads whole.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "fuzz/fuzz_input.h"

namespace {

using namespace orv;

// Variables are compared in order by name and value. The sizes are compared first because the loop
// uses one index for both lists.
bool sameRecord(const Settings& a, const Settings& b) {
  if (a.variables.size() != b.variables.size()) return false;
  for (std::size_t i = 0; i < a.variables.size(); ++i)
    if (a.variables[i].name != b.variables[i].name || a.variables[i].value != b.variables[i].value)
      return false;
  return a.language == b.language && a.decimalSeparator == b.decimalSeparator &&
         a.thousandsSeparator == b.thousandsSeparator && a.groupCalculator == b.groupCalculator &&
         a.groupEquations == b.groupEquations && a.groupPrimes == b.groupPrimes &&
         a.angleUnit == b.angleUnit && a.numberType == b.numberType &&
         a.decimalPrecision == b.decimalPrecision && a.outputBase == b.outputBase &&
         a.lowerCaseHex == b.lowerCaseHex && a.showWelcome == b.showWelcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Settings read =
      readSettingsText(std::string_view(reinterpret_cast<const char*>(data), size));
  FUZZ_CHECK(!read.changed);
  FUZZ_CHECK(read.variables.size() <= static_cast<std::size_t>(kMaxSettingsVariables));
  const std::string text = writeSettingsText(read);
  // What the program writes always reads whole: it is never kept aside as unreadable.
  bool allUsed = false;
  const Settings back = readSettingsText(text, &allUsed);
  FUZZ_CHECK(allUsed);
  FUZZ_CHECK(sameRecord(read, back));
  FUZZ_CHECK(writeSettingsText(back) == text);
  return 0;
}
