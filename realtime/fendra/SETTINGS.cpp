// fendra: the plain two-pass filter under "FENDRA".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// Uses the two-pass dumps as they are, with no aperture files joined on.
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::FENDRA_ADHAMPTP, TWOPASS, HAMPELMARGIN(3, 0, 0), TWOPASSDUMPS);
constexpr RUNENTRY RUN[] = {{4, "FENDRA", RUNCOND::ALWAYS, false, 0}};

}  // namespace

// The false after RUN selects the TWOPASS console, matching OWNFILTER; PREFILTERED is left out and
// stays null.
const PROGRAMSETTINGS FENDRA =
    REALTIMESETTINGS({SPACEDBANNER, LENGTHPROMPT::NAMEFIRST, false, true, false, RUN, false,
                      &PLAMARGINNSF, &DYNAPPROXREALTIMEORDER, &OWNFILTER});

}  // namespace REALTIME
