// Window filters, part one: the builders of a filter window, the selection
// and sorting primitives every order-statistic filter stands on, and the
// linear, median, Hampel, Wilcoxon, Hodges-Lehmann, trimmed and
// centre-weighted filters.
//
// Every routine takes the caller's window by reference and what it leaves
// there is part of its contract: the adaptive passes keep their sliding
// windows alive after a call and rely on that order. A window of size N
// occupies W[1..N]; h = N / 2 and W[h + 1] is its centre. Nothing here
// allocates: scratch windows are fixed arrays kept by the module.
#pragma once
#include <cstdint>
#include <optional>

#include "library/MAIN.h"

namespace FLTSCAN {

// MAD scale factor, applied once to the median of the absolute deviations.
constexpr double MADSCALE = 1.483;

// Offset of the edge-frozen window at INDEX in X (the window is
// X[base + 1..base + SCAN]), or none when INDEX lies outside 1..LSIGNAL. Of
// two frozen ends that both hold (only for SCAN > LSIGNAL) the last one wins,
// as the per-sample tests do; its offset is then negative.
std::optional<long> windowBase(int SCAN, int INDEX, int LSIGNAL);

// The SCAN samples APER copies for INDEX, where they stand in X (the first
// of them; X[base + 1..base + SCAN]), or nullptr where APER copies nothing
// or would index outside X (and so stop with 201).
const double* APERSAMPLES(const MAIN::ARRAYOFSIGNAL& X, int SCAN, int INDEX, int LSIGNAL);

// Fills W[1..SCAN] with the edge-frozen window of X at sample INDEX of a
// signal of LSIGNAL samples: centred on INDEX inside, the first or last SCAN
// samples within SCAN / 2 of either end. W[SCAN + 1..] stays as it was; an
// INDEX outside 1..LSIGNAL fills nothing. Needs SCAN <= LSIGNAL <= 27000.
void APER(MAIN::ARRAYOFSCAN& W, const MAIN::ARRAYOFSIGNAL& X, std::uint8_t SCAN,
          std::int16_t INDEX, std::int16_t LSIGNAL);

// Appends WEIGHT - 1 copies of the centre W[SCAN / 2 + 1] after W[SCAN], so
// that W[1..SCAN + WEIGHT - 1] holds the centre WEIGHT times.
void APER_FOR_CWM(MAIN::ARRAYOFSCAN& W, std::uint8_t SCAN, std::uint8_t WEIGHT);

// The M-th smallest of W[1..K] (M = 1 the smallest) by Hoare's selection in
// Wirth's form. Leaves W[1..K] partitioned exactly as that selection does:
// nothing before M larger, nothing after M smaller.
double RANK(MAIN::ARRAYOFSCAN& W, std::int16_t K, std::int16_t M);

// Sorts X[1..N] ascending by selection sort (the first of equal minima wins).
void SORTSAMPLE(MAIN::ARRAYOFSCAN& X, std::int16_t N);

// Mean of W[1..N], each sample divided by N before it is added, in index
// order; N = 0 gives 0. W unchanged.
double LIN(const MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Median of W[1..N] (the upper middle value for even N); W reordered by RANK.
double MED(MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Scaled median absolute deviation of W[1..N] about its own median;
// W reordered by RANK.
double MAD(MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Scaled median absolute deviation of W[1..N] about MEDI; W unchanged.
double MAD2(const MAIN::ARRAYOFSCAN& W, double MEDI, std::uint8_t N);

// Hampel filter of W[1..N] with threshold factor T: the centre when it lies
// within T scaled deviations of the median, otherwise the median.
// W reordered by RANK.
double HAMPEL(MAIN::ARRAYOFSCAN& W, std::uint8_t N, double T);

// The largest window of the Wilcoxon filter: its N (N + 1) / 2 pair means
// must fit in one window.
constexpr int WILMAXSIZE = 22;

// Wilcoxon filter: the middle (lower middle) of the N(N + 1)/2 pairwise means
// of W[1..N]. N <= WILMAXSIZE. W unchanged.
double WIL(const MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Hodges-Lehmann filter: median of the means of W's order statistics paired
// from both ends. W[1..N] left sorted.
double H_LEM(MAIN::ARRAYOFSCAN& W, std::uint8_t N);

// Mean of W[1..N] without its TRIM smallest and TRIM largest samples.
// N <= 2 * TRIM stops with 201. W[1..N] left sorted.
double ALFA_TR(MAIN::ARRAYOFSCAN& W, std::uint8_t N, std::uint8_t TRIM);

// Centre-weighted median over W[1..N + WEIGHT - 1] as APER_FOR_CWM extended
// it; that range is left reordered by RANK. Needs N + WEIGHT - 1 <= 255.
double CWM(MAIN::ARRAYOFSCAN& W, std::uint8_t N, std::uint8_t WEIGHT);

}  // namespace FLTSCAN
