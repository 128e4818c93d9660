#include "workbench/TASKCHECK.h"

#include <algorithm>

#include "adaptive/CHAIN.h"
#include "adaptive/DISPATCH.h"
#include "library/FLTSCAN_SG.h"
#include "platform/rterror.h"
#include "workbench/STATTASK.h"

namespace WORKBENCH {

namespace {

// The task's own window filter FLT (task code 0, or the filter before a
// chain): type and limits checked, then its window's length. Type 0 copies
// the signal, so only its type matters.
LENGTHNEED windowFilterNeed(const MAIN::FILTERPARAM& FLT) {
  ADAPTIVE::CHECKFILTERTYPE(FLT);
  if (FLT.FLTTYPE != static_cast<std::int16_t>(ADAPTIVE::FILTERKIND::NIL))
    ADAPTIVE::CHECKFILTERLIMITS(FLT);
  return {ADAPTIVE::FILTERSHORTEST(FLT),
          "the window of filter " + std::string(MAIN::FILTERTYPESTR[FLT.FLTTYPE])};
}

// A window of SIZE samples taken from the signal (FLTSCAN.APER).
LENGTHNEED windowNeed(std::int32_t SIZE, const std::string& what) {
  return {SIZE, "the window " + std::to_string(SIZE) + " of " + what};
}

// A quadratic Savitzky-Golay window of half-width K: 2K + 1 samples, K at
// most the smoother's largest half-width.
LENGTHNEED apertureNeed(std::int32_t K, const std::string& what) {
  if (K > FLTSCAN::SGMAXHALF)
    platform::fail(platform::E_RANGE, what + " " + std::to_string(K) +
                                          " is above the largest Savitzky-Golay half-width " +
                                          std::to_string(FLTSCAN::SGMAXHALF));
  return windowNeed(2 * std::max<std::int32_t>(K, 0) + 1, what);
}

// The PLA-driven filter: its prefilter, the Z-parameter window, the
// secondary filter and the filters of its FLAG; spike detection adds its
// 5-sample median.
LENGTHNEED plaNeed(const MAIN::ADFILTERPARAM& AFLT) {
  const MAIN::PLAPARAM& PLA = AFLT.PLA;
  LENGTHNEED need = LONGER(windowFilterNeed(PLA.PREL), windowNeed(PLA.SCANSZ, "the Z-parameter"));
  need = LONGER(need, windowFilterNeed(PLA.SECD));
  if (PLA.SPDET == 1) need = LONGER(need, windowNeed(5, "the spike repair median"));
  switch (AFLT.FLAG) {
    case 0:
      for (const MAIN::FILTERPARAM* f : {&AFLT.NSF, &AFLT.DPF, &AFLT.DPF1})
        need = LONGER(need, windowFilterNeed(*f));
      break;
    case 1: {
      // The adaptive FOSH filter runs on FLT's window whatever FLT's type.
      MAIN::FILTERPARAM fosh = AFLT.FLT();
      fosh.FLTTYPE = static_cast<std::int16_t>(ADAPTIVE::FILTERKIND::FOSH);
      need = LONGER(need, windowFilterNeed(fosh));
      break;
    }
    default: break;
  }
  return need;
}

// The dynamic approximation: its prefilters, the wing and noise windows, the
// wing smoother, and the largest aperture NMAX, which the flattest sample
// always gets.
LENGTHNEED dynApproxNeed(const MAIN::DYNAPPROXPARAM& D) {
  LENGTHNEED need = LONGER(windowFilterNeed(D.PRELFLT), windowFilterNeed(D.PRELFLT2));
  need = LONGER(need, windowNeed(D.SCANWINGS, "the wing measure"));
  need = LONGER(need, windowFilterNeed(D.FLTWINGS));
  need = LONGER(need, windowNeed(D.SCANNOISEEVAL, "the noise estimate"));
  return LONGER(need, apertureNeed(D.NMAX, "the largest aperture NMAX"));
}

// The ECG approximation: the aperture outside the QRS complex and the first
// one its search tries.
LENGTHNEED ecgApproxNeed(const MAIN::ADAPRECG& E) {
  return LONGER(apertureNeed(E.NMAX, "the aperture NMAX"),
                apertureNeed(std::max(E.NMIN1, E.NMIN2), "the first QRS aperture"));
}

// An adaptive Hampel driver: its passes' loops, end mirrors and level
// filters, and its prefilter (ADAPTIVE::CHAINMINLENGTH).
LENGTHNEED chainNeed(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  const ADAPTIVE::CHAINDESC& D = *PROFILE.CHAIN;
  return {ADAPTIVE::CHAINMINLENGTH(D, P.PRELFLT, P.ADHAMP1, P.ADHAMP2, P.ADHAMP3),
          "the passes of " + std::string(D.NAME)};
}

}  // namespace

LENGTHNEED LONGER(const LENGTHNEED& A, const LENGTHNEED& B) { return B.LENGTH > A.LENGTH ? B : A; }

LENGTHNEED ALGORITHMNEED(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  switch (PROFILE.ALGO) {
    case ALGORITHM::WINDOWFILTER: return windowFilterNeed(P.FLT);
    case ALGORITHM::PREFILTEREDCHAIN: return LONGER(windowFilterNeed(P.FLT), chainNeed(PROFILE, P));
    case ALGORITHM::HAMPELCHAIN: return chainNeed(PROFILE, P);
    case ALGORITHM::PLA: return plaNeed(P.AFLT);
    case ALGORITHM::DYNAPPROX: return dynApproxNeed(P.ADAPPROX);
    case ALGORITHM::ECGAPPROX: return ecgApproxNeed(P.ADECG);
    case ALGORITHM::NONE: break;
  }
  return {};
}

LENGTHNEED MEASURENEED(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  const std::int16_t WIDTH = TASKWIDTH(PROFILE.WIDTH, P);
  const int half = WIDTH / 2;
  if (half < 0)
    platform::fail(platform::E_RANGE, "edge margin WIDTH " + std::to_string(WIDTH) +
                                          " would measure from sample " +
                                          std::to_string(half + 1));
  // The measured range half + 1 .. LSIGNAL - half must hold a sample.
  return {2 * half + 1, "the edge margin " + std::to_string(WIDTH) + " of the measures"};
}

void CHECKTASKSTART(const TASKPROFILE& PROFILE, const TASKPARAMS& P, std::int16_t LSIGNAL) {
  const LENGTHNEED need = LONGER(ALGORITHMNEED(PROFILE, P), MEASURENEED(PROFILE, P));
  if (LSIGNAL < need.LENGTH)
    platform::fail(platform::E_RANGE, "signal length " + std::to_string(LSIGNAL) +
                                          " is below the shortest accepted length " +
                                          std::to_string(need.LENGTH) + " (" + need.WHAT + ")");
}

}  // namespace WORKBENCH
