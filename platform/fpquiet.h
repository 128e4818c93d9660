// A stretch of arithmetic that tests its own results for infinities and NaN
// instead of letting the floating-point trap stop the program. Only code that
// checks every value it keeps (std::isfinite) may run under it: whatever the
// stretch raises is discarded when it ends, and the traps that were enabled
// before are enabled again.
#pragma once
#include <cfenv>

namespace platform {

class FpQuiet {
 public:
  FpQuiet() : enabled_(fegetexcept()) {
    if (enabled_ != 0) fedisableexcept(enabled_);
  }
  ~FpQuiet() {
    if (enabled_ != 0) {
      feclearexcept(enabled_);
      feenableexcept(enabled_);
    }
  }
  FpQuiet(const FpQuiet&) = delete;
  FpQuiet& operator=(const FpQuiet&) = delete;

 private:
  int enabled_;
};

}  // namespace platform
