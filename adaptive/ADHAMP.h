// The one-pass adaptive Hampel filter, the first instance of the chain
// driver (CHAIN.h).
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace ADAPTIVE {

// The one-pass filter over one noisy realization X[1..LSIGNAL]: SIG is the
// pass's signal buffer, YRES, YRESF, TH, THF its statistics, YF and K the
// output and apertures, all written for 1..LSIGNAL; T is not read. Works on
// its own copy of ADHAMP, whose class starts at VLN1. Writes the pass flag
// log "Result\flag1.txt" with one line per output, in output order; nothing
// on the console. The signal must be at least max(NMAD, PRF.SCANSZ,
// PRF2.SCANSZ) rounded up to odd long (the reach of the end mirrors) and at
// least as long as every level filter window it may apply; a shorter one
// stops with 201 before the log is created.
void ADHAMP(const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& SIG,
            MAIN::ARRAYOFSIGNAL& YRES, MAIN::ARRAYOFSIGNAL& YRESF, MAIN::ARRAYOFSIGNAL& TH,
            MAIN::ARRAYOFSIGNAL& THF, MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K,
            MAIN::AHPARAM ADHAMP, std::int16_t LSIGNAL);

}  // namespace ADAPTIVE
