// The measures of a statistic task over parts of its signal: the sections
// and peaks of the Test signal (signal type 5) and the regions of a signal
// file's ECG (signal type 6). Tasks of the other signal types have none.
#pragma once
#include <cstdint>

#include "library/MAIN.h"
#include "workbench/TASKSTATE.h"

namespace WORKBENCH {

// Which parts the program-wide signal type measures.
enum class SIGKIND { TEST, FILE, MODEL };
SIGKIND SIGNALKIND();

// At the start of a task, before it writes anything: a signal-file task's
// ECG line must describe regions within the signal (else 201 naming the
// field).
void CHECKSECTIONBOUNDS(const MAIN::SIGECGPARAM& ECG);

// One realization's part measures, before the whole-signal ones: errors of
// each part into L.OUTSTR1 with its console rows (from row 11 for the Test
// signal, row 12 for the ECG), then the SNR of each part into L.OUTPUTSTR2;
// for the Test signal then the peak coordinates, appended to
// "RESULT\" + task label + ".max".
void MEASURESECTIONS(std::int16_t NOFR, const MAIN::SIGECGPARAM& ECG, const MAIN::ARRAYOFSIGNAL& X,
                     const MAIN::ARRAYOFSIGNAL& YF, ACCUMULATORS& A, LINESETS& L);

// After the last realization: the Test signal's peak averages into
// L.OUTSTRMAX.
void AVERAGESECTIONS(const ACCUMULATORS& A, LINESETS& L);

}  // namespace WORKBENCH
