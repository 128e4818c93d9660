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
    CHAINPROFILE(&ADAPTIVE::CHAINS::SIVORN_ROBADHAMPMOD,
                 TWOPASSROBUSTRAWSIGPR, HAMPELMARGIN(2, 1, -3), DUMPS);
constexpr RUNENTRY RUN[] = {{4, "Sivorn", RUNCOND::ALWAYS, false, 0}};

}  // namespace

const PROGRAMSETTINGS SIVORN =
    REALTIMESETTINGS({SPACEDBANNER, LENGTHPROMPT::NAMEFIRST, true, true, false, RUN, false,
                      &PLAMARGINNSFADZAPERT, &DYNAPPROXREALTIMEORDER, &OWNFILTER});

}  // namespace REALTIME
