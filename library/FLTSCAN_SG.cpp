/*
 * Smooths a window with quadratic weights and computes measures that compare it with a second
 * window or describe its shape. The weights and their normaliser are computed apart, and the
 * smoother is correct only while the two agree. None of the routines changes its input, and no
 * state is kept between calls.
 */
#include "library/FLTSCAN_SG.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "library/FLTSCAN_FAIL.h"
#include "platform/checked.h"
#include "platform/rterror.h"

namespace FLTSCAN {

// The weights 3m^2 + 3m - 1 - 5J^2 and their normaliser, exact in int32
// (the normaliser passes the int16 range from m = 16 on).
double SGWEIGHT(std::int32_t m, std::int32_t J) {
  const std::int32_t CONSTPART = 3 * m * m + 3 * m - 1;
  return static_cast<double>(CONSTPART - 5 * J * J);
}

// Equals the sum of the weights over J = -m..m, so a constant window keeps its value: m = 2 gives
// 17 + 2 * 12 - 2 * 3 = 35, and here 21 * 5 / 3 = 35.
double SGNORMAL(std::int32_t m) {
  const std::int32_t NORMALINT = (4 * m * m + 4 * m - 3) * (2 * m + 1);
  return static_cast<double>(NORMALINT) / 3.0;
}

double SAVITZKY(const MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  const std::int32_t m = N / 2;
  if (m > SGMAXHALF)
    FILTERERROR(platform::E_RANGE, "SG",
                "a window of " + std::to_string(N) +
                    " samples is wider than the " + std::to_string(SGMAXSIZE) +
                    " of the weight table");
  double S = 0.0;
  // Reads W[1..2m + 1], which is the window itself only for odd N.
  for (std::int32_t J = -m; J <= m; ++J) S = SGWEIGHT(m, J) * W[J + m + 1] + S;
  return S / SGNORMAL(m);
}

double ZPAR(const MAIN::ARRAYOFSCAN& W, const MAIN::ARRAYOFSCAN& WP, std::uint8_t N) {
  double MS = 0.0;
  double SM = 0.0;
  for (int K = 1; K <= N; ++K) {
    SM = std::fabs(W[K] - WP[K]) + SM;
    MS = (MS + WP[K]) - W[K];
  }
  // Equal windows would otherwise divide 0 by 0.
  if (SM == 0.0) return 0.0;
  return MS / SM;
}

double SIGNZPAR(const MAIN::ARRAYOFSCAN& W, const MAIN::ARRAYOFSCAN& WP, std::uint8_t N) {
  std::int16_t MS = 0;
  for (int K = 1; K <= N; ++K) MS = static_cast<std::int16_t>(MS + SIGN(WP[K] - W[K]));
  // Three samples of WP above W, one below and one equal give 2 / 5 = 0.4.
  return static_cast<double>(MS) / static_cast<double>(N);
}

std::int16_t SIGN(double X) {
  if (X == 0.0) return 0;
  return X < 0.0 ? -1 : 1;
}

double WINGS(const MAIN::ARRAYOFSCAN& W, std::uint8_t K) {
  const int c = K / 2 + 1;
  // Never positive, and 0 as soon as the centre equals either end sample.
  return -std::fabs((W[c] - W[K]) * (W[c] - W[1]));
}

void FINDMAXD(const MAIN::ARRAYOFSIGNAL& X, std::uint8_t SCAN, std::int16_t INDEX,
              std::int16_t LSIGNAL, std::int16_t& IP, std::int16_t& IE) {
  const int h = SCAN / 2;
  const int I0 = std::max(1, INDEX - h);
  const int I1 = std::min<int>(LSIGNAL, INDEX + h);
  double D = 0.0;
  int P = I0;
  for (int K = I0; K <= I1 - 1; ++K) {
    // With >= the last of equally large steps wins, and a flat window yields its last pair.
    if (std::fabs(X[K] - X[K + 1]) >= std::fabs(D)) {
      D = X[K] - X[K + 1];
      P = K;
    }
  }
  // D >= 0: the step falls from P to P + 1.
  if (D >= 0.0) {
    IP = platform::toInt16(P, "FINDMAXD: IP");
    IE = platform::toInt16(P + 1, "FINDMAXD: IE");
  } else {
    // A rising step swaps the roles, so IP indexes the larger sample either way: 1, 5, 2 gives IP
    // = 2, IE = 1.
    IE = platform::toInt16(P, "FINDMAXD: IE");
    IP = platform::toInt16(P + 1, "FINDMAXD: IP");
  }
}

}  // namespace FLTSCAN
