// Window filters, part four: the myriad filters. The sample myriad of W[1..N]
// for a linearity parameter K is the b that minimises
//   H(b) = sum ln(K*K + (W[i] - b)^2);
// a small K makes it a selection among the samples (robust against
// impulses), a large K tends to the mean.
//
// Every routine here but KMYR leaves W[1..N] sorted ascending (HAMPELMYR
// only when it replaces the centre; otherwise reordered by the median's
// selection). K = 0, or a K whose square underflows to 0, stops with 200
// (the cost takes the logarithm of 0).
// The results are always finite: where the iteration or the parabola of a
// window gives no finite estimate, the best sample stands in.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace FLTSCAN {

// Newton iteration on H from the least-cost sample, with a restart from a
// sorted neighbour where the curvature turns negative; the better of the
// estimate and its start. At most 100 Newton passes.
double MYRIAD1(MAIN::ARRAYOFSCAN& W, std::int16_t N, double K);

// Vertex of the least-squares parabola through the costs at the samples,
// or the least-cost sample when the vertex lies outside the samples, costs
// more than that sample, or does not exist (fewer than three distinct
// values, a singular system).
double MYRIAD2(MAIN::ARRAYOFSCAN& W, std::int16_t N, double K);

// Hampel test of W[1..N] with threshold factor T: the centre when within T
// scaled deviations of the median, otherwise MYRIAD1 with K.
double HAMPELMYR(MAIN::ARRAYOFSCAN& W, std::uint8_t N, double T, double K);

// Quasi-range W[P] - W[Q] of the sorted window, ranks from a table of the
// odd sizes 5..41 without 11; another size: 201.
double QUAZIRANG(MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Whether the quasi-range table holds ranks for a window of N samples.
bool HASQUASIRANKS(std::uint8_t N);

// Range of W[1..N] (0 for N < 2). W unchanged.
double KMYR(const MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// MYRIAD1 with K = B times the quasi-range (0.01 when that is 0). N as for
// QUAZIRANG.
double AMYRIAD(MAIN::ARRAYOFSCAN& W, std::int16_t N, double B);

// MYRIAD1 with K = B times the range (0.01 when that is 0).
double AMYRIAD2(MAIN::ARRAYOFSCAN& W, std::int16_t N, double B);

}  // namespace FLTSCAN
