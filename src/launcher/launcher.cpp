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

namespace {

std::uint32_t little(std::string_view bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

bool looksLikeWholeProgram(std::string_view head, std::uint64_t size) {
  constexpr std::size_t kHeaderPointer = 0x3C, kCoffHeader = 24, kSectionEntry = 40;
  if (head.size() < kHeaderPointer + 4 || head.substr(0, 2) != "MZ") return false;
  const std::size_t pe = little(head, kHeaderPointer, 4);
  if (pe > head.size() || head.size() - pe < kCoffHeader ||
      head.substr(pe, 4) != std::string_view("PE\0\0", 4))
    return false;
  const std::size_t sections = little(head, pe + 6, 2);
  const std::size_t table = pe + kCoffHeader + little(head, pe + 20, 2);
  if (sections == 0 || table > head.size() || (head.size() - table) / kSectionEntry < sections)
    return false;
  for (std::size_t k = 0; k < sections; ++k) {
    const std::size_t entry = table + k * kSectionEntry;
    const std::uint64_t end =
        std::uint64_t{little(head, entry + 20, 4)} + little(head, entry + 16, 4);
    if (end > size) return false;
  }
  return true;
}

std::u16string notFoundMessage(const std::u16string& dataFile) {
  return u"File \"" + fileNamePart(dataFile) + u"\" not found!";
}

std::u16string damagedMessage(const std::u16string& dataFile) {
  return u"The program file \"" + fileNamePart(dataFile) + u"\" is damaged; please reinstall.";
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
