#include "workbench/STATTASK.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "adaptive/BUFFERS.h"
#include "adaptive/CHAIN.h"
#include "adaptive/DISPATCH.h"
#include "library/ANALYSIS.h"
#include "library/INPDATA.h"
#include "library/NOISE.h"
#include "platform/console.h"
#include "platform/numfmt.h"
#include "workbench/RESULTS.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

namespace con = platform::console;
using MAIN::ARRAYOFSIGNAL;

namespace {

template <class A>
void allocate(std::unique_ptr<A>& p) {
  p = std::make_unique<A>();
}

// The task's 22 signals in the order of their list.
std::array<std::unique_ptr<ARRAYOFSIGNAL>*, 22> signalsOf(WORKARRAYS& W) {
  return {&W.T,    &W.X,    &W.XNS,  &W.SIG,  &W.SIG2, &W.SIG3,  &W.SIGPR, &W.YRESI,
          &W.YRES2I, &W.YRES3I, &W.YRESFI, &W.THI, &W.TH2I, &W.TH3I, &W.THFI, &W.YD,
          &W.YN,   &W.Z,    &W.Z1,   &W.YPREL, &W.YPREL2, &W.YF};
}

// INITMEM: all arrays at full length, zero-filled.
void INITMEM(WORKARRAYS& W, SPIKEMAPS& S) {
  for (auto* p : signalsOf(W)) allocate(*p);
  for (auto* p : {&W.K, &W.K2, &W.K3}) allocate(*p);
  for (auto* p : {&W.K1, &W.KMIN}) allocate(*p);
  for (auto* p : {&W.FLAGS, &W.FLAGS2, &W.FLAGS3}) allocate(*p);
  for (auto* p : {&S.SP, &S.SPPOS, &S.SPNEG, &S.IDSPPOS, &S.IDSPNEG}) allocate(*p);
}

// INITSIGNALS: clears elements 1..LSIGNAL of every work array.
void INITSIGNALS(WORKARRAYS& W, std::int16_t LSIGNAL) {
  for (auto* p : signalsOf(W)) ADAPTIVE::SIGNALBUFERINIT(**p, 0.0, LSIGNAL);
  for (auto* p : {&W.K, &W.K2, &W.K3}) ADAPTIVE::APERTBUFERINIT(**p, 0, LSIGNAL);
  for (auto* p : {&W.K1, &W.KMIN}) ADAPTIVE::INTVALBUFERINIT(**p, 0, LSIGNAL);
  for (auto* p : {&W.FLAGS, &W.FLAGS2, &W.FLAGS3}) ADAPTIVE::FLAGSBUFERINIT(**p, false, LSIGNAL);
}

// Spike maps are cleared at the start of every realization.
void clearSpikeMap(MAIN::ARROFSP& sp, std::int16_t LSIGNAL) {
  for (int i = 1; i <= LSIGNAL; ++i) sp[i] = 0;
}

}  // namespace

std::int16_t TASKWIDTH(const TASKPARAMS& P) {
  std::int32_t width = 0;
  const std::int32_t M =
      std::int32_t{ADAPTIVE::MAXINT(P.ADHAMP1.PRF.SCANSZ, P.ADHAMP1.PRF2.SCANSZ)} + P.ADHAMP1.NMAD;
  switch (P.ADAPTATION) {
    case 0: width = P.FLT.SCANSZ; break;
    case 1:
      width = P.AFLT.FLAG == 0 ? std::max(P.AFLT.DPF1.SCANSZ, P.AFLT.DPF.SCANSZ) : P.AFLT.DPF.SCANSZ;
      break;
    case 2: width = P.ADAPPROX.SCANWINGS; break;
    case 3: width = P.ADECG.NMAX; break;
    case 4: width = M; break;
    case 5:
    case 6: width = 2 * M - 3; break;
    case 7: width = 2 * M + P.PRELFLT.SCANSZ - 3; break;
    case 8: width = 3 * M - 4; break;
    case 9: width = 3 * M + P.PRELFLT.SCANSZ; break;
    default: break;
  }
  return platform::toInt16(width, "edge margin WIDTH");
}

namespace {

// Everything a realization's steps read and write.
struct TASK {
  TASKPARAMS P;
  MAIN::AHPARAM ADHAMP2, ADHAMP3;  // passes 2 and 3 of the multi-pass drivers
  std::int16_t LSIGNAL = 0;
  std::int16_t WIDTH = 0;
  WORKARRAYS W;
  SPIKEMAPS S;
  ACCUMULATORS A;
  LINESETS L;

  void dump(const std::string& ext, const ARRAYOFSIGNAL& a) const {
    INPDATA::SAVESIGNAL("RESULT\\" + MAIN::MASKA + ext, *W.T, a, 1, LSIGNAL);
  }
  void dumpApert(const std::string& name, const MAIN::ARRAYOFAPERT& k) const {
    INPDATA::SAVEAPPROXAPERT(name, *W.T, k, 1, LSIGNAL);
  }
};

// ---- task codes 4 to 9: the adaptive Hampel drivers ----------------------

// The driver a task code runs; nullptr for the codes that run none.
const ADAPTIVE::CHAINDESC* chainOf(std::uint8_t code) {
  switch (code) {
    case 4: return &ADAPTIVE::CHAINS::ADHAMP;
    case 5: return &ADAPTIVE::CHAINS::ADHAMPMODTP;
    case 6: return &ADAPTIVE::CHAINS::ADHAMPTP;
    case 7: return &ADAPTIVE::CHAINS::ROBADHAMPMOD;
    case 8: return &ADAPTIVE::CHAINS::ADHAMPMODTHP;
    case 9: return &ADAPTIVE::CHAINS::ROBADHAMPMODTHP;
    default: return nullptr;
  }
}

template <class A>
using NAMED = std::vector<std::pair<const char*, const A*>>;

// A driver bound to the task's arrays, and the dumps of its last
// realization in the order written: signals and class arrays under an
// extension of the label, apertures under fixed names.
struct CHAINTASK {
  ADAPTIVE::CHAINARRAYS ARRAYS;
  NAMED<ARRAYOFSIGNAL> SIGNALS;
  NAMED<MAIN::ARRAYOFFLAGS> FLAGS;
  NAMED<MAIN::ARRAYOFAPERT> APERTURES;
};

// The passes of the two-pass drivers: pass 1's smoothed series go to Z and
// YD, its output to YPREL; pass 2's output is the task's YF.
ADAPTIVE::PASSARRAYS firstOfTwo(WORKARRAYS& W) {
  return {W.SIG.get(), W.YRESI.get(), W.Z.get(), W.THI.get(), W.YD.get(), W.YPREL.get(), W.K.get()};
}
ADAPTIVE::PASSARRAYS secondOfTwo(WORKARRAYS& W) {
  return {W.SIG2.get(), W.YRES2I.get(), W.Z1.get(), W.TH2I.get(), W.YN.get(), W.YF.get(), W.K2.get()};
}

// The two-pass dumps after the input buffers: ".sg2" to ".pre".
NAMED<ARRAYOFSIGNAL> twoPassSeries(WORKARRAYS& W) {
  return {{".sg2", W.SIG2.get()}, {".m", W.YRESI.get()},  {".mf", W.Z.get()},
          {".m2", W.YRES2I.get()}, {".m2f", W.Z1.get()},  {".t", W.THI.get()},
          {".t2", W.TH2I.get()},   {".tf", W.YD.get()},   {".t2f", W.YN.get()},
          {".pre", W.YPREL.get()}};
}

// Code 5 (with CLASSES: pass 1's classes in FLAGS, dumped as ".fl") and 6.
CHAINTASK twoPassTask(WORKARRAYS& W, bool classes) {
  CHAINTASK c;
  c.ARRAYS.PASS[0] = firstOfTwo(W);
  c.ARRAYS.PASS[1] = secondOfTwo(W);
  c.SIGNALS = {{".sg1", W.SIG.get()}};
  for (const auto& d : twoPassSeries(W)) c.SIGNALS.push_back(d);
  if (classes) {
    c.ARRAYS.FLAGS[0] = W.FLAGS.get();
    c.FLAGS = {{".fl", W.FLAGS.get()}};
    c.APERTURES = {{"RESULT\\AHMWin1.int", W.K.get()}, {"RESULT\\AHMWinAlt.int", W.K2.get()}};
  } else {
    c.APERTURES = {{"RESULT\\AHTPWind1.int", W.K.get()}, {"RESULT\\AHTPWind2.int", W.K2.get()}};
  }
  return c;
}

// Code 7: code 5 behind the prefilter, whose raw input is SIG and whose
// output, pass 1's buffer, is SIGPR (".sg1" raw, ".sgp" prefiltered).
CHAINTASK robustTwoPassTask(WORKARRAYS& W) {
  CHAINTASK c = twoPassTask(W, true);
  c.ARRAYS.RAW = W.SIG.get();
  c.ARRAYS.PASS[0].SIG = W.SIGPR.get();
  c.SIGNALS.insert(c.SIGNALS.begin() + 1, {".sgp", W.SIGPR.get()});
  return c;
}

// Codes 8 and 9: three passes, every class stored. Behind the prefilter
// (code 9) the raw input is SIGPR (".sgf") and pass 1's buffer SIG.
CHAINTASK threePassTask(WORKARRAYS& W, bool robust) {
  CHAINTASK c;
  c.ARRAYS.PASS[0] = {W.SIG.get(), W.YRESI.get(), W.YRESFI.get(), W.THI.get(), W.THFI.get(),
                      W.YPREL.get(), W.K.get()};
  c.ARRAYS.PASS[1] = {W.SIG2.get(), W.YRES2I.get(), W.Z.get(), W.TH2I.get(), W.YD.get(),
                      W.YPREL2.get(), W.K2.get()};
  c.ARRAYS.PASS[2] = {W.SIG3.get(), W.YRES3I.get(), W.Z1.get(), W.TH3I.get(), W.YN.get(),
                      W.YF.get(), W.K3.get()};
  c.ARRAYS.FLAGS[0] = W.FLAGS.get();
  c.ARRAYS.FLAGS[1] = W.FLAGS2.get();
  c.ARRAYS.FLAGS[2] = W.FLAGS3.get();
  if (robust) {
    c.ARRAYS.RAW = W.SIGPR.get();
    c.SIGNALS = {{".sgf", W.SIGPR.get()}};
  }
  const NAMED<ARRAYOFSIGNAL> series = {
      {".sg1", W.SIG.get()},    {".sg2", W.SIG2.get()},   {".sg3", W.SIG3.get()},
      {".m", W.YRESI.get()},    {".mf", W.YRESFI.get()},  {".m2", W.YRES2I.get()},
      {".m2f", W.Z.get()},      {".m3", W.YRES3I.get()},  {".m3f", W.Z1.get()},
      {".t", W.THI.get()},      {".t2", W.TH2I.get()},    {".t3", W.TH3I.get()},
      {".tf", W.THFI.get()},    {".t2f", W.YD.get()},     {".t3f", W.YN.get()},
      {".pr1", W.YPREL.get()},  {".pr2", W.YPREL2.get()}};
  c.SIGNALS.insert(c.SIGNALS.end(), series.begin(), series.end());
  c.FLAGS = {{".fl1", W.FLAGS.get()}, {".fl2", W.FLAGS2.get()}, {".fl3", W.FLAGS3.get()}};
  c.APERTURES = {{"RESULT\\AHM2Win1.int", W.K.get()},
                 {robust ? "RESULT\\AHM2AltWin2.int" : "RESULT\\AHM2WinAlt2.int", W.K2.get()},
                 {robust ? "RESULT\\AHM2AltWin3.int" : "RESULT\\AHM2WinAlt3.int", W.K3.get()}};
  return c;
}

// Code 4: the one pass's series live in Z, Z1, YN and YD.
CHAINTASK onePassTask(WORKARRAYS& W) {
  CHAINTASK c;
  c.ARRAYS.PASS[0] = {W.SIG.get(), W.Z.get(), W.Z1.get(), W.YN.get(), W.YD.get(), W.YF.get(), W.K.get()};
  c.SIGNALS = {{".sig", W.SIG.get()}, {".xm", W.Z.get()}, {".xmf", W.Z1.get()},
               {".th", W.YN.get()},   {".thf", W.YD.get()}};
  c.APERTURES = {{"RESULT\\AHApert.int", W.K.get()}};
  return c;
}

CHAINTASK chainTask(std::uint8_t code, WORKARRAYS& W) {
  switch (code) {
    case 4: return onePassTask(W);
    case 5: return twoPassTask(W, true);
    case 6: return twoPassTask(W, false);
    case 7: return robustTwoPassTask(W);
    case 8: return threePassTask(W, false);
    default: return threePassTask(W, true);
  }
}

// Task codes 4 to 9: the driver on the noisy input, then the dumps.
void runChain(TASK& t, bool last) {
  auto& W = t.W;
  const CHAINTASK c = chainTask(t.P.ADAPTATION, W);
  ADAPTIVE::RUNCHAIN(*chainOf(t.P.ADAPTATION), *W.XNS, c.ARRAYS, t.P.PRELFLT, t.P.ADHAMP1,
                     t.ADHAMP2, t.ADHAMP3, t.LSIGNAL);
  if (!last) return;
  for (const auto& [ext, a] : c.SIGNALS) t.dump(ext, *a);
  for (const auto& [ext, a] : c.FLAGS)
    INPDATA::SAVEFLAGSSIGNAL("RESULT\\" + MAIN::MASKA + ext, *a, 1, t.LSIGNAL);
  for (const auto& [name, a] : c.APERTURES) t.dumpApert(name, *a);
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
  auto& W = t.W;
  NOISE::ADDADNOISE(t.LSIGNAL, t.P.AV, *W.XNS);
  NOISE::ADDMULNOISE(t.LSIGNAL, t.P.MV, *W.XNS);
  if (last) t.dump(".xn", *W.XNS);
  for (auto* map : {&t.S.SP, &t.S.SPPOS, &t.S.SPNEG}) clearSpikeMap(**map, t.LSIGNAL);
  NOISE::ADDIMPNOISE(t.LSIGNAL, t.P.PSP, t.P.ASP, *W.XNS, *t.S.SP);
  if (last) t.dump(".xns", *W.XNS);
  if (t.P.PSP > 0 && t.P.ASP != 0) {
    for (int i = 1; i <= t.LSIGNAL; ++i) {
      if ((*t.S.SP)[i] != 1) continue;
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

// Step i: the algorithm of the task code and its dumps.
void process(TASK& t, bool last) {
  auto& W = t.W;
  switch (t.P.ADAPTATION) {
    case 0: ADAPTIVE::FILTERING(*W.XNS, *W.YF, t.P.FLT, 1, t.LSIGNAL); break;
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: runChain(t, last); break;
    default:
      platform::fail(platform::E_RANGE,
                     "task code " + std::to_string(t.P.ADAPTATION) + " is not available");
  }
  if (last) t.dump(".yf", *W.YF);
}

// Step j: measures of the realization and the console rows.
void measure(TASK& t, std::int16_t IR) {
  auto& W = t.W;
  auto& A = t.A;
  ANALYSIS::GETCURRRESULTS(t.P.NOFR, t.LSIGNAL, t.WIDTH, A.KAPPA1, A.MAXD1, A.KREACT, A.KREACTIND,
                           A.FALPOS1, A.TRUPOS1, A.FALNEG1, A.TRUNEG1, A.ALLPOS1, A.ALLNEG1,
                           t.P.AFLT.PLA.SPDET, *t.S.SPPOS, *t.S.SPNEG, *t.S.IDSPPOS,
                           *t.S.IDSPNEG, *W.X, *W.YF, t.L.OUTSTR, t.L.NUMOUT);
  ANALYSIS::GETSNR(t.P.NOFR, t.LSIGNAL, t.WIDTH, *W.X, *W.YF, A.SNR1, t.L.OUTPUTSTR);
  con::gotoXY(1, 5);
  ANALYSIS::WRITEOUTPUT(t.L.OUTSTR, static_cast<std::int16_t>(t.L.NUMOUT - 3));
  con::gotoXY(1, 15);
  ANALYSIS::WRITEOUTPUT(t.L.OUTPUTSTR, 1);
  con::gotoXY(1, 25);
  con::write("Realization -> " + platform::fmtInt(IR));
}

}  // namespace

void STATTASK(std::uint8_t ADAPTATION, MAIN::FILTERPARAM FLT, MAIN::ADFILTERPARAM AFLT,
              MAIN::DYNAPPROXPARAM ADAPPROX, MAIN::ADAPRECG ADECG, MAIN::FILTERPARAM PRELFLT,
              MAIN::AHPARAM ADHAMP1, MAIN::AHPARAM ADHAMP2, MAIN::AHPARAM ADHAMP3, double AV,
              double MV, double PSP, double ASP, std::int16_t SIGLENGTH, MAIN::SIGECGPARAM ECG,
              std::int16_t NOFR) {
  (void)ECG;
  TASK t;
  t.P = TASKPARAMS{ADAPTATION, FLT, AFLT, ADAPPROX, ADECG, PRELFLT, ADHAMP1, AV, MV, PSP, ASP, NOFR};
  t.ADHAMP2 = ADHAMP2;
  t.ADHAMP3 = ADHAMP3;
  // Refusals that need no signal come before anything is shown or written.
  if (ADAPTATION == 0) ADAPTIVE::CHECKFILTERTYPE(FLT);
  if (const ADAPTIVE::CHAINDESC* chain = chainOf(ADAPTATION))
    ADAPTIVE::CHECKCHAINLENGTH(*chain, PRELFLT, ADHAMP1, ADHAMP2, ADHAMP3, SIGLENGTH);

  INITMEM(t.W, t.S);
  showTitle();
  t.LSIGNAL = SIGLENGTH;
  INITSIGNALS(t.W, t.LSIGNAL);
  showHeader(t.P, SIGLENGTH);
  t.WIDTH = TASKWIDTH(t.P);
  ADAPTIVE::GENERATESIGNAL(static_cast<std::uint8_t>(MAIN::MYSIGFUN), t.LSIGNAL, *t.W.T, *t.W.X);

  // The counter runs in int: an int16 one would wrap round after 32767 and
  // never reach the end of a task of 32767 realizations.
  for (int IR = 1; IR <= NOFR; ++IR) {
    const bool last = IR == NOFR;
    *t.W.XNS = *t.W.X;
    if (last) t.dump(".x", *t.W.X);
    makeNoisy(t, last);
    process(t, last);
    measure(t, static_cast<std::int16_t>(IR));
  }
  WRITETASKRESULTS(t.P, t.LSIGNAL, t.L);
}

}  // namespace WORKBENCH
