// The state of one statistic task that its steps share: work arrays,
// spike maps, measure accumulators and the line sets of the measures.
#pragma once
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "library/ANALYSIS_PEAKS.h"
#include "library/ANALYSIS_SECTIONS.h"
#include "library/MAIN.h"
#include "workbench/PROFILE.h"

namespace WORKBENCH {

// The separator line of the console and the protocol block.
inline const std::string DASHES(51, '-');

// The filters.txt lines that the windows of the adaptive records were read
// from, for the refusals at a task's start; 0 where a record did not come
// from the file. The records of later passes carry the lines of the record
// they were copied from.
struct PLALINES {
  // FLAG 0's three filters; FLAG 1's single filter has DPF's place.
  int NSF = 0, DPF = 0, DPF1 = 0;
  int SCANSZ = 0, PREL = 0, SECD = 0;
};
struct DYNAPPROXLINES {
  int PRELFLT = 0, PRELFLT2 = 0, FLTWINGS = 0;
};
struct HAMPELLINES {
  std::array<int, 30> LEVEL{};  // in LEVELFILTER order, NSF01 first
  int PRF = 0, PRF2 = 0;
};
struct RECORDLINES {
  PLALINES AFLT;
  DYNAPPROXLINES ADAPPROX;
  HAMPELLINES ADHAMP1, ADHAMP2, ADHAMP3;
  int PRELFLT = 0;  // the robust prefilter, parameter line 100
};

// The task's parameters as the protocol block and the table headers show
// them, and where the records' windows stand in filters.txt.
struct TASKPARAMS {
  std::uint8_t ADAPTATION = 0;
  MAIN::FILTERPARAM FLT;
  MAIN::ADFILTERPARAM AFLT;
  MAIN::DYNAPPROXPARAM ADAPPROX;
  MAIN::ADAPRECG ADECG;
  MAIN::FILTERPARAM PRELFLT;
  MAIN::AHPARAM ADHAMP1, ADHAMP2, ADHAMP3;
  double AV = 0, MV = 0, PSP = 0, ASP = 0;
  MAIN::SIGECGPARAM ECG;
  std::int16_t NOFR = 0;
  RECORDLINES LINES;
};

using ARRAYSET = std::bitset<WORKARRAYCOUNT>;

// The work arrays of the program's list, each of MAXSIGNAL zero-filled
// elements; the others stay unallocated. Asking for an array of another
// kind, or one the program does not have, stops with 201.
class WORKARRAYS {
 public:
  void allocate(const ARRAYSET& which);
  MAIN::ARRAYOFSIGNAL& signal(WORKARRAY a) const;
  MAIN::ARRAYOFAPERT& apert(WORKARRAY a) const;
  MAIN::ARRAYOFINT& ints(WORKARRAY a) const;
  MAIN::ARRAYOFFLAGS& flags(WORKARRAY a) const;
  // Elements 1..LSIGNAL of every allocated array := 0 (flags false).
  void clear(std::int16_t LSIGNAL) const;

 private:
  std::array<std::unique_ptr<MAIN::ARRAYOFSIGNAL>, COUNTOF(ARRAYKIND::SIGNAL)> signals_;
  std::array<std::unique_ptr<MAIN::ARRAYOFAPERT>, COUNTOF(ARRAYKIND::APERT)> aperts_;
  std::array<std::unique_ptr<MAIN::ARRAYOFINT>, COUNTOF(ARRAYKIND::INT)> ints_;
  std::array<std::unique_ptr<MAIN::ARRAYOFFLAGS>, COUNTOF(ARRAYKIND::FLAGS)> flags_;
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
