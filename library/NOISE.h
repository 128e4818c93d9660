// Noise of one realization: additive and multiplicative Gaussian noise and
// impulses of a fixed amplitude, all drawn from the one uniform source
// (platform::uniform). The number of draws belongs to the contract: it fixes
// how the shared source advances, so the same input repeats the same noise.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace NOISE {

// A normal deviate of mean MAT and variance DIS: twelve uniforms summed from
// 0 in draw order, minus 6, times sqrt(DIS), plus MAT. DIS not above 0 (NaN
// included) returns MAT and draws nothing.
double BSH(double MAT, double DIS);

// X[i] := R * X[i], i = 1..LSIGNAL, R = BSH(1, MV) clamped below at 0; only
// when MV > 0 (12 draws per sample).
void ADDMULNOISE(std::int16_t LSIGNAL, double MV, MAIN::ARRAYOFSIGNAL& X);

// X[i] := BSH(0, AV) + X[i], i = 1..LSIGNAL; only when AV > 0 (12 draws per
// sample).
void ADDADNOISE(std::int16_t LSIGNAL, double AV, MAIN::ARRAYOFSIGNAL& X);

// Clears SP over 1..LSIGNAL; then, when PS > 0, one draw u per sample: u <= PS
// adds AS to X[i] and sets SP[i] to 1 (also when AS is 0).
void ADDIMPNOISE(std::int16_t LSIGNAL, double PS, double AS, MAIN::ARRAYOFSIGNAL& X,
                 MAIN::ARROFSP& SP);

}  // namespace NOISE
