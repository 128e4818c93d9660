// Run-time errors: the one exception type of the system. It carries the error
// number that becomes the exit code; only each program's main catches it.
#pragma once
#include <atomic>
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
  E_OUT_OF_MEMORY = 203,
  E_FP_OVERFLOW = 205,
  E_FP_INVALID = 207,
  E_INT_OVERFLOW = 215,
};

struct RunError : std::runtime_error {
  int code;
  RunError(int code_, const std::string& reason) : std::runtime_error(reason), code(code_) {}
};

// Throws RunError(code, reason + errorContext()): the report names the
// routine and the task the error stopped.
[[noreturn]] void fail(int code, const std::string& reason);

// " in ROUTINE in task LABEL" for the innermost routine scope and the task
// scope open now; a part that is not open is left out.
std::string errorContext();

namespace detail {
inline const char* currentRoutine = nullptr;
}

// Names the routine that runs while the scope lives, for error reports
// (floating-point faults included). Costs two stores: open it once per call
// of a routine that a task step calls, not per sample.
class RoutineScope {
 public:
  explicit RoutineScope(const char* name) noexcept : outer_(detail::currentRoutine) {
    detail::currentRoutine = name;
    // The trap handler reads the name at the faulting instruction.
    std::atomic_signal_fence(std::memory_order_seq_cst);
  }
  ~RoutineScope() {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    detail::currentRoutine = outer_;
  }
  RoutineScope(const RoutineScope&) = delete;
  RoutineScope& operator=(const RoutineScope&) = delete;

 private:
  const char* outer_;
};

// Names the task (by its label) that runs while the scope lives; the names
// its arrays were given (nameArray) end with it.
class TaskScope {
 public:
  explicit TaskScope(const std::string& label);
  ~TaskScope();
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;
};

}  // namespace platform

namespace platform {

// An orderly end of the program before its last step (the user declined, or
// a model reported an error): main exits with `code` and prints no report.
struct ProgramExit {
  int code;
};

[[noreturn]] inline void endProgram(int code) { throw ProgramExit{code}; }

}  // namespace platform
