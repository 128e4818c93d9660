// Window filters, part three: the quadratic Savitzky-Golay smoother and the
// structure measures of a window (Z-parameter, sign Z-parameter, wings) and
// of a signal (the steepest step near a sample). None of them changes its
// window or signal.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace FLTSCAN {

// Largest half-width of the Savitzky-Golay window, and so its widest window.
constexpr int SGMAXHALF = 41;
constexpr int SGMAXSIZE = 2 * SGMAXHALF + 1;

// Weight of the sample at offset J (-m..m) from the centre of a window of
// half-width m, and the normaliser the weighted sum is divided by.
double SGWEIGHT(std::int32_t m, std::int32_t J);
double SGNORMAL(std::int32_t m);

// Quadratic (and so cubic) Savitzky-Golay value of the centre of W[1..N],
// N odd, N / 2 <= 41 (else 201). An even N reads W[1..N + 1]; N = 1 gives
// W[1].
double SAVITZKY(const MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Z-parameter of the noisy window W against its pre-filtered copy WP over
// 1..N: sum(WP - W) / sum|W - WP|, in -1..1; 0 when the windows agree.
double ZPAR(const MAIN::ARRAYOFSCAN& W, const MAIN::ARRAYOFSCAN& WP, std::uint8_t N);

// Mean sign of WP - W over 1..N, in -1..1. N >= 1.
double SIGNZPAR(const MAIN::ARRAYOFSCAN& W, const MAIN::ARRAYOFSCAN& WP, std::uint8_t N);

// 0 for X = 0, -1 below, 1 above.
std::int16_t SIGN(double X);

// Wing value of W[1..K]: -|(centre - W[K]) * (centre - W[1])|, 0 or
// negative. K >= 1.
double WINGS(const MAIN::ARRAYOFSCAN& W, std::uint8_t K);

// Steepest step between neighbours of X within SCAN / 2 samples of INDEX,
// clipped at 1 and LSIGNAL (ties go to the later pair). IP comes back as the
// higher, IE as the lower sample of that step. 1 <= INDEX <= LSIGNAL.
void FINDMAXD(const MAIN::ARRAYOFSIGNAL& X, std::uint8_t SCAN, std::int16_t INDEX,
              std::int16_t LSIGNAL, std::int16_t& IP, std::int16_t& IE);

}  // namespace FLTSCAN
