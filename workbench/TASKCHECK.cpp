#include "workbench/TASKCHECK.h"

#include "adaptive/DISPATCH.h"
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

}  // namespace

LENGTHNEED LONGER(const LENGTHNEED& A, const LENGTHNEED& B) { return B.LENGTH > A.LENGTH ? B : A; }

LENGTHNEED ALGORITHMNEED(const TASKPROFILE& PROFILE, const TASKPARAMS& P) {
  switch (PROFILE.ALGO) {
    case ALGORITHM::WINDOWFILTER:
    case ALGORITHM::PREFILTEREDCHAIN: return windowFilterNeed(P.FLT);
    case ALGORITHM::NONE:
    case ALGORITHM::PLA:
    case ALGORITHM::DYNAPPROX:
    case ALGORITHM::ECGAPPROX:
    case ALGORITHM::HAMPELCHAIN: break;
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
  return {2 * half, "the edge margin " + std::to_string(WIDTH) + " of the measures"};
}

void CHECKTASKSTART(const TASKPROFILE& PROFILE, const TASKPARAMS& P, std::int16_t LSIGNAL) {
  const LENGTHNEED need = LONGER(ALGORITHMNEED(PROFILE, P), MEASURENEED(PROFILE, P));
  if (LSIGNAL < need.LENGTH)
    platform::fail(platform::E_RANGE, "signal length " + std::to_string(LSIGNAL) +
                                          " is below the shortest accepted length " +
                                          std::to_string(need.LENGTH) + " (" + need.WHAT + ")");
}

}  // namespace WORKBENCH
