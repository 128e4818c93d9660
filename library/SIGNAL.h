// Clean signals of a statistic task: five analytic models on a centred
// abscissa, the fixed 350-sample Test signal, and the loader of a signal file
// in the signal-dump layout. Every routine fills an abscissa array X and a
// value array Y over samples 1..LSIGNAL and leaves the rest as it was.
#pragma once
#include <cstdint>
#include <string>

#include "library/MAIN.h"

namespace SIGNAL {

// Y = 1 on X[i] = i - LSIGNAL / 2, i = 1..LSIGNAL (nothing when LSIGNAL < 1).
void GENERATECONST(MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL);

// Step on the centred abscissa: 0 where X <= 0, else 1.
void GENERATEEDGE(MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL);

// Ramp on the centred abscissa: 0 where X <= 0, else X.
void GENERATESLANT(MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL);

// Y = X * X on the centred abscissa.
void GENERATEPARABOLA(MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL);

// Sets MAIN::DT to 0.16 and fills X = DT * (i - LSIGNAL / 2), Y = arctan(X).
void GENERATEARCTAN(MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL);

// The Test signal on X = 1..350 (levels, ramps, the peak at 150, the round top
// at 275). LSIGNAL must be 350; any other length ends the program through
// MAIN::ERRHANDLE.
void GENERATETEST(MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, std::int16_t LSIGNAL);

// Reads the signal file PATH (count line, then abscissa and value per line)
// into X and Y over 1..count. LSIGNAL comes in as the expected length and
// goes out as the count read (at most MAXSIGNAL). An empty or unreadable PATH
// (a folder included) asks for a key and a line end, then stops with 2; a
// count other than LSIGNAL asks whether to go on, and N ends the program.
void GENERATEFROMFILE(MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, std::int16_t& LSIGNAL,
                      const std::string& PATH);

}  // namespace SIGNAL
