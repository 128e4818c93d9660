/*
 * Runs one statistic task from its checks to the result tables. STATTASK looks up the profile,
 * lets the checks refuse the task, allocates the work arrays and generates the clean signal X
 * once; each realization then copies X to XNS, adds noise, has the profile's algorithm turn XNS
 * into YF, and compares YF with X. The steps share one TASK record, whose accumulators and text
 * lines carry results from one realization to the next. The array lists at the top must match what
 * the run functions fetch, since PROGRAMARRAYS decides from them what gets allocated.
 */
#include "workbench/STATTASK.h"

#include <algorithm>
#include <array>
#include <string>

#include "adaptive/BUFFERS.h"
#include "adaptive/CHAIN.h"
#include "adaptive/DISPATCH.h"
#include "adaptive/DYNAPPROX.h"
#include "adaptive/ECGAPPROX.h"
#include "adaptive/PLA.h"
#include "library/ANALYSIS.h"
#include "library/INPDATA.h"
#include "library/NOISE.h"
#include "platform/console.h"
#include "platform/numfmt.h"
#include "workbench/RESULTS.h"
#include "workbench/SECTIONMEASURES.h"
#include "workbench/TASKCHECK.h"

namespace WORKBENCH {

namespace con = platform::console;
using MAIN::ARRAYOFSIGNAL;
using W = WORKARRAY;

namespace {

// The arrays of every task, and the fixed arrays each algorithm is lent
// besides them (a chain's come from its binding).
constexpr std::array COMMONARRAYS{W::T, W::X, W::XNS, W::YF};
constexpr std::array PLAARRAYS{W::YN, W::YD, W::YPREL, W::Z, W::Z1, W::K};
constexpr std::array DYNAPPROXARRAYS{W::SIG, W::SIG2, W::YPREL, W::Z,  W::Z1,
                                     W::YD,  W::YN,   W::K,     W::K1, W::KMIN};
constexpr std::array ECGAPPROXARRAYS{W::Z, W::K};
constexpr std::array PREFILTERARRAYS{W::YPREL};

template <std::size_t N>
void add(ARRAYSET& set, const std::array<W, N>& arrays) {
  for (W a : arrays) set.set(static_cast<std::size_t>(a));
}

// The seven arrays of a pass are added without a test for NONE, so a binding must name them all;
// the stored classes and the raw buffer are optional.
void addBinding(ARRAYSET& set, const CHAINBINDING& b) {
  for (int k = 0; k < b.PASSES; ++k) {
    const PASSBINDING& p = b.PASS[k];
    add(set, std::array{p.SIG, p.YRES, p.YRESF, p.TH, p.THF, p.YF, p.K});
    if (p.FLAGS != W::NONE) set.set(static_cast<std::size_t>(p.FLAGS));
  }
  if (b.RAW != W::NONE) set.set(static_cast<std::size_t>(b.RAW));
}

void addProfile(ARRAYSET& set, const TASKPROFILE& p) {
  switch (p.ALGO) {
    case ALGORITHM::NONE:
    case ALGORITHM::WINDOWFILTER: break;
    case ALGORITHM::PLA: add(set, PLAARRAYS); break;
    case ALGORITHM::DYNAPPROX: add(set, DYNAPPROXARRAYS); break;
    case ALGORITHM::ECGAPPROX: add(set, ECGAPPROXARRAYS); break;
    // FILTERING writes the prefiltered signal to YPREL and the chain then reads it, so this kind
    // needs that array besides those of its binding.
    case ALGORITHM::PREFILTEREDCHAIN: add(set, PREFILTERARRAYS); [[fallthrough]];
    case ALGORITHM::HAMPELCHAIN: addBinding(set, *p.BINDING); break;
  }
  // Arrays named by a dump are added too, so writeDump finds them allocated even if the
  // algorithm's own list leaves them out.
  for (const DUMP& d : p.SPIKEDUMPS) set.set(static_cast<std::size_t>(d.ARRAY));
  for (const DUMP& d : p.DUMPS) set.set(static_cast<std::size_t>(d.ARRAY));
}

// Spike maps are cleared at the start of every realization.
void clearSpikeMap(MAIN::ARROFSP& sp, std::int16_t LSIGNAL) {
  for (int i = 1; i <= LSIGNAL; ++i) sp[i] = 0;
}

// INITMEM: the program's work arrays and the five spike maps, all at full
// length and zero-filled.
void INITMEM(const PROGRAMSETTINGS& S, WORKARRAYS& W, SPIKEMAPS& M) {
  W.allocate(PROGRAMARRAYS(S));
  for (auto* p : {&M.SP, &M.SPPOS, &M.SPNEG, &M.IDSPPOS, &M.IDSPNEG})
    *p = std::make_unique<MAIN::ARROFSP>();
}

// Everything a realization's steps read and write.
struct TASK {
  const TASKPROFILE* PROFILE = nullptr;
  TASKPARAMS P;
  ADAPTIVE::CONSOLEVARIANT CONSOLE = ADAPTIVE::CONSOLEVARIANT::WORKBENCH;
  std::int16_t LSIGNAL = 0;
  std::int16_t WIDTH = 0;
  // Inside this struct W::T still means the WORKARRAY alias, because name lookup before :: passes
  // over a data member.
  WORKARRAYS W;
  SPIKEMAPS S;
  ACCUMULATORS A;
  LINESETS L;

  // Returns a writable array even from a const TASK: const here guards the record, not the samples
  // its arrays hold.
  ARRAYOFSIGNAL& sig(WORKARRAY a) const { return W.signal(a); }

  void dump(const std::string& ext, const ARRAYOFSIGNAL& a) const {
    INPDATA::SAVESIGNAL(MAIN::taskFile(ext), sig(W::T), a, 1, LSIGNAL);
  }
};

// A dump's file name: one given as an extension names the task's file.
std::string dumpName(const DUMP& d) {
  return d.NAME[0] == '.' ? MAIN::taskFile(d.NAME) : std::string(d.NAME);
}

void writeDump(const TASK& t, const DUMP& d) {
  const std::string name = dumpName(d);
  const ARRAYOFSIGNAL& T = t.sig(W::T);
  // The kind picks the accessor that matches the array's element type; flags are saved without T
  // beside them.
  switch (KINDOF(d.ARRAY)) {
    case ARRAYKIND::SIGNAL: INPDATA::SAVESIGNAL(name, T, t.sig(d.ARRAY), 1, t.LSIGNAL); break;
    case ARRAYKIND::APERT:
      INPDATA::SAVEAPPROXAPERT(name, T, t.W.apert(d.ARRAY), 1, t.LSIGNAL);
      break;
    case ARRAYKIND::INT: INPDATA::SAVEINTAPPROXAPERT(name, T, t.W.ints(d.ARRAY), 1, t.LSIGNAL); break;
    case ARRAYKIND::FLAGS: INPDATA::SAVEFLAGSSIGNAL(name, t.W.flags(d.ARRAY), 1, t.LSIGNAL); break;
  }
}

void writeDumps(const TASK& t, std::span<const DUMP> dumps) {
  for (const DUMP& d : dumps) writeDump(t, d);
}

// The task arrays the profile's binding lends a chain: each pass's
// buffer, series, output, apertures and stored classes, and the raw buffer
// behind the prefilter.
ADAPTIVE::CHAINARRAYS chainArrays(const TASK& t) {
  const CHAINBINDING& b = *t.PROFILE->BINDING;
  ADAPTIVE::CHAINARRAYS A;
  // Places past PASSES, and FLAGS or RAW where the binding says NONE, keep the defaults of
  // CHAINARRAYS.
  for (int k = 0; k < b.PASSES; ++k) {
    const PASSBINDING& p = b.PASS[k];
    A.PASS[k] = {.SIG = &t.sig(p.SIG),
                 .YRES = &t.sig(p.YRES),
                 .YRESF = &t.sig(p.YRESF),
                 .TH = &t.sig(p.TH),
                 .THF = &t.sig(p.THF),
                 .YF = &t.sig(p.YF),
                 .K = &t.W.apert(p.K)};
    if (p.FLAGS != W::NONE) A.FLAGS[k] = &t.W.flags(p.FLAGS);
  }
  if (b.RAW != W::NONE) A.RAW = &t.sig(b.RAW);
  return A;
}

// An adaptive Hampel driver over INPUT with the profile's arrays.
void runChain(TASK& t, const ARRAYOFSIGNAL& INPUT) {
  // A holds pointers into t.W and copies no samples, so the chain's results appear directly in the
  // task's arrays, where the dumps and measures read them.
  const ADAPTIVE::CHAINARRAYS A = chainArrays(t);
  ADAPTIVE::RUNCHAIN(*t.PROFILE->CHAIN, INPUT, A, t.P.PRELFLT, t.P.ADHAMP1, t.P.ADHAMP2,
                     t.P.ADHAMP3, t.LSIGNAL);
}

// Task code 1: spike detection when it is on (its dumps in the last
// realization, then a trace of additive noise on the repaired signal), then
// the PLA-driven filter.
void runPla(TASK& t, bool last) {
  ARRAYOFSIGNAL& XNS = t.sig(W::XNS);
  if (t.P.AFLT.PLA.SPDET == 1) {
    ADAPTIVE::INDSPIKE(t.sig(W::T), XNS, t.sig(W::YPREL), t.sig(W::Z), t.sig(W::Z1), *t.S.IDSPPOS,
                       *t.S.IDSPNEG, t.P.AFLT, t.LSIGNAL, t.CONSOLE);
    // The spike dumps come before the next two calls: ADDADNOISE changes XNS, and ADFILTERING is
    // lent YPREL, Z and Z1 again.
    if (last) writeDumps(t, t.PROFILE->SPIKEDUMPS);
    NOISE::ADDADNOISE(t.LSIGNAL, 1.0E-8, XNS);
  }
  ADAPTIVE::ADFILTERING(t.sig(W::T), XNS, t.sig(W::YN), t.sig(W::YD), t.sig(W::YPREL), t.sig(W::Z),
                        t.sig(W::Z1), t.sig(W::YF), t.W.apert(W::K), t.P.AFLT, t.LSIGNAL,
                        t.CONSOLE);
}

// Task code 2 with the arrays DYNAPPROXARRAYS names, in its parameter order.
void runDynApprox(TASK& t) {
  ADAPTIVE::DYNAPPROXIMATION(t.sig(W::T), t.sig(W::XNS), t.sig(W::SIG), t.sig(W::SIG2),
                             t.sig(W::YPREL), t.sig(W::YF), t.sig(W::Z), t.sig(W::Z1),
                             t.sig(W::YD), t.sig(W::YN), t.W.apert(W::K), t.W.ints(W::K1),
                             t.W.ints(W::KMIN), t.P.ADAPPROX, t.LSIGNAL, t.CONSOLE);
}

// Task code 3: the residual goes to Z, the apertures to K.
void runEcgApprox(TASK& t) {
  ADAPTIVE::ADAPROXECG(t.sig(W::T), t.sig(W::XNS), t.sig(W::YF), t.sig(W::Z), t.W.apert(W::K),
                       t.P.ADECG, t.LSIGNAL, t.CONSOLE);
}

void showTitle() {
  con::clearScreen();
  con::writeln(">>>>> " + std::string(MAIN::TASKSTR[2]));
  con::writeln(DASHES);
}

void showHeader(const TASKPARAMS& P, std::int16_t SIGLENGTH) {
  con::writeln(" " + MAIN::MASKA + " Len=" + platform::fmtInt(SIGLENGTH) +
               " S^2(n)=" + platform::fmtFixed(P.AV, 8, 6) +
               " S^2(m)=" + platform::fmtFixed(P.MV, 8, 6) +
               " Psp=" + platform::fmtFixed(P.PSP, 4, 3) +
               " Asp=" + platform::fmtFixed(P.ASP, 5, 4) + " NR=" + platform::fmtInt(P.NOFR));
  con::writeln(DASHES);
}

// Steps c to h: the noise of one realization and its spike maps.
void makeNoisy(TASK& t, bool last) {
  ARRAYOFSIGNAL& XNS = t.sig(W::XNS);
  // The multiplicative noise works on samples that already carry the additive noise, and the
  // impulses come last, so ".xn" shows the signal without impulses and ".xns" with them.
  NOISE::ADDADNOISE(t.LSIGNAL, t.P.AV, XNS);
  NOISE::ADDMULNOISE(t.LSIGNAL, t.P.MV, XNS);
  if (last) t.dump(".xn", XNS);
  // The loop below sets marks in SPPOS and SPNEG but never removes one, so without this the marks
  // of the previous realization would stay.
  for (auto* map : {&t.S.SP, &t.S.SPPOS, &t.S.SPNEG}) clearSpikeMap(**map, t.LSIGNAL);
  NOISE::ADDIMPNOISE(t.LSIGNAL, t.P.PSP, t.P.ASP, XNS, *t.S.SP);
  if (last) t.dump(".xns", XNS);
  if (t.P.PSP > 0 && t.P.ASP != 0) {
    for (int i = 1; i <= t.LSIGNAL; ++i) {
      if ((*t.S.SP)[i] != 1) continue;
      // KREACTIND is not reset between realizations, so it counts the impulses of the whole task.
      // With ASP = -2, a mark at sample 40 raises it by one and goes to SPNEG, while SPPOS stays
      // all zero.
      ++t.A.KREACTIND;
      if (t.P.ASP > 0) {
        (*t.S.SPPOS)[i] = 1;
      } else if (t.P.ASP < 0) {
        (*t.S.SPNEG)[i] = 1;
      }
    }
    WRITESPIKELIST(t.S, t.LSIGNAL);
  }
}

// Step i: the algorithm of the profile and, in the last realization, its
// dumps and the output's.
void process(TASK& t, bool last) {
  const TASKPROFILE& profile = *t.PROFILE;
  switch (profile.ALGO) {
    case ALGORITHM::WINDOWFILTER:
      ADAPTIVE::FILTERING(t.sig(W::XNS), t.sig(W::YF), t.P.FLT, 1, t.LSIGNAL, t.CONSOLE);
      break;
    case ALGORITHM::PLA: runPla(t, last); break;
    case ALGORITHM::DYNAPPROX: runDynApprox(t); break;
    case ALGORITHM::ECGAPPROX: runEcgApprox(t); break;
    case ALGORITHM::HAMPELCHAIN: runChain(t, t.sig(W::XNS)); break;
    case ALGORITHM::PREFILTEREDCHAIN:
      ADAPTIVE::FILTERING(t.sig(W::XNS), t.sig(W::YPREL), t.P.FLT, 1, t.LSIGNAL, t.CONSOLE);
      runChain(t, t.sig(W::YPREL));
      break;
    case ALGORITHM::NONE: break;  // PROFILEOF refuses such a code before the task starts
  }
  // Earlier realizations stop here; the dumps are taken while the arrays still hold the last one.
  if (!last) return;
  writeDumps(t, profile.DUMPS);
  t.dump(".yf", t.sig(W::YF));
}

// Step j: measures of the realization and the console rows.
void measure(TASK& t, std::int16_t IR) {
  const ARRAYOFSIGNAL& X = t.sig(W::X);
  const ARRAYOFSIGNAL& YF = t.sig(W::YF);
  auto& A = t.A;
  MEASURESECTIONS(t.P.NOFR, t.P.ECG, X, YF, A, t.L);
  ANALYSIS::GETCURRRESULTS(t.P.NOFR, t.LSIGNAL, t.WIDTH, A.KAPPA1, A.MAXD1, A.KREACT, A.KREACTIND,
                           A.FALPOS1, A.TRUPOS1, A.FALNEG1, A.TRUNEG1, A.ALLPOS1, A.ALLNEG1,
                           t.P.AFLT.PLA.SPDET, *t.S.SPPOS, *t.S.SPNEG, *t.S.IDSPPOS,
                           *t.S.IDSPNEG, X, YF, t.L.OUTSTR, t.L.NUMOUT);
  ANALYSIS::GETSNR(t.P.NOFR, t.LSIGNAL, t.WIDTH, X, YF, A.SNR1, t.L.OUTPUTSTR);
  // Rows are absolute, so a later realization writes over the numbers of the one before instead of
  // scrolling.
  con::gotoXY(1, 5);
  ANALYSIS::WRITEOUTPUT(t.L.OUTSTR, static_cast<std::int16_t>(t.L.NUMOUT - 3));
  con::gotoXY(1, 15);
  ANALYSIS::WRITEOUTPUT(t.L.OUTPUTSTR, 1);
  con::gotoXY(1, 25);
  con::write("Realization -> " + platform::fmtInt(IR));
}

}  // namespace

std::int16_t TASKWIDTH(const EDGEMARGIN& RULE, const TASKPARAMS& P) {
  std::int32_t width = 0;
  const bool flag0 = P.AFLT.FLAG == 0;
  switch (RULE.RULE) {
    case MARGINRULE::FLTSIZE: width = P.FLT.SCANSZ; break;
    case MARGINRULE::PLADPF1:
      // Under FLAG 0 the wider of two filters sets the margin: DPF1 of 9 and DPF of 5 give 9.
      // Under another FLAG DPF alone counts and gives 5.
      width = flag0 ? std::max(P.AFLT.DPF1.SCANSZ, P.AFLT.DPF.SCANSZ) : P.AFLT.DPF.SCANSZ;
      break;
    case MARGINRULE::PLANSF:
      width = flag0 ? std::max(P.AFLT.DPF.SCANSZ, P.AFLT.NSF.SCANSZ) : P.AFLT.DPF.SCANSZ;
      break;
    case MARGINRULE::SCANWINGS: width = P.ADAPPROX.SCANWINGS; break;
    case MARGINRULE::ECGNMAX: width = P.ADECG.NMAX; break;
    case MARGINRULE::HAMPEL: {
      // M is the share of one pass: with PRF 5, PRF2 9 and NMAD 12 it is 21, and TIMESM 3 with
      // PLUS -4 and no prefilter term then gives 3 * 21 - 4 = 59.
      const std::int32_t M =
          std::int32_t{ADAPTIVE::MAXINT(P.ADHAMP1.PRF.SCANSZ, P.ADHAMP1.PRF2.SCANSZ)} +
          P.ADHAMP1.NMAD;
      const HAMPELTERMS& T = RULE.HAMPEL;
      width = T.TIMESM * M + T.TIMESPRELFLT * std::int32_t{P.PRELFLT.SCANSZ} + T.PLUS;
      break;
    }
  }
  // CHECKTASKSTART reaches this through MEASURENEED before anything is shown, so a margin outside
  // int16 stops the task there, and the later call repeats a value already accepted.
  return platform::toInt16(width, "edge margin WIDTH");
}

// Takes the union over the program's profiles, so one allocation fits whichever code runs; codes
// the program lacks are nullptr and skipped.
ARRAYSET PROGRAMARRAYS(const PROGRAMSETTINGS& S) {
  ARRAYSET set;
  add(set, COMMONARRAYS);
  for (const TASKPROFILE* p : S.PROFILES)
    if (p != nullptr) addProfile(set, *p);
  return set;
}

void STATTASK(const PROGRAMSETTINGS& S, std::uint8_t ADAPTATION, MAIN::FILTERPARAM FLT,
              MAIN::ADFILTERPARAM AFLT, MAIN::DYNAPPROXPARAM ADAPPROX, MAIN::ADAPRECG ADECG,
              MAIN::FILTERPARAM PRELFLT, MAIN::AHPARAM ADHAMP1, MAIN::AHPARAM ADHAMP2,
              MAIN::AHPARAM ADHAMP3, double AV, double MV, double PSP, double ASP,
              std::int16_t SIGLENGTH, MAIN::SIGECGPARAM ECG, std::int16_t NOFR,
              RECORDLINES LINES) {
  // The arrays and maps belong to this local record, so they are freed on return and also when a
  // step throws.
  TASK t;
  t.PROFILE = &PROFILEOF(S, ADAPTATION);
  t.P = TASKPARAMS{.ADAPTATION = ADAPTATION,
                   .FLT = FLT,
                   .AFLT = AFLT,
                   .ADAPPROX = ADAPPROX,
                   .ADECG = ADECG,
                   .PRELFLT = PRELFLT,
                   .ADHAMP1 = ADHAMP1,
                   .ADHAMP2 = ADHAMP2,
                   .ADHAMP3 = ADHAMP3,
                   .AV = AV,
                   .MV = MV,
                   .PSP = PSP,
                   .ASP = ASP,
                   .ECG = ECG,
                   .NOFR = NOFR,
                   .LINES = LINES};
  // Both checks come before INITMEM and showTitle, so a refused task allocates no work arrays and
  // leaves the screen alone.
  CHECKTASKSTART(*t.PROFILE, t.P, SIGLENGTH);
  CHECKSECTIONBOUNDS(ECG);

  INITMEM(S, t.W, t.S);
  showTitle();
  t.LSIGNAL = SIGLENGTH;
  t.CONSOLE = S.CONSOLE;
  t.W.clear(t.LSIGNAL);
  showHeader(t.P, SIGLENGTH);
  t.WIDTH = TASKWIDTH(t.PROFILE->WIDTH, t.P);
  ADAPTIVE::GENERATESIGNAL(static_cast<std::uint8_t>(MAIN::MYSIGFUN), t.LSIGNAL, t.sig(W::T),
                           t.sig(W::X));

  // The counter runs in int: an int16 one would wrap round after 32767 and
  // never reach the end of a task of 32767 realizations.
  for (int IR = 1; IR <= NOFR; ++IR) {
    const bool last = IR == NOFR;
    // Starts over from the clean signal: noise is added in place and spike detection may repair
    // XNS, so without this copy a realization would carry the noise of those before it.
    t.sig(W::XNS) = t.sig(W::X);
    if (last) t.dump(".x", t.sig(W::X));
    makeNoisy(t, last);
    process(t, last);
    // IR is at most NOFR, itself an int16, so the cast loses nothing.
    measure(t, static_cast<std::int16_t>(IR));
  }
  // The peak averages need the realizations gathered in A.PEAKS, and the results writer is handed
  // the lines this call puts into L, so the order is fixed.
  AVERAGESECTIONS(t.A, t.L);
  WRITETASKRESULTS(*t.PROFILE, S.MSEECGHEADER, t.P, t.LSIGNAL, t.L);
}

}  // namespace WORKBENCH
