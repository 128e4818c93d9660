// Whole-signal forms of the window filters that have one: the median, the
// Hampel filter, the centre-weighted median, the trimmed mean and the
// Hodges-Lehmann filter on a sorted window that each sample updates by one
// removal and one insertion, the mean and the Savitzky-Golay smoother with
// several windows summed side by side.
//
// Each routine writes Y[I] for I = STARTINDEX..LSIGNAL, bit for bit what
// the filter returns on the edge-frozen window of X at I (APER), with the
// same floating-point operations, and nothing else of Y. Where a sorted
// window could hold a zero of the other sign than the selection would
// return (+0 and -0 compare equal), that window is filtered as it stands.
// A routine returns false and writes nothing when its sizes call for the
// window-by-window path: STARTINDEX outside 1..LSIGNAL, LSIGNAL above
// MAXSIGNAL, N outside 1..LSIGNAL, a parameter the filter refuses, or a
// sample that is not finite.
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace FLTSCAN {

// Mean of N samples (LIN).
bool SLIDELIN(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, int N, int STARTINDEX,
              int LSIGNAL);

// Median of N samples (MED).
bool SLIDEMED(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, int N, int STARTINDEX,
              int LSIGNAL);

// Hampel filter of N samples with threshold factor T (HAMPEL).
bool SLIDEHAMPEL(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, int N, double T,
                 int STARTINDEX, int LSIGNAL);

// Centre-weighted median of N samples, centre weight WEIGHT >= 1 with
// N + WEIGHT - 1 <= 255 (APER_FOR_CWM, then CWM).
bool SLIDECWM(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, int N, int WEIGHT,
              int STARTINDEX, int LSIGNAL);

// Trimmed mean of N samples without TRIM at each end, N > 2 * TRIM (ALFA_TR).
bool SLIDEALFA_TR(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, int N, int TRIM,
                  int STARTINDEX, int LSIGNAL);

// Hodges-Lehmann filter of N samples (H_LEM).
bool SLIDEH_LEM(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, int N, int STARTINDEX,
                int LSIGNAL);

// Savitzky-Golay smoother of odd N <= 83 samples (SAVITZKY).
bool SLIDESAVITZKY(const MAIN::ARRAYOFSIGNAL& X, MAIN::ARRAYOFSIGNAL& Y, int N, int STARTINDEX,
                   int LSIGNAL);

}  // namespace FLTSCAN
