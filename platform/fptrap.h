// Floating-point faults stop the program as run-time errors: division by zero
// 200, overflow 205, invalid operation 207. The report names the routine and
// the task that were running; open files are flushed first.
#pragma once

namespace platform {

void enableFpTraps();

}  // namespace platform
