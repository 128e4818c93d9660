// Floating-point faults stop the program as run-time errors: division by zero
// 200, overflow 205, invalid operation 207. Open files are flushed first.
#pragma once

namespace platform {

void enableFpTraps();

// Prints "Runtime error N: reason" on stderr after restoring the terminal.
void reportError(int code, const char* reason);

}  // namespace platform
