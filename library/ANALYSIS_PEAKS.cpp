/*
 * Locates the sharp peak and the round top in one realization and folds their coordinates into
 * running moments. For each top the section walk starts from the maximum found just before, and
 * the result then feeds the accumulators, the log and the console. The moments belong to the
 * caller and must start at zero. GETCOORDMAX has to run once per realization with an unchanged
 * NUMOFR before GETAVERCOORDMAX turns the sums into statistics.
 */
#include "library/ANALYSIS_PEAKS.h"

#include <cmath>

#include "library/ANALYSIS.h"
#include "platform/checked.h"
#include "platform/console.h"
#include "platform/numfmt.h"
#include "platform/textfile.h"
#include "platform/rterror.h"

namespace ANALYSIS {

namespace {

using MAIN::ARRAYOFSIGNAL;
using platform::fmtFixed;
using platform::fmtInt;

// The coordinates of one top in one realization.
struct TOP {
  std::int16_t NUMSM = 0;  // width of the maximum
  double XMAXSM = 0;       // position of the maximum
  double YMAXSM = 0;       // its height
  std::int16_t SEC1 = 0;   // run at or above SECTH around it
  std::int16_t SEC2 = 0;
  double XMAXSC = 0;  // the run's midpoint
};

TOP findTop(const ARRAYOFSIGNAL& YF, int X1, int X2) {
  TOP t;
  FINDSIMLE(YF, X1, X2, t.NUMSM, t.XMAXSM, t.YMAXSM);
  // Has to follow the maximum search, whose XMAXSM is the starting point of the walk.
  FINDSECTION(YF, X1, X2, t.XMAXSM, t.SEC1, t.SEC2, t.XMAXSC);
  return t;
}

void addMoments(double& MAT, double& DIS, double value, std::int16_t NUMOFR) {
  // Dividing each term by NUMOFR makes these a mean and a mean square only after the last
  // realization; until then they are partial sums.
  MAT = MAT + value / NUMOFR;
  DIS = DIS + value * value / NUMOFR;
}

void appendLog(const std::string& FNAMEPROT, const TOP& pik, const TOP& rnd) {
  bool created = false;
  platform::TextWriter f = platform::TextWriter::appendOrCreate(FNAMEPROT, created);
  f.writeln(" Pik: XMA=" + fmtFixed(pik.XMAXSM, 9, 5) + " YMA=" + fmtFixed(pik.YMAXSM, 9, 5) +
            " Width=" + fmtInt(pik.NUMSM, 3));
  f.writeln("  XMAsc=" + fmtFixed(pik.XMAXSC, 9, 5) + " I1=" + fmtInt(pik.SEC1, 3) +
            " I2=" + fmtInt(pik.SEC2, 3));
  f.writeln(" Rnd:  XMA=" + fmtFixed(rnd.XMAXSM, 9, 5) + " YMA=" + fmtFixed(rnd.YMAXSM, 9, 5) +
            " Width=" + fmtInt(rnd.NUMSM, 3));
  f.writeln(" XMAsc=" + fmtFixed(rnd.XMAXSC, 9, 5) + " I1=" + fmtInt(rnd.SEC1, 3) +
            " I2=" + fmtInt(rnd.SEC2, 3));
  f.close();
}

// "Pik: " or "Rnd: " and the top's position, height and midpoint, :9:4.
std::string consoleLine(const char* head, const TOP& t) {
  return std::string(head) + "XMA=" + fmtFixed(t.XMAXSM, 9, 4) +
         " YMA=" + fmtFixed(t.YMAXSM, 9, 4) + " XMAsc=" + fmtFixed(t.XMAXSC, 9, 4);
}

// " MAT(tag)=" mean " DIS(tag)=" variance, deltaGap "Delta(tag)=" the mean
// squared deviation from `truth`; MAT a mean, DIS a mean square.
std::string statistics(const char* tag, double MAT, double DIS, double truth,
                       const char* deltaGap) {
  // Mean square minus squared mean. Positions 149 and 152 give MAT 150.5 and DIS 22652.5, so the
  // variance is 2.25; with truth 150 the delta is 0.25 + 2.25 = 2.5, the mean of 1 and 4.
  const double variance = DIS - MAT * MAT;
  const double bias = truth - MAT;
  const double delta = bias * bias + variance;
  const std::string t(tag);
  return " MAT(" + t + ")=" + REALTOSTR(MAT) + " DIS(" + t + ")=" + REALTOSTR(variance) + deltaGap +
         "Delta(" + t + ")=" + REALTOSTR(delta);
}

}  // namespace

void FINDSIMLE(const ARRAYOFSIGNAL& YF, int X1, int X2, std::int16_t& NUMOFMAX, double& XXMAX,
               double& YMAX) {
  double FLOAT1 = YF[X1];
  int I1 = X1;
  double FLOAT2 = YF[X1];
  int I2 = X1;
  for (int I = X1 + 1; I <= X2; ++I) {
    // The strict comparison keeps the first of equal maxima, while >= below moves on to the last.
    if (YF[I] > FLOAT1) {
      FLOAT1 = YF[I];
      I1 = I;
    }
    if (YF[I] >= FLOAT2) {
      FLOAT2 = YF[I];
      I2 = I;
    }
  }
  // Equal maxima at 148 and 151 give position 149.5 and width 4, even if the samples between them
  // are lower.
  XXMAX = (I1 + I2) * 0.5;
  YMAX = FLOAT1;
  NUMOFMAX = platform::toInt16(I2 - I1 + 1, "width of the maximum");
}

void FINDSECTION(const ARRAYOFSIGNAL& YF, int X1, int X2, double XMAXSM, std::int16_t& SEC1,
                 std::int16_t& SEC2, double& XMAX) {
  // A maximum halfway between two samples starts the walk at the lower one, 149.5 at 149.
  const int IM = static_cast<int>(std::trunc(XMAXSM));
  // Past either end of the signal counts as below the level, so a top that
  // stays high runs to the end sample.
  int I = IM;
  // Steps before testing, so sample IM itself is never compared with SECTH and the run holds at
  // least that sample. The index bound comes first in the condition, which keeps YF[0] from being
  // read.
  do {
    --I;
  } while (!(I < 1 || YF[I] < SECTH || I == X1));
  // The walk stops one sample outside the run, hence the + 1 here and the - 1 for SEC2.
  SEC1 = platform::toInt16(I + 1, "section start");
  I = IM;
  do {
    ++I;
  } while (!(I > MAIN::TESTSIGLENGTH || YF[I] < SECTH || I == X2));
  SEC2 = platform::toInt16(I - 1, "section end");
  XMAX = (SEC1 + SEC2) * 0.5;
}

void GETCOORDMAX(std::int16_t NUMOFR, PEAKMOMENTS& M, const ARRAYOFSIGNAL& YF,
                 const std::string& FNAMEPROT) {
  const platform::RoutineScope ROUTINE("GETCOORDMAX");
  const TOP pik = findTop(YF, X1PIK, X2PIK);
  const TOP rnd = findTop(YF, X1RND, X2RND);
  addMoments(M.MATPIKSM1, M.DISPIKSM1, pik.XMAXSM, NUMOFR);
  addMoments(M.MATPIKSC1, M.DISPIKSC1, pik.XMAXSC, NUMOFR);
  addMoments(M.MATRNDSM1, M.DISRNDSM1, rnd.XMAXSM, NUMOFR);
  addMoments(M.MATRNDSC1, M.DISRNDSC1, rnd.XMAXSC, NUMOFR);
  addMoments(M.MATYPIKSM1, M.DISYPIKSM1, pik.YMAXSM, NUMOFR);
  addMoments(M.MATYRNDSM1, M.DISYRNDSM1, rnd.YMAXSM, NUMOFR);
  appendLog(FNAMEPROT, pik, rnd);
  namespace con = platform::console;
  // The fixed row makes each realization overwrite the two lines of the one before.
  con::gotoXY(1, 20);
  con::writeln(consoleLine("Pik: ", pik));
  con::writeln(consoleLine("Rnd: ", rnd));
}

void GETAVERCOORDMAX(MAIN::OUTPUTSTRING& OUTSTR, std::int16_t& NOUT, const PEAKMOMENTS& M) {
  const platform::RoutineScope ROUTINE("GETAVERCOORDMAX");
  constexpr double HEIGHT = 4.0;  // true height of both tops
  NOUT = 4;
  OUTSTR[1] = " PIK:" + statistics("sim", M.MATPIKSM1, M.DISPIKSM1, XMAXPIK, " ");
  OUTSTR[2] = statistics("sec", M.MATPIKSC1, M.DISPIKSC1, XMAXPIK, "  ") +
              statistics("y", M.MATYPIKSM1, M.DISYPIKSM1, HEIGHT, " ");
  OUTSTR[3] = " RND:" + statistics("sim", M.MATRNDSM1, M.DISRNDSM1, XMAXRND, " ");
  OUTSTR[4] = statistics("sec", M.MATRNDSC1, M.DISRNDSC1, XMAXRND, " ") +
              statistics("y", M.MATYRNDSM1, M.DISYRNDSM1, HEIGHT, " ");
}

}  // namespace ANALYSIS
