// Window filters, part two: the FIR-median hybrids and FOSH. Each splits an
// odd window of N samples into the left half W[1..h], the centre W[h + 1] and
// the right half W[h + 2..N] (h = N / 2), runs the mean and the one-step
// linear prediction on each half, and combines those with the centre.
//
// To read the right half backwards with the same routines, every hybrid but
// FIR_MH overwrites the caller's window: W[I] := W[N + 1 - I] for I = 1..h,
// so that W is left as W[N], W[N - 1], ..., W[h + 2], W[h + 1], ..., W[N].
// The adaptive passes and the PLA-driven filter see that window afterwards.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace FLTSCAN {

// The predicting hybrids need two samples in each half of the window.
constexpr int PREDICTIONMINSIZE = 4;
// FAH trims its seven values by at most three at each end.
constexpr int FAHMAXTRIM = 3;

// Least-squares straight line through (1, W[1]) .. (K, W[K]) evaluated at
// K + 1. K < 2 leaves the line undetermined: 201. W unchanged.
double POR1(const MAIN::ARRAYOFSCAN& W, std::uint8_t K);

// Median of left mean, centre and right mean. N >= 3, odd; W unchanged.
double FIR_MH(const MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Median of left prediction, left mean, centre, right mean, right
// prediction. N >= 5, odd (N <= 3 cannot predict: 201); W reversed as above.
double FMH(MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Median of left mean, left prediction, the centre three times, right
// prediction, right mean. N >= 5, odd (N <= 3: 201); W reversed.
double CWFMH(MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Median of left prediction, the left mean twice, centre, the right mean
// twice, right prediction. N >= 5, odd (N <= 3: 201); W reversed.
double SWFMH(MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Trimmed mean of SWFMH's seven values without the TRIM smallest and TRIM
// largest. N >= 5, odd (N <= 3: 201), TRIM <= 3 (else 201); W reversed.
double FAH(MAIN::ARRAYOFSCAN& W, std::uint8_t N, std::uint8_t TRIM);

// Weighted mean of FMH's five values sorted, weights max(0, 2 - 2P|I - 3|):
// P = 0 their mean, P >= 1 their median, P < 0 heavier extremes. N >= 5,
// odd (N <= 3: 201); W reversed.
double FOSHF(MAIN::ARRAYOFSCAN& W, std::uint8_t N, double P);

}  // namespace FLTSCAN
