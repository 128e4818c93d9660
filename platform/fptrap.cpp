#include "platform/fptrap.h"

#include <cfenv>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include "platform/console.h"
#include "platform/rterror.h"

namespace platform {

namespace {

void onFpe(int, siginfo_t* info, void*) {
  int code = E_FP_INVALID;
  const char* reason = "invalid floating-point operation";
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
  // The fault is synchronous, so flushing the open result files here keeps
  // every complete line already written.
  std::fflush(nullptr);
  reportError(code, reason);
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

void reportError(int code, const char* reason) {
  console::restore();
  std::fprintf(stderr, "Runtime error %d: %s\n", code, reason);
  std::fflush(stderr);
}

}  // namespace platform
