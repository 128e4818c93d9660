// How the window filters refuse what they cannot compute: a run-time error
// whose reason names the filter and, once the main body has set one, the
// task it ran for.
#pragma once
#include <string>

#include "library/MAIN.h"
#include "platform/rterror.h"

namespace FLTSCAN {

// CODE with "FILTERNAME: WHAT" and " in task MASKA" when a task is running.
[[noreturn]] inline void FILTERERROR(int CODE, const std::string& FILTERNAME,
                                     const std::string& WHAT) {
  std::string reason = FILTERNAME + ": " + WHAT;
  if (!MAIN::MASKA.empty()) reason += " in task " + MAIN::MASKA;
  platform::fail(CODE, reason);
}

}  // namespace FLTSCAN
