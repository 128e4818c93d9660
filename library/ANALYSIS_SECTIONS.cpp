#include "library/ANALYSIS_SECTIONS.h"

#include <cmath>
#include <string>

#include "library/ANALYSIS.h"
#include "platform/checked.h"
#include "platform/numfmt.h"
#include "platform/rterror.h"

namespace ANALYSIS {

namespace {

using MAIN::ARRAYOFSIGNAL;
using MAIN::CheckedArray;
using MAIN::OUTPUTSTRING;

// One measured part: its samples and the labels of its two result lines.
struct SECTION {
  // Both ends belong to the part; LAST = FIRST - 1 describes an empty one.
  int FIRST;
  int LAST;
  const char* ERRLABEL;
  const char* SNRLABEL;
};

// N is part of the type, so a table and averages of different lengths do not compile together.
template <long N>
using SECTIONS = CheckedArray<SECTION, 1, N>;
template <long N>
using AVERAGES = CheckedArray<SECTIONAVERAGES, 1, N>;

const SECTIONS<9> TESTSIGNALSECTIONS{{{
    {10, 40, "Hom 10- 40: mse=", "Hom 10 - 40: SNR="},
    {40, 60, "Edg 40- 60: mse=", "Edg 40 - 60: SNR="},
    {90, 110, "H-S 90-110: mse=", "H-S 90 -110: SNR="},
    {110, 140, "SLT110-140: mse=", "Slt 110-140: SNR="},
    {140, 160, "Pik140-160: mse=", "Pik 140-160: SNR="},
    {160, 190, "Slt160-190: mse=", "Slt 160-190: SNR="},
    {190, 210, "S-H190-210: mse=", "S-H 190-210: SNR="},
    {240, 260, "H-R240-260: mse=", "H-R 240-260: SNR="},
    {265, 285, "Rnd265-285: mse=", "Rnd 265-285: SNR="},
}}};

// The regions meet without sharing a sample, unlike the Test signal sections: 1, 100, 140, 300
// become 1..99, 100..140 and 141..300.
SECTIONS<3> ecgRegions(int I_BEG, int I_Q, int I_S, int I_END) {
  return {{{
      {I_BEG, I_Q - 1, "Beffore QRS: mse=", "Before QRS: SNR="},
      {I_Q, I_S, "QRS-complex: mse=", "QRS-complex: SNR="},
      {I_S + 1, I_END, "after QRS: mse=", "After QRS: SNR="},
  }}};
}

// The averages of one measure, each as R:9:6, joined by two blanks.
template <long N>
std::string joinedAverages(const AVERAGES<N>& aver, double SECTIONAVERAGES::*measure) {
  // The member pointer selects the field, so one routine serves both the MSE and the MAE line.
  std::string line;
  for (long k = 1; k <= N; ++k) {
    if (k > 1) line += "  ";
    line += REALTOSTR(aver[k].*measure);
  }
  return line;
}

// Errors of every part into its averages; lines 1..N, then the joined MSE
// and MAE averages as lines N + 1 and N + 2.
template <long N>
void measureErrors(std::int16_t NUMOFR, const SECTIONS<N>& parts, AVERAGES<N>& aver,
                   const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& YF, OUTPUTSTRING& OUTSTR,
                   std::int16_t& NOUT) {
  for (long k = 1; k <= N; ++k) {
    double MSE = 0.0;
    double MAE = 0.0;
    ERRORS(X, YF, parts[k].FIRST, parts[k].LAST, MSE, MAE);
    // The average shown is a partial sum until the last realization: with NUMOFR = 4 and an MSE of
    // 2 each time it reads 0.5 after the first and 2 after the fourth.
    aver[k].MSE = aver[k].MSE + MSE / NUMOFR;
    aver[k].MAE = aver[k].MAE + MAE / NUMOFR;
    OUTSTR[k] = parts[k].ERRLABEL + REALTOSTR(MSE) + " mae=" + REALTOSTR(MAE) +
                " Aver mse=" + REALTOSTR(aver[k].MSE) + " Aver mae" + REALTOSTR(aver[k].MAE);
  }
  OUTSTR[N + 1] = joinedAverages(aver, &SECTIONAVERAGES::MSE);
  OUTSTR[N + 2] = joinedAverages(aver, &SECTIONAVERAGES::MAE);
  // N is 3 or 9 here, so the cast loses nothing; a longer table must still leave room in OUTSTR
  // for the two joined lines.
  NOUT = static_cast<std::int16_t>(N + 2);
}

// SNR of every part into its average; lines 1..N. Returns the current
// values' texts, which the ECG's joined line shows beside the averages.
template <long N>
CheckedArray<STR8, 1, N> measureSnr(std::int16_t NUMOFR, const SECTIONS<N>& parts,
                                    AVERAGES<N>& aver, const ARRAYOFSIGNAL& X,
                                    const ARRAYOFSIGNAL& YF, OUTPUTSTRING& OUTPUTSTR2) {
  CheckedArray<STR8, 1, N> current;
  for (long k = 1; k <= N; ++k) {
    // SNR takes unsigned bounds, and narrow stops on a negative index instead of letting it wrap.
    // An empty part such as 1..0 passes and yields 0, which still enters the average.
    const double value =
        SNR(X, YF, platform::narrow<std::uint16_t>(parts[k].FIRST, "section start"),
            platform::narrow<std::uint16_t>(parts[k].LAST, "section end"));
    // The decibel values themselves are averaged, not the power ratios: 10 dB and 20 dB give 15
    // dB.
    aver[k].SNR = aver[k].SNR + value / NUMOFR;
    current[k] = REALTOSTR_(value);
    OUTPUTSTR2[k] = parts[k].SNRLABEL + current[k].text + " AvSNR=" + REALTOSTR_(aver[k].SNR).text;
  }
  return current;
}

[[noreturn]] void badEcgLine(const std::string& what) {
  platform::fail(platform::E_RANGE, "ECG line of filters.txt: " + what);
}

std::string named(const char* field, int value) {
  return std::string(field) + " " + std::to_string(value);
}

void requireWithin(const char* field, int value, int lo, int hi, int length) {
  if (value < lo || value > hi)
    badEcgLine(named(field, value) + " lies outside the signal 1.." + std::to_string(length));
}

}  // namespace

void ERRORS(const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& YF, int I0, int I1, double& MSE,
            double& MAE) {
  // For an empty or reversed range N is zero or negative, but the loop then does not run and
  // nothing is divided by it. Differences of 1, -3 and 2 give MSE = (1 + 9 + 4) / 3 = 4.667 and
  // MAE = 3.
  const int N = I1 - I0 + 1;
  MSE = 0.0;
  MAE = 0.0;
  for (int I = I0; I <= I1; ++I) {
    const double R = std::fabs(X[I] - YF[I]);
    if (R > MAE) MAE = R;
    MSE = MSE + R * R / N;
  }
}

void GETADDITIONAL(std::int16_t NUMOFR, TESTSECTIONS& AVER, const ARRAYOFSIGNAL& X,
                   const ARRAYOFSIGNAL& YF, OUTPUTSTRING& OUTSTR, std::int16_t& NOUT) {
  const platform::RoutineScope ROUTINE("GETADDITIONAL");
  measureErrors(NUMOFR, TESTSIGNALSECTIONS, AVER, X, YF, OUTSTR, NOUT);
}

void GETADDSNR(std::int16_t NUMOFR, const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& YF,
               TESTSECTIONS& AVER, OUTPUTSTRING& OUTPUTSTR2) {
  const platform::RoutineScope ROUTINE("GETADDSNR");
  measureSnr(NUMOFR, TESTSIGNALSECTIONS, AVER, X, YF, OUTPUTSTR2);
  std::string line;
  // Each average brings its own frame, so two marks stand between neighbours: " ! 3.00 !  ! 4.50 !
  // ". No line count is returned; the caller has to know that ten lines are filled.
  for (long k = 1; k <= 9; ++k) line += " ! " + REALTOSTR_(AVER[k].SNR).text + " ! ";
  OUTPUTSTR2[10] = line;
}

void GETADDITIONALECG(std::int16_t NUMOFR, std::int16_t I_BEG, std::int16_t I_Q, std::int16_t I_S,
                      std::int16_t I_END, ECGREGIONS& AVER, const ARRAYOFSIGNAL& X,
                      const ARRAYOFSIGNAL& YF, OUTPUTSTRING& OUTSTR, std::int16_t& NOUT) {
  const platform::RoutineScope ROUTINE("GETADDITIONALECG");
  measureErrors(NUMOFR, ecgRegions(I_BEG, I_Q, I_S, I_END), AVER, X, YF, OUTSTR, NOUT);
}

void GETADDSNRECG(std::int16_t NUMOFR, std::int16_t I_BEG, std::int16_t I_Q, std::int16_t I_S,
                  std::int16_t I_END, const ARRAYOFSIGNAL& X, const ARRAYOFSIGNAL& YF,
                  ECGREGIONS& AVER, OUTPUTSTRING& OUTPUTSTR2) {
  const platform::RoutineScope ROUTINE("GETADDSNRECG");
  const auto current =
      measureSnr(NUMOFR, ecgRegions(I_BEG, I_Q, I_S, I_END), AVER, X, YF, OUTPUTSTR2);
  std::string line;
  for (long k = 1; k <= 3; ++k)
    line += "! " + current[k].text + "! " + REALTOSTR_(AVER[k].SNR).text + "! ";
  OUTPUTSTR2[4] = line;
}

void CHECKECGREGIONS(const MAIN::SIGECGPARAM& ECG) {
  const int length = ECG.SIGLENGTH;
  // The regions start..Q-1, Q..S and S+1..end: a region that holds samples
  // lies within the signal; an empty one may begin just past the signal's
  // end or end just before its start. Under the order below that leaves the
  // first indices start and Q within 1..length + 1, the last ones S and end
  // within 0..length.
  requireWithin("start index", ECG.STARTINDEX, 1, length + 1, length);
  requireWithin("end index", ECG.ENDINDEX, 0, length, length);
  requireWithin("Q index", ECG.QINDEX, 1, length + 1, length);
  requireWithin("S index", ECG.SINDEX, 0, length, length);
  // A region may be empty (it then measures 0), never reversed.
  if (ECG.QINDEX < ECG.STARTINDEX)
    badEcgLine(named("Q index", ECG.QINDEX) + " lies before the " +
               named("start index", ECG.STARTINDEX));
  if (ECG.SINDEX < ECG.QINDEX - 1)
    badEcgLine(named("S index", ECG.SINDEX) + " lies more than one sample before the " +
               named("Q index", ECG.QINDEX));
  if (ECG.ENDINDEX < ECG.SINDEX)
    badEcgLine(named("end index", ECG.ENDINDEX) + " lies before the " +
               named("S index", ECG.SINDEX));
}

}  // namespace ANALYSIS
