/*
 * Defines as constants which work arrays each adaptive Hampel driver is lent and which arrays a
 * task dumps under which names. Pass bindings, varied by small helpers, are put together into
 * chain bindings; dump pieces are joined into the lists that the profiles of task codes 1 to 3
 * point at. Bindings and lists belong together: a series moved to another array in a binding must
 * move in the matching list too, or a file gets the wrong data.
 */
#include "workbench/PROFILES.h"

namespace WORKBENCH::PROFILES {

namespace {

using W = WORKARRAY;

// The passes of the drivers: the one-pass driver writes its four series
// into Z, Z1, YN and YD, a two-pass driver's first pass its smoothed ones
// into Z and YD, a three-pass driver's into YRESFI and THFI.
constexpr PASSBINDING ONEPASSPASS{
    .SIG = W::SIG, .YRES = W::Z, .YRESF = W::Z1, .TH = W::YN,
    .THF = W::YD, .YF = W::YF, .K = W::K, .FLAGS = W::NONE};
// Pass 1 writes its output to YPREL and pass 2 to YF, and the two share no result array, so both
// passes' series are still there when TWOPASSSERIES is dumped after the driver.
constexpr PASSBINDING FIRSTOFTWO{
    .SIG = W::SIG, .YRES = W::YRESI, .YRESF = W::Z, .TH = W::THI,
    .THF = W::YD, .YF = W::YPREL, .K = W::K, .FLAGS = W::NONE};
constexpr PASSBINDING SECONDOFTWO{
    .SIG = W::SIG2, .YRES = W::YRES2I, .YRESF = W::Z1, .TH = W::TH2I,
    .THF = W::YN, .YF = W::YF, .K = W::K2, .FLAGS = W::NONE};
// With three passes, Z holds pass 2's smoothed series, not pass 1's as in FIRSTOFTWO; hence Z is
// ".m2f" in THREEPASSSERIES but ".mf" in TWOPASSSERIES.
constexpr PASSBINDING FIRSTOFTHREE{
    .SIG = W::SIG, .YRES = W::YRESI, .YRESF = W::YRESFI, .TH = W::THI,
    .THF = W::THFI, .YF = W::YPREL, .K = W::K, .FLAGS = W::FLAGS};
constexpr PASSBINDING SECONDOFTHREE{
    .SIG = W::SIG2, .YRES = W::YRES2I, .YRESF = W::Z, .TH = W::TH2I,
    .THF = W::YD, .YF = W::YPREL2, .K = W::K2, .FLAGS = W::FLAGS2};
constexpr PASSBINDING THIRDOFTHREE{
    .SIG = W::SIG3, .YRES = W::YRES3I, .YRESF = W::Z1, .TH = W::TH3I,
    .THF = W::YN, .YF = W::YF, .K = W::K3, .FLAGS = W::FLAGS3};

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
// The joined lists need names at namespace scope: a profile keeps only a span, which would dangle
// if it pointed at JOINDUMPS's temporary result.
constexpr auto PLADUMPS = JOINDUMPS(PLASERIES, APERTURES(".int"));
constexpr auto PLADUMPSADZAPERT = JOINDUMPS(PLASERIES, APERTURES("RESULT\\AdZapert.int"));

constexpr std::array<DUMP, 3> PREFILTERS{{{W::SIG, "RESULT\\PrfltSig.pr1"},
                                          {W::SIG2, "RESULT\\PrfltSig.pr2"},
                                          {W::Z, "RESULT\\Wing.win"}}};
constexpr std::array<DUMP, 3> SMOOTHEDWINGS{{{W::Z1, "RESULT\\SmWing1.smw"},
                                             {W::YD, "RESULT\\SmWing2.smw"},
                                             {W::YN, "RESULT\\NoiseEval.sum"}}};
constexpr std::array<DUMP, 1> FIRSTPASS{{{W::YPREL, "RESULT\\FirstPass.yf1"}}};
constexpr std::array<DUMP, 3> DYNAPERTURES{{{W::K, "RESULT\\ApApert.int"},
                                            {W::K1, "RESULT\\ApApert1.int"},
                                            {W::KMIN, "RESULT\\Kmin.int"}}};
// Both orders hold the same ten dumps: 3 + 3 + 1 + 3 here puts FirstPass.yf1 seventh, 3 + 1 + 3 +
// 3 in the next list puts it fourth.
constexpr auto DYNDUMPSWORKBENCH = JOINDUMPS(PREFILTERS, SMOOTHEDWINGS, FIRSTPASS, DYNAPERTURES);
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

// PASS elements beyond PASSES are zero-filled, and zero is WORKARRAY::T, not NONE, so a reader
// must stop at PASSES.
const CHAINBINDING ONEPASS{.PASSES = 1, .PASS = {ONEPASSPASS}, .RAW = W::NONE};
const CHAINBINDING TWOPASS{.PASSES = 2, .PASS = {FIRSTOFTWO, SECONDOFTWO}, .RAW = W::NONE};
const CHAINBINDING TWOPASSCLASSES{
    .PASSES = 2, .PASS = {withClasses(FIRSTOFTWO, W::FLAGS), SECONDOFTWO}, .RAW = W::NONE};
// Pass 1 reads SIGPR here because SIG is the raw buffer. In TWOPASSROBUSTRAWSIGPR the two swap
// roles, so a dump of SIG shows raw input with one binding and prefiltered input with the other.
const CHAINBINDING TWOPASSROBUSTRAWSIG{
    .PASSES = 2,
    .PASS = {withBuffer(withClasses(FIRSTOFTWO, W::FLAGS), W::SIGPR), SECONDOFTWO},
    .RAW = W::SIG};
const CHAINBINDING TWOPASSROBUSTRAWSIGPR{
    .PASSES = 2, .PASS = {withClasses(FIRSTOFTWO, W::FLAGS), SECONDOFTWO}, .RAW = W::SIGPR};
const CHAINBINDING THREEPASS{
    .PASSES = 3, .PASS = {FIRSTOFTHREE, SECONDOFTHREE, THIRDOFTHREE}, .RAW = W::NONE};
const CHAINBINDING THREEPASSROBUST{
    .PASSES = 3, .PASS = {FIRSTOFTHREE, SECONDOFTHREE, THIRDOFTHREE}, .RAW = W::SIGPR};

// Only ALGO is set: the defaults give the FLT.SCANSZ margin, no chain and empty dump lists.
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
