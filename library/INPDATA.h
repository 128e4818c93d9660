// Text output of a statistic task's parameters and intermediate signals:
// the protocol line writers (onto a file the caller opened and closes) and
// the dump writers (each creates its own file by name). Numbers go through
// the one formatter; every literal is the system's own text, kept as it
// stands, misspellings included.
#pragma once
#include <cstdint>
#include <string>

#include "library/MAIN.h"
#include "platform/textfile.h"

namespace INPDATA {

// "Signal function: " SIGFUN " - " name; SIGFUN above 6: 201.
void SAVETOFILESIGFUN(platform::TextWriter& F, std::uint8_t SIGFUN);

// One filter line: LEADSTR, type and name, window, the type's own parameter.
// FLTTYPE outside 0..19: 201. THRESH is never written.
void SAVETOFILEFLT(platform::TextWriter& F, const std::string& LEADSTR,
                   const MAIN::FILTERPARAM& FLT);

// PLA type and window, continued by the "; Prel-" filter line, the "  Secd-"
// filter line and, for PLA type 0 only, the spike and edge detection lines.
// PLATYPE above 1: 201.
void SAVETOFILEPLA(platform::TextWriter& F, const std::string& LEADSTR,
                   const MAIN::PLAPARAM& PLA);

// "Multiplicative noise variance: " MV:9:4.
void SAVETOFILEMULNOISEVAR(platform::TextWriter& F, double MV);

// "Additive noise variance: " AV:9:4.
void SAVETOFILEADNOISEVAR(platform::TextWriter& F, double AV);

// The impulse line (short form when PS = 0, with the amplitude otherwise);
// its line end also ends whatever the caller wrote before on that line.
void SAVETOFILEIMPNOISEPAR(platform::TextWriter& F, double PS, double AS);

// The PLA-driven adaptive filter: heading, the filters of its FLAG (none for
// a FLAG other than 0 or 1), the PLA lines and the two thresholds.
void SAVETOFILEADFLT(platform::TextWriter& F, const MAIN::ADFILTERPARAM& AFLT);

// The ECG approximation block, five lines with the closing empty line.
void SAVETOFILEADAPPRECG(platform::TextWriter& F, const MAIN::ADAPRECG& ADECG);

// The dynamic approximation block, ten lines with the closing empty line
// (PRELFLT2 is not written).
void SAVETOFILEDYNAPPROX(platform::TextWriter& F, const MAIN::DYNAPPROXPARAM& ADAPPR);

// The adaptive Hampel block: 10 parameter lines, 32 filter lines in record
// order and an empty line (43 lines).
void SAVETOFILEAHPARAM(platform::TextWriter& F, const MAIN::AHPARAM& ADHAMP);

// "Number of realizations: " NUMOFR.
void SAVETOFILENUMOFR(platform::TextWriter& F, std::int16_t NUMOFR);

// "Signal length: " LSIGNAL.
void SAVETOFILELSIGNAL(platform::TextWriter& F, std::int16_t LSIGNAL);

// One line of the aperture search log FN: R_IN_OUT with 4 decimals and no
// leading blanks, " nad= ", NAD. Appended when FN exists, else created;
// nothing at all for an empty FN.
void SAVETOFILEECGR_N(const std::string& FN, double R_IN_OUT, std::int16_t NAD);

// The dumps below write nothing for an empty name S; otherwise they create S
// anew (through the RESULT mapping), write the count I2 - I1 + 1 as a line
// and one line per sample I1..I2 (none when I2 < I1). An index outside
// 1..27000 stops with 201 before that line is written.

// Signal dump: T[i]:12:5, one blank, X[i]:12:5.
void SAVESIGNAL(const std::string& S, const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X,
                std::int16_t I1, std::int16_t I2);

// Flag dump: i:6, then the ten flags each as one blank and TRUE/FALSE in 6
// columns (76 characters a line).
void SAVEFLAGSSIGNAL(const std::string& S, const MAIN::ARRAYOFFLAGS& FL, std::int16_t I1,
                     std::int16_t I2);

// Aperture dump of uint8 values: T[i]:12:5, one blank, K[i].
void SAVEAPPROXAPERT(const std::string& S, const MAIN::ARRAYOFSIGNAL& T,
                     const MAIN::ARRAYOFAPERT& K, std::int16_t I1, std::int16_t I2);

// Aperture dump of int16 values: T[i]:12:5, one blank, K[i].
void SAVEINTAPPROXAPERT(const std::string& S, const MAIN::ARRAYOFSIGNAL& T,
                        const MAIN::ARRAYOFINT& K, std::int16_t I1, std::int16_t I2);

}  // namespace INPDATA
