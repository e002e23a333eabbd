#include "cli/cli_common.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <thread>

#ifdef _WIN32
#include <io.h>
#endif

#include "app/ui_text.h"
#include "numbers/cancel.h"
#include "numbers/decimal/context.h"
#include "numbers/integer/scratch.h"

namespace orv {

namespace {

struct TypeName {
  const char* name;
  const char* alias;
  NumberType type;
};

// The order of the help line.
constexpr TypeName kTypeNames[] = {
    {"real", nullptr, NumberType::Real},
    {"complex", "cplx", NumberType::Complex},
    {"rational", "rat", NumberType::Rational},
    {"uint", "integer", NumberType::UnsignedInteger},
};

std::string typeNameList(bool withUnsigned) {
  std::string list;
  for (const TypeName& t : kTypeNames) {
    if (t.type == NumberType::UnsignedInteger && !withUnsigned) continue;
    if (!list.empty()) list += ", ";
    list += t.name;
    if (t.alias != nullptr) list += std::string(" (") + t.alias + ")";
  }
  return list;
}

// "OPTION needs WHAT", and the value given when there was one.
std::string needs(const char* option, const std::string& what, std::string_view value) {
  std::string text = std::string(option) + " needs " + what;
  if (!value.empty()) text += ", not '" + std::string(value) + "'";
  return text;
}

}  // namespace

std::optional<NumberType> readTypeOption(std::string_view value, bool withUnsigned,
                                         std::string& problem) {
  for (const TypeName& t : kTypeNames) {
    if (t.type == NumberType::UnsignedInteger && !withUnsigned) continue;
    if (value == t.name || (t.alias != nullptr && value == t.alias)) return t.type;
  }
  problem = needs("--type", typeNameList(withUnsigned), value);
  return std::nullopt;
}

std::string typeOptionHelp(bool withUnsigned, std::size_t column) {
  std::string line = "  --type TYPE";
  line.resize(std::max(column, line.size() + 1), ' ');
  return line + "number type, default real: " + typeNameList(withUnsigned) + "\n";
}

std::optional<std::int64_t> readDigitsOption(std::string_view value, std::int64_t min,
                                             std::int64_t max, std::string& problem) {
  std::int64_t n = 0;
  bool ok = !value.empty() && value.size() <= 9;
  for (char c : value) {
    ok = ok && c >= '0' && c <= '9';
    if (ok) n = n * 10 + (c - '0');
  }
  if (ok && n >= min && n <= max) return n;
  problem = needs("--digits", "a number from " + std::to_string(min) + " to " + std::to_string(max),
                  value);
  return std::nullopt;
}

std::optional<std::uint32_t> readLanguageOption(std::string_view value, std::string& problem) {
  if (value == "en") return kLanguageEnglish;
  if (value == "de") return kLanguageGerman;
  problem = needs("--lang", "en or de", value);
  return std::nullopt;
}

namespace {

// Ctrl-C only stores to lock-free atomics: all a signal handler may safely do.
std::atomic<bool> gInterruptPending{false};
std::atomic<bool> gInterruptSetsStopByte{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onInterrupt(int) {
  if (gInterruptPending.exchange(true, std::memory_order_relaxed)) {
    std::signal(SIGINT, SIG_DFL);
    std::raise(SIGINT);
    return;
  }
  if (gInterruptSetsStopByte.load(std::memory_order_relaxed)) computationCancel().request();
}

}  // namespace

InterruptGuard::InterruptGuard(bool setStopByte) {
  gInterruptPending.store(false, std::memory_order_relaxed);
  gInterruptSetsStopByte.store(setStopByte, std::memory_order_relaxed);
#ifdef _WIN32
  previous_ = std::signal(SIGINT, onInterrupt);
#else
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // without SA_RESTART, so that a read waiting for input returns
  sigaction(SIGINT, &action, &previous_);
#endif
}

InterruptGuard::~InterruptGuard() {
#ifdef _WIN32
  std::signal(SIGINT, previous_ == SIG_ERR ? SIG_DFL : previous_);
#else
  sigaction(SIGINT, &previous_, nullptr);
#endif
}

bool InterruptGuard::takeInterrupt() {
  return gInterruptPending.exchange(false, std::memory_order_relaxed);
}

bool InterruptGuard::takeInterruptAfterRead() {
#ifdef _WIN32
  if (_isatty(_fileno(stdin)) != 0) {
    for (int i = 0; i < 20 && !gInterruptPending.load(std::memory_order_relaxed); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
#endif
  return takeInterrupt();
}

bool inputFailed(std::istream& in) {
  // The standard input stream reads through the C stream, which alone keeps the read error.
  return in.bad() || (&in == &std::cin && std::ferror(stdin) != 0);
}

}  // namespace orv
