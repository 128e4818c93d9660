// The bridge between the tasks and the library: signal generation by signal
// type, the one entry point to the window filters, and whole-signal and
// single-sample filtering on the edge-frozen window.
#pragma once
#include <cstdint>
#include <string>

#include "adaptive/CONSOLEVARIANT.h"
#include "library/MAIN.h"

namespace ADAPTIVE {

// Filter types of FILTERPARAM.FLTTYPE, in the order of MAIN::FILTERTYPESTR.
enum class FILTERKIND : std::int16_t {
  NIL = 0,
  LIN = 1,
  MED = 2,
  WIL = 3,
  H_LM = 4,
  A_TR = 5,
  CWM = 6,
  FIR_MH = 7,
  FMH = 8,
  CWFMH = 9,
  SWFMH = 10,
  FAH = 11,
  FOSH = 12,
  MYR1 = 13,
  MYR2 = 14,
  ADMYR1 = 15,
  ADMYR2 = 16,
  SG = 17,
  HAM = 18,
  HAMMYR = 19,
};

// Stops with 201 when FLT.FLTTYPE lies outside 0..19; lets a task refuse a
// filter before it writes anything.
void CHECKFILTERTYPE(const MAIN::FILTERPARAM& FLT);

// The limits FILTER has for FLT, checked before a task writes anything
// instead of at its first filtered sample: the type (as CHECKFILTERTYPE),
// SCANSZ within 0..255 for every type, TRIM within 0..255 where the type
// takes it, and what the type can compute: Wil 1..22 samples (its pair
// means fill at most 255 slots), H-Lm at least 1, A-tr more than 2 TRIM,
// CWM 2 <= SCANSZ + TRIM <= 256, the predicting hybrids (FMH, CWFMH, SWFMH,
// FAH, FOSH) at least 4, FAH a TRIM of 0..3, AdMyr1 a size of its
// quasi-range table, SG at most 83. Outside: 201 naming the filter and the
// limit. MYR1 and MYR2 with a K whose square is 0 stop with 200, as they
// would at their first sample.
void CHECKFILTERLIMITS(const MAIN::FILTERPARAM& FLT);

// The shortest signal FILTERING runs FLT over: the window must fit between
// the frozen ends, so SCANSZ samples; type 0 copies, so 1.
std::int16_t FILTERSHORTEST(const MAIN::FILTERPARAM& FLT);

// A filter that FILTERING runs: its type (CHECKFILTERTYPE), and its limits
// (CHECKFILTERLIMITS) unless it is type 0, which copies the signal and
// never takes its window.
void CHECKFILTERING(const MAIN::FILTERPARAM& FLT);

// The shortest signal one part of a task accepts, and what that part is,
// for a refusal that names it. Each algorithm states its own beside it.
struct LENGTHNEED {
  std::int32_t LENGTH = 1;
  std::string WHAT;
};

// The longer of two needs; the first on a tie.
LENGTHNEED LONGER(const LENGTHNEED& A, const LENGTHNEED& B);

// A filter that FILTERING runs: CHECKFILTERING, then FILTERSHORTEST.
LENGTHNEED FILTERNEED(const MAIN::FILTERPARAM& FLT);

// A window of SIZE samples taken from the signal (FLTSCAN.APER), WHAT
// naming what takes it.
LENGTHNEED WINDOWNEED(std::int32_t SIZE, const std::string& WHAT);

// A quadratic Savitzky-Golay window of half-width K: 2K + 1 samples (1 for
// K below 0); K above the smoother's largest half-width: 201 naming WHAT.
LENGTHNEED APERTURENEED(std::int32_t K, const std::string& WHAT);

// Fills T (abscissa) and X (clean signal) over 1..LSIGNAL by signal type
// SIGFUN 0..6 (codes 0..4 map to shifted models); other codes do nothing.
void GENERATESIGNAL(std::uint8_t SIGFUN, std::int16_t LSIGNAL, MAIN::ARRAYOFSIGNAL& T,
                    MAIN::ARRAYOFSIGNAL& X);

// Filtered value of the centre of the filled window W by FLT.FLTTYPE 0..19;
// W may come back reordered or overwritten. Type 0 gives the centre element
// W[SCANSZ / 2 + 1]. SCANSZ (and TRIM where the filter takes it) outside
// 0..255, a type outside 0..19 or one not built yet: 201.
double FILTER(MAIN::ARRAYOFSCAN& W, const MAIN::FILTERPARAM& FLT);

// The value FILTER returns for FLT on the edge-frozen window of X at I
// (APER with FLT.SCANSZ samples and signal length LSIGNAL), for the callers
// that fill a window anew from a signal for every sample, read it once and
// leave it to nobody: on the fast path where FLT has one that gives that
// value (the median of up to 32 samples), else the window filled and
// filtered in W. What W holds afterwards is for nobody to read. Errors as APER
// and FILTER have them.
double FILTERAT(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSCAN& W, const MAIN::FILTERPARAM& FLT,
                std::int16_t I, std::int16_t LSIGNAL);

// Whether FILTERAT(X, W, FLT, I, LSIGNAL) cannot stop the program whatever
// it computes, so that a caller that needs no value may skip it: a median
// of 1..255 samples that all lie within X and are finite, which the
// selection only compares.
bool FILTERATQUIET(const MAIN::ARRAYOFSIGNAL& X, const MAIN::FILTERPARAM& FLT, std::int16_t I,
                   std::int16_t LSIGNAL);

// Y[I] for I = STARTINDEX..LSIGNAL from the edge-frozen windows of X, each
// filled anew; type 0 copies X. Writes nothing else of Y; an index outside
// 1..27000: 201. A real-time CONSOLE shows "Filtering... " on row 23 first,
// at every call; the workbench's shows nothing.
void FILTERING(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, const MAIN::FILTERPARAM& FLT,
               std::int16_t STARTINDEX, std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE);

// OUTSIG[PRELSCANINDEX] only, as FILTERING does it.
void PRELROBFILTERING(const MAIN::ARRAYOFSIGNAL& INPSIG, MAIN::ARRAYOFSIGNAL& OUTSIG,
                      const MAIN::FILTERPARAM& PRELFLT, std::int16_t PRELSCANINDEX,
                      std::int16_t LSIGNAL);

}  // namespace ADAPTIVE
