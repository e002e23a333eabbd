#pragma once
// When a job of the prime tools ends before its next number.
#include "app/app_error.h"
#include "numbers/cancel.h"

namespace orv {

// The running computation's token was requested (the command line's Ctrl-C, the program's
// exit) or an application error is pending: the page's Stop raises 9003 from the page's own
// thread, so the code is read afresh each time, and any other error ends the job as well.
inline bool jobEndRequested() {
  return computationCancel().requested() ||
         __atomic_load_n(&appError().code, __ATOMIC_RELAXED) != 0;
}

}  // namespace orv
