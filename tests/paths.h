// Running a piece of a test on the straightforward paths, which the fast
// paths are held against bit for bit.
#pragma once
#include <utility>

#include "platform/fastpath.h"

// The value of f() on the straightforward paths; the fast paths are back on
// afterwards, also when f throws.
template <class F>
auto onPlainPaths(F&& f) {
  struct Restore {
    ~Restore() { platform::setFastPaths(true); }
  } restore;
  platform::setFastPaths(false);
  return std::forward<F>(f)();
}
