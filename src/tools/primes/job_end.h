#pragma once
// When a job of the prime tools ends before its next number.
#include "app/app_error.h"
#include "numbers/cancel.h"

namespace orv {

// A stop was requested (Stop, the command line's Ctrl-C, the program's exit) or the job itself
// raised an application error, which ends it as well.
inline bool jobEndRequested() {
  return computationCancel().requested() || appErrorCode() != 0;
}

}  // namespace orv
