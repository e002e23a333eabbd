/*
 * Builds the address of a local help page in a fixed buffer, finds the file path inside it and
 * puts quotation marks around it. helpFilePath skips a fixed prefix, so it needs the address
 * before quoteHelpAddress has changed it.
 */
#include "app/help.h"

#include "app/text_buffer.h"
#include "app/ui_text.h"

namespace orv {

namespace {
constexpr char16_t kScheme[] = u"file:///";
}

int buildHelpAddress(std::u16string_view helpFolder, std::uint32_t language,
                     char16_t (&address)[kHelpAddressCapacity + 1]) {
  return buildHelpAddress(helpFolder, language, u"overview", address);
}

int buildHelpAddress(std::u16string_view helpFolder, std::uint32_t language,
                     std::u16string_view page, char16_t (&address)[kHelpAddressCapacity + 1]) {
  const char16_t* suffix = language == kLanguageEnglish  ? u"_en"
                           : language == kLanguageGerman ? u"_de"
                                                         : u"_??";
  TextBuffer buffer = makeTextBuffer(address, kHelpAddressCapacity);
  appendText(buffer, kScheme);
  appendText(buffer, helpFolder);
  appendText(buffer, u"\\Orvandel\\");
  appendText(buffer, page);
  appendText(buffer, suffix);
  appendText(buffer, u".html");
  finish(buffer);
  return static_cast<int>(buffer.length);
}

const char16_t* helpFilePath(const char16_t* address) {
  // The array has 9 elements with its terminating zero, so 8 characters are skipped.
  return address + (sizeof kScheme / sizeof kScheme[0] - 1);
}

void quoteHelpAddress(char16_t (&address)[kHelpAddressCapacity + 1]) {
  // Built aside, because the opening mark would overwrite text still to be read. Both marks fit up
  // to 257 characters of address.
  char16_t quoted[kHelpAddressCapacity + 1];
  TextBuffer buffer = makeTextBuffer(quoted, kHelpAddressCapacity);
  appendChar(buffer, u'"');
  appendText(buffer, address);
  appendChar(buffer, u'"');
  finish(buffer);
  // Runs to length inclusive to copy the terminating zero as well.
  for (std::int64_t i = 0; i <= buffer.length; ++i) address[i] = quoted[i];
}

}  // namespace orv
