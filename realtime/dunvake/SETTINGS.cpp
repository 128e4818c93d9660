// dunvake: its own three-pass filter without the very-low-noise fallback,
// under "DUNVAKE".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// The doubled backslash is one character in the string, giving the prefix that mapPath turns into
// RESULT/.
constexpr auto DUMPS =
    JOINDUMPS(THREEPASSSERIES, APERTURES("RESULT\\AHTHPWin1.int", "RESULT\\AHTHPWin2.int",
                                         "RESULT\\AHTHPWin3.int"));
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::DUNVAKE_ADHAMPMODTHP, THREEPASS, HAMPELMARGIN(3, 0, 0), DUMPS);
// The leading 4 is the task code under which REALTIMESETTINGS places OWNFILTER.
constexpr RUNENTRY RUN[] = {{4, "DUNVAKE", RUNCOND::ALWAYS, false, 0}};

}  // namespace

// The true after RUN is THREEPASS and must agree with the pass count given to OWNFILTER.
const PROGRAMSETTINGS DUNVAKE =
    REALTIMESETTINGS({SPACEDBANNER, LENGTHPROMPT::MODELFIRST, false, true, true, RUN, true,
                      &PLAMARGINNSF, &DYNAPPROXREALTIMEORDER, &OWNFILTER});

}  // namespace REALTIME
