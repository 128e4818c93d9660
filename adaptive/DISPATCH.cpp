#include "adaptive/DISPATCH.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "adaptive/CONSOLEVARIANT.h"

#include "library/FLTSCAN.h"
#include "library/FLTSCAN_HYBRID.h"
#include "library/FLTSCAN_MYRIAD.h"
#include "library/FLTSCAN_NETWORK.h"
#include "library/FLTSCAN_SG.h"
#include "library/FLTSCAN_SLIDE.h"
#include "platform/checked.h"
#include "platform/fastpath.h"
#include "platform/fpquiet.h"
#include "platform/rterror.h"

namespace ADAPTIVE {

using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;

namespace {

constexpr std::int16_t LASTFILTERTYPE = 19;

// FLT.SCANSZ as the uint8 window size of the filters; outside 0..255: 201.
std::uint8_t scanSize(const FILTERPARAM& FLT) {
  return platform::toUint8(FLT.SCANSZ, "filter SCANSZ");
}

// The largest TRIM of the filters that take it: they get it as a uint8.
constexpr int MAXTRIM = std::numeric_limits<std::uint8_t>::max();

// FLT.TRIM as the uint8 parameter of the filters that take it; outside: 201.
std::uint8_t trimCount(const FILTERPARAM& FLT) {
  return platform::toUint8(FLT.TRIM, "filter TRIM");
}

// Type 6: the centre is repeated TRIM - 1 times behind the window first.
double centreWeighted(ARRAYOFSCAN& W, const FILTERPARAM& FLT) {
  const std::uint8_t N = scanSize(FLT);
  const std::uint8_t WEIGHT = trimCount(FLT);
  FLTSCAN::APER_FOR_CWM(W, N, WEIGHT);
  return FLTSCAN::CWM(W, N, WEIGHT);
}

// The filtered value at sample I of X (LSIGNAL samples), type 0 a copy; W is
// the caller's scratch window.
double filteredSample(const ARRAYOFSIGNAL& X, ARRAYOFSCAN& W, const FILTERPARAM& FLT,
                      std::int16_t I, std::int16_t LSIGNAL) {
  if (FLT.FLTTYPE == static_cast<std::int16_t>(FILTERKIND::NIL)) return X[I];
  return FILTERAT(X, W, FLT, I, LSIGNAL);
}

// FILTERAT by the median network, where it gives MED's value: a median of
// 1..NETWORKMAX samples, all finite, that is no zero from a window holding
// zeros of both signs. False where the window must be filled and filtered.
bool medianByNetwork(const ARRAYOFSIGNAL& X, const FILTERPARAM& FLT, std::int16_t I,
                     std::int16_t LSIGNAL, double& value) {
  if (!platform::fastPaths() || FLT.FLTTYPE != static_cast<std::int16_t>(FILTERKIND::MED))
    return false;
  const int N = FLT.SCANSZ;
  const double* w = FLTSCAN::APERSAMPLES(X, N, I, LSIGNAL);
  double m = 0.0;
  if (w == nullptr || !FLTSCAN::NETMEDIAN(w, N, m)) return false;
  if (m == 0.0 && FLTSCAN::MIXEDZEROS(w, N)) return false;
  value = m;
  return true;
}

// Below this many samples one selection per window costs less than the
// sorted window of the median, trimmed mean and centre-weighted median.
constexpr int SORTEDFROM = 7;

// FILTERING in the sliding form of FLT's filter, where it has one and pays;
// false, with nothing written, where the window-by-window path runs:
// another type, a small window, or sizes out of the fields' ranges (which
// that path reports).
bool slidingFiltering(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, const FILTERPARAM& FLT,
                      std::int16_t STARTINDEX, std::int16_t LSIGNAL) {
  if (!platform::fastPaths() || FLT.SCANSZ < 0 || FLT.SCANSZ > MAIN::SIZEOFSCAN) return false;
  const int N = FLT.SCANSZ;
  const bool sortedPays = N >= SORTEDFROM;
  const bool trimFits = FLT.TRIM >= 0 && FLT.TRIM <= MAXTRIM;
  switch (static_cast<FILTERKIND>(FLT.FLTTYPE)) {
    case FILTERKIND::LIN: return FLTSCAN::SLIDELIN(X, Y, N, STARTINDEX, LSIGNAL);
    case FILTERKIND::MED: return sortedPays && FLTSCAN::SLIDEMED(X, Y, N, STARTINDEX, LSIGNAL);
    case FILTERKIND::H_LM: return FLTSCAN::SLIDEH_LEM(X, Y, N, STARTINDEX, LSIGNAL);
    case FILTERKIND::A_TR:
      return sortedPays && trimFits &&
             FLTSCAN::SLIDEALFA_TR(X, Y, N, FLT.TRIM, STARTINDEX, LSIGNAL);
    case FILTERKIND::CWM:
      return sortedPays && trimFits && FLTSCAN::SLIDECWM(X, Y, N, FLT.TRIM, STARTINDEX, LSIGNAL);
    case FILTERKIND::SG: return FLTSCAN::SLIDESAVITZKY(X, Y, N, STARTINDEX, LSIGNAL);
    case FILTERKIND::HAM: return FLTSCAN::SLIDEHAMPEL(X, Y, N, FLT.P, STARTINDEX, LSIGNAL);
    default: return false;
  }
}

using FLTSCAN::FAHMAXTRIM;
using FLTSCAN::PREDICTIONMINSIZE;
using FLTSCAN::WILMAXSIZE;

// TRIM of the types that take it, as the uint8 the filters get.
bool takesTrim(FILTERKIND k) {
  return k == FILTERKIND::A_TR || k == FILTERKIND::CWM || k == FILTERKIND::FAH;
}

[[noreturn]] void windowRefused(const FILTERPARAM& FLT, const std::string& limit) {
  std::string filter = "filter " + std::string(MAIN::FILTERTYPESTR[FLT.FLTTYPE]) +
                       " of window " + std::to_string(FLT.SCANSZ);
  if (takesTrim(static_cast<FILTERKIND>(FLT.FLTTYPE)))
    filter += " and TRIM " + std::to_string(FLT.TRIM);
  platform::fail(platform::E_RANGE, filter + ": " + limit);
}

void requireSize(const FILTERPARAM& FLT, int lo, int hi, const std::string& limit) {
  if (FLT.SCANSZ < lo || FLT.SCANSZ > hi) windowRefused(FLT, limit);
}

// "lo..hi" as the limits show a range.
std::string range(int lo, int hi) { return std::to_string(lo) + ".." + std::to_string(hi); }

// A K whose square is 0 puts ln 0 into every cost of a myriad. The square
// of a huge K overflows, which the myriads deal with, so it is taken quietly.
void requireMyriadK(const FILTERPARAM& FLT) {
  bool zero = false;
  double K = FLT.P;
  {
    const platform::FpQuiet QUIET;
    platform::FPPIN(K);
    double KK = K * K;
    platform::FPPIN(KK);
    zero = KK == 0.0;
  }
  if (zero)
    platform::fail(platform::E_DIV_BY_ZERO,
                   "filter " + std::string(MAIN::FILTERTYPESTR[FLT.FLTTYPE]) +
                       ": K*K = 0 takes the logarithm of 0");
}

}  // namespace

void CHECKFILTERLIMITS(const FILTERPARAM& FLT) {
  CHECKFILTERTYPE(FLT);
  const auto kind = static_cast<FILTERKIND>(FLT.FLTTYPE);
  requireSize(FLT, 0, MAIN::SIZEOFSCAN, "the window lies outside " + range(0, MAIN::SIZEOFSCAN));
  if (takesTrim(kind) && (FLT.TRIM < 0 || FLT.TRIM > MAXTRIM))
    windowRefused(FLT, "TRIM lies outside " + range(0, MAXTRIM));
  const int N = FLT.SCANSZ;
  switch (kind) {
    case FILTERKIND::WIL:
      requireSize(FLT, 1, WILMAXSIZE,
                  "the window must hold 1 to " + std::to_string(WILMAXSIZE) + " samples");
      break;
    case FILTERKIND::H_LM: requireSize(FLT, 1, MAIN::SIZEOFSCAN, "the window is empty"); break;
    case FILTERKIND::A_TR:
      if (N <= 2 * FLT.TRIM) windowRefused(FLT, "the window is not above 2*TRIM");
      break;
    case FILTERKIND::CWM:
      if (N + FLT.TRIM < 2 || N + FLT.TRIM > MAIN::SIZEOFSCAN + 1)
        windowRefused(FLT, "window + weight must lie within " + range(2, MAIN::SIZEOFSCAN + 1));
      break;
    case FILTERKIND::FAH:
      if (FLT.TRIM > FAHMAXTRIM) windowRefused(FLT, "TRIM cuts all seven values");
      [[fallthrough]];
    case FILTERKIND::FMH:
    case FILTERKIND::CWFMH:
    case FILTERKIND::SWFMH:
    case FILTERKIND::FOSH:
      requireSize(FLT, PREDICTIONMINSIZE, MAIN::SIZEOFSCAN,
                  "the predictions need at least " + std::to_string(PREDICTIONMINSIZE) +
                      " samples");
      break;
    case FILTERKIND::ADMYR1:
      if (!FLTSCAN::HASQUASIRANKS(static_cast<std::uint8_t>(N)))
        windowRefused(FLT, "no quasi-range ranks for this window");
      break;
    case FILTERKIND::SG:
      requireSize(FLT, 0, FLTSCAN::SGMAXSIZE,
                  "the window is wider than " + std::to_string(FLTSCAN::SGMAXSIZE));
      break;
    case FILTERKIND::MYR1:
    case FILTERKIND::MYR2: requireMyriadK(FLT); break;
    case FILTERKIND::NIL:
    case FILTERKIND::LIN:
    case FILTERKIND::MED:
    case FILTERKIND::FIR_MH:
    case FILTERKIND::ADMYR2:
    case FILTERKIND::HAM:
    case FILTERKIND::HAMMYR: break;
  }
}

std::int16_t FILTERSHORTEST(const FILTERPARAM& FLT) {
  if (FLT.FLTTYPE == static_cast<std::int16_t>(FILTERKIND::NIL)) return 1;
  return static_cast<std::int16_t>(FLT.SCANSZ < 1 ? 1 : FLT.SCANSZ);
}

void CHECKFILTERTYPE(const FILTERPARAM& FLT) {
  if (FLT.FLTTYPE < 0 || FLT.FLTTYPE > LASTFILTERTYPE)
    platform::fail(platform::E_RANGE, "filter type " + std::to_string(FLT.FLTTYPE) +
                                          " outside 0.." + std::to_string(LASTFILTERTYPE));
}

void CHECKFILTERING(const FILTERPARAM& FLT) {
  CHECKFILTERTYPE(FLT);
  if (FLT.FLTTYPE != static_cast<std::int16_t>(FILTERKIND::NIL)) CHECKFILTERLIMITS(FLT);
}

LENGTHNEED LONGER(const LENGTHNEED& A, const LENGTHNEED& B) { return B.LENGTH > A.LENGTH ? B : A; }

LENGTHNEED FILTERNEED(const FILTERPARAM& FLT) {
  CHECKFILTERING(FLT);
  return {FILTERSHORTEST(FLT),
          "the window of filter " + std::string(MAIN::FILTERTYPESTR[FLT.FLTTYPE])};
}

LENGTHNEED WINDOWNEED(std::int32_t SIZE, const std::string& WHAT) {
  return {SIZE, "the window " + std::to_string(SIZE) + " of " + WHAT};
}

LENGTHNEED APERTURENEED(std::int32_t K, const std::string& WHAT) {
  if (K > FLTSCAN::SGMAXHALF)
    platform::fail(platform::E_RANGE, WHAT + " " + std::to_string(K) +
                                          " is above the largest Savitzky-Golay half-width " +
                                          std::to_string(FLTSCAN::SGMAXHALF));
  return WINDOWNEED(2 * std::max<std::int32_t>(K, 0) + 1, WHAT);
}

double FILTER(ARRAYOFSCAN& W, const FILTERPARAM& FLT) {
  CHECKFILTERTYPE(FLT);
  switch (static_cast<FILTERKIND>(FLT.FLTTYPE)) {
    case FILTERKIND::NIL: return W[scanSize(FLT) / 2 + 1];
    case FILTERKIND::LIN: return FLTSCAN::LIN(W, scanSize(FLT));
    case FILTERKIND::MED: return FLTSCAN::MED(W, scanSize(FLT));
    case FILTERKIND::WIL: return FLTSCAN::WIL(W, scanSize(FLT));
    case FILTERKIND::H_LM: return FLTSCAN::H_LEM(W, scanSize(FLT));
    case FILTERKIND::A_TR: return FLTSCAN::ALFA_TR(W, scanSize(FLT), trimCount(FLT));
    case FILTERKIND::CWM: return centreWeighted(W, FLT);
    case FILTERKIND::FIR_MH: return FLTSCAN::FIR_MH(W, scanSize(FLT));
    case FILTERKIND::FMH: return FLTSCAN::FMH(W, scanSize(FLT));
    case FILTERKIND::CWFMH: return FLTSCAN::CWFMH(W, scanSize(FLT));
    case FILTERKIND::SWFMH: return FLTSCAN::SWFMH(W, scanSize(FLT));
    case FILTERKIND::FAH: return FLTSCAN::FAH(W, scanSize(FLT), trimCount(FLT));
    case FILTERKIND::FOSH: return FLTSCAN::FOSHF(W, scanSize(FLT), FLT.P);
    // The myriads take the window size as it is (int16) and P as K or B.
    case FILTERKIND::MYR1: return FLTSCAN::MYRIAD1(W, FLT.SCANSZ, FLT.P);
    case FILTERKIND::MYR2: return FLTSCAN::MYRIAD2(W, FLT.SCANSZ, FLT.P);
    case FILTERKIND::ADMYR1: return FLTSCAN::AMYRIAD(W, FLT.SCANSZ, FLT.P);
    case FILTERKIND::ADMYR2: return FLTSCAN::AMYRIAD2(W, FLT.SCANSZ, FLT.P);
    case FILTERKIND::SG: return FLTSCAN::SAVITZKY(W, scanSize(FLT));
    case FILTERKIND::HAM: return FLTSCAN::HAMPEL(W, scanSize(FLT), FLT.P);
    // The threshold factor comes from TRIM, K from P.
    case FILTERKIND::HAMMYR:
      return FLTSCAN::HAMPELMYR(W, scanSize(FLT), static_cast<double>(FLT.TRIM), FLT.P);
  }
  // CHECKFILTERTYPE let only the enumerated types through.
  platform::fail(platform::E_RANGE, "filter type " + std::to_string(FLT.FLTTYPE));
}

double FILTERAT(const ARRAYOFSIGNAL& X, ARRAYOFSCAN& W, const FILTERPARAM& FLT, std::int16_t I,
                std::int16_t LSIGNAL) {
  double value = 0.0;
  if (medianByNetwork(X, FLT, I, LSIGNAL, value)) return value;
  FLTSCAN::APER(W, X, scanSize(FLT), I, LSIGNAL);
  return FILTER(W, FLT);
}

bool FILTERATQUIET(const ARRAYOFSIGNAL& X, const FILTERPARAM& FLT, std::int16_t I,
                   std::int16_t LSIGNAL) {
  if (FLT.FLTTYPE != static_cast<std::int16_t>(FILTERKIND::MED) || FLT.SCANSZ < 1 ||
      FLT.SCANSZ > MAIN::SIZEOFSCAN)
    return false;
  const double* w = FLTSCAN::APERSAMPLES(X, FLT.SCANSZ, I, LSIGNAL);
  return w != nullptr && FLTSCAN::ALLFINITE(w, FLT.SCANSZ);
}

void FILTERING(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, const FILTERPARAM& FLT,
               std::int16_t STARTINDEX, std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE) {
  const platform::RoutineScope ROUTINE("FILTERING");
  // The real-time programs show that a whole-signal filtering is under way.
  if (REALTIMECONSOLE(CONSOLE)) MAIN::WRITEXY(1, 23, "Filtering... ");
  if (slidingFiltering(X, Y, FLT, STARTINDEX, LSIGNAL)) return;
  // One window for the whole signal: APER refills it for every sample, so
  // what a filter leaves there never reaches the next one.
  ARRAYOFSCAN W;
  for (int I = STARTINDEX; I <= LSIGNAL; ++I)
    Y[I] = filteredSample(X, W, FLT, static_cast<std::int16_t>(I), LSIGNAL);
}

void PRELROBFILTERING(const ARRAYOFSIGNAL& INPSIG, ARRAYOFSIGNAL& OUTSIG,
                      const FILTERPARAM& PRELFLT, std::int16_t PRELSCANINDEX,
                      std::int16_t LSIGNAL) {
  // A fresh window, zero-filled (APER leaves it so at an index past the
  // signal), only where the network does not give the value: clearing 255
  // slots costs more than a median of a few.
  double value = 0.0;
  if (PRELFLT.FLTTYPE == static_cast<std::int16_t>(FILTERKIND::NIL) ||
      !medianByNetwork(INPSIG, PRELFLT, PRELSCANINDEX, LSIGNAL, value)) {
    ARRAYOFSCAN W;
    value = filteredSample(INPSIG, W, PRELFLT, PRELSCANINDEX, LSIGNAL);
  }
  OUTSIG[PRELSCANINDEX] = value;
}

}  // namespace ADAPTIVE
