// One statistic task: a clean signal, NOFR noisy realizations processed by
// the algorithm of the task code's profile, their measures, the dumps of the
// last realization, the protocol block and the result-table rows.
#pragma once
#include <cstdint>

#include "library/MAIN.h"
#include "workbench/SETTINGS.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

// The task code ADAPTATION runs as the program S's profile of that code says
// (a code S lacks: 201). A signal too short for the task, or a window of a
// record its algorithm reads that does not fit, stops it with 201 (200 for
// a myriad's K of 0) before it shows or writes anything; a window's refusal
// names the field and its filters.txt line from LINES. Its routines write
// the progress rows of S.CONSOLE. Records arrive by value: nothing the task
// does reaches the caller.
void STATTASK(const PROGRAMSETTINGS& S, std::uint8_t ADAPTATION, MAIN::FILTERPARAM FLT,
              MAIN::ADFILTERPARAM AFLT, MAIN::DYNAPPROXPARAM ADAPPROX, MAIN::ADAPRECG ADECG,
              MAIN::FILTERPARAM PRELFLT, MAIN::AHPARAM ADHAMP1, MAIN::AHPARAM ADHAMP2,
              MAIN::AHPARAM ADHAMP3, double AV, double MV, double PSP, double ASP,
              std::int16_t SIGLENGTH, MAIN::SIGECGPARAM ECG, std::int16_t NOFR,
              RECORDLINES LINES = {});

// The edge margin that the measures leave out, by the profile's rule (int32
// arithmetic, stored as int16: outside, 201).
std::int16_t TASKWIDTH(const EDGEMARGIN& RULE, const TASKPARAMS& P);

// The work arrays the program's task codes use: those their algorithms are
// lent or dump, and T, X, XNS, YF of every task.
ARRAYSET PROGRAMARRAYS(const PROGRAMSETTINGS& S);

}  // namespace WORKBENCH
