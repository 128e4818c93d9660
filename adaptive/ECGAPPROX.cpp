/*
 * Smooths an ECG signal with one fixed Savitzky-Golay aperture outside the samples XQ..XS and
 * searches for a suitable one inside them. ADAPROXECG splits the signal into four stretches, and
 * CALCYRES fills value, residual and aperture for one stretch. The search shrinks the inner
 * half-width until the residual after the complex is rough enough against the residual inside it,
 * or the smallest half-width has been tried.
 */
#include "adaptive/ECGAPPROX.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "adaptive/CONSOLEVARIANT.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_SG.h"
#include "library/INPDATA.h"
#include "platform/checked.h"
#include "platform/rterror.h"

namespace ADAPTIVE {

using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;

namespace {

// A stretch of samples FIRST..LAST, empty when LAST < FIRST.
struct RANGE {
  int FIRST;
  int LAST;
};

// FIRST..LAST clipped to the signal 1..LSIGNAL.
RANGE inSignal(int FIRST, int LAST, std::int16_t LSIGNAL) {
  return {std::max(FIRST, 1), std::min(LAST, static_cast<int>(LSIGNAL))};
}

// ADAPROXECG.CALCYRES: the stretch R smoothed with the half-width NAP,
// its residual and its aperture.
void CALCYRES(RANGE R, const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& YAP, int NAP, ARRAYOFSIGNAL& YRES,
              MAIN::ARRAYOFAPERT& K, std::int16_t LSIGNAL) {
  // An empty stretch leaves before the conversions, so NAP is not checked for it; XQ = 1 makes
  // BEFORE 1..0, which is empty.
  if (R.LAST < R.FIRST) return;
  const std::uint8_t SCAN = platform::toUint8(2 * NAP + 1, "ECG approximation window 2K + 1");
  const std::uint8_t APERTURE = platform::toUint8(NAP, "ECG aperture");
  ARRAYOFSCAN W;
  for (int I = R.FIRST; I <= R.LAST; ++I) {
    FLTSCAN::APER(W, X, SCAN, static_cast<std::int16_t>(I), LSIGNAL);
    YAP[I] = FLTSCAN::SAVITZKY(W, SCAN);
    YRES[I] = X[I] - YAP[I];
    K[I] = APERTURE;
  }
}

double stdevOf(RANGE R, const ARRAYOFSIGNAL& YRES) {
  return STDEV(static_cast<std::int16_t>(R.FIRST), static_cast<std::int16_t>(R.LAST), YRES);
}

// The roughness after the complex against the roughness inside it; a
// smooth inside (which an exact reproduction gives) counts as infinitely
// rough outside unless the outside is smooth too.
double residualRatio(double STDEVOUT, double STDEVIN) {
  if (STDEVIN == 0.0) return STDEVOUT > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
  return STDEVOUT / STDEVIN;
}

}  // namespace

double STDEV(std::int16_t X1, std::int16_t X2, const ARRAYOFSIGNAL& R) {
  int KOL = X2 >= X1 ? X2 - X1 + 1 : 0;
  double MX1 = 0.0;
  for (int i = X1; i <= X2; ++i) MX1 = MX1 + R[i];
  if (KOL != 0) MX1 = MX1 / KOL;
  double DX1 = 0.0;
  for (int i = X1; i <= X2; ++i) DX1 = DX1 + (R[i] - MX1) * (R[i] - MX1);
  // Above 30 samples the divisor is one less than the count, so 31 values are divided by 30, and
  // 30 values by 30 too. An empty range skips both divisions and returns 0.
  if (KOL > 30) KOL = KOL - 1;
  if (KOL != 0) DX1 = std::sqrt(DX1 / KOL);
  return DX1;
}

void ADAPROXECG(const ARRAYOFSIGNAL& T, const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& YAP,
                ARRAYOFSIGNAL& YRES, MAIN::ARRAYOFAPERT& K, const MAIN::ADAPRECG& ADECG,
                std::int16_t LSIGNAL, CONSOLEVARIANT CONSOLE) {
  const platform::RoutineScope ROUTINE("ADAPROXECG");
  (void)T;
  MAIN::ADAPRECG E = ADECG;
  // The search counts down, so it must start from the larger limit; the swap touches the local
  // copy only.
  if (E.NMIN1 < E.NMIN2) std::swap(E.NMIN1, E.NMIN2);
  const RANGE BEFORE = inSignal(1, E.XQ - 1, LSIGNAL);
  const RANGE QRS = inSignal(E.XQ, E.XS, LSIGNAL);
  const RANGE AFTER = inSignal(E.XS + 1, E.XL, LSIGNAL);
  const RANGE REST = inSignal(E.XL + 1, LSIGNAL, LSIGNAL);
  CALCYRES(BEFORE, X, YAP, E.NMAX, YRES, K, LSIGNAL);
  int NAD = E.NMIN1;
  double R_IN_OUT = 0.0;
  do {
    CALCYRES(QRS, X, YAP, NAD, YRES, K, LSIGNAL);
    CALCYRES(AFTER, X, YAP, E.NMAX, YRES, K, LSIGNAL);
    R_IN_OUT = residualRatio(stdevOf(AFTER, YRES), stdevOf(QRS, YRES));
    if (REALTIMECONSOLE(CONSOLE))
      INPDATA::SAVETOFILEECGR_N(ECGSEARCHLOG, R_IN_OUT, static_cast<std::int16_t>(NAD));
    // NAD drops before the test: with NMIN1 = 5 and NMIN2 = 3 at most 5, 4 and 3 are tried. The
    // QRS stretch keeps the results of the last pass, made with NAD + 1.
    NAD = NAD - 1;
  } while (!(R_IN_OUT > E.RS || NAD < E.NMIN2));
  CALCYRES(REST, X, YAP, E.NMAX, YRES, K, LSIGNAL);
}

LENGTHNEED ECGAPPROXMINLENGTH(const MAIN::ADAPRECG& E) {
  // The search starts at the larger of the two and only narrows, so that one sets the need.
  return LONGER(APERTURENEED(E.NMAX, "the aperture NMAX"),
                APERTURENEED(std::max(E.NMIN1, E.NMIN2), "the first QRS aperture"));
}

}  // namespace ADAPTIVE
