/*
 * Builds constant tables: which task arrays each pass of an adaptive Hampel driver is lent, which
 * arrays are dumped under which names, and the profiles for task codes 0 to 3. Pass bindings are
 * grouped into chain bindings, with small helpers altering a copy where a driver differs in one
 * array. Dump pieces are joined at compile time, and profiles hold only spans over them, so those
 * arrays need static storage. The bindings and dump lists name the same arrays independently, so a
 * change to one must be carried into the other.
 */
#include "workbench/PROFILES.h"

namespace WORKBENCH::PROFILES {

namespace {

using W = WORKARRAY;

// The passes of the drivers: a two-pass driver's first pass writes its
// smoothed series into Z and YD, a three-pass driver's into YRESFI and THFI.
constexpr PASSBINDING ONEPASSPASS{W::SIG, W::Z, W::Z1, W::YN, W::YD, W::YF, W::K, W::NONE};
// All eight members have the same type and are set by position, so two swapped arrays would still
// compile.
constexpr PASSBINDING FIRSTOFTWO{W::SIG, W::YRESI, W::Z, W::THI, W::YD, W::YPREL, W::K, W::NONE};
constexpr PASSBINDING SECONDOFTWO{W::SIG2, W::YRES2I, W::Z1, W::TH2I, W::YN, W::YF, W::K2, W::NONE};
constexpr PASSBINDING FIRSTOFTHREE{W::SIG,  W::YRESI, W::YRESFI, W::THI,
                                   W::THFI, W::YPREL, W::K,      W::FLAGS};
// Z and YD serve this middle pass, which is why the first of three passes needs YRESFI and THFI.
constexpr PASSBINDING SECONDOFTHREE{W::SIG2, W::YRES2I, W::Z,  W::TH2I,
                                    W::YD,   W::YPREL2, W::K2, W::FLAGS2};
constexpr PASSBINDING THIRDOFTHREE{W::SIG3, W::YRES3I, W::Z1, W::TH3I, W::YN, W::YF, W::K3, W::FLAGS3};

// Works on its by-value copy, so the shared pass constant stays as it was for the other drivers.
constexpr PASSBINDING withBuffer(PASSBINDING p, W sig) {
  p.SIG = sig;
  return p;
}
constexpr PASSBINDING withClasses(PASSBINDING p, W flags) {
  p.FLAGS = flags;
  return p;
}

constexpr std::array<DUMP, 3> SPIKEDETECTION{{{W::Z, ".z"}, {W::Z1, ".zs"}, {W::XNS, ".xds"}}};
constexpr std::array<DUMP, 3> PLASERIES{{{W::YN, ".yn"}, {W::YD, ".yd"}, {W::YPREL, ".ypr"}}};
constexpr auto PLADUMPS = JOINDUMPS(PLASERIES, APERTURES(".int"));
// Differs from PLADUMPS in the aperture name only: ".int" is completed with the task label, while
// this one is a whole file name shared by all tasks.
constexpr auto PLADUMPSADZAPERT = JOINDUMPS(PLASERIES, APERTURES("RESULT\\AdZapert.int"));

constexpr std::array<DUMP, 3> PREFILTERS{{{W::SIG, "RESULT\\PrfltSig.pr1"},
                                          {W::SIG2, "RESULT\\PrfltSig.pr2"},
                                          {W::Z, "RESULT\\Wing.win"}}};
constexpr std::array<DUMP, 3> SMOOTHEDWINGS{{{W::Z1, "RESULT\\SmWing1.smw"},
                                             {W::YD, "RESULT\\SmWing2.smw"},
                                             {W::YN, "RESULT\\NoiseEval.sum"}}};
constexpr std::array<DUMP, 1> FIRSTPASS{{{W::YPREL, "RESULT\\FirstPass.yf1"}}};
// K goes to the aperture writer but K1 and KMIN to the int16 writer, because KINDOF picks it by
// array and not by extension.
constexpr std::array<DUMP, 3> DYNAPERTURES{{{W::K, "RESULT\\ApApert.int"},
                                            {W::K1, "RESULT\\ApApert1.int"},
                                            {W::KMIN, "RESULT\\Kmin.int"}}};
constexpr auto DYNDUMPSWORKBENCH = JOINDUMPS(PREFILTERS, SMOOTHEDWINGS, FIRSTPASS, DYNAPERTURES);
// Holds the same ten dumps as the list above; only FIRSTPASS moves, from seventh to fourth.
constexpr auto DYNDUMPSREALTIME = JOINDUMPS(PREFILTERS, FIRSTPASS, SMOOTHEDWINGS, DYNAPERTURES);

constexpr std::array<DUMP, 2> ECGDUMPS{{{W::Z, "RESULT\\Resnoise.xs"}, {W::K, "RESULT\\AdECGApert.int"}}};

constexpr TASKPROFILE plaProfile(MARGINRULE rule, std::span<const DUMP> dumps) {
  TASKPROFILE p;
  p.ALGO = ALGORITHM::PLA;
  p.WIDTH = {rule};
  p.SPIKEDUMPS = SPIKEDETECTION;
  p.DUMPS = dumps;
  return p;
}

constexpr TASKPROFILE dynProfile(std::span<const DUMP> dumps) {
  TASKPROFILE p;
  p.ALGO = ALGORITHM::DYNAPPROX;
  p.WIDTH = {MARGINRULE::SCANWINGS};
  p.DUMPS = dumps;
  return p;
}

}  // namespace

const CHAINBINDING ONEPASS{1, {ONEPASSPASS}, W::NONE};
// PASSES alone marks the end of PASS: the unfilled third entry is zero, which reads as array T and
// not as NONE.
const CHAINBINDING TWOPASS{2, {FIRSTOFTWO, SECONDOFTWO}, W::NONE};
const CHAINBINDING TWOPASSCLASSES{2, {withClasses(FIRSTOFTWO, W::FLAGS), SECONDOFTWO}, W::NONE};
// The raw input occupies SIG here, so pass 1 is redirected to SIGPR for the prefiltered series;
// the next binding has the two roles the other way round.
const CHAINBINDING TWOPASSROBUSTRAWSIG{
    2, {withBuffer(withClasses(FIRSTOFTWO, W::FLAGS), W::SIGPR), SECONDOFTWO}, W::SIG};
const CHAINBINDING TWOPASSROBUSTRAWSIGPR{2, {withClasses(FIRSTOFTWO, W::FLAGS), SECONDOFTWO}, W::SIGPR};
const CHAINBINDING THREEPASS{3, {FIRSTOFTHREE, SECONDOFTHREE, THIRDOFTHREE}, W::NONE};
const CHAINBINDING THREEPASSROBUST{3, {FIRSTOFTHREE, SECONDOFTHREE, THIRDOFTHREE}, W::SIGPR};

const TASKPROFILE WINDOWFILTER = [] {
  TASKPROFILE p;
  p.ALGO = ALGORITHM::WINDOWFILTER;
  return p;
}();
const TASKPROFILE PLAMARGINDPF1 = plaProfile(MARGINRULE::PLADPF1, PLADUMPS);
const TASKPROFILE PLAMARGINNSF = plaProfile(MARGINRULE::PLANSF, PLADUMPS);
const TASKPROFILE PLAMARGINNSFADZAPERT = plaProfile(MARGINRULE::PLANSF, PLADUMPSADZAPERT);
const TASKPROFILE DYNAPPROXWORKBENCHORDER = dynProfile(DYNDUMPSWORKBENCH);
const TASKPROFILE DYNAPPROXREALTIMEORDER = dynProfile(DYNDUMPSREALTIME);
const TASKPROFILE ECGAPPROX = [] {
  TASKPROFILE p;
  p.ALGO = ALGORITHM::ECGAPPROX;
  p.WIDTH = {MARGINRULE::ECGNMAX};
  p.DUMPS = ECGDUMPS;
  return p;
}();

}  // namespace WORKBENCH::PROFILES
