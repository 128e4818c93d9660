// How every program of the family starts and ends: floating-point traps on,
// SIGPIPE ignored, the terminal put back on every way out (signals included),
// and each failure turned into its report and exit code.
#pragma once
#include <csignal>
#include <new>
#include <string>

#include "platform/rterror.h"

namespace platform {

// The signals that stop a program with its terminal restored.
inline constexpr int STOPSIGNALS[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP};

// Call first in main: traps for division by zero, invalid operation and
// overflow; SIGPIPE ignored, so that a closed stdout only silences the
// console; SIGXFSZ ignored, so that a file size limit is a failed write;
// SIGINT, SIGTERM, SIGQUIT and SIGHUP restore the terminal's mode
// and colours and then end the program with the signal's usual status.
void startProgram();

// The way out with an error: restores the console (its last line ended),
// prints "Runtime error N: reason" on stderr and returns N.
int endWithError(int code, const std::string& reason);

// The way out without one: restores the console and returns `code`.
int endWithCode(int code);

// A failed allocation as run-time error 203, raised where the reason can
// still name the task.
[[noreturn]] void outOfMemory();

// Runs `body` and returns the program's exit code: 0 when it returns, the
// number of a run-time error (with its report), the code of an orderly end,
// 203 when memory runs out.
template <class Body>
int runProgram(Body&& body) {
  try {
    body();
  } catch (const RunError& e) {
    return endWithError(e.code, e.what());
  } catch (const ProgramExit& e) {
    return endWithCode(e.code);
  } catch (const std::bad_alloc&) {
    return endWithError(E_OUT_OF_MEMORY, "memory allocation failed");
  }
  return endWithCode(0);
}

}  // namespace platform
