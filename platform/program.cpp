#include "platform/program.h"

#include <csignal>
#include <cstdio>

#include "platform/console.h"
#include "platform/fptrap.h"

namespace platform {

namespace {

// The signal's default action comes back on entry (SA_RESETHAND), so raising
// it again ends the program with the status a shell expects of it.
void onStopSignal(int sig) {
  console::restoreFromSignal();
  ::raise(sig);
}

}  // namespace

void startProgram() {
  enableFpTraps();
  ::signal(SIGPIPE, SIG_IGN);
  // Past a file size limit the write fails (101, the file cut back to its
  // last whole line) instead of the signal killing the program mid-line.
  ::signal(SIGXFSZ, SIG_IGN);
  struct sigaction sa {};
  sa.sa_handler = onStopSignal;
  sa.sa_flags = SA_RESETHAND;
  sigemptyset(&sa.sa_mask);
  for (int sig : STOPSIGNALS) ::sigaction(sig, &sa, nullptr);
}

int endWithError(int code, const std::string& reason) {
  console::restore();
  std::fprintf(stderr, "Runtime error %d: %s\n", code, reason.c_str());
  std::fflush(stderr);
  return code;
}

int endWithCode(int code) {
  console::restore();
  return code;
}

void outOfMemory() { fail(E_OUT_OF_MEMORY, "memory allocation failed"); }

}  // namespace platform
