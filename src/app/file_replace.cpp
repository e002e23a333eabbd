/*
 * Replaces a file by way of a temporary neighbour and reads files up to a size limit.
 * replaceFileContents has writeAll fill the temporary file, checks the stream after flushing and
 * closing, and renames only when every check passed; each failure leads to one exit that reports
 * the reason and removes the temporary file.
 */
#include "app/file_replace.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <system_error>

#include "app/unicode.h"

namespace orv {

namespace {

std::int64_t gFailAfterBytes = -1;

// Writes in pieces so that an injected failure can stop half-way, as a full disk would.
bool writeAll(std::ofstream& out, std::string_view bytes) {
  constexpr std::size_t kPiece = 64 * 1024;
  std::size_t written = 0;
  while (written < bytes.size()) {
    std::size_t piece = std::min(kPiece, bytes.size() - written);
    // With a limit of 100000 the pieces are 65536 and 34464 bytes, and the next round fails.
    // Contents no longer than the limit are written in full and succeed.
    if (gFailAfterBytes >= 0) {
      const auto limit = static_cast<std::size_t>(gFailAfterBytes);
      if (written >= limit) {
        errno = ENOSPC;
        return false;
      }
      piece = std::min(piece, limit - written);
    }
    out.write(bytes.data() + written, static_cast<std::streamsize>(piece));
    if (!out) return false;
    written += piece;
  }
  return true;
}

}  // namespace

bool replaceFileContents(const std::u16string& path, std::string_view bytes,
                         std::u16string* reason) {
  const std::filesystem::path target(path);
  std::filesystem::path temporary = target;
  temporary += u".tmp";
  bool complete = false;
  std::error_code error;
  // Cleared first, so that a value left by an earlier call is not reported as the reason.
  errno = 0;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (out) {
      complete = writeAll(out, bytes);
      // Buffered bytes may reach the disk only now, so a write error can first show in the flush
      // or the close.
      out.flush();
      complete = complete && static_cast<bool>(out);
      out.close();
      complete = complete && !out.fail();
    }
  }
  // The streams keep no error of their own: the C library's is the one to name.
  if (!complete) error = std::error_code(errno != 0 ? errno : EIO, std::generic_category());
  if (complete) {
    std::filesystem::rename(temporary, target, error);
    if (!error) return true;
  }
  if (reason != nullptr) {
    const std::string text = error.message();
    const std::optional<std::u16string> decoded = utf8ToUtf16(text);
    *reason = decoded ? *decoded : std::u16string(text.begin(), text.end());
  }
  // A separate code, because a failed removal does not change the result.
  std::error_code ignored;
  std::filesystem::remove(temporary, ignored);
  return false;
}

bool readFileBytes(const std::u16string& path, std::size_t maximumBytes, std::string& bytes) {
  bytes.clear();
  std::ifstream in(std::filesystem::path(path), std::ios::binary);
  if (!in) return false;
  constexpr std::size_t kPiece = 64 * 1024;
  while (bytes.size() < maximumBytes) {
    const std::size_t old = bytes.size();
    const std::size_t piece = std::min(kPiece, maximumBytes - old);
    bytes.resize(old + piece);
    in.read(bytes.data() + old, static_cast<std::streamsize>(piece));
    bytes.resize(old + static_cast<std::size_t>(in.gcount()));
    // A short last piece sets both the end and the fail state; only a stop without end of file is
    // a read error.
    if (!in) return in.eof();
  }
  // The limit was reached: a longer file is cut here and still counts as success.
  return true;
}

void setReplaceFailureAfterBytesForTest(std::int64_t bytes) {
  gFailAfterBytes = bytes;
}

}  // namespace orv
