// Medians of short windows without a branch on the samples: a network of
// compare-exchange steps (Batcher's odd-even merge sort, cut down to the
// steps the middle output depends on) on a copy of the window. The filters
// that fill a window anew from a signal for every sample take these where
// the value is the one MED would return; a selection's branches on the
// samples cost more than the whole network on windows this short.
//
// A network moves values, not the selection's exchanges: of equal samples
// it may keep another one than MED, which only zeros of both signs tell
// apart, and it leaves no reordered window behind. Callers whose result
// carries the sign of a zero median check the window for mixed zeros.
#pragma once

namespace FLTSCAN {

// The longest window the networks take.
constexpr int NETWORKMAX = 32;

// The value of MED(W, N) for W[1..N] = w[0..N - 1], w unchanged: equal to
// it (==), a zero median perhaps of the other sign. False, with `median`
// untouched, for N outside 1..NETWORKMAX or a sample that is not finite,
// which the selection orders otherwise.
bool NETMEDIAN(const double* w, int N, double& median);

// Whether every one of w[0..N - 1] is finite.
bool ALLFINITE(const double* w, int N);

// Whether w[0..N - 1] holds zeros of both signs.
bool MIXEDZEROS(const double* w, int N);

}  // namespace FLTSCAN
