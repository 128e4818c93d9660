// fendra: the plain two-pass filter under "FENDRA".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// The settings below are built from this profile's address, so it lives at namespace scope.
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::FENDRA_ADHAMPTP, TWOPASS,
                 HAMPELMARGIN({.TIMESM = 3}), TWOPASSDUMPS);
constexpr RUNENTRY RUN[] = {{.CODE = 4, .LABEL = "FENDRA"}};

}  // namespace

// PREFILTERED is not named and so null, which leaves task code 5 without a profile; THREEPASS =
// false picks the TWOPASS console.
const PROGRAMSETTINGS FENDRA = REALTIMESETTINGS({
    .BANNER = SPACEDBANNER, .PROMPT = LENGTHPROMPT::NAMEFIRST,
    .KEEPLINE100 = false, .COPYADHAMP2 = true, .COPYADHAMP3 = false,
    .RUNLIST = RUN, .THREEPASS = false,
    .PLA = &PLAMARGINNSF, .DYNAPPROX = &DYNAPPROXREALTIMEORDER, .OWNFILTER = &OWNFILTER});

}  // namespace REALTIME
