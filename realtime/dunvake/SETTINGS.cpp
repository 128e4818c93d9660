// dunvake: its own three-pass filter without the very-low-noise fallback,
// under "DUNVAKE".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

constexpr auto DUMPS =
    JOINDUMPS(THREEPASSSERIES, APERTURES("RESULT\\AHTHPWin1.int", "RESULT\\AHTHPWin2.int",
                                         "RESULT\\AHTHPWin3.int"));
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::DUNVAKE_ADHAMPMODTHP, THREEPASS,
                 HAMPELMARGIN({.TIMESM = 3}), DUMPS);
// CODE 4 is the code under which REALTIMESETTINGS enters OWNFILTER, so this entry leads to the
// profile above.
constexpr RUNENTRY RUN[] = {{.CODE = 4, .LABEL = "DUNVAKE"}};

}  // namespace

// THREEPASS sets the console variant only; the filter's own layout is given to CHAINPROFILE, so
// the two have to change together.
const PROGRAMSETTINGS DUNVAKE = REALTIMESETTINGS({
    .BANNER = SPACEDBANNER, .PROMPT = LENGTHPROMPT::MODELFIRST,
    .KEEPLINE100 = false, .COPYADHAMP2 = true, .COPYADHAMP3 = true,
    .RUNLIST = RUN, .THREEPASS = true,
    .PLA = &PLAMARGINNSF, .DYNAPPROX = &DYNAPPROXREALTIMEORDER, .OWNFILTER = &OWNFILTER});

}  // namespace REALTIME
