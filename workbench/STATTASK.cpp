#include "workbench/STATTASK.h"

#include <array>
#include <string>

#include "adaptive/ADHAMP.h"
#include "adaptive/BUFFERS.h"
#include "adaptive/DISPATCH.h"
#include "library/ANALYSIS.h"
#include "library/INPDATA.h"
#include "library/NOISE.h"
#include "platform/console.h"
#include "platform/numfmt.h"
#include "workbench/RESULTS.h"
#include "workbench/SECTIONMEASURES.h"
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

// Task code 4: the one-pass adaptive Hampel filter. Its residual and
// threshold series live in Z, Z1, YN and YD.
void runOnePass(TASK& t, bool last) {
  auto& W = t.W;
  ADAPTIVE::ADHAMP(*W.T, *W.XNS, *W.SIG, *W.Z, *W.Z1, *W.YN, *W.YD, *W.YF, *W.K, t.P.ADHAMP1,
                   t.LSIGNAL);
  if (!last) return;
  t.dump(".sig", *W.SIG);
  t.dump(".xm", *W.Z);
  t.dump(".xmf", *W.Z1);
  t.dump(".th", *W.YN);
  t.dump(".thf", *W.YD);
  t.dumpApert("RESULT\\AHApert.int", *W.K);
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
    case 4: runOnePass(t, last); break;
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
  MEASURESECTIONS(t.P.NOFR, t.P.ECG, *W.X, *W.YF, A, t.L);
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
  (void)ADHAMP2;
  (void)ADHAMP3;
  TASK t;
  t.P = TASKPARAMS{ADAPTATION, FLT, AFLT, ADAPPROX, ADECG, PRELFLT, ADHAMP1, AV, MV, PSP, ASP,
                   ECG, NOFR};
  if (ADAPTATION == 0) ADAPTIVE::CHECKFILTERTYPE(FLT);
  CHECKSECTIONBOUNDS(ECG);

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
  AVERAGESECTIONS(t.A, t.L);
  WRITETASKRESULTS(t.P, t.LSIGNAL, t.L);
}

}  // namespace WORKBENCH
