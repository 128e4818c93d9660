// One statistic task: a clean signal, NOFR noisy realizations processed by
// the task code's algorithm, their measures, the dumps of the last
// realization, the protocol block and the result-table rows.
#pragma once
#include <cstdint>

#include "library/MAIN.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

// Task codes: 0 window filter FLT, 1 PLA-driven filter AFLT, 2 dynamic
// approximation ADAPPROX, 3 ECG approximation ADECG, 4 one-pass adaptive
// Hampel filter.
// Records arrive by value: nothing the task does reaches the caller.
void STATTASK(std::uint8_t ADAPTATION, MAIN::FILTERPARAM FLT, MAIN::ADFILTERPARAM AFLT,
              MAIN::DYNAPPROXPARAM ADAPPROX, MAIN::ADAPRECG ADECG, MAIN::FILTERPARAM PRELFLT,
              MAIN::AHPARAM ADHAMP1, MAIN::AHPARAM ADHAMP2, MAIN::AHPARAM ADHAMP3, double AV,
              double MV, double PSP, double ASP, std::int16_t SIGLENGTH, MAIN::SIGECGPARAM ECG,
              std::int16_t NOFR);

// The edge margin that the measures leave out, by task code (int32
// arithmetic, stored as int16: outside, 201).
std::int16_t TASKWIDTH(const TASKPARAMS& P);

}  // namespace WORKBENCH
