#pragma once
// The launcher's decisions, apart from the file and process calls so that they can be tried
// natively: which paths it checks, reads and writes, and the texts of its two messages. Paths
// are Windows paths (backslashes) in UTF-16.
#include <cstdint>
#include <string>
#include <string_view>

namespace orv::launcher {

inline constexpr int kStartFailed = 1000;   // the copy could not be started
inline constexpr int kCopyFailed = 1001;    // reading the data file or writing the copy failed
inline constexpr int kNoExtension = 1002;   // the own name has no three-letter extension
inline constexpr int kBadPathLength = 1003; // the own path is shorter than 4 or longer than 256

// 0 when the launcher's own path is usable, else kBadPathLength or kNoExtension.
int checkOwnPath(const std::u16string& ownPath);

// The part after the last backslash (the whole text when there is none).
std::u16string fileNamePart(const std::u16string& path);

// The own path with its extension replaced by ".dat". The path must have passed checkOwnPath.
std::u16string dataPath(const std::u16string& ownPath);

// The first copy path: the temporary folder (with its trailing backslash) and the own file name.
std::u16string firstCopyPath(const std::u16string& tempFolder, const std::u16string& ownPath);

// The copy path after `tried` names were found occupied (a file that cannot be deleted): 0 gives
// first itself, 1..9 the numbered variants "(1).exe" .. "(9).exe". Returns an empty text when
// there is no further name to try: after "(9)", or when the numbered name would be too long.
std::u16string copyPathVariant(const std::u16string& first, int tried);

// Walks the names in order and returns the first one for which occupied() is false, or the last
// one tried. occupied is asked at most once per name, at most ten names.
template <typename Occupied>
std::u16string chooseCopyPath(const std::u16string& first, Occupied occupied) {
  std::u16string path = first;
  for (int tried = 1; occupied(path); ++tried) {
    std::u16string next = copyPathVariant(first, tried);
    if (next.empty()) break;
    path = std::move(next);
  }
  return path;
}

// Whether the data file can be a whole Windows program: head is its first bytes (kProgramHead or
// all of a shorter file), size its length. The headers must be there ("MZ", then "PE\0\0" where
// the first header points), and the file must reach the end of every section they list: a file
// cut short, overwritten or of another kind fails.
inline constexpr std::size_t kProgramHead = 4096;
bool looksLikeWholeProgram(std::string_view head, std::uint64_t size);

std::u16string notFoundMessage(const std::u16string& dataFile);  // names the file part only
std::u16string damagedMessage(const std::u16string& dataFile);   // names the file part only
std::u16string internalErrorMessage(int code);
inline constexpr char16_t kErrorTitle[] = u"Error";

}  // namespace orv::launcher
