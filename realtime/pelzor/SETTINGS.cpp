// pelzor: the modified three-pass filter under "PELZOR".
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

// These aperture names differ from dunvake's AHTHPWin names, so the aperture files of both
// programs can lie in one RESULT folder.
constexpr auto DUMPS =
    JOINDUMPS(THREEPASSSERIES, APERTURES("RESULT\\AHM2Win1.int", "RESULT\\AHM2AltWin2.int",
                                         "RESULT\\AHM2AltWin3.int"));
// Only the driver and the aperture names set this apart from dunvake's profile; the THREEPASS
// layout and TIMESM = 3 are the same.
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::PELZOR_ADHAMPMODTHP, THREEPASS,
                 HAMPELMARGIN({.TIMESM = 3}), DUMPS);
constexpr RUNENTRY RUN[] = {{.CODE = 4, .LABEL = "PELZOR"}};

}  // namespace

const PROGRAMSETTINGS PELZOR = REALTIMESETTINGS({
    .BANNER = SPACEDBANNER, .PROMPT = LENGTHPROMPT::MODELFIRST,
    .KEEPLINE100 = false, .COPYADHAMP2 = true, .COPYADHAMP3 = true,
    .RUNLIST = RUN, .THREEPASS = true,
    .PLA = &PLAMARGINNSF, .DYNAPPROX = &DYNAPPROXREALTIMEORDER, .OWNFILTER = &OWNFILTER});

}  // namespace REALTIME
