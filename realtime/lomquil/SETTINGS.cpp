// lomquil: the modified two-pass filter under "LOMQUIL".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::LOMQUIL_ADHAMPMODTP, TWOPASSCLASSES,
                 HAMPELMARGIN({.TIMESM = 3}), MODIFIEDTWOPASSDUMPS);
// RUNLIST is a span that looks at this array, hence a named array and not a temporary list.
constexpr RUNENTRY RUN[] = {{.CODE = 4, .LABEL = "LOMQUIL"}};

}  // namespace

// The right-hand BANNER is the namespace constant, not the field. Task code 1 gets PLAMARGINDPF1
// where fendra has PLAMARGINNSF.
const PROGRAMSETTINGS LOMQUIL = REALTIMESETTINGS({
    .BANNER = BANNER, .PROMPT = LENGTHPROMPT::NAMEFIRST,
    .KEEPLINE100 = false, .COPYADHAMP2 = true, .COPYADHAMP3 = false,
    .RUNLIST = RUN, .THREEPASS = false,
    .PLA = &PLAMARGINDPF1, .DYNAPPROX = &DYNAPPROXREALTIMEORDER, .OWNFILTER = &OWNFILTER});

}  // namespace REALTIME
