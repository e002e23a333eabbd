#pragma once
// What every fuzz target shares: reading choices and text from the fuzzer's bytes, a check that
// aborts with a message (so libFuzzer and the corpus replay both report it), and a watchdog that
// presses Stop when one input computes for too long: every long loop must poll the stop byte, so
// an input that still does not end is a real hang.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "numbers/cancel.h"
#include "numbers/decimal/context.h"

namespace orv::fuzz {

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (0)

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint32_t word() {
    std::uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = (w << 8) | byte();
    return w;
  }
  // A value in 0..n-1.
  std::uint32_t below(std::uint32_t n) { return n == 0 ? 0 : byte() % n; }
  std::size_t left() const { return size_ - pos_; }

  // The rest of the bytes as text: ASCII stays as it is (so dictionaries of names and operators
  // work), every other byte stands for one character of a table of the characters the readers
  // treat specially or that break naive code (separators, "∞", Greek letters, lone surrogates).
  std::u16string restAsText() {
    static constexpr char16_t kSpecial[] = {
        u'\u221E', u'\u202F', u'\u00A0', u'\u03C0', u'\u03B1', u'\u0391', u'\u00B7', u'\u2212',
        u'\u00E9', u'\u0131', u'\uFEFF', u'\uFFFD', u'\uFFFF', u'\xD800', u'\xDC00', u'\u2009',
        u'\u00B2', u'\u0660', u'\uFF11', u'\u00D7', u'\u00F7', u'\u2026', u'\u0000', u'\u007F'};
    std::u16string text;
    text.reserve(left());
    while (pos_ < size_) {
      const std::uint8_t b = data_[pos_++];
      text.push_back(b < 0x80 ? char16_t{b} : kSpecial[b % (sizeof kSpecial / sizeof kSpecial[0])]);
    }
    return text;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Presses Stop (the stop byte every long computation polls) once an input has run for
// kStopAfter; started by the first Guard.
class Watchdog {
 public:
  static constexpr auto kStopAfter = std::chrono::milliseconds(500);

  class Guard {
   public:
    Guard() {
      instance();
      computationCancel().reset();
      instance().started_.store(now(), std::memory_order_release);
    }
    ~Guard() {
      instance().started_.store(0, std::memory_order_release);
      computationCancel().reset();
    }
  };

 private:
  static std::int64_t now() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
  static Watchdog& instance() {
    static Watchdog* watchdog = new Watchdog;  // never destroyed: its thread runs to the end
    return *watchdog;
  }
  Watchdog() {
    std::thread([this] {
      for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        const std::int64_t started = started_.load(std::memory_order_acquire);
        if (started != 0 && now() - started > kStopAfter.count()) computationCancel().request();
      }
    }).detach();
  }
  std::atomic<std::int64_t> started_{0};
};

}  // namespace orv::fuzz
