// What a statistic task leaves in the results folder besides its dumps:
// the protocol block in "Prot.txt", the rows of the result tables, and the
// spike list of each realization with impulses.
#pragma once
#include <cstdint>

#include "library/MAIN.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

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
  std::int16_t NOFR = 0;
};

// Appends LSIGNAL lines of the current spike maps to "RESULT\" + label + ".s".
void WRITESPIKELIST(const SPIKEMAPS& S, std::int16_t LSIGNAL);

// Appends the task's block to "Prot.txt", then its rows to "Spike.res",
// "mse.res", "mae.res", "snr.res" and "coord.res" as they apply.
void WRITETASKRESULTS(const TASKPARAMS& P, std::int16_t LSIGNAL, const LINESETS& L);

}  // namespace WORKBENCH
