// Whether a task can run over its signal, asked once at its start before it
// writes anything: the filters it will run are usable, and the signal is
// long enough for every window of its algorithm and for the edge margin of
// its measures. A refusal there comes before the task's first file instead
// of in the middle of its realizations.
#pragma once
#include <cstdint>

#include "adaptive/DISPATCH.h"
#include "workbench/PROFILE.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

// The shortest signal one part of a task accepts and what it is; each
// algorithm states its own beside it in adaptive/.
using ADAPTIVE::LENGTHNEED;
using ADAPTIVE::LONGER;

// What the algorithm of PROFILE needs with the parameters P, its filters'
// limits checked first (201, or 200 for a myriad's K, naming the filter).
// Algorithms that state no length of their own need 1.
LENGTHNEED ALGORITHMNEED(const TASKPROFILE& PROFILE, const TASKPARAMS& P);

// What the measures need: they leave out WIDTH div 2 samples at each end
// and must keep one, so 2 (WIDTH div 2) + 1. A negative half-margin would
// measure from sample 0: 201.
LENGTHNEED MEASURENEED(const TASKPROFILE& PROFILE, const TASKPARAMS& P);

// Every window of the records that the algorithm of PROFILE reads, with the
// limits of the routines that take it, whether or not the noise ever
// chooses that filter: a chain's level filters (DPF01, which no class
// applies, aside), smoothers (1..255 samples) and robust prefilter; the
// PLA-driven filter's filters, Z-parameter window, prefilter and secondary
// filter; the dynamic approximation's prefilters and wing smoother. A
// refusal is the filter's own (201, or 200 for a myriad's K) with the
// field and its filters.txt line from P.LINES in front.
void CHECKRECORDWINDOWS(const TASKPROFILE& PROFILE, const TASKPARAMS& P);

// The check at the start of a task of LSIGNAL samples: the record windows
// (CHECKRECORDWINDOWS), then 201 naming the length, the shortest accepted
// length and what needs it (the task's label follows in the report) when
// LSIGNAL is shorter.
void CHECKTASKSTART(const TASKPROFILE& PROFILE, const TASKPARAMS& P, std::int16_t LSIGNAL);

}  // namespace WORKBENCH
