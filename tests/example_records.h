// The parameter records of the PLA-driven filter and of the two
// approximation filters as the shipped example file gives them (with the
// PLA settings the workbench's run list makes), for tests and benchmarks
// that call the routines directly.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace examplerec {

inline MAIN::FILTERPARAM filter(int type, int size) {
  return MAIN::FILTERPARAM{std::int16_t(type), std::int16_t(size), 0, 0.0, 0.0};
}

// FLAG 0: median filters of 7, 3 and 5; FLAG 1: FOSH of 5; a median of 5
// as pre-filter and one of 3 as secondary filter of a Z-parameter PLA of 5
// with edge marking; thresholds 0.3 and 0.6.
inline MAIN::ADFILTERPARAM plaDriven(int flag) {
  MAIN::ADFILTERPARAM a;
  a.FLAG = static_cast<std::uint8_t>(flag);
  a.PLA.PLATYPE = 0;
  a.PLA.EDDET = 1;
  a.PLA.SCANSZ = 5;
  a.PLA.PREL = filter(2, 5);
  a.PLA.SECD = filter(2, 3);
  a.TH = 0.3;
  a.TH1 = 0.6;
  if (flag == 0) {
    a.NSF = filter(2, 7);
    a.DPF = filter(2, 3);
    a.DPF1 = filter(2, 5);
  } else {
    a.FLT() = filter(12, 5);
  }
  return a;
}

inline MAIN::DYNAPPROXPARAM dynApprox() {
  MAIN::DYNAPPROXPARAM p;
  p.PRELFLT = filter(2, 5);
  p.PRELFLT2 = filter(1, 3);
  p.SCANWINGS = 7;
  p.FLTWINGS = filter(2, 5);
  p.NMAX = 10;
  p.NSUB = 2;
  p.SCANNOISEEVAL = 9;
  p.SLOW = 0.1;
  p.SHIGH = 0.5;
  p.NLOW = 2;
  p.NHIGH = 8;
  return p;
}

inline MAIN::ADAPRECG ecgApprox() {
  MAIN::ADAPRECG e;
  e.NMAX = 10;
  e.NMIN1 = 2;
  e.NMIN2 = 6;
  e.XQ = 100;
  e.XS = 120;
  e.XL = 200;
  e.RS = 0.9;
  return e;
}

}  // namespace examplerec
