// A stretch of arithmetic that tests its own results for infinities and NaN
// instead of letting the floating-point trap stop the program. Only code that
// checks every value it keeps (std::isfinite) may run under it: whatever the
// stretch raises is discarded when it ends, and the floating-point state from
// before (traps and flags) comes back.
//
// The myriad filters enter such a stretch once per output sample, so on
// x86-64 only the SSE control register is touched (doubles never go through
// the x87 unit there): a few cycles instead of the hundreds that saving and
// restoring the whole floating-point environment costs.
#pragma once

#if defined(__x86_64__) && defined(__SSE2__)
#include <xmmintrin.h>
#else
#include <cfenv>
#endif

namespace platform {

class FpQuiet {
 public:
#if defined(__x86_64__) && defined(__SSE2__)
  FpQuiet() : saved_(_mm_getcsr()) {
    if ((saved_ & _MM_MASK_MASK) != _MM_MASK_MASK) _mm_setcsr(saved_ | _MM_MASK_MASK);
  }
  // Reloading the register does not raise a pending flag, even unmasked.
  ~FpQuiet() {
    if ((saved_ & _MM_MASK_MASK) != _MM_MASK_MASK) _mm_setcsr(saved_);
  }

 private:
  unsigned int saved_;
#else
  FpQuiet() { feholdexcept(&saved_); }
  ~FpQuiet() { fesetenv(&saved_); }

 private:
  fenv_t saved_;
#endif

 public:
  FpQuiet(const FpQuiet&) = delete;
  FpQuiet& operator=(const FpQuiet&) = delete;
};

}  // namespace platform
