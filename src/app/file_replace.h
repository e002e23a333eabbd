#pragma once
// Files the program writes (settings, CSV) are replaced only by a complete new version: the bytes
// go to a temporary file in the same folder, which is flushed, closed and checked, and only then
// renamed over the old file. A crash or a full disk on the way leaves the old file as it was.
#include <cstdint>
#include <string>
#include <string_view>

namespace orv {

// Writes bytes as the new contents of path. On any failure the old file (if any) is untouched,
// the temporary file is removed and false is returned; reason (when given) then receives the
// system's description of the failure ("No space left on device").
bool replaceFileContents(const std::u16string& path, std::string_view bytes,
                         std::u16string* reason = nullptr);

// Reads at most maximumBytes of the file at path into bytes; false when it cannot be opened or
// read.
bool readFileBytes(const std::u16string& path, std::size_t maximumBytes, std::string& bytes);

// Tests only: the next writes fail after this many bytes of the new contents (-1: never), as a
// full disk does.
void setReplaceFailureAfterBytesForTest(std::int64_t bytes);

}  // namespace orv
