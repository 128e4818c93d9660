// Quality measures of a filtered signal against its clean model and the text
// lines they produce for the console, the task protocol and the result tables.
// The caller owns every accumulator: running averages add value / NUMOFR per
// realization, int32 counters add 1 per event and total all realizations.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "library/MAIN.h"
#include "platform/textfile.h"

namespace ANALYSIS {

// A text of at most 8 characters; a longer text given to it keeps its first 8.
struct STR8 {
  static constexpr std::size_t MAXLEN = 8;
  std::string text;

  STR8() = default;
  STR8(std::string_view s) : text(s.substr(0, MAXLEN)) {}
};

// R as R:9:6.
std::string REALTOSTR(double R);

// R as R:4:2, cut to its first 8 characters.
STR8 REALTOSTR_(double R);

// LON as LON:4.
std::string LONGTOSTR(std::int32_t LON);

// Signal-to-noise ratio in dB of YF against X over X1..X2 (both included).
// 0 when X is constant on the range, when the error is zero and when the range
// is empty (X1 = X2 + 1); X1 > X2 + 1 or an index outside the arrays: 201.
double SNR(const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF, std::uint16_t X1,
           std::uint16_t X2);

// SNR over (SCAN div 2) + 1 .. LSIGNAL - SCAN div 2, added to the running
// average SNR1; writes OUTPUTSTR lines 1 ("SNR:") and 2 ("AvSNR:").
// NUMOFR >= 1; a range end outside 0..65535: 201.
void GETSNR(std::int16_t NUMOFR, std::int16_t LSIGNAL, std::int16_t SCAN,
            const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF, double& SNR1,
            MAIN::OUTPUTSTRING& OUTPUTSTR);

// Mean squared and maximum absolute error of YF against X inside the edge zone
// of width SCAN (running averages KAPPA1, MAXD1), abnormal output samples
// (KREACT), the added spikes of SPPOS/SPNEG (ALLPOS1, ALLNEG1) and, when
// SPDET = 1, whether a detector's map IDSPPOS/IDSPNEG marks each one within
// SCAN div 2 samples (TRUPOS1/FALPOS1, TRUNEG1/FALNEG1). KREACTIND is only
// shown. Writes OUTSTR lines 1..9 and NOUT := 9. NUMOFR >= 1, LSIGNAL within
// the arrays; a counter past the int32 range: 215.
void GETCURRRESULTS(std::int16_t NUMOFR, std::int16_t LSIGNAL, std::int16_t SCAN, double& KAPPA1,
                    double& MAXD1, std::int32_t& KREACT, std::int32_t& KREACTIND,
                    std::int32_t& FALPOS1, std::int32_t& TRUPOS1, std::int32_t& FALNEG1,
                    std::int32_t& TRUNEG1, std::int32_t& ALLPOS1, std::int32_t& ALLNEG1,
                    std::uint8_t SPDET, const MAIN::ARROFSP& SPPOS, const MAIN::ARROFSP& SPNEG,
                    const MAIN::ARROFSP& IDSPPOS, const MAIN::ARROFSP& IDSPNEG,
                    const MAIN::ARRAYOFSIGNAL& X, const MAIN::ARRAYOFSIGNAL& YF,
                    MAIN::OUTPUTSTRING& OUTSTR, std::int16_t& NOUT);

// Lines 1..NUMOUT of OUTSTR to the console at the cursor, each with a line
// end; nothing for NUMOUT < 1, NUMOUT > 12 stops with 201 after line 12.
void WRITEOUTPUT(const MAIN::OUTPUTSTRING& OUTSTR, std::int16_t NUMOUT);

// The same into the open file F, each line with CR LF.
void SAVETOFILEOUTPUT(platform::TextWriter& F, const MAIN::OUTPUTSTRING& OUTSTR,
                      std::int16_t NUMOUT);

}  // namespace ANALYSIS
