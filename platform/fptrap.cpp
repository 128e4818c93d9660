#include "platform/fptrap.h"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "platform/program.h"
#include "platform/rterror.h"
#include "platform/textfile.h"

namespace platform {

namespace {

void onFpe(int, siginfo_t* info, void*) {
  int code = E_FP_INVALID;
  std::string reason = "invalid floating-point operation";
  switch (info->si_code) {
    case FPE_FLTDIV:
    case FPE_INTDIV:
      code = E_DIV_BY_ZERO;
      reason = "division by zero";
      break;
    case FPE_FLTOVF:
      code = E_FP_OVERFLOW;
      reason = "floating-point overflow";
      break;
    case FPE_INTOVF:
      code = E_INT_OVERFLOW;
      reason = "integer overflow";
      break;
    default:
      break;
  }
  // The fault is synchronous, so handing the writers' blocks to their files
  // here keeps every whole line already put (a line not ended stays out).
  flushAllLineBlocks();
  std::fflush(nullptr);
  endWithError(code, reason + errorContext());
  ::_exit(code);
}

}  // namespace

void enableFpTraps() {
  struct sigaction sa {};
  sa.sa_sigaction = onFpe;
  sa.sa_flags = SA_SIGINFO;
  sigemptyset(&sa.sa_mask);
  ::sigaction(SIGFPE, &sa, nullptr);
  feclearexcept(FE_ALL_EXCEPT);
  feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
}

}  // namespace platform
