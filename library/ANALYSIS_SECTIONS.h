// Measures over fixed parts of the signal: the nine sections of the Test
// signal (signal type 5) and the three regions of an ECG loaded from file
// (signal type 6). For each part: mean squared error, maximum absolute error
// and SNR of YF against X, their running averages over the realizations,
// and the result lines. Ranges include both ends; neighbouring Test signal
// sections share their end samples (40, 110, 140, 160, 190, 210).
#pragma once
#include <cstdint>

#include "library/MAIN.h"

namespace ANALYSIS {

// Running averages of one part (acc := acc + value / NUMOFR).
struct SECTIONAVERAGES {
  double MSE = 0, MAE = 0, SNR = 0;
};

// Test signal sections in table order: 1 flat start 10..40, 2 edge 40..60,
// 3 start of the rising slope 90..110, 4 slope 110..140, 5 peak 140..160,
// 6 falling slope 160..190, 7 its end 190..210, 8 start of the round top
// 240..260, 9 round top 265..285.
using TESTSECTIONS = MAIN::CheckedArray<SECTIONAVERAGES, 1, 9>;

// ECG regions: 1 before the QRS complex I_BEG..I_Q - 1, 2 the complex
// I_Q..I_S, 3 after it I_S + 1..I_END.
using ECGREGIONS = MAIN::CheckedArray<SECTIONAVERAGES, 1, 3>;

// Mean squared error MSE and maximum absolute error MAE of YF against X over
// I0..I1; an empty or reversed range gives 0 and 0. Indices outside the
// arrays: 201.
void ERRORS(const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF, int I0, int I1,
            double& MSE, double& MAE);

// Errors of the nine Test signal sections into the MSE and MAE averages of
// AVER. Writes OUTSTR lines 1..9 (one per section), 10 (the nine MSE
// averages) and 11 (the nine MAE averages); NOUT := 11. NUMOFR >= 1.
void GETADDITIONAL(std::int16_t NUMOFR, TESTSECTIONS& AVER, const MAIN::ARRAYOFSIGNAL& X,
                   const MAIN::ARRAYOFSIGNAL& YF, MAIN::OUTPUTSTRING& OUTSTR, std::int16_t& NOUT);

// SNR of the nine Test signal sections into the SNR averages of AVER.
// Writes OUTPUTSTR2 lines 1..9 and 10 (the averages, each framed by " ! ").
void GETADDSNR(std::int16_t NUMOFR, const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF,
               TESTSECTIONS& AVER, MAIN::OUTPUTSTRING& OUTPUTSTR2);

// Errors of the three ECG regions into the MSE and MAE averages of AVER.
// Writes OUTSTR lines 1..3, 4 (MSE averages) and 5 (MAE averages);
// NOUT := 5. The bounds are those CHECKECGREGIONS accepts; an empty region
// measures 0.
void GETADDITIONALECG(std::int16_t NUMOFR, std::int16_t I_BEG, std::int16_t I_Q, std::int16_t I_S,
                      std::int16_t I_END, ECGREGIONS& AVER, const MAIN::ARRAYOFSIGNAL& X,
                      const MAIN::ARRAYOFSIGNAL& YF, MAIN::OUTPUTSTRING& OUTSTR,
                      std::int16_t& NOUT);

// SNR of the three ECG regions into the SNR averages of AVER. Writes
// OUTPUTSTR2 lines 1..3 and 4 (current value and average of each region).
void GETADDSNRECG(std::int16_t NUMOFR, std::int16_t I_BEG, std::int16_t I_Q, std::int16_t I_S,
                  std::int16_t I_END, const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF,
                  ECGREGIONS& AVER, MAIN::OUTPUTSTRING& OUTPUTSTR2);

// The ECG line must place every region that holds samples within the
// signal 1..ECG.SIGLENGTH; an empty region's bounds may lie one past it (Q
// = 1 with S = 0, Q = SIGLENGTH + 1 with S = SIGLENGTH). A region may be
// empty but not reversed (QINDEX >= STARTINDEX, SINDEX >= QINDEX - 1,
// ENDINDEX >= SINDEX). Otherwise 201 naming the field.
void CHECKECGREGIONS(const MAIN::SIGECGPARAM& ECG);

}  // namespace ANALYSIS
