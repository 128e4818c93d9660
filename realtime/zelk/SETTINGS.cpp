// zelk: the one-pass filter under "ZELK"; its task code 5, which no run list
// reaches, runs it behind the task's FLT.
#include "adaptive/CHAIN.h"
#include "realtime/REALTIME.h"

namespace REALTIME {

namespace {

using namespace WORKBENCH;
using namespace WORKBENCH::PROFILES;

constexpr auto DUMPS = JOINDUMPS(ONEPASSSERIES, APERTURES("RESULT\\AH_Apert.int"));
constexpr std::array<DUMP, 2> PREFILTEREDDUMPS{
    {{WORKARRAY::YPREL, ".pre"}, {WORKARRAY::K, "RESULT\\AdMyrHamAper.int"}}};
const TASKPROFILE OWNFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ZELK_ADHAMPMOD, ONEPASS,
                 HAMPELMARGIN({.TIMESM = 3}), DUMPS);
const TASKPROFILE PREFILTERED =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ZELK_ADHAMPMOD, ONEPASS, HAMPELMARGIN({.TIMESM = 3}),
                 PREFILTEREDDUMPS, false, ALGORITHM::PREFILTEREDCHAIN);
constexpr RUNENTRY RUN[] = {{.CODE = 4, .LABEL = "ZELK"}};

}  // namespace

const PROGRAMSETTINGS ZELK = REALTIMESETTINGS({
    .BANNER = SPACEDBANNER, .PROMPT = LENGTHPROMPT::NAMEFIRST,
    .KEEPLINE100 = false, .COPYADHAMP2 = false, .COPYADHAMP3 = false,
    .RUNLIST = RUN, .THREEPASS = false,
    .PLA = &PLAMARGINNSF, .DYNAPPROX = &DYNAPPROXWORKBENCHORDER,
    .OWNFILTER = &OWNFILTER, .PREFILTERED = &PREFILTERED});

}  // namespace REALTIME
