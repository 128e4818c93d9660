#include "library/FLTSCAN_HYBRID.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "library/FLTSCAN.h"
#include "library/FLTSCAN_FAIL.h"
#include "platform/checked.h"
#include "platform/rterror.h"

namespace FLTSCAN {

namespace {

// The five sub-values of a window, in the order FMH lists them.
struct SUBVALUES {
  double LP;  // left prediction
  double LM;  // left mean
  double C;   // centre
  double RM;  // right mean
  double RP;  // right prediction
};

// Overwrites W[1..N / 2] with W[N], W[N - 1], ..., in increasing index, so
// that the right half reads forwards from W[1]. The centre stays in place.
void REVERSE(MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  const int h = N / 2;
  for (int I = 1; I <= h; ++I) W[I] = W[N + 1 - I];
}

// A prediction needs two samples per half: N of 3 or less would reach POR1
// with one sample (0/0) or none. Stops with 201 naming FILTERNAME before
// the window is touched.
void REQUIREPREDICTIONS(std::uint8_t N, const char* FILTERNAME) {
  if (N < PREDICTIONMINSIZE)
    FILTERERROR(platform::E_RANGE, FILTERNAME,
                "a window of " + std::to_string(N) +
                    " samples is too small, the predictions need at least " +
                    std::to_string(PREDICTIONMINSIZE));
}

// Left values first, then the reversal of W, then the right values read
// from the reversed window. N >= 5 (else 201 naming FILTERNAME).
SUBVALUES SPLIT(MAIN::ARRAYOFSCAN& W, std::uint8_t N, const char* FILTERNAME) {
  REQUIREPREDICTIONS(N, FILTERNAME);
  const auto h = static_cast<std::uint8_t>(N / 2);
  SUBVALUES V{};
  V.LP = POR1(W, h);
  V.LM = LIN(W, h);
  V.C = W[h + 1];
  REVERSE(W, N);
  V.RM = LIN(W, h);
  V.RP = POR1(W, h);
  return V;
}

// The values a hybrid combines. It lives for the whole run: zero-filling a
// fresh window on every call cost more than the combination. Each call
// writes the slots it reads, and no routine that uses it re-enters another.
MAIN::ARRAYOFSCAN COMBINED;

// FIR_MH's copy of the caller's window; only W[1..N] is ever read.
MAIN::ARRAYOFSCAN WINDOWCOPY;

// Copies VALUES into V[1..] in order; returns their count.
std::uint8_t FILL(MAIN::ARRAYOFSCAN& V, std::initializer_list<double> VALUES) {
  long I = 0;
  for (double X : VALUES) V[++I] = X;
  return static_cast<std::uint8_t>(I);
}

// Median of a handful of values, selected in the scratch window.
double MEDIANOF(std::initializer_list<double> VALUES) {
  return MED(COMBINED, FILL(COMBINED, VALUES));
}

}  // namespace

double POR1(const MAIN::ARRAYOFSCAN& W, std::uint8_t K) {
  if (K < 2)
    FILTERERROR(platform::E_RANGE, "POR1",
                "a line through " + std::to_string(K) + " samples is undetermined");
  const int DEN = K * (K - 1);
  double TEMP1 = 0.0;
  for (int I = 1; I <= K; ++I) {
    const int NUM = 4 * K - 6 * I + 2;
    const double H = static_cast<double>(NUM) / static_cast<double>(DEN);
    TEMP1 = TEMP1 + H * W[K - I + 1];
  }
  return TEMP1;
}

double FIR_MH(const MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  const auto h = static_cast<std::uint8_t>(N / 2);
  MAIN::ARRAYOFSCAN& V = WINDOWCOPY;
  for (int I = 1; I <= N; ++I) V[I] = W[I];
  const double A1 = LIN(V, h);
  REVERSE(V, N);
  const double A2 = LIN(V, h);
  V[1] = A1;
  V[2] = V[h + 1];
  V[3] = A2;
  return MED(V, 3);
}

double FMH(MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  const SUBVALUES S = SPLIT(W, N, "FMH");
  return MEDIANOF({S.LP, S.LM, S.C, S.RM, S.RP});
}

double CWFMH(MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  const SUBVALUES S = SPLIT(W, N, "CWFMH");
  return MEDIANOF({S.LM, S.LP, S.C, S.C, S.C, S.RP, S.RM});
}

double SWFMH(MAIN::ARRAYOFSCAN& W, std::uint8_t N) {
  const SUBVALUES S = SPLIT(W, N, "SWFMH");
  return MEDIANOF({S.LP, S.LM, S.LM, S.C, S.RM, S.RM, S.RP});
}

double FAH(MAIN::ARRAYOFSCAN& W, std::uint8_t N, std::uint8_t TRIM) {
  // Seven values leave nothing to average once four are cut at each end.
  if (TRIM > FAHMAXTRIM)
    FILTERERROR(platform::E_RANGE, "FAH", "TRIM " + std::to_string(TRIM) + " cuts all seven values");
  const SUBVALUES S = SPLIT(W, N, "FAH");
  MAIN::ARRAYOFSCAN& V = COMBINED;
  return ALFA_TR(V, FILL(V, {S.LP, S.LM, S.LM, S.C, S.RM, S.RM, S.RP}), TRIM);
}

double FOSHF(MAIN::ARRAYOFSCAN& W, std::uint8_t N, double P) {
  const SUBVALUES S = SPLIT(W, N, "FOSH");
  MAIN::ARRAYOFSCAN& V = COMBINED;
  const std::uint8_t NV = FILL(V, {S.LP, S.LM, S.C, S.RM, S.RP});
  SORTSAMPLE(V, NV);
  // The weights stay in the long form, evaluated left to right as written,
  // so that every P gives the bits the results were made with.
  platform::CheckedArray<double, 1, 5> C;
  double SUM = 0.0;
  for (int I = 1; I <= 5; ++I) {
    const int DIST = 3 - (I > 3 ? I - 3 : 3 - I);
    const double C1 = 2.0 * P * DIST + 4.0 * P + (1.0 - 2.0 * P) * 5.0 - 3.0;
    C[I] = C1 > 0.0 ? C1 : 0.0;
    SUM = SUM + C[I];
  }
  if (SUM == 0.0) return MED(V, 5);
  double Y = 0.0;
  for (int I = 1; I <= 5; ++I) Y = Y + V[I] * (C[I] / SUM);
  return Y;
}

}  // namespace FLTSCAN
