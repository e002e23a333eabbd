// CSV files of linear systems: 8-bit text, ";" between fields, CR LF after every line (CR or LF
// alone read as well), no quoting. A load reads into a fresh grid and hands it to the page only when the whole file was
// read and is a system, so a failed load never leaves a half-filled grid behind.
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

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

// A header longer than this holds more than names of 25 columns.
constexpr std::size_t kMaxHeaderBytes = 512;

void storeField(LinearCsvReader& reader) {
  const std::int64_t m = reader.unknowns;
  const std::int64_t column = reader.column == m ? kLinearColumnB : reader.column;
  if (reader.row < reader.cells.rowCount && column < kLinearGridColumns)
    reader.cells.cell[reader.row][column] = reader.field;
  reader.field.clear();
}

void fail(LinearCsvReader& reader, std::uint32_t error, std::int64_t fields = 0) {
  reader.error = error;
  reader.errorLine = reader.line;
  reader.errorFields = fields;
}

bool sameName(std::string_view field, const std::u16string& name) {
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  if (field.size() != name.size()) return false;
  for (std::size_t i = 0; i < field.size(); ++i)
    if (u16ToLowerAscii(static_cast<unsigned char>(field[i])) != name[i]) return false;
  return true;
}

// The header a1;...;am;b of m unknowns.
std::u16string headerFor(std::int64_t m) {
  std::u16string header;
  for (int k = 0; k <= m; ++k) {
    if (k > 0) header += u';';
    header += linearColumnName(k == m ? kLinearColumnB : k);
  }
  return header;
}

void endHeader(LinearCsvReader& reader) {
  const std::int64_t m = reader.header;
  reader.unknowns = m;
  if (m < 2 || m > kLinearMaxEquations) return fail(reader, kAppErrVariableCount);
  std::string_view names = reader.headerText;
  for (std::int64_t k = 0; k <= m; ++k) {
    const std::size_t semicolon = names.find(';');
    const std::string_view name = names.substr(0, semicolon);
    names.remove_prefix(semicolon == std::string_view::npos ? names.size() : semicolon + 1);
    if (reader.headerText.size() >= kMaxHeaderBytes ||
        !sameName(name, linearColumnName(k == m ? kLinearColumnB : static_cast<int>(k))))
      return fail(reader, kAppErrCsvHeader);
  }
  setLinearRowCount(reader.cells, m);
}

void endLine(LinearCsvReader& reader) {
  if (reader.unknowns < 0) {
    endHeader(reader);
  } else if (reader.lineStarted) {
    storeField(reader);
    const std::int64_t fields = reader.column + 1;
    if (reader.row >= reader.unknowns)
      fail(reader, kAppErrCsvTooManyEquations);
    else if (fields != reader.unknowns + 1)
      fail(reader, kAppErrCsvFieldCount, fields);
    ++reader.row;
  }
  ++reader.line;
  reader.column = 0;
  reader.lineStarted = false;
}

bool isBinaryByte(unsigned char b) {
  return (b < 0x20 && b != '\t' && b != '\n' && b != '\v' && b != '\f' && b != '\r') || b == 0x7F;
}

bool readingEnded(const LinearCsvReader& reader) {
  return reader.binary || reader.tooLarge || reader.error != 0;
}

std::u16string decimal(std::int64_t value) {
  return u16FromAscii(std::to_string(value));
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
    if (isBinaryByte(b)) {
      reader.binary = true;
      return false;
    }
    // CR LF is one line end, as are a CR and an LF alone.
    const bool pairedLineFeed = b == '\n' && reader.afterCarriageReturn;
    reader.afterCarriageReturn = b == '\r';
    if (pairedLineFeed) continue;
    if (b == '\r' || b == '\n') {
      endLine(reader);
      if (readingEnded(reader)) return false;
      continue;
    }
    reader.lineStarted = true;
    if (reader.unknowns < 0) {
      if (b == ';') ++reader.header;
      if (reader.headerText.size() < kMaxHeaderBytes) reader.headerText += static_cast<char>(b);
      continue;
    }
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
  return true;
}

std::uint32_t finishLinearCsv(LinearCsvReader& reader) {
  if (reader.binary || reader.tooLarge) return kAppErrInvalidInput;
  // Editors often drop the last line end; the last line counts all the same.
  if (!readingEnded(reader) && (reader.lineStarted || reader.unknowns < 0)) endLine(reader);
  return reader.error;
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
  const std::u16string line = decimal(reader.errorLine);
  const std::u16string m = decimal(reader.unknowns);
  switch (error) {
    case 0: break;
    case kAppErrVariableCount: raiseAppError(error, u"25"); return false;
    case kAppErrCsvHeader: raiseAppError(error, name.c_str(), headerFor(reader.unknowns).c_str()); return false;
    case kAppErrCsvFieldCount:
      raiseAppError(error, line.c_str(), name.c_str(), decimal(reader.errorFields).c_str());
      return false;
    case kAppErrCsvTooManyEquations:
      raiseAppError(error, line.c_str(), name.c_str(), m.c_str());
      return false;
    default: raiseAppError(error, name.c_str()); return false;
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
