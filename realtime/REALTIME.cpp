/*
 * Expands the few values in which the real-time programs differ into a full settings record.
 */
#include "realtime/REALTIME.h"

namespace REALTIME {

using namespace WORKBENCH;

PROGRAMSETTINGS REALTIMESETTINGS(const REALTIMEPARAMS& P) {
  // The inner list stands in task-code order: OWNFILTER must stay fifth to be code 4.
  return {P.BANNER,
          P.PROMPT,
          P.KEEPLINE100,
          P.COPYADHAMP2,
          P.COPYADHAMP3,
          P.RUNLIST,
          P.THREEPASS ? ADAPTIVE::CONSOLEVARIANT::THREEPASS : ADAPTIVE::CONSOLEVARIANT::TWOPASS,
          "Signal   ! MSE(GEN) !Before QRS !QRS-complex !After QRS !",
          {&PROFILES::WINDOWFILTER, P.PLA, P.DYNAPPROX, &PROFILES::ECGAPPROX, P.OWNFILTER,
           P.PREFILTERED, nullptr, nullptr, nullptr, nullptr}};
}

}  // namespace REALTIME
