// quessinot: the robust modified three-pass filter under "sivorn2".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// Besides the shared three-pass series, this list takes in SGF and three aperture files.
constexpr auto DUMPS =
    JOINDUMPS(SGF, THREEPASSSERIES,
              APERTURES("RESULT\\AHWin1.int", "RESULT\\AHWinAlt.int", "RESULT\\AHWinAlt2.int"));
// QUESSINOT points at this profile, so it must be defined first; the chain and THREEPASSROBUST are
// chosen together here, and DUMPS has to name arrays that suit that pairing.
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::QUESSINOT_ROBADHAMPMODTHP,
                 THREEPASSROBUST, HAMPELMARGIN(3, 1, 0), DUMPS);
constexpr RUNENTRY RUN[] = {{4, "sivorn2", RUNCOND::ALWAYS, false, 0}};

}  // namespace

const PROGRAMSETTINGS QUESSINOT =
    REALTIMESETTINGS({SPACEDBANNER, LENGTHPROMPT::MODELFIRST, true, true, true, RUN, true,
                      &PLAMARGINNSFADZAPERT, &DYNAPPROXREALTIMEORDER, &OWNFILTER});

}  // namespace REALTIME
