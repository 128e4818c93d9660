/*
 * Builds the full settings of a real-time program from the few values in which the programs
 * differ. Each SETTINGS.cpp calls it while its namespace-scope constant is initialised, and task
 * codes are tied to their profiles here.
 */
#include "realtime/REALTIME.h"

namespace REALTIME {

using namespace WORKBENCH;

PROGRAMSETTINGS REALTIMESETTINGS(const REALTIMEPARAMS& P) {
  // Code 5 gets a null profile wherever PREFILTERED was left out, as the field defaults to
  // nullptr.
  return {
      .BANNER = P.BANNER,
      .PROMPT = P.PROMPT,
      .KEEPLINE100 = P.KEEPLINE100,
      .COPYADHAMP2 = P.COPYADHAMP2,
      .COPYADHAMP3 = P.COPYADHAMP3,
      .RUNLIST = P.RUNLIST,
      .CONSOLE = P.THREEPASS ? ADAPTIVE::CONSOLEVARIANT::THREEPASS
                             : ADAPTIVE::CONSOLEVARIANT::TWOPASS,
      .MSEECGHEADER = "Signal   ! MSE(GEN) !Before QRS !QRS-complex !After QRS !",
      .PROFILES = PROFILESBYCODE({{0, &PROFILES::WINDOWFILTER},
                                  {1, P.PLA},
                                  {2, P.DYNAPPROX},
                                  {3, &PROFILES::ECGAPPROX},
                                  {4, P.OWNFILTER},
                                  {5, P.PREFILTERED}}),
  };
}

}  // namespace REALTIME
