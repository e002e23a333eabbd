/*
 * Derives the launcher's paths and message texts by string work alone. checkOwnPath has to come
 * first, because dataPath cuts four characters off the own path without checking. The first copy
 * path joins the temporary folder and the own file name, and copyPathVariant numbers that name
 * when it is occupied.
 */
#include "launcher/launcher.h"

namespace orv::launcher {

namespace {
constexpr std::size_t kMinPath = 4;
constexpr std::size_t kMaxPath = 256;
// A numbered name must leave room for itself in a MAX_PATH buffer.
constexpr std::size_t kMaxNumberedStem = 253;
}  // namespace

int checkOwnPath(const std::u16string& ownPath) {
  // Tested first, since below 4 characters the unsigned size() - 4 would wrap.
  if (ownPath.size() < kMinPath || ownPath.size() > kMaxPath) return kBadPathLength;
  if (ownPath[ownPath.size() - 4] != u'.') return kNoExtension;
  return 0;
}

std::u16string fileNamePart(const std::u16string& path) {
  const std::size_t slash = path.rfind(u'\\');
  return slash == std::u16string::npos ? path : path.substr(slash + 1);
}

std::u16string dataPath(const std::u16string& ownPath) {
  return ownPath.substr(0, ownPath.size() - 4) + u".dat";
}

std::u16string firstCopyPath(const std::u16string& tempFolder, const std::u16string& ownPath) {
  return tempFolder + fileNamePart(ownPath);
}

std::u16string copyPathVariant(const std::u16string& first, int tried) {
  if (tried == 0) return first;
  if (tried < 0 || tried > 9 || first.size() < 4) return {};
  std::u16string path = first.substr(0, first.size() - 4) + u"(0).exe";
  // A first name of 254 characters gives 257, or 253 without ".exe", and passes; one of 255 is
  // refused.
  if (path.size() - 4 > kMaxNumberedStem) return {};
  // The suffix "(0).exe" has 7 characters, so its digit stands 6 from the end.
  path[path.size() - 6] = static_cast<char16_t>(u'0' + tried);
  return path;
}

std::u16string notFoundMessage(const std::u16string& dataFile) {
  return u"File \"" + fileNamePart(dataFile) + u"\" not found!";
}

std::u16string internalErrorMessage(int code) {
  std::u16string digits;
  unsigned value = code < 0 ? 0u : static_cast<unsigned>(code);
  // The body runs at least once, so 0 still yields a digit.
  do {
    digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
    value /= 10;
  } while (value != 0);
  return u"Internal " + digits + u" error occurred.";
}

}  // namespace orv::launcher
