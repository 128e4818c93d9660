/*
 * Builds the constant settings of one program: dump lists are joined at compile time, combined
 * with a filter chain, its array binding and an edge-margin rule into task profiles, and the
 * profiles entered in a table by task code. A task gets its profile through PROFILEOF. The run
 * list names codes rather than profiles, so a code listed there needs an entry in the table as
 * well.
 */
#include "workbench/SETTINGS.h"

#include <string>

#include "adaptive/CHAIN.h"
#include "platform/rterror.h"
#include "workbench/PROFILES.h"

namespace WORKBENCH {

namespace {

using namespace PROFILES;

constexpr auto ONEPASSDUMPS = JOINDUMPS(ONEPASSSERIES, APERTURES("RESULT\\AHApert.int"));
// A name that starts with a dot is an extension to the task's own file name; a full name like
// those above and below is used as it stands, whichever task runs.
constexpr std::array<DUMP, 2> SG1SGP{{{WORKARRAY::SIG, ".sg1"}, {WORKARRAY::SIGPR, ".sgp"}}};
constexpr auto ROBUSTTWOPASSDUMPS = JOINDUMPS(
    SG1SGP, TWOPASSSERIES, FLAGDUMP, APERTURES("RESULT\\AHMWin1.int", "RESULT\\AHMWinAlt.int"));
constexpr auto THREEPASSDUMPS =
    JOINDUMPS(THREEPASSSERIES, APERTURES("RESULT\\AHM2Win1.int", "RESULT\\AHM2WinAlt2.int",
                                         "RESULT\\AHM2WinAlt3.int"));
constexpr auto ROBUSTTHREEPASSDUMPS =
    JOINDUMPS(SGF, THREEPASSSERIES,
              APERTURES("RESULT\\AHM2Win1.int", "RESULT\\AHM2AltWin2.int", "RESULT\\AHM2AltWin3.int"));

const TASKPROFILE ONEPASSFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMP, ONEPASS, HAMPELMARGIN({.TIMESM = 1}), ONEPASSDUMPS);
// With PRF 5, PRF2 7 and NMAD 10, TASKWIDTH counts 7 + 10 = 17 for a pass, so the margin here is 2
// * 17 - 3 = 31.
const TASKPROFILE MODIFIEDTWOPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMPMODTP, TWOPASSCLASSES,
                 HAMPELMARGIN({.TIMESM = 2, .PLUS = -3}), MODIFIEDTWOPASSDUMPS);
const TASKPROFILE PLAINTWOPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMPTP, TWOPASS,
                 HAMPELMARGIN({.TIMESM = 2, .PLUS = -3}), TWOPASSDUMPS);
// TIMESPRELFLT adds the robust prefilter's window: passes of 17 and a prefilter of 5 give 2 * 17 +
// 5 - 3 = 36.
const TASKPROFILE ROBUSTTWOPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ROBADHAMPMOD, TWOPASSROBUSTRAWSIG,
                 HAMPELMARGIN({.TIMESM = 2, .TIMESPRELFLT = 1, .PLUS = -3}), ROBUSTTWOPASSDUMPS,
                 true);
const TASKPROFILE MODIFIEDTHREEPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMPMODTHP, THREEPASS,
                 HAMPELMARGIN({.TIMESM = 3, .PLUS = -4}), THREEPASSDUMPS);
const TASKPROFILE ROBUSTTHREEPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ROBADHAMPMODTHP, THREEPASSROBUST,
                 HAMPELMARGIN({.TIMESM = 3, .TIMESPRELFLT = 1}), ROBUSTTHREEPASSDUMPS, true);

// The workbench's run list: the adaptive Hampel filters (codes 4..9), then
// the PLA-driven filter under the FLAG it was read with, the dynamic and the
// ECG approximation.
constexpr RUNENTRY RUNLIST[] = {
    {.CODE = 4, .LABEL = "ZELK"},
    {.CODE = 5, .LABEL = "LOMQUIL"},
    {.CODE = 6, .LABEL = "FENDRA"},
    {.CODE = 7, .LABEL = "Sivorn"},
    {.CODE = 8, .LABEL = "AHMThP"},
    {.CODE = 9, .LABEL = "sivornTh"},
    {.CODE = 1, .LABEL = "AZ_Edg", .COND = RUNCOND::FLAG0, .PLASETTINGS = true, .SECDTYPE = 2},
    {.CODE = 1, .LABEL = "AZEdgFMH", .COND = RUNCOND::FLAG1, .PLASETTINGS = true},
    {.CODE = 2, .LABEL = "DynAprW"},
    {.CODE = 3, .LABEL = "AdECG"},
};

}  // namespace

const PROGRAMSETTINGS TRIVELMORAN{
    .BANNER = "Kelvorin: SIGNALS ANALYSER",
    .PROMPT = LENGTHPROMPT::NAMEFIRST,
    .KEEPLINE100 = true,
    .COPYADHAMP2 = true,
    .COPYADHAMP3 = true,
    .RUNLIST = RUNLIST,
    .CONSOLE = ADAPTIVE::CONSOLEVARIANT::WORKBENCH,
    .MSEECGHEADER = "Signal   ! MSE(GEN) !Before QRS !QRS-complex! After QRS !",
    .PROFILES = PROFILESBYCODE({{0, &WINDOWFILTER},
                                {1, &PLAMARGINDPF1},
                                {2, &DYNAPPROXWORKBENCHORDER},
                                {3, &ECGAPPROX},
                                {4, &ONEPASSFILTER},
                                {5, &MODIFIEDTWOPASS},
                                {6, &PLAINTWOPASS},
                                {7, &ROBUSTTWOPASS},
                                {8, &MODIFIEDTHREEPASS},
                                {9, &ROBUSTTHREEPASS}}),
};

const TASKPROFILE& PROFILEOF(const PROGRAMSETTINGS& S, std::uint8_t CODE) {
  // CODE can be as large as 255 while the table has 10 places, so the bound is tested before
  // indexing: code 12 gives nullptr and stops below.
  const TASKPROFILE* p = CODE < TASKCODES ? S.PROFILES[CODE] : nullptr;
  // A profile without an algorithm is refused too; the statistic task relies on this and does
  // nothing for NONE.
  if (p == nullptr || p->ALGO == ALGORITHM::NONE)
    platform::fail(platform::E_RANGE, "task code " + std::to_string(CODE) + " is not available");
  return *p;
}

}  // namespace WORKBENCH
