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
    CHAINPROFILE(&ADAPTIVE::CHAINS::ZELK_ADHAMPMOD, ONEPASS, HAMPELMARGIN(3, 0, 0), DUMPS);
const TASKPROFILE PREFILTERED =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ZELK_ADHAMPMOD, ONEPASS, HAMPELMARGIN(3, 0, 0),
                 PREFILTEREDDUMPS, false, ALGORITHM::PREFILTEREDCHAIN);
constexpr RUNENTRY RUN[] = {{4, "ZELK", RUNCOND::ALWAYS, false, 0}};

}  // namespace

const PROGRAMSETTINGS ZELK =
    REALTIMESETTINGS({SPACEDBANNER, LENGTHPROMPT::NAMEFIRST, false, false, false, RUN, false,
                      &PLAMARGINNSF, &DYNAPPROXWORKBENCHORDER, &OWNFILTER, &PREFILTERED});

}  // namespace REALTIME
