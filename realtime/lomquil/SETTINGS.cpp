// lomquil: the modified two-pass filter under "LOMQUIL".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// LOMQUIL below takes this object's address, so it must stay a namespace-scope object defined
// ahead of that constant: objects of one source file are initialised in the order of their
// definitions.
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::LOMQUIL_ADHAMPMODTP,
                 TWOPASSCLASSES, HAMPELMARGIN(3, 0, 0), MODIFIEDTWOPASSDUMPS);
constexpr RUNENTRY RUN[] = {{4, "LOMQUIL", RUNCOND::ALWAYS, false, 0}};

}  // namespace

const PROGRAMSETTINGS LOMQUIL =
    REALTIMESETTINGS({BANNER, LENGTHPROMPT::NAMEFIRST, false, true, false, RUN, false,
                      &PLAMARGINDPF1, &DYNAPPROXREALTIMEORDER, &OWNFILTER});

}  // namespace REALTIME
