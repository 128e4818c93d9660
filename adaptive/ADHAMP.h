// The one-pass adaptive Hampel filter and the pass flag log that every
// adaptive Hampel driver writes.
#pragma once
#include <cstdint>
#include <string>

#include "library/MAIN.h"
#include "platform/textfile.h"

namespace ADAPTIVE {

// The pass flag log of the one-pass filter, created anew by every call.
inline constexpr const char* FLAGLOG1NAME = "Result\\flag1.txt";

// An open pass flag log: the text file and the line buffer every data line
// is built in, so that writing a line allocates nothing.
struct PASSFLAGLOG {
  platform::TextWriter F;
  std::string LINE;
};

// Creates the log NAME (emptied when it exists) and writes its header:
// FIRSTCELL ("index ", "indTP", "indThP") and the ten class captions, each
// right-aligned in 6 columns. A missing folder stops with 3.
PASSFLAGLOG OPENFLAGLOG(const std::string& NAME, const std::string& FIRSTCELL);

// One data line: INDEX right-aligned in 6, then the ten class flags of the
// pass record in class order, each TRUE or FALSE right-aligned in 6.
void WRITEFLAGLOGLINE(PASSFLAGLOG& LOG, std::int16_t INDEX, const MAIN::AHPARAM& ADHAMP);

// The largest window of the ten noise suppression filters NSF01 .. NSF42;
// above 255: 201.
std::uint8_t MAXNSFAPERT(const MAIN::AHPARAM& ADHAMP);

// The one-pass filter over one noisy realization X[1..LSIGNAL]: SIG is the
// pass's signal buffer, YRES, YRESF, TH, THF its statistics, YF and K the
// output and apertures, all written for 1..LSIGNAL; T is not read. Works on
// its own copy of ADHAMP, whose class starts at VLN1. Writes the pass flag
// log FLAGLOG1NAME with one line per output, in output order; nothing on
// the console. The signal must be at least max(NMAD, PRF.SCANSZ,
// PRF2.SCANSZ) rounded up to odd long (the reach of the end mirrors) and at
// least as long as every level filter window it applies; a shorter one
// stops with 201.
void ADHAMP(const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& SIG,
            MAIN::ARRAYOFSIGNAL& YRES, MAIN::ARRAYOFSIGNAL& YRESF, MAIN::ARRAYOFSIGNAL& TH,
            MAIN::ARRAYOFSIGNAL& THF, MAIN::ARRAYOFSIGNAL& YF, MAIN::ARRAYOFAPERT& K,
            MAIN::AHPARAM ADHAMP, std::int16_t LSIGNAL);

}  // namespace ADAPTIVE
