// The state of one statistic task that its steps share: work arrays,
// spike maps, measure accumulators and the line sets of the measures.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "library/ANALYSIS_PEAKS.h"
#include "library/ANALYSIS_SECTIONS.h"
#include "library/MAIN.h"

namespace WORKBENCH {

// The separator line of the console and the protocol block.
inline const std::string DASHES(51, '-');

// The task's parameters as the protocol block and the table headers show them.
struct TASKPARAMS {
  std::uint8_t ADAPTATION = 0;
  MAIN::FILTERPARAM FLT;
  MAIN::ADFILTERPARAM AFLT;
  MAIN::DYNAPPROXPARAM ADAPPROX;
  MAIN::ADAPRECG ADECG;
  MAIN::FILTERPARAM PRELFLT;
  MAIN::AHPARAM ADHAMP1;
  double AV = 0, MV = 0, PSP = 0, ASP = 0;
  MAIN::SIGECGPARAM ECG;
  std::int16_t NOFR = 0;
};

// The task's 30 per-sample arrays, each of MAXSIGNAL zero-filled elements.
struct WORKARRAYS {
  std::unique_ptr<MAIN::ARRAYOFSIGNAL> T, X, XNS, SIG, SIG2, SIG3, SIGPR, YRESI, YRES2I, YRES3I,
      YRESFI, THI, TH2I, TH3I, THFI, YD, YN, Z, Z1, YPREL, YPREL2, YF;
  std::unique_ptr<MAIN::ARRAYOFAPERT> K, K2, K3;
  std::unique_ptr<MAIN::ARRAYOFINT> K1, KMIN;
  std::unique_ptr<MAIN::ARRAYOFFLAGS> FLAGS, FLAGS2, FLAGS3;
};

struct SPIKEMAPS {
  std::unique_ptr<MAIN::ARROFSP> SP, SPPOS, SPNEG, IDSPPOS, IDSPNEG;
};

// Running averages (doubles) and totals (int32) over the realizations.
struct ACCUMULATORS {
  double KAPPA1 = 0, MAXD1 = 0, SNR1 = 0;
  std::int32_t KREACT = 0, KREACTIND = 0, FALPOS1 = 0, TRUPOS1 = 0, FALNEG1 = 0, TRUNEG1 = 0,
               ALLPOS1 = 0, ALLNEG1 = 0;
  ANALYSIS::TESTSECTIONS SECTIONS;  // test signal sections
  ANALYSIS::PEAKMOMENTS PEAKS;      // test signal peaks
  ANALYSIS::ECGREGIONS REGIONS;     // signal file regions
};

// The lines of the measures; those of the last realization feed the files.
struct LINESETS {
  MAIN::OUTPUTSTRING OUTSTR, OUTPUTSTR, OUTSTR1, OUTPUTSTR2, OUTSTRMAX;
  std::int16_t NUMOUT = 0, NOUT1 = 0, NOUTMAX = 0;
};

}  // namespace WORKBENCH
