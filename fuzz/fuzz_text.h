#pragma once
// Shared by the number-text targets: the process-wide text settings a fuzz input picks, exactly
// sized copies of a text, and a writer check that nothing lands past the capacity.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/text_buffer.h"
#include "fuzz/fuzz_input.h"
#include "numbers/decimal/number_text.h"

namespace orv::fuzz {

// One of the separator pairs the options allow, with either automatic-notation window.
inline void pickTextSettings(FuzzInput& in) {
  static const char16_t* const kPairs[][2] = {
      {u".", u"'"}, {u",", u"."}, {u",", u"\u202F"}, {u".", u","}, {u",", u"'"}};
  resetNumberTextSettings();
  const auto& pair = kPairs[in.below(5)];
  setDecimalSeparator(pair[0]);
  setGroupSeparator(pair[1]);
}

// The reader's view of a text: exactly `text.size()` characters with no terminator, or (for
// length -1) the text and a terminating zero.
struct ReaderText {
  std::unique_ptr<char16_t[]> storage;
  std::int64_t length;
};
inline ReaderText readerText(const std::u16string& text, bool terminated) {
  ReaderText r{std::make_unique<char16_t[]>(text.size() + (terminated ? 1 : 0) + (text.empty())),
               terminated ? -1 : static_cast<std::int64_t>(text.size())};
  std::copy(text.begin(), text.end(), r.storage.get());
  if (terminated) r.storage[text.size()] = 0;
  return r;
}

// Storage for a writer of the given capacity, with guard characters after the capacity + 1
// characters it may use.
class GuardedStorage {
 public:
  explicit GuardedStorage(std::int64_t capacity)
      : capacity_(capacity), chars_(static_cast<std::size_t>(capacity) + 1 + kGuard, u'#') {}
  char16_t* data() { return chars_.data(); }
  TextBuffer buffer() { return makeTextBuffer(chars_.data(), capacity_); }
  void checkGuard() const {
    for (std::size_t i = static_cast<std::size_t>(capacity_) + 1; i < chars_.size(); ++i)
      FUZZ_CHECK(chars_[i] == u'#');
  }
  std::u16string text(std::int64_t length) const {
    return std::u16string(chars_.data(), static_cast<std::size_t>(std::min(length, capacity_)));
  }

 private:
  static constexpr std::size_t kGuard = 16;
  std::int64_t capacity_;
  std::vector<char16_t> chars_;
};

}  // namespace orv::fuzz
