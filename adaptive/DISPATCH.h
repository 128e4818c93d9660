// The bridge between the tasks and the library: signal generation by signal
// type, the one entry point to the window filters, and whole-signal and
// single-sample filtering on the edge-frozen window.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace ADAPTIVE {

// Fills T (abscissa) and X (clean signal) over 1..LSIGNAL by signal type
// SIGFUN 0..6 (codes 0..4 map to shifted models); other codes do nothing.
void GENERATESIGNAL(std::uint8_t SIGFUN, std::int16_t LSIGNAL, MAIN::ARRAYOFSIGNAL& T,
                    MAIN::ARRAYOFSIGNAL& X);

// Filtered value of the centre of the filled window W by FLT.FLTTYPE 0..19;
// W may come back reordered or overwritten. Type 0 gives the centre element.
double FILTER(MAIN::ARRAYOFSCAN& W, const MAIN::FILTERPARAM& FLT);

// Y[I] for I = STARTINDEX..LSIGNAL from the edge-frozen windows of X.
void FILTERING(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, const MAIN::FILTERPARAM& FLT,
               std::int16_t STARTINDEX, std::int16_t LSIGNAL);

// OUTSIG[PRELSCANINDEX] only, as FILTERING does it.
void PRELROBFILTERING(const MAIN::ARRAYOFSIGNAL& INPSIG, MAIN::ARRAYOFSIGNAL& OUTSIG,
                      const MAIN::FILTERPARAM& PRELFLT, std::int16_t PRELSCANINDEX,
                      std::int16_t LSIGNAL);

}  // namespace ADAPTIVE
