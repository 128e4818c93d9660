// quessinot: the robust modified three-pass filter under "sivorn2".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// sivorn uses the names AHWin1.int and AHWinAlt.int as well, so runs of both programs in one
// folder meet in the same files.
constexpr auto DUMPS =
    JOINDUMPS(SGF, THREEPASSSERIES,
              APERTURES("RESULT\\AHWin1.int", "RESULT\\AHWinAlt.int", "RESULT\\AHWinAlt2.int"));
// TIMESPRELFLT is set here beside TIMESM, while pelzor and dunvake leave it at its default.
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::QUESSINOT_ROBADHAMPMODTHP, THREEPASSROBUST,
                 HAMPELMARGIN({.TIMESM = 3, .TIMESPRELFLT = 1}), DUMPS);
constexpr RUNENTRY RUN[] = {{.CODE = 4, .LABEL = "sivorn2"}};

}  // namespace

// KEEPLINE100 = true and PLAMARGINNSFADZAPERT are shared with sivorn alone; the other five have
// neither.
const PROGRAMSETTINGS QUESSINOT = REALTIMESETTINGS({
    .BANNER = SPACEDBANNER, .PROMPT = LENGTHPROMPT::MODELFIRST,
    .KEEPLINE100 = true, .COPYADHAMP2 = true, .COPYADHAMP3 = true,
    .RUNLIST = RUN, .THREEPASS = true,
    .PLA = &PLAMARGINNSFADZAPERT, .DYNAPPROX = &DYNAPPROXREALTIMEORDER, .OWNFILTER = &OWNFILTER});

}  // namespace REALTIME
