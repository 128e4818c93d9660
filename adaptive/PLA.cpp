/*
 * Filters a signal sample by sample with a strength chosen from \|Z\|, a value got by setting each
 * window of the signal against the same window of a prefiltered copy. ADFILTERING runs the chain:
 * prefiltered signal in YPREL, raw values in Z1, their smoothed form in Z, then a choice between
 * fixed filters or a FOSH shape per sample. INDSPIKE is a separate pass that uses the same values
 * in two forms to find spikes and repair its input in place. The stages hand results on through
 * the caller's work arrays, so their order matters; PLACOPY is the only changing state kept
 * between calls.
 */
#include "adaptive/PLA.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "adaptive/CONSOLEVARIANT.h"
#include "adaptive/DISPATCH.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_HYBRID.h"
#include "library/FLTSCAN_SG.h"
#include "library/INPDATA.h"
#include "platform/checked.h"
#include "platform/numfmt.h"
#include "platform/textfile.h"
#include "platform/rterror.h"

namespace ADAPTIVE {

using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;

namespace {

// The moments at which the PLA routines show a progress line.
enum class PLASTEP : std::uint8_t {
  // The enumerators index the rows of PROGRESS, so a new step needs its row at the same position
  // and PLASTEPS raised with it.
  CALCPLA,
  SPIKEDETECT,
  SPIKEPREL,
  PREFILTER,
  PLA,
  SECONDARY,
  NSF,
  DPF,
  DPF1,
  HARDSWITCH,
  FOSH,
};

// One progress line: its row (0: none), its text, and whether row 27 is
// cleared after it.
struct PROGRESSLINE {
  std::uint8_t ROW;
  const char* TEXT;
  bool CLEARROW27;
};

// A table with fewer rows than this still compiles: the rest are zeroed, and their ROW 0 shows
// nothing.
constexpr int PLASTEPS = 11;
constexpr int VARIANTS = 3;

// By step, then by console variant: workbench, three-pass programs, two-
// and one-pass programs.
constexpr PROGRESSLINE PROGRESS[PLASTEPS][VARIANTS] = {
    {{0, "", false},
     {24, "Calculating PLA... ", false},
     {24, "Calculating PLA... ", false}},
    {{0, "", false},
     {25, "<<<<< Spike Detecting", false},
     {25, "<<<<< Spike Detecting", false}},
    {{0, "", false},
     {25, "<<<<< Preliminary (for Z-parameter)", false},
     {25, "<<<<< Preliminary (for Z-parameter)", false}},
    {{17, "<<<<< Preliminary filtering (for Z-parameter)", false},
     {25, "<<<<< Preliminary (for Z-parameter)", false},
     {25, "<<<<< Preliminary (for Z-parameter)", true}},
    {{18, "<<<<< Calculating PLA ...", false}, {0, "", false}, {0, "", false}},
    {{19, "<<<<< Secondary filtering of PLA", false},
     {25, "<<<<< Secondary filtering of PLA", false},
     {25, "<<<<< Secondary filtering of PLA", true}},
    {{20, "Noise suppression", false},
     {27, "Noise suppression", false},
     {27, "Noise suppression", false}},
    {{21, "procesing by filter with immediate properties", false},
     {27, "procesing by filter with immediate properties", false},
     {27, "procesing by filter with immediate properties", false}},
    {{22, "Detail preservation filtering", false},
     {27, "Detail preservation filtering", false},
     {27, "Detail preservation filtering", false}},
    {{23, "Hard-switching...", false},
     {26, "Hard-switching...", false},
     {26, "Hard-switching...", false}},
    {{20, "Adaptive FOSH-filtering...", false},
     {25, "Adaptive FOSH-filtering...", false},
     {25, "Adaptive FOSH-filtering...", false}},
};

// CONSOLE is used as a column number, so the order of its enumerators must match the column order
// of PROGRESS.
void showProgress(PLASTEP step, CONSOLEVARIANT CONSOLE) {
  const PROGRESSLINE& p = PROGRESS[static_cast<int>(step)][static_cast<int>(CONSOLE)];
  if (p.ROW == 0) return;
  MAIN::WRITEXY(1, p.ROW, p.TEXT);
  if (p.CLEARROW27) MAIN::DELLINEXY(1, 27);
}

void dumpUnderLabel(const char* EXT, const ARRAYOFSIGNAL& T, const ARRAYOFSIGNAL& X,
                    std::int16_t LSIGNAL) {
  INPDATA::SAVESIGNAL(MAIN::taskFile(EXT), T, X, 1, LSIGNAL);
}

// Record sizes are 16-bit while the window routines take a byte; the checked conversion keeps an
// out-of-range size from wrapping into a wrong window, and the text names the size concerned.
std::uint8_t windowOf(std::int16_t SCANSZ, const char* what) {
  return platform::toUint8(SCANSZ, what);
}

// INDEDGEZPAR.MAXMIN: the largest and smallest of Z1[I0..I1], from -1e30
// and 1e30, each replaced only by a strictly larger or smaller value.
void MAXMIN(const ARRAYOFSIGNAL& Z1, int I0, int I1, double& MAX0, double& MIN0) {
  // An empty range leaves both start values standing, and a NaN sample fails both comparisons and
  // is passed over.
  MAX0 = -1e30;
  MIN0 = 1e30;
  for (int I = I0; I <= I1; ++I) {
    if (Z1[I] > MAX0) MAX0 = Z1[I];
    if (Z1[I] < MIN0) MIN0 = Z1[I];
  }
}

// The PLA copy that the edge marking reads: the whole signal, kept for the
// run instead of 27000 doubles on the stack per call. One thread, and the
// marking never re-enters itself.
ARRAYOFSIGNAL PLACOPY;

// The marked value of one sample from its two neighbourhoods.
double markedValue(double Z, double MAX1, double MIN1, double MAX2, double MIN2, double TH) {
  // A sample is marked when one side reaches TH or more and the other -TH or less. TH cancels out,
  // leaving half the swing: with TH 0.5, MAX1 0.8 and MIN2 -0.6, DMAX1 is 0.3 and DMIN2 -0.1, so V
  // = 0.2 + 0.5 = 0.7 = (0.8 + 0.6) / 2. A marked value is thus never below TH. If both directions
  // qualify, the second test wins; if neither does, \|Z\| remains.
  const double DMAX1 = MAX1 - TH;
  const double DMAX2 = MAX2 - TH;
  const double DMIN1 = TH + MIN1;
  const double DMIN2 = TH + MIN2;
  double V = std::fabs(Z);
  if (DMAX2 >= 0 && DMIN1 <= 0) V = (DMAX2 - DMIN1) * 0.5 + TH;
  if (DMAX1 >= 0 && DMIN2 <= 0) V = (DMAX1 - DMIN2) * 0.5 + TH;
  return V;
}

// One line of the spike report.
std::string spikeLine(int I, const MAIN::ARROFSP& IDSPPOS, const MAIN::ARROFSP& IDSPNEG,
                      std::int16_t IP, std::int16_t IE) {
  using platform::fmtInt;
  return "i: " + fmtInt(I, 4) + " Pos:" + fmtInt(IDSPPOS[I], 2) + " ip:" + fmtInt(IP, 4) +
         " Neg:" + fmtInt(IDSPNEG[I], 2) + " in:" + fmtInt(IE, 4);
}

// XNS[CENTRE - h .. CENTRE + h] := YPREL there, clipped to the signal.
void repairAround(ARRAYOFSIGNAL& XNS, const ARRAYOFSIGNAL& YPREL, int CENTRE, int h,
                  std::int16_t LSIGNAL) {
  const int last = std::min<int>(LSIGNAL, CENTRE + h);
  for (int J = std::max(1, CENTRE - h); J <= last; ++J) XNS[J] = YPREL[J];
}

// FLAG 0: the three fixed filters, then the choice per sample.
void hardSwitching(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& YN, ARRAYOFSIGNAL& YD,
                   const ARRAYOFSIGNAL& Z, ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K,
                   const MAIN::ADFILTERPARAM& AFLT, std::int16_t LSIGNAL,
                   CONSOLEVARIANT CONSOLE) {
  showProgress(PLASTEP::NSF, CONSOLE);
  FILTERING(X, YN, AFLT.NSF, 1, LSIGNAL, CONSOLE);
  showProgress(PLASTEP::DPF, CONSOLE);
  FILTERING(X, YD, AFLT.DPF, 1, LSIGNAL, CONSOLE);
  showProgress(PLASTEP::DPF1, CONSOLE);
  // DPF1 filters straight into YF, so its output is already in place and the loop copies only
  // where another filter is chosen. Running this after the loop would overwrite those choices.
  FILTERING(X, YF, AFLT.DPF1, 1, LSIGNAL, CONSOLE);
  showProgress(PLASTEP::HARDSWITCH, CONSOLE);
  for (int I = 1; I <= LSIGNAL; ++I) {
    switch (HARDSWITCHCHOICE(std::fabs(Z[I]), AFLT.TH, AFLT.TH1)) {
      case PLACHOICE::NSF:
        YF[I] = YN[I];
        K[I] = windowOf(AFLT.NSF.SCANSZ, "NSF window as aperture");
        break;
      case PLACHOICE::DPF:
        YF[I] = YD[I];
        K[I] = windowOf(AFLT.DPF.SCANSZ, "DPF window as aperture");
        break;
      case PLACHOICE::DPF1:
        // YF[I] already holds the DPF1 value; just the aperture is missing.
        K[I] = windowOf(AFLT.DPF1.SCANSZ, "DPF1 window as aperture");
        break;
    }
  }
}

// FLAG 1: FOSH of every edge-frozen window, its shape from |Z|; the window
// size is each sample's aperture.
void adaptiveFosh(const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& Z, ARRAYOFSIGNAL& YF,
                  MAIN::ARRAYOFAPERT& K, const MAIN::ADFILTERPARAM& AFLT, std::int16_t LSIGNAL,
                  CONSOLEVARIANT CONSOLE) {
  showProgress(PLASTEP::FOSH, CONSOLE);
  // Of the FLT() record only the window size is used here; the shape comes from \|Z\| and the
  // filter is FOSH whatever type the record names.
  const std::uint8_t N = windowOf(AFLT.FLT().SCANSZ, "FOSH window");
  ARRAYOFSCAN W;
  for (int I = 1; I <= LSIGNAL; ++I) {
    FLTSCAN::APER(W, X, N, static_cast<std::int16_t>(I), LSIGNAL);
    YF[I] = FLTSCAN::FOSHF(W, N, FOSHSHAPE(std::fabs(Z[I]), AFLT.TH, AFLT.TH1));
    K[I] = N;
  }
}

}  // namespace

// PLATYPE 0 takes ZPAR and 1 takes SIGNZPAR; above 1, Z keeps what it held. T serves only as the
// time column of the ".pq" dump.
void CALCPLA(const ARRAYOFSIGNAL& T, const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& YPREL,
             ARRAYOFSIGNAL& Z, const MAIN::PLAPARAM& PLA, std::int16_t LSIGNAL,
             std::int16_t INDEDGE, double THRES, CONSOLEVARIANT CONSOLE) {
  showProgress(PLASTEP::CALCPLA, CONSOLE);
  if (PLA.PLATYPE <= 1) {
    const std::uint8_t N = windowOf(PLA.SCANSZ, "PLA window");
    ARRAYOFSCAN W, WP;
    for (int I = 1; I <= LSIGNAL; ++I) {
      FLTSCAN::APER(W, X, N, static_cast<std::int16_t>(I), LSIGNAL);
      FLTSCAN::APER(WP, YPREL, N, static_cast<std::int16_t>(I), LSIGNAL);
      Z[I] = PLA.PLATYPE == 0 ? FLTSCAN::ZPAR(W, WP, N) : FLTSCAN::SIGNZPAR(W, WP, N);
    }
  }
  // Marking replaces signed values by magnitudes, so it is limited to type 0 and to callers that
  // ask for it with INDEDGE 1.
  if (PLA.PLATYPE == 0 && INDEDGE == 1) {
    INDEDGEZPAR(Z, LSIGNAL, PLA.SCANSZ, THRES);
    dumpUnderLabel(".pq", T, Z, LSIGNAL);
  }
}

void INDEDGEZPAR(ARRAYOFSIGNAL& Z, std::int16_t LSIGNAL, std::int16_t SCAN, double TH) {
  const ARRAYOFSIGNAL& Z1 = PLACOPY;
  // Z is overwritten as the loop advances, so the left neighbourhood must come from this copy;
  // read from Z, it would hold values already marked.
  PLACOPY = Z;
  // The reach on each side: SCAN 9 gives 4 + 2 + 2 = 8. The first and last N samples lack a full
  // neighbourhood and keep their signed value, and a signal shorter than 2N + 1 (17 here) is left
  // unchanged.
  const int N = SCAN / 2 + SCAN / 4 + 2;
  for (int I = N + 1; I <= LSIGNAL - N; ++I) {
    double MAX1, MIN1, MAX2, MIN2;
    MAXMIN(Z1, I - N, I - 1, MAX1, MIN1);
    MAXMIN(Z1, I + 1, I + N, MAX2, MIN2);
    Z[I] = markedValue(Z1[I], MAX1, MIN1, MAX2, MIN2, TH);
  }
}

void INDSPIKE(const ARRAYOFSIGNAL& T, ARRAYOFSIGNAL& XNS, ARRAYOFSIGNAL& YPREL, ARRAYOFSIGNAL& Z,
              ARRAYOFSIGNAL& Z1, MAIN::ARROFSP& IDSPPOS, MAIN::ARROFSP& IDSPNEG,
              const MAIN::ADFILTERPARAM& AFLT, std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE) {
  const platform::RoutineScope ROUTINE("INDSPIKE");
  // Any other SPDET leaves the arrays as they are and opens no report.
  if (AFLT.PLA.SPDET != 1) return;
  const int h = AFLT.PLA.SCANSZ / 2;
  bool created = false;
  platform::TextWriter F = platform::TextWriter::appendOrCreate(MAIN::taskFile(".sd"), created);
  showProgress(PLASTEP::SPIKEDETECT, CONSOLE);
  showProgress(PLASTEP::SPIKEPREL, CONSOLE);
  std::int16_t IP = 0;
  std::int16_t IE = 0;
  FILTERING(XNS, YPREL, AFLT.PLA.PREL, 1, LSIGNAL, CONSOLE);
  // A local copy, so that both forms can be computed whatever PLATYPE the task's record holds.
  // INDEDGE 0 suppresses the marking, because the tests below need the sign of Z.
  MAIN::PLAPARAM PLA = AFLT.PLA;
  PLA.PLATYPE = 0;
  CALCPLA(T, XNS, YPREL, Z, PLA, LSIGNAL, 0, 0.0, CONSOLE);
  PLA.PLATYPE = 1;
  CALCPLA(T, XNS, YPREL, Z1, PLA, LSIGNAL, 0, 0.0, CONSOLE);
  const FILTERPARAM MEDIAN{
      .FLTTYPE = 2, .SCANSZ = SPIKEMEDIANSIZE, .TRIM = 0, .P = 0.0, .THRESH = 0.0};
  // From here YPREL holds the replacement values for the repair instead of the prefilter output,
  // so both CALCPLA calls must come first.
  FILTERING(XNS, YPREL, MEDIAN, 1, LSIGNAL, CONSOLE);
  for (int I = 1; I <= LSIGNAL; ++I) {
    IDSPPOS[I] = 0;
    IDSPNEG[I] = 0;
  }
  const double TH = AFLT.TH;
  const double TH1 = AFLT.TH1;
  const std::uint8_t SCAN = windowOf(AFLT.PLA.SCANSZ, "PLA window");
  for (int I = 1; I <= LSIGNAL; ++I) {
    const auto index = static_cast<std::int16_t>(I);
    // A spike needs a large Z that Z1 does not confirm: Z1 is either large with the opposite sign
    // or small. With TH 0.2 and TH1 0.5, Z = 0.7 counts when Z1 is 0.1 or -0.6, but not when it is
    // 0.3 or 0.6.
    if (Z[I] > TH1 && (Z1[I] < -TH1 || std::fabs(Z1[I]) < TH)) {
      IDSPNEG[I] = 1;
      FLTSCAN::FINDMAXD(XNS, SCAN, index, LSIGNAL, IP, IE);
      // The repair changes XNS at once, so later FINDMAXD searches see repaired samples, while Z,
      // Z1 and the medians still stem from the signal before the loop.
      repairAround(XNS, YPREL, IE, h, LSIGNAL);
    }
    // The mirrored case, repaired around IP instead of IE.
    if (Z[I] < -TH1 && (Z1[I] > TH1 || std::fabs(Z1[I]) < TH)) {
      IDSPPOS[I] = 1;
      FLTSCAN::FINDMAXD(XNS, SCAN, index, LSIGNAL, IP, IE);
      repairAround(XNS, YPREL, IP, h, LSIGNAL);
    }
    // Every sample gets a line, spike or not. IP and IE carry over from the latest search and are
    // 0 before the first, so they belong to this sample only where a flag is 1.
    F.writeln(spikeLine(I, IDSPPOS, IDSPNEG, IP, IE));
  }
  F.close();
}

// Each limit belongs to the class above it: with TH 0.2 and TH1 0.5, 0.2 gives DPF and 0.5 gives
// DPF1. A NaN fails both tests and ends as DPF1.
PLACHOICE HARDSWITCHCHOICE(double ABSZ, double TH, double TH1) {
  if (ABSZ < TH) return PLACHOICE::NSF;
  if (ABSZ < TH1) return PLACHOICE::DPF;
  return PLACHOICE::DPF1;
}

// Here a value equal to TH1 stays in the middle class: with TH 0.2 and TH1 0.5, 0.5 gives 0.4 and
// only more gives 1.0, unlike HARDSWITCHCHOICE. A NaN gives 0.0.
double FOSHSHAPE(double ABSZ, double TH, double TH1) {
  if (ABSZ > TH1) return 1.0;
  if (ABSZ >= TH) return 0.4;
  return 0.0;
}

void ADFILTERING(const ARRAYOFSIGNAL& T, const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& YN,
                 ARRAYOFSIGNAL& YD, ARRAYOFSIGNAL& YPREL, ARRAYOFSIGNAL& Z, ARRAYOFSIGNAL& Z1,
                 ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K, const MAIN::ADFILTERPARAM& AFLT,
                 std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE) {
  const platform::RoutineScope ROUTINE("ADFILTERING");
  showProgress(PLASTEP::PREFILTER, CONSOLE);
  FILTERING(X, YPREL, AFLT.PLA.PREL, 1, LSIGNAL, CONSOLE);
  showProgress(PLASTEP::PLA, CONSOLE);
  // TH1 serves as the marking threshold, so a marked edge enters the secondary filter with at
  // least TH1, the level from which hard switching picks DPF1.
  CALCPLA(T, X, YPREL, Z1, AFLT.PLA, LSIGNAL, AFLT.PLA.EDDET, AFLT.TH1, CONSOLE);
  dumpUnderLabel(".pl", T, Z1, LSIGNAL);
  showProgress(PLASTEP::SECONDARY, CONSOLE);
  FILTERING(Z1, Z, AFLT.PLA.SECD, 1, LSIGNAL, CONSOLE);
  dumpUnderLabel(".pls", T, Z, LSIGNAL);
  // Any other FLAG leaves YF and K untouched, though the dumps have been written by then.
  switch (AFLT.FLAG) {
    case 0: hardSwitching(X, YN, YD, Z, YF, K, AFLT, LSIGNAL, CONSOLE); break;
    case 1: adaptiveFosh(X, Z, YF, K, AFLT, LSIGNAL, CONSOLE); break;
    default: break;
  }
}

// Forces the type in a copy, so that the length check judges the filter adaptiveFosh really runs,
// not the type in the record.
MAIN::FILTERPARAM PLAFOSH(const MAIN::ADFILTERPARAM& AFLT) {
  MAIN::FILTERPARAM fosh = AFLT.FLT();
  fosh.FLTTYPE = static_cast<std::int16_t>(FILTERKIND::FOSH);
  return fosh;
}

// Each stage runs over the whole signal, so the needs are not added up; the most demanding one
// decides. Stages switched off by SPDET or FLAG do not count, and a stage added to the chain must
// be added here too.
LENGTHNEED PLAMINLENGTH(const MAIN::ADFILTERPARAM& AFLT) {
  const MAIN::PLAPARAM& PLA = AFLT.PLA;
  LENGTHNEED need = LONGER(FILTERNEED(PLA.PREL), WINDOWNEED(PLA.SCANSZ, "the Z-parameter"));
  need = LONGER(need, FILTERNEED(PLA.SECD));
  if (PLA.SPDET == 1) need = LONGER(need, WINDOWNEED(SPIKEMEDIANSIZE, "the spike repair median"));
  switch (AFLT.FLAG) {
    case 0:
      for (const MAIN::FILTERPARAM* f : {&AFLT.NSF, &AFLT.DPF, &AFLT.DPF1})
        need = LONGER(need, FILTERNEED(*f));
      break;
    case 1: need = LONGER(need, FILTERNEED(PLAFOSH(AFLT))); break;
    default: break;
  }
  return need;
}

}  // namespace ADAPTIVE
