// Run-time errors: the one exception type of the system. It carries the error
// number that becomes the exit code; only each program's main catches it.
#pragma once
#include <stdexcept>
#include <string>

namespace platform {

enum ErrorCode : int {
  E_FILE_MISSING = 2,
  E_PATH_MISSING = 3,
  E_ACCESS_DENIED = 5,
  E_INPUT_ENDED = 100,
  E_WRITE_FAILED = 101,
  E_BAD_NUMBER = 106,
  E_DIV_BY_ZERO = 200,
  E_RANGE = 201,
  E_FP_OVERFLOW = 205,
  E_FP_INVALID = 207,
  E_INT_OVERFLOW = 215,
};

struct RunError : std::runtime_error {
  int code;
  RunError(int code_, const std::string& reason) : std::runtime_error(reason), code(code_) {}
};

[[noreturn]] void fail(int code, const std::string& reason);

}  // namespace platform

namespace platform {

// An orderly end of the program before its last step (the user declined, or
// a model reported an error): main exits with `code` and prints no report.
struct ProgramExit {
  int code;
};

[[noreturn]] inline void endProgram(int code) { throw ProgramExit{code}; }

}  // namespace platform
