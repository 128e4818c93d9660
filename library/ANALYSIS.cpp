#include "library/ANALYSIS.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/checked.h"
#include "platform/console.h"
#include "platform/numfmt.h"
#include "platform/rterror.h"

namespace ANALYSIS {

namespace {

constexpr double LN10 = 2.302585092994046;

// Adds one event to an int32 total; past the int32 range: 215 naming it.
void countEvent(std::int32_t& counter, const char* what) {
  if (counter == std::numeric_limits<std::int32_t>::max())
    platform::fail(platform::E_INT_OVERFLOW, std::string(what) + " counter past the int32 range");
  ++counter;
}

// True when MAP holds a nonzero mark anywhere in I0..I1 (indices checked).
bool anyMarked(const MAIN::ARROFSP& MAP, int I0, int I1) {
  for (int I = I0; I <= I1; ++I)
    if (MAP[I] != 0) return true;
  return false;
}

// One sign of the detection check at sample I: the added spike counts as
// found (TRU) when DETECTED marks one within H samples of I, else as false.
void checkDetection(const MAIN::ARROFSP& DETECTED, int I, int H, int LSIGNAL, std::int32_t& TRU,
                    std::int32_t& FAL) {
  const int I0 = std::max(1, I - H);
  const int I1 = std::min(LSIGNAL, I + H);
  if (anyMarked(DETECTED, I0, I1))
    countEvent(TRU, "true detection");
  else
    countEvent(FAL, "false detection");
}

std::string shortInt(std::int32_t v) { return platform::fmtInt(v, 0); }

// " Pos.sp.(total):" ALLPOS1 " Neg.sp.:(total)" ALLNEG1; also the head of line 6.
std::string spikeTotalsLine(std::int32_t ALLPOS1, std::int32_t ALLNEG1) {
  return " Pos.sp.(total):" + shortInt(ALLPOS1) + " Neg.sp.:(total)" + shortInt(ALLNEG1);
}

// The eight counters, each in 4 columns, joined by two blanks.
std::string countsRow(const std::int32_t (&counts)[8]) {
  std::string row;
  for (std::size_t k = 0; k < 8; ++k) {
    if (k > 0) row += "  ";
    row += LONGTOSTR(counts[k]);
  }
  return row;
}

}  // namespace

std::string REALTOSTR(double R) { return platform::fmtFixed(R, 9, 6); }

STR8 REALTOSTR_(double R) { return STR8(platform::fmtFixed(R, 4, 2)); }

std::string LONGTOSTR(std::int32_t LON) { return platform::fmtInt(LON, 4); }

double SNR(const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF, std::uint16_t X1,
           std::uint16_t X2) {
  const int N = static_cast<int>(X2) - static_cast<int>(X1) + 1;
  if (N < 0)
    platform::fail(platform::E_RANGE, "SNR range " + std::to_string(X1) + ".." +
                                          std::to_string(X2) + " runs backwards");
  // An empty range has no power to compare; it reads as "no measurable error".
  if (N == 0) return 0.0;
  double sum = 0.0;
  for (int i = X1; i <= X2; ++i) sum += X[i];
  const double S = sum / N;
  double power = 0.0;
  double error = 0.0;
  for (int i = X1; i <= X2; ++i) {
    power += (X[i] - S) * (X[i] - S);
    error += (YF[i] - X[i]) * (YF[i] - X[i]);
  }
  const double PS = power / N;
  const double A1 = error / N;
  if (PS > 0.0 && A1 != 0.0) return 10.0 * std::log(PS / A1) / LN10;
  return 0.0;
}

void GETSNR(std::int16_t NUMOFR, std::int16_t LSIGNAL, std::int16_t SCAN,
            const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF, double& SNR1,
            MAIN::OUTPUTSTRING& OUTPUTSTR) {
  const platform::RoutineScope ROUTINE("GETSNR");
  const int h = SCAN / 2;
  const auto X1 = platform::narrow<std::uint16_t>(h + 1, "SNR range start");
  const auto X2 = platform::narrow<std::uint16_t>(LSIGNAL - h, "SNR range end");
  const double SNRCURR = SNR(X, YF, X1, X2);
  SNR1 = SNR1 + SNRCURR / NUMOFR;
  OUTPUTSTR[1] = "SNR:" + REALTOSTR_(SNRCURR).text;
  OUTPUTSTR[2] = "AvSNR:" + REALTOSTR_(SNR1).text;
}

void GETCURRRESULTS(std::int16_t NUMOFR, std::int16_t LSIGNAL, std::int16_t SCAN, double& KAPPA1,
                    double& MAXD1, std::int32_t& KREACT, std::int32_t& KREACTIND,
                    std::int32_t& FALPOS1, std::int32_t& TRUPOS1, std::int32_t& FALNEG1,
                    std::int32_t& TRUNEG1, std::int32_t& ALLPOS1, std::int32_t& ALLNEG1,
                    std::uint8_t SPDET, const MAIN::ARROFSP& SPPOS, const MAIN::ARROFSP& SPNEG,
                    const MAIN::ARROFSP& IDSPPOS, const MAIN::ARROFSP& IDSPNEG,
                    const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF,
                    MAIN::OUTPUTSTRING& OUTSTR, std::int16_t& NOUT) {
  const platform::RoutineScope ROUTINE("GETCURRRESULTS");
  const int h = SCAN / 2;
  // For an even SCAN this is one more than the samples summed below; the
  // divisor stays, as every result table written so far was computed with it.
  const int N = LSIGNAL - SCAN + 1;

  double KAPPA = 0.0;
  double MAXD = 0.0;
  for (int I = h + 1; I <= LSIGNAL - h; ++I) {
    const double R = std::fabs(X[I] - YF[I]);
    KAPPA = KAPPA + R * R / N;
    if (R > MAXD) MAXD = R;
    if (R > MAIN::ABNORMTHRESHOLD) countEvent(KREACT, "abnormal sample");
  }
  KAPPA1 = KAPPA1 + KAPPA / NUMOFR;
  MAXD1 = MAXD1 + MAXD / NUMOFR;

  for (int I = 1; I <= LSIGNAL; ++I) {
    if (SPPOS[I] == 1) countEvent(ALLPOS1, "positive spike");
    if (SPNEG[I] == 1) countEvent(ALLNEG1, "negative spike");
    if (SPDET != 1) continue;
    if (SPPOS[I] == 1) checkDetection(IDSPPOS, I, h, LSIGNAL, TRUPOS1, FALPOS1);
    if (SPNEG[I] == 1) checkDetection(IDSPNEG, I, h, LSIGNAL, TRUNEG1, FALNEG1);
  }

  NOUT = 9;
  OUTSTR[1] = " MSE=" + REALTOSTR(KAPPA) + "; Aver MSE=" + REALTOSTR(KAPPA1);
  OUTSTR[2] = " MAE=" + REALTOSTR(MAXD) + "; Aver MAE=" + REALTOSTR(MAXD1);
  OUTSTR[3] =
      " Abnorm. before flt: " + shortInt(KREACTIND) + " Abnorm. after flt.:" + shortInt(KREACT);
  OUTSTR[4] = spikeTotalsLine(ALLPOS1, ALLNEG1);
  OUTSTR[5] = " True det.(P):" + shortInt(TRUPOS1) + " False det(P):" + shortInt(FALPOS1);
  OUTSTR[6] = spikeTotalsLine(ALLPOS1, ALLNEG1) + " True det.(N):" + shortInt(TRUNEG1) +
              " False det(N):" + shortInt(FALNEG1);
  OUTSTR[7] = REALTOSTR(KAPPA1);
  OUTSTR[8] = REALTOSTR(MAXD1);
  OUTSTR[9] = countsRow({KREACTIND, KREACT, ALLPOS1, ALLNEG1, TRUPOS1, FALPOS1, TRUNEG1, FALNEG1});
}

void WRITEOUTPUT(const MAIN::OUTPUTSTRING& OUTSTR, std::int16_t NUMOUT) {
  for (int I = 1; I <= NUMOUT; ++I) platform::console::writeln(OUTSTR[I]);
}

void SAVETOFILEOUTPUT(platform::TextWriter& F, const MAIN::OUTPUTSTRING& OUTSTR,
                      std::int16_t NUMOUT) {
  for (int I = 1; I <= NUMOUT; ++I) F.writeln(OUTSTR[I]);
}

}  // namespace ANALYSIS
