// How the window filters refuse what they cannot compute: a run-time error
// whose reason names the filter; the routine and the task that ran it
// follow (platform::fail adds them).
#pragma once
#include <string>

#include "library/MAIN.h"
#include "platform/rterror.h"

namespace FLTSCAN {

// CODE with "FILTERNAME: WHAT".
[[noreturn]] inline void FILTERERROR(int CODE, const std::string& FILTERNAME,
                                     const std::string& WHAT) {
  platform::fail(CODE, FILTERNAME + ": " + WHAT);
}

}  // namespace FLTSCAN
