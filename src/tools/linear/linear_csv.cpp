// CSV files of linear systems: 8-bit text, ";" between fields, CR LF after every line, no
// quoting. A load reads into a fresh grid and hands it to the page only when the whole file was
// read and is a system, so a failed load never leaves a half-filled grid behind.
#include <cerrno>
#include <cstdio>

#include "app/app_error.h"
#include "app/file_replace.h"
#include "app/unicode.h"
#include "tools/linear/linear.h"

#ifdef _WIN32
#include <share.h>
#endif

namespace orv {
namespace {

constexpr std::size_t kBlockBytes = 256;

// Others may read a file while it is loaded, not write it.
std::FILE* openForReading(const std::u16string& name) {
#ifdef _WIN32
  return _wfsopen(reinterpret_cast<const wchar_t*>(name.c_str()), L"rb", _SH_DENYWR);
#else
  return std::fopen(utf16ToUtf8(name).c_str(), "rb");
#endif
}

void storeField(LinearCsvReader& reader) {
  const std::int64_t m = reader.unknowns;
  const std::int64_t column = reader.column == m ? kLinearColumnB : reader.column;
  if (reader.row < reader.cells.rowCount && column < kLinearGridColumns)
    reader.cells.cell[reader.row][column] = reader.field;
  reader.field.clear();
}

void endLine(LinearCsvReader& reader) {
  storeField(reader);
  ++reader.row;
  reader.column = 0;
  reader.lineStarted = false;
}

bool isBinaryByte(unsigned char b) {
  return (b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r') || b == 0x7F;
}

// Reading ends at a header with a bad count, as the page closes the file there, at binary data
// and at the size limit.
bool readingEnded(const LinearCsvReader& reader) {
  return reader.binary || reader.tooLarge ||
         (reader.unknowns >= 0 && (reader.unknowns < 2 || reader.unknowns > kLinearMaxEquations));
}

}  // namespace

bool feedLinearCsv(LinearCsvReader& reader, const unsigned char* bytes, std::size_t count) {
  if (readingEnded(reader)) return false;
  if (count > kLinearCsvMaxBytes - reader.bytes) {
    reader.tooLarge = true;
    return false;
  }
  reader.bytes += count;
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char b = bytes[i];
    if (readingEnded(reader)) return false;
    if (isBinaryByte(b)) {
      reader.binary = true;
      return false;
    }
    if (reader.unknowns < 0) {
      if (b == ';') ++reader.header;
      if (b == '\n') {
        reader.unknowns = reader.header;
        if (reader.unknowns >= 2 && reader.unknowns <= kLinearMaxEquations)
          setLinearRowCount(reader.cells, reader.unknowns);
      }
      continue;
    }
    if (b == '\r') continue;
    if (b == '\n') {
      endLine(reader);
      continue;
    }
    reader.lineStarted = true;
    if (b == ';') {
      storeField(reader);
      ++reader.column;
      continue;
    }
    const std::int64_t length = static_cast<std::int64_t>(reader.field.size());
    if (length < kLinearFieldMaxLength)
      reader.field += static_cast<char16_t>(b);
    else
      reader.field.back() = kEllipsis;
  }
  return !readingEnded(reader);
}

std::uint32_t finishLinearCsv(LinearCsvReader& reader) {
  if (reader.binary || reader.tooLarge) return kAppErrInvalidInput;
  if (reader.unknowns < 0) reader.unknowns = reader.header;  // a header line without line feed
  if (reader.unknowns < 2 || reader.unknowns > kLinearMaxEquations) return kAppErrVariableCount;
  // Editors often drop the last line feed; the last line counts all the same.
  if (reader.lineStarted) endLine(reader);
  return 0;
}

std::u16string linearSaveName(const std::u16string& name) {
  const std::size_t slash = name.find_last_of(u"\\/");
  const std::size_t start = slash == std::u16string::npos ? 0 : slash + 1;
  if (start == name.size()) return std::u16string();
  const std::u16string saved =
      name.find(u'.', start) != std::u16string::npos ? name : name + u".csv";
  return saved.size() <= kLinearSaveNameMaxLength ? saved : std::u16string();
}

bool linearCsvBytes(const LinearPage& page, std::string& bytes) {
  bytes.clear();
  const std::int64_t n = page.equationCount;
  // A ";" or a line break inside a cell (a two-argument function, say) would shift every later
  // field when the file is read back: such a system is not written at all.
  for (std::int64_t r = 0; r < n; ++r) {
    for (std::int64_t c = 0; c <= n; ++c) {
      const std::u16string& text = page.cells.cell[r][c == n ? kLinearColumnB : c];
      if (text.find_first_of(u";\r\n") != std::u16string::npos) {
        raiseAppError(kAppErrInvalidInput, text.c_str());
        return false;
      }
    }
  }
  auto appendLine = [&](auto field) {
    for (std::int64_t c = 0; c <= n; ++c) {
      if (c > 0) bytes += ';';
      const std::u16string text = field(c == n ? kLinearColumnB : static_cast<int>(c));
      for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t ch = text[i];
        if (ch < 128) {
          bytes += static_cast<char>(ch);
          continue;
        }
        bytes += '?';
        // A surrogate pair is one character.
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000)
          ++i;
      }
    }
    bytes += "\r\n";
  };
  appendLine([](int column) { return linearColumnName(column); });
  for (std::int64_t r = 0; r < n; ++r)
    appendLine([&](int column) { return page.cells.cell[r][column]; });
  return true;
}

bool linearCellsCut(const LinearPage& page) {
  for (std::int64_t r = 0; r < page.equationCount; ++r)
    for (const std::u16string& cell : page.cells.cell[r])
      if (cell.find(kEllipsis) != std::u16string::npos) return true;
  return false;
}

bool saveLinearCsv(const LinearPage& page, const std::u16string& fileName) {
  clearAppError();
  const std::u16string name = linearSaveName(fileName);
  if (name.empty()) {
    raiseAppError(kAppErrFileAccess, fileName.c_str());
    return false;
  }
  std::string bytes;
  if (!linearCsvBytes(page, bytes)) return false;
  // A complete new file replaces the old one; a failure half-way leaves the old one as it was.
  if (!replaceFileContents(name, bytes)) {
    raiseAppError(kAppErrFileAccess, name.c_str());
    return false;
  }
  return true;
}

bool takeLinearCsv(LinearPage& page, LinearCsvReader& reader, const std::u16string& name) {
  const std::uint32_t error = finishLinearCsv(reader);
  if (error == kAppErrVariableCount) {
    raiseAppError(error, u"25");
    return false;
  }
  if (error != 0) {
    raiseAppError(error, name.c_str());
    return false;
  }
  page.equationCount = reader.unknowns;
  page.cells = reader.cells;
  page.result.clear();
  return true;
}

bool loadLinearCsvBytes(LinearPage& page, const std::string& bytes, const std::u16string& name) {
  clearAppError();
  LinearCsvReader reader;
  for (std::size_t at = 0; at < bytes.size(); at += kBlockBytes) {
    const std::size_t count = bytes.size() - at < kBlockBytes ? bytes.size() - at : kBlockBytes;
    if (!feedLinearCsv(reader, reinterpret_cast<const unsigned char*>(bytes.data()) + at, count))
      break;
  }
  return takeLinearCsv(page, reader, name);
}

bool loadLinearCsv(LinearPage& page, const std::u16string& fileName) {
  clearAppError();
  errno = 0;
  std::FILE* file = openForReading(fileName);
  if (file == nullptr) {
    raiseAppError(errno == ENOENT || errno == ENOTDIR ? kAppErrFileNotFound : kAppErrFileAccess,
                  fileName.c_str());
    return false;
  }
  LinearCsvReader reader;
  unsigned char block[kBlockBytes];
  bool failed = false;
  for (;;) {
    const std::size_t count = std::fread(block, 1, kBlockBytes, file);
    if (count < kBlockBytes) failed = std::ferror(file) != 0;
    // The rest of a file that is no system is not read: /dev/zero would never end.
    if (!feedLinearCsv(reader, block, count) || count < kBlockBytes) break;
  }
  std::fclose(file);
  if (failed) {
    raiseAppError(kAppErrFileAccess, fileName.c_str());
    return false;
  }
  return takeLinearCsv(page, reader, fileName);
}

}  // namespace orv
