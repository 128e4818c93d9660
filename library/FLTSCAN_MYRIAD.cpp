#include "library/FLTSCAN_MYRIAD.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "library/FLTSCAN.h"
#include "library/FLTSCAN_FAIL.h"
#include "platform/checked.h"
#include "platform/fpquiet.h"
#include "platform/rterror.h"

namespace FLTSCAN {

namespace {

// The second stopping tolerance of the Newton iteration, beside 1 % of the
// window's scaled deviation.
constexpr double STEPTOL = 1e-6;
// Newton's method from the least-cost sample converges in a handful of
// passes; 100 only bounds a run that does not.
constexpr int MAXPASSES = 100;
// K of the adaptive myriads for a window whose (quasi-)range is 0.
constexpr double FLATK = 0.01;

// K * K = 0 (K = 0, or |K| so small that its square underflows) puts ln 0
// into the cost of every sample; the myriads run with the traps quiet, so
// they stop here as the trap would have. Called inside the quiet stretch:
// the square of a huge K overflows, which the iteration deals with.
void REQUIREK(double K, const char* FILTERNAME) {
  if (K * K == 0.0)
    FILTERERROR(platform::E_DIV_BY_ZERO, FILTERNAME, "K*K = 0 takes the logarithm of 0");
}

// The nested routines of MYRIAD1: cost, its derivatives, start, tolerance
// and iteration over the caller's W[1..N] for one K.
struct MYRIAD1PARTS {
  MAIN::ARRAYOFSCAN& W;
  std::int16_t N;
  double KK;  // K * K

  // H(b) = sum ln(K*K + (W[i] - b)^2).
  double H(double B) const {
    double S = 0.0;
    for (int I = 1; I <= N; ++I) {
      const double D = W[I] - B;
      S = S + std::log(KK + D * D);
    }
    return S;
  }

  // F1(b) = -2 sum (W[i] - b) / (K*K + (W[i] - b)^2).
  double F1(double B) const {
    double S = 0.0;
    for (int I = 1; I <= N; ++I) {
      const double D = W[I] - B;
      S = S + D / (KK + D * D);
    }
    return -2.0 * S;
  }

  // F2(b) = 2 sum (K*K - d^2) / (K*K + d^2)^2, terms with a zero
  // denominator left out.
  double F2(double B) const {
    double S = 0.0;
    for (int I = 1; I <= N; ++I) {
      const double D = W[I] - B;
      const double Q = KK + D * D;
      const double DEN = Q * Q;
      if (DEN != 0.0) S = S + (KK - D * D) / DEN;
    }
    return 2.0 * S;
  }

  // Sorts W and returns the least-cost sample; IMIN its index (the first
  // of equal costs).
  double BETA0(int& IMIN) const {
    SORTSAMPLE(W, N);
    IMIN = 1;
    double HMIN = H(W[1]);
    for (int I = 2; I <= N; ++I) {
      const double HI = H(W[I]);
      if (HI < HMIN) {
        HMIN = HI;
        IMIN = I;
      }
    }
    return W[IMIN];
  }

  // 1 % of the scaled deviation of the sorted window (MAD keeps it sorted).
  double EPSELON() const { return MAD(W, platform::toUint8(N, "MYR1: window size")) * 0.01; }

  // Newton iteration from B0 until a step is below EPS or 1e-6, the
  // curvature is not positive (FLAG false; that pass's step is still
  // taken), a step is not finite (the estimate before it is kept) or 100
  // passes are done.
  void ITERATSII(double B0, double EPS, double& BETA, bool& FLAG) const {
    double B = B0;
    FLAG = true;
    for (int PASS = 1;; ++PASS) {
      const double B1 = B;
      const double FF1 = F1(B);
      const double FF2 = F2(B);
      if (FF2 != 0.0) B = B - FF1 / FF2;
      if (FF2 <= 0.0) FLAG = false;
      if (!std::isfinite(B)) {
        B = B1;
        break;
      }
      const double D = std::fabs(B - B1);
      if (D < EPS || D < STEPTOL || !FLAG || PASS >= MAXPASSES) break;
    }
    BETA = B;
  }
};

// Working types of MYRIAD2's parabola.
using MASSUM = platform::CheckedArray<double, 0, 4>;
using MATRSUM = platform::CheckedArray<platform::CheckedArray<double, 1, 3>, 1, 3>;
using MAS = platform::CheckedArray<double, 1, 3>;

// X to the power DEG by DEG multiplications of 1.
double DEGREE(double X, int DEG) {
  double R = 1.0;
  for (int I = 1; I <= DEG; ++I) R = R * X;
  return R;
}

// The normal equations' matrix from the power sums S0..S4.
MATRSUM TRANSFORM(const MASSUM& SUMM) {
  MATRSUM M;
  for (int I = 1; I <= 3; ++I)
    for (int J = 1; J <= 3; ++J) M[I][J] = SUMM[I + J - 2];
  return M;
}

// Solves A X = B by elimination without pivoting, on copies. False, X
// untouched, when a pivot is 0.
bool GAUSSELIMINATION(MATRSUM A, MAS B, MAS& X) {
  for (int L = 1; L <= 3; ++L) {
    if (A[L][L] == 0.0) return false;
    for (int J = L + 1; J <= 3; ++J) {
      const double R = A[J][L] / A[L][L];
      for (int I = L; I <= 3; ++I) A[J][I] = A[J][I] - R * A[L][I];
      B[J] = B[J] - R * B[L];
    }
  }
  for (int L = 3; L >= 1; --L) {
    double R = 0.0;
    for (int J = L + 1; J <= 3; ++J) R = R + X[J] * A[L][J];
    X[L] = (B[L] - R) / A[L][L];
  }
  return true;
}

// Least-squares parabola A0 + A1 b + A2 b^2 through (W[J], YW[J]),
// J = 1..N, and its vertex. False when the system is singular or the
// vertex is not finite.
bool MYRAPPR(const MAIN::ARRAYOFSCAN& W, const MAIN::ARRAYOFSCAN& YW, std::int16_t N,
             double& A0, double& A1, double& A2, double& VERTEX) {
  MASSUM SUMM;
  for (int I = 0; I <= 4; ++I) {
    double S = 0.0;
    for (int J = 1; J <= N; ++J) S = S + DEGREE(W[J], I);
    SUMM[I] = S;
  }
  platform::CheckedArray<double, 0, 2> T;
  for (int I = 0; I <= 2; ++I) {
    double S = 0.0;
    for (int J = 1; J <= N; ++J) S = S + DEGREE(W[J], I) * YW[J];
    T[I] = S;
  }
  MAS BB;
  for (int I = 1; I <= 3; ++I) BB[I] = T[I - 1];
  MAS X;
  if (!GAUSSELIMINATION(TRANSFORM(SUMM), BB, X)) return false;
  A0 = X[1];
  A1 = X[2];
  A2 = X[3];
  if (A2 == 0.0) return false;
  VERTEX = -A1 / (A2 * 2.0);
  return std::isfinite(VERTEX);
}

// Sorts W and fills YW[I] with the cost at the sample W[I].
void COSTFUNC(MAIN::ARRAYOFSCAN& W, std::int16_t N, double K, MAIN::ARRAYOFSCAN& YW) {
  SORTSAMPLE(W, N);
  for (int I = 1; I <= N; ++I) {
    YW[I] = 0.0;
    for (int J = 1; J <= N; ++J) {
      const double D = W[J] - W[I];
      YW[I] = std::log(D * D + K * K) + YW[I];
    }
  }
}

// Index of the first smallest of Y[1..N]; YMIN its value.
std::uint8_t FINDYMINNUM(const MAIN::ARRAYOFSCAN& Y, std::int16_t N, double& YMIN) {
  int MINN = 1;
  YMIN = Y[1];
  for (int I = 2; I <= N; ++I) {
    if (Y[I] < YMIN) {
      YMIN = Y[I];
      MINN = I;
    }
  }
  return static_cast<std::uint8_t>(MINN);
}

// Whether the sorted W[1..N] holds at least three distinct values.
bool THREEDISTINCT(const MAIN::ARRAYOFSCAN& W, std::int16_t N) {
  int DISTINCT = N >= 1 ? 1 : 0;
  for (int I = 2; I <= N && DISTINCT < 3; ++I)
    if (W[I] != W[I - 1]) ++DISTINCT;
  return DISTINCT >= 3;
}

struct QUASIRANKS {
  int N, Q, P;
};

constexpr QUASIRANKS QUASIRANGETABLE[] = {
    {5, 2, 4},    {7, 2, 6},    {9, 3, 7},    {13, 4, 10},  {15, 4, 11},  {17, 5, 13},
    {19, 6, 14},  {21, 7, 15},  {23, 8, 16},  {25, 9, 17},  {27, 10, 18}, {29, 11, 19},
    {31, 12, 20}, {33, 13, 21}, {35, 14, 22}, {37, 15, 23}, {39, 16, 24}, {41, 17, 25},
};

// MYRIAD2's costs at the samples. It lives for the whole run (a fresh
// window would be zero-filled on every call); each call writes what it
// reads.
MAIN::ARRAYOFSCAN SAMPLECOSTS;

// K of an adaptive myriad: a flat window would give 0.
double NONZEROK(double K) { return K == 0.0 ? FLATK : K; }

}  // namespace

double MYRIAD1(MAIN::ARRAYOFSCAN& W, std::int16_t N, double K) {
  // The iteration tests its own steps, so a K too large for its square
  // ends in the best sample instead of an overflow.
  const platform::FpQuiet QUIET;
  platform::FPPIN(K);
  REQUIREK(K, "MYR1");
  const MYRIAD1PARTS M{W, N, K * K};
  int JMIN = 0;
  double B0 = M.BETA0(JMIN);
  const double EPS = M.EPSELON();
  double BETA = B0;
  bool FLAG = true;
  M.ITERATSII(B0, EPS, BETA, FLAG);
  if (!FLAG) {
    // Restart from a sorted neighbour across which F1 changes sign; a
    // start at either end of the window has only one neighbour to try.
    const double FB0 = M.F1(B0);
    if (JMIN > 1 && M.F1(W[JMIN - 1]) * FB0 < 0.0) {
      B0 = W[JMIN - 1];
      M.ITERATSII(B0, EPS, BETA, FLAG);
    } else if (JMIN < N && M.F1(W[JMIN + 1]) * FB0 < 0.0) {
      B0 = W[JMIN + 1];
      M.ITERATSII(B0, EPS, BETA, FLAG);
    }
  }
  double BEST = M.H(BETA) <= M.H(B0) ? BETA : B0;
  platform::FPPIN(BEST);
  return BEST;
}

double MYRIAD2(MAIN::ARRAYOFSCAN& W, std::int16_t N, double K) {
  // Every value kept is tested, so the parabola of a degenerate window
  // falls back to the best sample instead of stopping the program.
  const platform::FpQuiet QUIET;
  platform::FPPIN(K);
  REQUIREK(K, "MYR2");
  MAIN::ARRAYOFSCAN& YW = SAMPLECOSTS;
  COSTFUNC(W, N, K, YW);
  double YMIN = 0.0;
  const std::uint8_t MINN = FINDYMINNUM(YW, N, YMIN);
  // Fewer than three distinct abscissae make the normal equations singular.
  if (!THREEDISTINCT(W, N)) return W[MINN];
  double A0 = 0.0, A1 = 0.0, A2 = 0.0, BETA = 0.0;
  if (!MYRAPPR(W, YW, N, A0, A1, A2, BETA)) return W[MINN];
  if (W[1] > BETA || W[N] < BETA) BETA = W[MINN];
  if (YMIN < BETA * A1 + A0 + BETA * BETA * A2) BETA = W[MINN];
  platform::FPPIN(BETA);
  return BETA;
}

double HAMPELMYR(MAIN::ARRAYOFSCAN& W, std::uint8_t N, double T, double K) {
  const int h = N / 2;
  const double XK = W[h + 1];
  const double SK = MAD(W, N);
  const double MED1 = MED(W, N);
  const double TH = SK * T;
  if (TH >= std::fabs(XK - MED1)) return XK;
  return MYRIAD1(W, N, K);
}

bool HASQUASIRANKS(std::uint8_t N) {
  for (const QUASIRANKS& R : QUASIRANGETABLE)
    if (R.N == N) return true;
  return false;
}

double QUAZIRANG(MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  for (const QUASIRANKS& R : QUASIRANGETABLE) {
    if (R.N == N) {
      SORTSAMPLE(W, N);
      return W[R.P] - W[R.Q];
    }
  }
  FILTERERROR(platform::E_RANGE, "QUAZIRANG",
              "no quasi-range ranks for a window of " + std::to_string(N) + " samples");
}

double KMYR(const MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  // The largest |W[I] - W[J]| over all pairs is the rounded max - min:
  // rounding is monotonic and that pair is among them.
  if (N < 2) return 0.0;
  double LO = W[1];
  double HI = W[1];
  for (int I = 2; I <= N; ++I) {
    if (W[I] < LO) LO = W[I];
    if (W[I] > HI) HI = W[I];
  }
  return HI - LO;
}

double AMYRIAD(MAIN::ARRAYOFSCAN& W, std::int16_t N, double B) {
  const double K = QUAZIRANG(W, platform::toUint8(N, "AdMyr1: window size")) * B;
  return MYRIAD1(W, N, NONZEROK(K));
}

double AMYRIAD2(MAIN::ARRAYOFSCAN& W, std::int16_t N, double B) {
  const double K = KMYR(W, platform::toUint8(N, "AdMyr2: window size")) * B;
  return MYRIAD1(W, N, NONZEROK(K));
}

}  // namespace FLTSCAN
