// What a statistic task leaves in the results folder besides its dumps:
// the protocol block in "Prot.txt", the rows of the result tables, and the
// spike list of each realization with impulses.
#pragma once
#include <cstdint>
#include <string_view>

#include "library/MAIN.h"
#include "workbench/PROFILE.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

// Appends LSIGNAL lines of the current spike maps to "RESULT\" + label + ".s".
void WRITESPIKELIST(const SPIKEMAPS& S, std::int16_t LSIGNAL);

// Appends the task's block to "Prot.txt" (the parameter lines of its
// profile), then its rows to "Spike.res", "mse.res", "mae.res", "snr.res" and
// "coord.res" as they apply; MSEECGHEADER is the program's second header line
// of a "mse.res" that a signal-file task creates.
void WRITETASKRESULTS(const TASKPROFILE& PROFILE, std::string_view MSEECGHEADER,
                      const TASKPARAMS& P, std::int16_t LSIGNAL, const LINESETS& L);

}  // namespace WORKBENCH
