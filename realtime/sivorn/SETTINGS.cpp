// sivorn: its own robust modified two-pass filter, whose fallback hands back
// only the output and its aperture, under "Sivorn".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

constexpr std::array<DUMP, 1> FL1{{{WORKARRAY::FLAGS, ".fl1"}}};
constexpr auto DUMPS = JOINDUMPS(SGF, SG1, TWOPASSSERIES, FL1,
                                 APERTURES("RESULT\\AHWin1.int", "RESULT\\AHWinAlt.int"));
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::SIVORN_ROBADHAMPMOD, TWOPASSROBUSTRAWSIGPR,
                 HAMPELMARGIN({.TIMESM = 2, .TIMESPRELFLT = 1, .PLUS = -3}), DUMPS);
constexpr RUNENTRY RUN[] = {{.CODE = 4, .LABEL = "Sivorn"}};

}  // namespace

const PROGRAMSETTINGS SIVORN = REALTIMESETTINGS({
    .BANNER = SPACEDBANNER, .PROMPT = LENGTHPROMPT::NAMEFIRST,
    .KEEPLINE100 = true, .COPYADHAMP2 = true, .COPYADHAMP3 = false,
    .RUNLIST = RUN, .THREEPASS = false,
    .PLA = &PLAMARGINNSFADZAPERT, .DYNAPPROX = &DYNAPPROXREALTIMEORDER, .OWNFILTER = &OWNFILTER});

}  // namespace REALTIME
