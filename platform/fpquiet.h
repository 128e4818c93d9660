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
//
// The compiler does not see the control register as a dependence of the
// arithmetic: it may compute a value held in a register before the stretch
// begins or after it ends, where the trap is armed (an optimised build did
// so). Memory is fenced at both ends; a value that arrives in a register
// (a parameter) must be pinned with FPPIN after the stretch begins, and a
// result that leaves in one before it ends.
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
    asm volatile("" ::: "memory");
  }
  // Reloading the register does not raise a pending flag, even unmasked.
  ~FpQuiet() {
    asm volatile("" ::: "memory");
    if ((saved_ & _MM_MASK_MASK) != _MM_MASK_MASK) _mm_setcsr(saved_);
  }

 private:
  unsigned int saved_;
#else
  FpQuiet() {
    feholdexcept(&saved_);
    asm volatile("" ::: "memory");
  }
  ~FpQuiet() {
    asm volatile("" ::: "memory");
    fesetenv(&saved_);
  }

 private:
  fenv_t saved_;
#endif

 public:
  FpQuiet(const FpQuiet&) = delete;
  FpQuiet& operator=(const FpQuiet&) = delete;
};

// V is computed no later, and used no earlier, than here: pins a register
// value inside a quiet stretch (see above).
inline void FPPIN(double& V) {
#if defined(__x86_64__) && defined(__SSE2__)
  asm volatile("" : "+x"(V));
#else
  asm volatile("" : "+m"(V));
#endif
}

}  // namespace platform
