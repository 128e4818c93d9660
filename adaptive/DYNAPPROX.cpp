/*
 * Smooths a noisy signal with a Savitzky-Golay window whose half-width is chosen sample by sample.
 * Two prefilter passes give a calm copy; its wing values, smoothed twice, are scaled between their
 * own extremes to give an aperture, and the difference between the noisy signal and the calm copy
 * sets the lower end of that scale. DYNAPPROXIMATION runs the steps in a fixed order, since later
 * steps read arrays that earlier ones filled. DYNCALCK carries state along the signal: the noise
 * estimate and KMIN pass from one sample to the next.
 */
#include "adaptive/DYNAPPROX.h"

#include <cmath>
#include <cstdint>

#include "adaptive/CONSOLEVARIANT.h"
#include "adaptive/DISPATCH.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_SG.h"
#include "platform/checked.h"
#include "platform/rterror.h"

namespace ADAPTIVE {

using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;

namespace {

void clearSignal(ARRAYOFSIGNAL& S, std::int16_t LSIGNAL) {
  for (int i = 1; i <= LSIGNAL; ++i) S[i] = 0.0;
}

// Clears row ROW and writes the step's message there.
void showStep(int ROW, const char* TEXT) { MAIN::WRITEXY(1, ROW, TEXT); }

// The row-15 message: the real-time programs name the second prefilter
// differently.
const char* secondPrefilterMessage(CONSOLEVARIANT CONSOLE) {
  return REALTIMECONSOLE(CONSOLE) ? "Preliminary filtering (second pass)... "
                                  : "Preliminary S&G filtering .. ";
}

// The noise estimate after an evaluation: the raw sum S, but at most 1 away
// from the previous estimate S1.
double limitedEstimate(double S1, double S) {
  // From S1 = 4 a raw sum of 9 gives 5, while a raw sum of 4.6 is taken as it is, so a single odd
  // window cannot throw the estimate far.
  if (std::fabs(S1 - S) > 1) return S1 > S ? S1 - 1 : S1 + 1;
  return S;
}

}  // namespace

void CALCWINGS(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& WING, std::int16_t SCAN,
               std::int16_t LSIGNAL) {
  // The array is zeroed before SCAN is converted, so a SCAN that is refused leaves WING zero over
  // 1..LSIGNAL.
  clearSignal(WING, LSIGNAL);
  const std::uint8_t N = platform::toUint8(SCAN, "wing window SCANWINGS");
  ARRAYOFSCAN W;
  for (int i = 1; i <= LSIGNAL; ++i) {
    FLTSCAN::APER(W, X, N, static_cast<std::int16_t>(i), LSIGNAL);
    WING[i] = FLTSCAN::WINGS(W, N);
  }
}

void SMOOTHWINGS(const ARRAYOFSIGNAL& WING, ARRAYOFSIGNAL& SMWING, const MAIN::FILTERPARAM& FLTSM,
                 std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE) {
  // WING and SMWING must be different arrays: this clearing would wipe the input before FILTERING
  // reads it.
  clearSignal(SMWING, LSIGNAL);
  FILTERING(WING, SMWING, FLTSM, 1, LSIGNAL, CONSOLE);
}

double MAXWING(const ARRAYOFSIGNAL& SMWING, std::int16_t LSIGNAL) {
  // With LSIGNAL below 1 this start value comes back unchanged; a NaN sample fails the comparison
  // and is passed over.
  double M = -1e30;
  for (int i = 1; i <= LSIGNAL; ++i)
    if (SMWING[i] > M) M = SMWING[i];
  return M;
}

double MINWING(const ARRAYOFSIGNAL& SMWING, std::int16_t LSIGNAL) {
  double M = 1e30;
  for (int i = 1; i <= LSIGNAL; ++i)
    if (SMWING[i] < M) M = SMWING[i];
  return M;
}

double NOISELEVELEVAL(const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& YPREL, std::uint8_t SCAN,
                      std::int16_t INDEX, std::int16_t LSIGNAL) {
  ARRAYOFSCAN W, WP;
  FLTSCAN::APER(W, X, SCAN, INDEX, LSIGNAL);
  FLTSCAN::APER(WP, YPREL, SCAN, INDEX, LSIGNAL);
  double S = 0.0;
  for (int j = 1; j <= SCAN; ++j) S = S + std::fabs(W[j] - WP[j]);
  return S;
}

std::int16_t CALCKMIN(std::int16_t KLOW, std::int16_t KHIGH, double S, double SLOW,
                      double SHIGH) {
  const double STEPS = std::fabs(static_cast<double>(KLOW)) + std::fabs(static_cast<double>(KHIGH));
  double KMIN = 0.0;
  if (STEPS == 0.0 || SHIGH == SLOW) {
    KMIN = S > SLOW ? KHIGH : KLOW;
  } else {
    // With KLOW = -3, KHIGH = 5, SLOW = 2 and SHIGH = 18 there are 8 steps of 2, so S = 10 gives
    // -3 + 4 = 1 and S = SHIGH gives exactly KHIGH. With KLOW above 0 the steps outnumber KHIGH -
    // KLOW, and KHIGH is reached before SHIGH.
    const double STEPNOISE = (SHIGH - SLOW) / STEPS;
    KMIN = KLOW + (S - SLOW) / STEPNOISE;
  }
  if (KMIN > KHIGH) KMIN = KHIGH;
  if (KMIN < KLOW) KMIN = KLOW;
  return platform::roundToInt16(KMIN, "smallest aperture KMIN");
}

std::int16_t CALCK(const ARRAYOFSIGNAL& SMWING, double MINW, double MAXW, std::int16_t INDEX,
                   std::int16_t KMIN, std::int16_t KMAX) {
  if (MAXW == MINW) return KMAX;
  const double SPAN = static_cast<double>(std::int32_t{KMAX} - KMIN);
  // A wing at MINW gives KMIN and one at MAXW gives KMAX: with KMIN = 2, KMAX = 10 and a wing
  // halfway between, K = 2 + 8 * 0.5 = 6. A negative KMIN can make K negative.
  const double K = KMIN + SPAN * (SMWING[INDEX] - MINW) / (MAXW - MINW);
  return platform::roundToInt16(K, "raw aperture");
}

void DYNCALCK(const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& YPREL, const ARRAYOFSIGNAL& SMWING,
              ARRAYOFSIGNAL& SUM, MAIN::ARRAYOFAPERT& KDYN, MAIN::ARRAYOFINT& K1DYN,
              MAIN::ARRAYOFINT& KMINDYN, double MINW, double MAXW,
              const MAIN::DYNAPPROXPARAM& ADAPPROX, std::int16_t LSIGNAL) {
  const std::int16_t KMAX = ADAPPROX.NMAX;
  const std::int32_t REESTIMATEABOVE = std::int32_t{KMAX} - ADAPPROX.NSUB;
  std::int16_t KMIN = 0;
  double S = 0.0;
  for (int I = 1; I <= LSIGNAL; ++I) {
    const auto index = static_cast<std::int16_t>(I);
    const std::int16_t K1 = CALCK(SMWING, MINW, MAXW, index, KMIN, KMAX);
    if (K1 > 0) {
      KDYN[I] = platform::toUint8(K1, "aperture KDYN");
      // With NMAX = 25 and NSUB = 5 the apertures 21 to 25 measure the noise anew.
      if (KDYN[I] > REESTIMATEABOVE) {
        const double S1 = S;
        S = limitedEstimate(
            S1, NOISELEVELEVAL(X, YPREL, ADAPPROX.SCANNOISEEVAL, index, LSIGNAL));
      }
      // KMIN is updated after K1 was taken, so it acts from the next sample on. A sample with K1
      // of 0 or less skips this and passes S and KMIN on as they were.
      KMIN = CALCKMIN(ADAPPROX.NLOW, ADAPPROX.NHIGH, S, ADAPPROX.SLOW, ADAPPROX.SHIGH);
    } else {
      KDYN[I] = 0;
    }
    K1DYN[I] = K1;
    KMINDYN[I] = KMIN;
    SUM[I] = S;
  }
}

void DYNSGFILTERING(const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& YAP, const MAIN::ARRAYOFAPERT& KDYN,
                    std::int16_t STARTINDEX, std::int16_t LSIGNAL) {
  ARRAYOFSCAN W;
  for (int i = STARTINDEX; i <= LSIGNAL; ++i) {
    const std::uint8_t N = platform::toUint8(2 * KDYN[i] + 1, "approximation window 2K + 1");
    FLTSCAN::APER(W, X, N, static_cast<std::int16_t>(i), LSIGNAL);
    YAP[i] = FLTSCAN::SAVITZKY(W, N);
  }
}

void DYNAPPROXIMATION(const ARRAYOFSIGNAL& T, const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& YPREL1,
                      ARRAYOFSIGNAL& YPREL2, ARRAYOFSIGNAL& YAPPREL, ARRAYOFSIGNAL& YAPP,
                      ARRAYOFSIGNAL& WING, ARRAYOFSIGNAL& SMWING1, ARRAYOFSIGNAL& SMWING2,
                      ARRAYOFSIGNAL& SUM, MAIN::ARRAYOFAPERT& KDYN, MAIN::ARRAYOFINT& KDYN1,
                      MAIN::ARRAYOFINT& KMINDYN, const MAIN::DYNAPPROXPARAM& ADAPPROX,
                      std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE) {
  const platform::RoutineScope ROUTINE("DYNAPPROXIMATION");
  (void)T;
  showStep(14, "Preliminary signal smoothing... ");
  FILTERING(X, YPREL1, ADAPPROX.PRELFLT, 1, LSIGNAL, CONSOLE);
  showStep(15, secondPrefilterMessage(CONSOLE));
  FILTERING(YPREL1, YPREL2, ADAPPROX.PRELFLT2, 1, LSIGNAL, CONSOLE);
  showStep(16, "Calculating Wings... ");
  CALCWINGS(YPREL2, WING, ADAPPROX.SCANWINGS, LSIGNAL);
  showStep(17, "Smoothing Wings... ");
  SMOOTHWINGS(WING, SMWING1, ADAPPROX.FLTWINGS, LSIGNAL, CONSOLE);
  showStep(18, "Smoothing Wings (second pass)... ");
  SMOOTHWINGS(SMWING1, SMWING2, ADAPPROX.FLTWINGS, LSIGNAL, CONSOLE);
  const double MAXW = MAXWING(SMWING2, LSIGNAL);
  const double MINW = MINWING(SMWING2, LSIGNAL);
  showStep(19, "Calculating Kdyn... ");
  DYNCALCK(X, YPREL2, SMWING2, SUM, KDYN, KDYN1, KMINDYN, MINW, MAXW, ADAPPROX, LSIGNAL);
  showStep(20, "Dynamical approximation filtering... ");
  DYNSGFILTERING(X, YAPPREL, KDYN, 1, LSIGNAL);
  showStep(21, "Dynamical approximation filtering (second pass)... ");
  // The second pass smooths the first one's output with the same apertures. It needs its own
  // target array, because the windows read neighbours that an in-place pass would already have
  // overwritten.
  DYNSGFILTERING(YAPPREL, YAPP, KDYN, 1, LSIGNAL);
}

LENGTHNEED DYNAPPROXMINLENGTH(const MAIN::DYNAPPROXPARAM& D) {
  LENGTHNEED need = LONGER(FILTERNEED(D.PRELFLT), FILTERNEED(D.PRELFLT2));
  need = LONGER(need, WINDOWNEED(D.SCANWINGS, "the wing measure"));
  need = LONGER(need, FILTERNEED(D.FLTWINGS));
  need = LONGER(need, WINDOWNEED(D.SCANNOISEEVAL, "the noise estimate"));
  return LONGER(need, APERTURENEED(D.NMAX, "the largest aperture NMAX"));
}

}  // namespace ADAPTIVE
