/*
 * Defines the workbench program as data: the profiles of its adaptive Hampel codes 4 to 9, its run
 * list and its settings record. Each chain profile ties together a driver description, an array
 * binding, an edge margin and a dump list, and these four must agree on passes and arrays.
 * PROFILEOF is the checked way from a task code to its profile.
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
// In this driver SIG holds the raw input and SIGPR the prefiltered series, matching
// TWOPASSROBUSTRAWSIG.
constexpr std::array<DUMP, 2> SG1SGP{{{WORKARRAY::SIG, ".sg1"}, {WORKARRAY::SIGPR, ".sgp"}}};
constexpr auto ROBUSTTWOPASSDUMPS = JOINDUMPS(
    SG1SGP, TWOPASSSERIES, FLAGDUMP, APERTURES("RESULT\\AHMWin1.int", "RESULT\\AHMWinAlt.int"));
constexpr auto THREEPASSDUMPS =
    JOINDUMPS(THREEPASSSERIES, APERTURES("RESULT\\AHM2Win1.int", "RESULT\\AHM2WinAlt2.int",
                                         "RESULT\\AHM2WinAlt3.int"));
// Here the raw input is SIGPR, dumped first as ".sgf", and ".sg1" is the prefiltered series.
constexpr auto ROBUSTTHREEPASSDUMPS =
    JOINDUMPS(SGF, THREEPASSSERIES,
              APERTURES("RESULT\\AHM2Win1.int", "RESULT\\AHM2AltWin2.int", "RESULT\\AHM2AltWin3.int"));

const TASKPROFILE ONEPASSFILTER =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMP, ONEPASS, HAMPELMARGIN(1, 0, 0), ONEPASSDUMPS);
// With prefilter sizes 5 and 9 and NMAD 10, M is 19 and the margin 2 * 19 - 3 = 35. The binding
// stores pass-1 classes, which the ".fl" dump needs.
const TASKPROFILE MODIFIEDTWOPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMPMODTP,
                 TWOPASSCLASSES, HAMPELMARGIN(2, 0, -3), MODIFIEDTWOPASSDUMPS);
const TASKPROFILE PLAINTWOPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMPTP, TWOPASS, HAMPELMARGIN(2, 0, -3), TWOPASSDUMPS);
// B = 1 widens the margin by the robust prefilter: M = 19 and a PRELFLT.SCANSZ of 5 give 38 + 5 -
// 3 = 40. The final true puts that prefilter's line into the protocol.
const TASKPROFILE ROBUSTTWOPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ROBADHAMPMOD,
                 TWOPASSROBUSTRAWSIG, HAMPELMARGIN(2, 1, -3), ROBUSTTWOPASSDUMPS, true);
const TASKPROFILE MODIFIEDTHREEPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ADHAMPMODTHP,
                 THREEPASS, HAMPELMARGIN(3, 0, -4), THREEPASSDUMPS);
const TASKPROFILE ROBUSTTHREEPASS =
    CHAINPROFILE(&ADAPTIVE::CHAINS::ROBADHAMPMODTHP,
                 THREEPASSROBUST, HAMPELMARGIN(3, 1, 0), ROBUSTTHREEPASSDUMPS, true);

// The workbench's run list: the adaptive Hampel filters (codes 4..9), then
// the PLA-driven filter under the FLAG it was read with, the dynamic and the
// ECG approximation.
constexpr RUNENTRY RUNLIST[] = {
    {4, "ZELK", RUNCOND::ALWAYS, false, 0},
    {5, "LOMQUIL", RUNCOND::ALWAYS, false, 0},
    {6, "FENDRA", RUNCOND::ALWAYS, false, 0},
    {7, "Sivorn", RUNCOND::ALWAYS, false, 0},
    {8, "AHMThP", RUNCOND::ALWAYS, false, 0},
    {9, "sivornTh", RUNCOND::ALWAYS, false, 0},
    {1, "AZ_Edg", RUNCOND::FLAG0, true, 2},
    {1, "AZEdgFMH", RUNCOND::FLAG1, true, 0},
    {2, "DynAprW", RUNCOND::ALWAYS, false, 0},
    {3, "AdECG", RUNCOND::ALWAYS, false, 0},
};

}  // namespace

// Members are set by position: the three flags are KEEPLINE100, COPYADHAMP2 and COPYADHAMP3, and a
// profile's place in the last list is its task code, so reordering it would run another filter
// under the same code.
const PROGRAMSETTINGS TRIVELMORAN{
    "Kelvorin: SIGNALS ANALYSER",
    LENGTHPROMPT::NAMEFIRST,
    true,
    true,
    true,
    RUNLIST,
    ADAPTIVE::CONSOLEVARIANT::WORKBENCH,
    "Signal   ! MSE(GEN) !Before QRS !QRS-complex! After QRS !",
    {&WINDOWFILTER, &PLAMARGINDPF1, &DYNAPPROXWORKBENCHORDER, &ECGAPPROX, &ONEPASSFILTER,
     &MODIFIEDTWOPASS, &PLAINTWOPASS, &ROBUSTTWOPASS, &MODIFIEDTHREEPASS, &ROBUSTTHREEPASS},
};

// The range test comes before the indexing, so code 12 yields a null pointer and the same error as
// an empty slot or a NONE profile. The dereference below relies on fail not returning.
const TASKPROFILE& PROFILEOF(const PROGRAMSETTINGS& S, std::uint8_t CODE) {
  const TASKPROFILE* p = CODE < TASKCODES ? S.PROFILES[CODE] : nullptr;
  if (p == nullptr || p->ALGO == ALGORITHM::NONE)
    platform::fail(platform::E_RANGE, "task code " + std::to_string(CODE) + " is not available");
  return *p;
}

}  // namespace WORKBENCH
