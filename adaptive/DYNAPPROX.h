// The dynamic approximation filter: a quadratic Savitzky-Golay smoother
// whose half-width K (window 2K + 1) follows the structure of the signal,
// narrow at peaks, edges and steep slopes, wide on flat stretches, with a
// lower limit that grows with the noise measured on the flat stretches. The
// structure is the wing value of a twice prefiltered copy, smoothed twice;
// the noise the sum of absolute differences between the noisy signal and
// that copy. Every array is rewritten over 1..LSIGNAL by one call; nothing
// survives from one call to the next.
#pragma once
#include <cstdint>

#include "adaptive/CONSOLEVARIANT.h"
#include "adaptive/DISPATCH.h"
#include "library/MAIN.h"

namespace ADAPTIVE {

// WING[1..LSIGNAL] := the wing value of the SCAN-sample edge-frozen window
// of X at every sample (cleared first). SCAN outside uint8: 201.
void CALCWINGS(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& WING, std::int16_t SCAN,
               std::int16_t LSIGNAL);

// SMWING[1..LSIGNAL] := WING filtered by FLTSM (cleared first); the
// filtering's row on a real-time CONSOLE.
void SMOOTHWINGS(const MAIN::ARRAYOFSIGNAL& WING, MAIN::ARRAYOFSIGNAL& SMWING,
                 const MAIN::FILTERPARAM& FLTSM, std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE);

// Largest of SMWING[1..LSIGNAL], from -1e30; smallest, from 1e30.
double MAXWING(const MAIN::ARRAYOFSIGNAL& SMWING, std::int16_t LSIGNAL);
double MINWING(const MAIN::ARRAYOFSIGNAL& SMWING, std::int16_t LSIGNAL);

// Sum of |X - YPREL| over the SCAN-sample edge-frozen windows at INDEX (a
// sum, not a mean).
double NOISELEVELEVAL(const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YPREL,
                      std::uint8_t SCAN, std::int16_t INDEX, std::int16_t LSIGNAL);

// The smallest aperture for the noise estimate S: KLOW + (S - SLOW) / step,
// step = (SHIGH - SLOW) / (|KLOW| + |KHIGH|), clamped to KHIGH, then to KLOW
// (the lower bound wins), then rounded (ties to even). Clamping before the
// rounding keeps any noise estimate inside int16. Where the step is
// undefined (|KLOW| + |KHIGH| = 0 or SHIGH = SLOW) it is a step at SLOW:
// KHIGH above, KLOW at or below, then the same clamps.
std::int16_t CALCKMIN(std::int16_t KLOW, std::int16_t KHIGH, double S, double SLOW, double SHIGH);

// The raw aperture of sample INDEX: SMWING[INDEX] mapped linearly from
// [MINW, MAXW] onto [KMIN, KMAX], rounded (ties to even). A wing signal
// without spread (MAXW = MINW) maps every sample onto KMAX.
std::int16_t CALCK(const MAIN::ARRAYOFSIGNAL& SMWING, double MINW, double MAXW,
                   std::int16_t INDEX, std::int16_t KMIN, std::int16_t KMAX);

// The aperture walk over 1..LSIGNAL in ascending order, with KMAX, KLOW,
// KHIGH, KSUB, the noise window and SLOW, SHIGH from ADAPPROX (NMAX, NLOW,
// NHIGH, NSUB, SCANNOISEEVAL, SLOW, SHIGH). KDYN gets each positive raw
// aperture (0 where it is not positive; above 255: 201), K1DYN every raw
// aperture, KMINDYN the smallest aperture after the sample's update and SUM
// the noise estimate in force. The estimate is re-evaluated only where the
// aperture exceeds KMAX - KSUB and moves by at most 1 per evaluation; the
// first sample sees KMIN = 0.
void DYNCALCK(const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YPREL,
              const MAIN::ARRAYOFSIGNAL& SMWING, MAIN::ARRAYOFSIGNAL& SUM,
              MAIN::ARRAYOFAPERT& KDYN, MAIN::ARRAYOFINT& K1DYN, MAIN::ARRAYOFINT& KMINDYN,
              double MINW, double MAXW, const MAIN::DYNAPPROXPARAM& ADAPPROX,
              std::int16_t LSIGNAL);

// YAP[i] := Savitzky-Golay value of the edge-frozen window of 2 KDYN[i] + 1
// samples of X, i = STARTINDEX..LSIGNAL; an aperture of 0 copies X[i]. A
// window above 255 or an aperture above 41: 201.
void DYNSGFILTERING(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& YAP,
                    const MAIN::ARRAYOFAPERT& KDYN, std::int16_t STARTINDEX,
                    std::int16_t LSIGNAL);

// The whole filter of the noisy X[1..LSIGNAL] into YAPP, with its eight
// steps' progress lines on rows 14..21 of CONSOLE: YPREL1, YPREL2 the two
// prefiltered signals, WING and its two smoothed copies SMWING1, SMWING2,
// SUM, KDYN, KDYN1, KMINDYN as DYNCALCK leaves them, YAPPREL the first
// smoothing pass. T is not read.
void DYNAPPROXIMATION(const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X,
                      MAIN::ARRAYOFSIGNAL& YPREL1, MAIN::ARRAYOFSIGNAL& YPREL2,
                      MAIN::ARRAYOFSIGNAL& YAPPREL, MAIN::ARRAYOFSIGNAL& YAPP,
                      MAIN::ARRAYOFSIGNAL& WING, MAIN::ARRAYOFSIGNAL& SMWING1,
                      MAIN::ARRAYOFSIGNAL& SMWING2, MAIN::ARRAYOFSIGNAL& SUM,
                      MAIN::ARRAYOFAPERT& KDYN, MAIN::ARRAYOFINT& KDYN1,
                      MAIN::ARRAYOFINT& KMINDYN, const MAIN::DYNAPPROXPARAM& ADAPPROX,
                      std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE);

// The shortest signal DYNAPPROXIMATION runs over, its filters' limits
// checked first: the prefilters, the wing and noise windows, the wing
// smoother, and the largest aperture NMAX, which the flattest sample always
// gets.
LENGTHNEED DYNAPPROXMINLENGTH(const MAIN::DYNAPPROXPARAM& D);

}  // namespace ADAPTIVE
