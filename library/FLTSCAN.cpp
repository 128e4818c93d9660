#include "library/FLTSCAN.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "library/FLTSCAN_FAIL.h"
#include "platform/fastpath.h"
#include "platform/rterror.h"

namespace FLTSCAN {

using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;

std::optional<long> windowBase(int SCAN, int INDEX, int LSIGNAL) {
  const int h = SCAN / 2;
  if (LSIGNAL - h + 1 <= INDEX && INDEX <= LSIGNAL) return LSIGNAL - SCAN;
  if (1 <= INDEX && INDEX <= h) return 0;
  if (h < INDEX && INDEX < LSIGNAL - h + 1) return INDEX - h - 1;
  return std::nullopt;
}

const double* APERSAMPLES(const ARRAYOFSIGNAL& X, int SCAN, int INDEX, int LSIGNAL) {
  const std::optional<long> base = windowBase(SCAN, INDEX, LSIGNAL);
  if (!base || *base < 0 || *base + SCAN > ARRAYOFSIGNAL::HIGH) return nullptr;
  return X.data.data() + *base;
}

namespace {

// Scratch windows of the filters that work on derived values. They live for
// the whole run: zero-filling 255 slots on every call cost more than a small
// filter itself. Each call reads only the slots it wrote, so nothing passes
// from one call to the next; the program runs in one thread and no routine
// below re-enters the one that owns a scratch window.
ARRAYOFSCAN DEVIATIONS;   // MAD, MAD2
ARRAYOFSCAN PAIRMEANS;    // WIL
ARRAYOFSCAN ENDMEANS;     // H_LEM

// |W[I] - CENTRE| for I = 1..N into D.
void absDeviations(const ARRAYOFSCAN& W, double CENTRE, int N, ARRAYOFSCAN& D) {
  for (int I = 1; I <= N; ++I) D[I] = std::fabs(W[I] - CENTRE);
}

// Scaled median of the deviations in D[1..N]; D is reordered.
double scaledMedian(ARRAYOFSCAN& D, std::uint8_t N) { return MED(D, N) * MADSCALE; }

[[noreturn]] void trimTooLarge(int N, int TRIM) {
  FILTERERROR(platform::E_RANGE, "A-tr filter",
              "window size " + std::to_string(N) + " not above 2*TRIM (TRIM " +
                  std::to_string(TRIM) + ")");
}

}  // namespace

void APER(ARRAYOFSCAN& W, const ARRAYOFSIGNAL& X, std::uint8_t SCAN, std::int16_t INDEX,
          std::int16_t LSIGNAL) {
  const std::optional<long> base = windowBase(SCAN, INDEX, LSIGNAL);
  if (!base) return;
  for (int K = 1; K <= SCAN; ++K) W[K] = X[*base + K];
}

void APER_FOR_CWM(ARRAYOFSCAN& W, std::uint8_t SCAN, std::uint8_t WEIGHT) {
  const double XI = W[SCAN / 2 + 1];
  for (int K = 1; K <= WEIGHT - 1; ++K) W[SCAN + K] = XI;
}

namespace {

// A window's elements without the index check: W[i] is p[i - 1].
struct UNCHECKED {
  double* p;
  double& operator[](int i) const { return p[i - 1]; }
};

// RANK on the checked window itself or on its UNCHECKED elements.
template <class Window>
double selectRank(Window&& W, int K, int M) {
  int L = 1;
  int R = K;
  while (L < R) {
    const double ITEM = W[M];
    int I = L;
    int J = R;
    do {
      while (W[I] < ITEM) ++I;
      while (ITEM < W[J]) --J;
      if (I <= J) {
        std::swap(W[I], W[J]);
        ++I;
        --J;
      }
    } while (J >= I);
    if (J < M) L = I;
    if (M < I) R = J;
  }
  return W[M];
}

}  // namespace

double RANK(ARRAYOFSCAN& W, std::int16_t K, std::int16_t M) {
  // With 1 <= M <= K <= 255 the scans never leave W[1..K]: each stops at
  // ITEM's slot or at an element that a swap put behind it, and L <= M <= R
  // holds while the loop runs. So every index is in the window and the
  // checks can go; outside those bounds the checked window reports the
  // index at fault.
  if (platform::fastPaths() && 1 <= M && M <= K && K <= MAIN::SIZEOFSCAN)
    return selectRank(UNCHECKED{W.data.data()}, K, M);
  return selectRank(W, K, M);
}

void SORTSAMPLE(ARRAYOFSCAN& X, std::int16_t N) {
  for (int I = 1; I <= N; ++I) {
    // The running minimum stays in a register; reloading X[KMIN] on every
    // comparison made the sort several times slower.
    int KMIN = I;
    double MINV = X[I];
    for (int J = I + 1; J <= N; ++J) {
      if (X[J] < MINV) {
        KMIN = J;
        MINV = X[J];
      }
    }
    X[KMIN] = X[I];
    X[I] = MINV;
  }
}

double LIN(const ARRAYOFSCAN& W, std::uint8_t N) {
  double S = 0.0;
  for (int I = 1; I <= N; ++I) S = W[I] / N + S;
  return S;
}

double MED(ARRAYOFSCAN& W, std::uint8_t N) { return RANK(W, N, N / 2 + 1); }

double MAD(ARRAYOFSCAN& W, std::uint8_t N) {
  const double MED1 = MED(W, N);
  absDeviations(W, MED1, N, DEVIATIONS);
  return scaledMedian(DEVIATIONS, N);
}

double MAD2(const ARRAYOFSCAN& W, double MEDI, std::uint8_t N) {
  absDeviations(W, MEDI, N, DEVIATIONS);
  return scaledMedian(DEVIATIONS, N);
}

double HAMPEL(ARRAYOFSCAN& W, std::uint8_t N, double T) {
  // The centre must be taken before MAD reorders the window.
  const double XK = W[N / 2 + 1];
  const double SK = MAD(W, N);
  const double MED1 = MED(W, N);
  const double TH = SK * T;
  return TH >= std::fabs(XK - MED1) ? XK : MED1;
}

double WIL(const ARRAYOFSCAN& W, std::uint8_t N) {
  ARRAYOFSCAN& WW = PAIRMEANS;
  int K = 0;
  for (int IK = 1; IK <= N; ++IK)
    for (int JK = IK; JK <= N; ++JK) WW[++K] = (W[JK] + W[IK]) * 0.5;
  return RANK(WW, static_cast<std::int16_t>(K), static_cast<std::int16_t>((K + 1) / 2));
}

double H_LEM(ARRAYOFSCAN& W, std::uint8_t N) {
  SORTSAMPLE(W, N);
  const int M = N / 2 + 1;
  ARRAYOFSCAN& WW = ENDMEANS;
  for (int I = 1; I <= M; ++I) WW[I] = (W[I] + W[N - I + 1]) * 0.5;
  return RANK(WW, static_cast<std::int16_t>(M), static_cast<std::int16_t>(M / 2 + 1));
}

double ALFA_TR(ARRAYOFSCAN& W, std::uint8_t N, std::uint8_t TRIM) {
  // With nothing left between the trimmed ends the mean is 0/0 (or -0.0
  // from an empty sum): refuse before touching the window.
  if (N <= 2 * TRIM) trimTooLarge(N, TRIM);
  SORTSAMPLE(W, N);
  double S = 0.0;
  for (int I = TRIM + 1; I <= N - TRIM; ++I) S = S + W[I];
  return S / static_cast<double>(N - 2 * TRIM);
}

double CWM(ARRAYOFSCAN& W, std::uint8_t N, std::uint8_t WEIGHT) {
  return RANK(W, static_cast<std::int16_t>(N + WEIGHT - 1),
              static_cast<std::int16_t>((N + WEIGHT) / 2));
}

}  // namespace FLTSCAN
