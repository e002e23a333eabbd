#pragma once
// An error scope as a guard object: the caller's error code is saved and cleared on entry, so the
// operation sees its own failures, and put back on every exit path when it was non-zero.
#include <cstdint>

#include "numbers/decimal/context.h"

namespace orv {

class ErrorScope {
 public:
  ErrorScope() : saved_(openErrorScope()) {}
  ~ErrorScope() { closeErrorScope(saved_); }
  ErrorScope(const ErrorScope&) = delete;
  ErrorScope& operator=(const ErrorScope&) = delete;

 private:
  std::uint32_t saved_;
};

}  // namespace orv
