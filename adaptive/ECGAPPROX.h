// The adaptive approximation of an ECG: quadratic Savitzky-Golay windows of
// half-width NMAX everywhere but in the QRS complex XQ..XS, where the
// half-width starts at NMIN1 and shrinks one step at a time until the
// residual after the complex (XS + 1..XL) is rough enough against the one
// inside it, or until NMIN2 has been tried. On a real-time programs'
// console every step is also logged to the aperture search log.
#pragma once
#include <cstdint>

#include "adaptive/CONSOLEVARIANT.h"
#include "adaptive/DISPATCH.h"
#include "library/MAIN.h"

namespace ADAPTIVE {

// The aperture search log of the real-time programs.
inline constexpr const char* ECGSEARCHLOG = "RESULT\\ECGR_N.r";

// Standard deviation of R[X1..X2]: divisor n up to 30 samples, n - 1 above;
// 0 for an empty range and for a single sample.
double STDEV(std::int16_t X1, std::int16_t X2, const MAIN::ARRAYOFSIGNAL& R);

// Smooths X[1..LSIGNAL] into YAP with the residual YRES = X - YAP and the
// aperture of every sample in K; T is not read. NMIN1 < NMIN2 are swapped,
// so the search runs from the larger down. The ratio of the standard
// deviations after and inside the complex stops the search once it exceeds
// RS; a residual of 0 inside the complex makes it +infinity when the one
// after it is positive, else 0. Region bounds outside the signal are
// clipped to 1..LSIGNAL. Windows must fit the signal, 2K + 1 <= 255 and
// K <= 41 (else 201). A real-time CONSOLE appends each step's ratio and
// half-width to ECGSEARCHLOG.
void ADAPROXECG(const MAIN::ARRAYOFSIGNAL& T, const MAIN::ARRAYOFSIGNAL& X,
                MAIN::ARRAYOFSIGNAL& YAP, MAIN::ARRAYOFSIGNAL& YRES, MAIN::ARRAYOFAPERT& K,
                const MAIN::ADAPRECG& ADECG, std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE);

// The shortest signal ADAPROXECG runs over: the aperture NMAX outside the
// QRS complex and the first one its search tries.
LENGTHNEED ECGAPPROXMINLENGTH(const MAIN::ADAPRECG& E);

}  // namespace ADAPTIVE
