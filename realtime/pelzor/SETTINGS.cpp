// pelzor: the modified three-pass filter under "PELZOR".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// Joins the shared three-pass series with three aperture files of this program. Each doubled
// backslash is one character in the name, so the first file is named RESULT, one backslash, then
// AHM2Win1.int.
constexpr auto DUMPS =
    JOINDUMPS(THREEPASSSERIES, APERTURES("RESULT\\AHM2Win1.int", "RESULT\\AHM2AltWin2.int",
                                         "RESULT\\AHM2AltWin3.int"));
// PELZOR below holds a pointer to this profile.
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::PELZOR_ADHAMPMODTHP, THREEPASS, HAMPELMARGIN(3, 0, 0), DUMPS);
constexpr RUNENTRY RUN[] = {{4, "PELZOR", RUNCOND::ALWAYS, false, 0}};

}  // namespace

const PROGRAMSETTINGS PELZOR =
    REALTIMESETTINGS({SPACEDBANNER, LENGTHPROMPT::MODELFIRST, false, true, true, RUN, true,
                      &PLAMARGINNSF, &DYNAPPROXREALTIMEORDER, &OWNFILTER});

}  // namespace REALTIME
