// Peak coordinates of the Test signal (signal type 5): where the filtered
// signal has its maximum near the sharp peak (true position 150) and near
// the round top (275), how high and how wide that maximum is, and where the
// part of the top at or above 3.5 lies. Per realization the coordinates go
// to a log and into moment accumulators; after the last realization the
// moments become means, variances and mean squared deviations from the
// true values.
#pragma once
#include <cstdint>
#include <string>

#include "library/MAIN.h"

namespace ANALYSIS {

constexpr int X1PIK = 130;  // search range of the peak, both ends included
constexpr int X2PIK = 170;
constexpr int XMAXPIK = 150;  // true position of the peak
constexpr int X1RND = 260;    // search range of the round top
constexpr int X2RND = 290;
constexpr int XMAXRND = 275;   // true position of the round top
constexpr double SECTH = 3.5;  // level below which the section around a top ends

// Running averages (acc := acc + value / NUMOFR) of the six coordinates
// (MAT) and of their squares (DIS): position of the maximum (SM) and of the
// section's midpoint (SC) of the peak (PIK) and the round top (RND), and
// the height of each maximum (Y).
struct PEAKMOMENTS {
  double MATPIKSM1 = 0, DISPIKSM1 = 0, MATPIKSC1 = 0, DISPIKSC1 = 0;
  double MATRNDSM1 = 0, DISRNDSM1 = 0, MATRNDSC1 = 0, DISRNDSC1 = 0;
  double MATYPIKSM1 = 0, DISYPIKSM1 = 0, MATYRNDSM1 = 0, DISYRNDSM1 = 0;
};

// Maximum of YF over X1..X2 (X1 <= X2): YMAX its value, XXMAX the middle
// of its first and last occurrence, NUMOFMAX the samples from the first to
// the last occurrence, both included.
void FINDSIMLE(const MAIN::ARRAYOFSIGNAL& YF, int X1, int X2, std::int16_t& NUMOFMAX, double& XXMAX,
               double& YMAX);

// The run of YF at or above SECTH around XMAXSM (within X1..X2): SEC1..SEC2
// and its midpoint XMAX. A walk that reaches X1 (X2) stops there whatever
// the value and the run begins at X1 + 1 (ends at X2 - 1); one that starts
// on X1 (X2) walks on. Past either end of the signal counts as below the
// level, so a top that stays high runs to the end sample: the run begins at
// latest with the Test signal's first sample and ends with its last.
void FINDSECTION(const MAIN::ARRAYOFSIGNAL& YF, int X1, int X2, double XMAXSM, std::int16_t& SEC1,
                 std::int16_t& SEC2, double& XMAX);

// The coordinates of both tops of YF into the moments M, four lines
// appended to the log FNAMEPROT (created when missing) and two console
// lines from row 20. NUMOFR >= 1.
void GETCOORDMAX(std::int16_t NUMOFR, PEAKMOMENTS& M, const MAIN::ARRAYOFSIGNAL& YF,
                 const std::string& FNAMEPROT);

// After the last realization: mean, variance and mean squared deviation
// from the true value of every coordinate as OUTSTR lines 1..4; NOUT := 4.
void GETAVERCOORDMAX(MAIN::OUTPUTSTRING& OUTSTR, std::int16_t& NOUT, const PEAKMOMENTS& M);

}  // namespace ANALYSIS
