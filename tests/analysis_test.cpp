// Quality measures and their result lines: number texts, SNR ranges, the
// error/abnormal/spike counts and the two line writers.
#include "library/ANALYSIS.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cfenv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/rterror.h"

namespace {

using MAIN::ARRAYOFSIGNAL;
using MAIN::ARROFSP;
using MAIN::OUTPUTSTRING;

// Returns the code of the platform::RunError that `run` throws, or 0 when it finishes without one.
// Anything else thrown passes through and fails the calling test, so a wrong kind of exception
// cannot be mistaken for a stop with a code.
int failureCode(const std::function<void()>& run) {
  try {
    run();
  } catch (const platform::RunError& e) {
    return e.code;
  }
  return 0;
}

// ---------------------------------------------------------------- number texts

TEST(AnalysisText, ShortReal) {
  struct Case {
    double r;
    const char* text;
  };
  // The text has two decimals and is then cut, not rounded, to eight characters: 123456.789
  // becomes "123456.79", nine characters, and loses its last digit to give "123456.7". -9999.99
  // and 99999.99 fill the eight characters exactly and stay whole.
  const Case cases[] = {
      {3.14159, "3.14"},      {-2.5, "-2.50"},        {123456.789, "123456.7"},
      {-9999.99, "-9999.99"}, {99999.99, "99999.99"}, {0.0, "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ANALYSIS::REALTOSTR_(c.r).text, c.text) << c.r;
}

TEST(AnalysisText, Str8KeepsFirstEightCharacters) {
  EXPECT_EQ(ANALYSIS::STR8("abcdefghij").text, "abcdefgh");
  EXPECT_EQ(ANALYSIS::STR8("abc").text, "abc");
}

// Both widths are minimums. Six decimals are padded to nine characters, so 0.5 gets a leading
// blank, while 1234.5 grows to eleven. Whole numbers are padded to four, and 12345 keeps all five
// digits.
TEST(AnalysisText, RealAndLong) {
  EXPECT_EQ(ANALYSIS::REALTOSTR(0.5), " 0.500000");
  EXPECT_EQ(ANALYSIS::REALTOSTR(-0.25), "-0.250000");
  EXPECT_EQ(ANALYSIS::REALTOSTR(1234.5), "1234.500000");
  EXPECT_EQ(ANALYSIS::LONGTOSTR(7), "   7");
  EXPECT_EQ(ANALYSIS::LONGTOSTR(-3), "  -3");
  EXPECT_EQ(ANALYSIS::LONGTOSTR(12345), "12345");
}

// ------------------------------------------------------------------------ SNR

struct Signals {
  std::unique_ptr<ARRAYOFSIGNAL> x = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARRAYOFSIGNAL> yf = std::make_unique<ARRAYOFSIGNAL>();
  // The references bind to what the pointers own, and members are initialized in declaration
  // order, so x and yf must stay declared above X and YF.
  ARRAYOFSIGNAL& X = *x;
  ARRAYOFSIGNAL& YF = *yf;
};

TEST(AnalysisSnr, ZeroWhenCleanSignalFlatOrNoError) {
  Signals s;
  for (int i = 1; i <= 8; ++i) {
    s.X[i] = 2.0;
    s.YF[i] = 2.0 + i;
  }
  // The clean signal has zero power about its mean, so a plain formula would take the logarithm of
  // 0. The result is a defined 0 instead.
  EXPECT_EQ(ANALYSIS::SNR(s.X, s.YF, 1, 8), 0.0) << "flat clean signal, nonzero error";
  // With equal signals the error power is 0 and the ratio would divide by it; this case also has
  // to give 0.
  for (int i = 1; i <= 8; ++i) s.X[i] = s.YF[i];
  EXPECT_EQ(ANALYSIS::SNR(s.X, s.YF, 1, 8), 0.0) << "no error";
}

TEST(AnalysisSnr, ErrorPowerOneHundredthGivesTwenty) {
  Signals s;
  // Clean power about the mean 100, error power 1; errors outside 3..6 are
  // large and must not count.
  for (int i = 1; i <= 8; ++i) {
    // The mean is 5, not 0, so the test notices if it is not subtracted: about the mean the power
    // is 100 and the ratio gives 20 dB, whereas the raw power (225 + 25) / 2 = 125 would give
    // about 20.97.
    s.X[i] = (i % 2 == 1) ? 15.0 : -5.0;
    s.YF[i] = s.X[i] + ((i >= 3 && i <= 6) ? ((i % 2) ? 1.0 : -1.0) : 40.0);
  }
  EXPECT_DOUBLE_EQ(ANALYSIS::SNR(s.X, s.YF, 3, 6), 20.0);
}

TEST(AnalysisSnr, EmptyRangeIsZeroAndBackwardRangeStops) {
  Signals s;
  s.X[5] = 1.0;
  s.YF[5] = 3.0;
  // The program traps 0/0, so the empty range must not reach a division.
  std::feclearexcept(FE_ALL_EXCEPT);
  // A range whose end lies exactly one below its start counts as empty. The floating-point flags
  // are sticky, so the check after both calls covers the two of them together.
  EXPECT_EQ(ANALYSIS::SNR(s.X, s.YF, 6, 5), 0.0);
  EXPECT_EQ(ANALYSIS::SNR(s.X, s.YF, 1, 0), 0.0);
  EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO), 0);
  // An end two below the start is no longer an empty range but a range error, and so is a start at
  // 0, since samples are numbered from 1.
  EXPECT_EQ(failureCode([&] { ANALYSIS::SNR(s.X, s.YF, 7, 5); }), platform::E_RANGE);
  EXPECT_EQ(failureCode([&] { ANALYSIS::SNR(s.X, s.YF, 0, 3); }), platform::E_RANGE);
}

// Ten samples alternating +10/-10 (mean 0, power 100 on every even-length
// range) with errors 3 at samples 1, 2, 9, 10, 2 at 3 and 8, 1 at 4..7, so
// each edge zone gives its own error power.
class AnalysisGetSnr : public ::testing::Test {
 protected:
  static constexpr std::int16_t L = 10;
  Signals s;
  OUTPUTSTRING out;
  void SetUp() override {
    // Entry 0 is padding that keeps err[i] aligned with sample i. The squares add up to 4 * 9 + 2
    // * 4 + 4 * 1 = 48, hence the power 4.8 over all ten samples.
    const double err[L + 1] = {0, 3, 3, 2, 1, 1, 1, 1, 2, 3, 3};
    for (int i = 1; i <= L; ++i) {
      s.X[i] = (i % 2 == 1) ? 10.0 : -10.0;
      s.YF[i] = s.X[i] + err[i];
    }
  }
};

TEST_F(AnalysisGetSnr, EdgeZoneByScan) {
  struct Case {
    std::int16_t scan;
    double snr;  // 10 log10(100 / error power of the range)
    const char* line1;
  };
  // The range is h+1..L-h with h = SCAN / 2 in whole numbers, so 4 and 5 share h = 2 and give the
  // same result, as do 6 and 7, and 10 and 11. On 3..8 the squared errors sum to 12 over six
  // samples, power 2, and 10 log10(50) is 16.99.
  const Case cases[] = {
      {0, 13.187587626244127, "SNR:13.19"},  // 1..10, error power 4.8
      {4, 16.989700043360184, "SNR:16.99"},  // 3..8, error power 2
      {5, 16.989700043360184, "SNR:16.99"},
      {6, 20.0, "SNR:20.00"},  // 4..7, error power 1
      {7, 20.0, "SNR:20.00"},
      {10, 0.0, "SNR:0.00"},  // 6..5: empty
      {11, 0.0, "SNR:0.00"},
  };
  for (const Case& c : cases) {
    // GETSNR adds to snr1, so it has to start from 0 in each case. With one realization the sum
    // equals the value itself.
    double snr1 = 0.0;
    ANALYSIS::GETSNR(1, L, c.scan, s.X, s.YF, snr1, out);
    EXPECT_NEAR(snr1, c.snr, 1e-12) << "SCAN " << c.scan;
    EXPECT_EQ(out[1], c.line1) << "SCAN " << c.scan;
  }
}

TEST_F(AnalysisGetSnr, RunningAverageLine) {
  // The caller keeps the running average: each call adds its SNR divided by the number of
  // realizations, here 20 / 4 = 5. The first line shows the current value and the second the sum
  // so far, which reaches 10 after two of four calls.
  double snr1 = 0.0;
  ANALYSIS::GETSNR(4, L, 6, s.X, s.YF, snr1, out);
  EXPECT_EQ(out[1], "SNR:20.00");
  EXPECT_EQ(out[2], "AvSNR:5.00");
  ANALYSIS::GETSNR(4, L, 6, s.X, s.YF, snr1, out);
  EXPECT_EQ(out[2], "AvSNR:10.00");
}

TEST_F(AnalysisGetSnr, RangeThatDoesNotExistStops) {
  double snr1 = 0.0;
  // 7..4 runs backwards.
  EXPECT_EQ(failureCode([&] { ANALYSIS::GETSNR(1, L, 12, s.X, s.YF, snr1, out); }),
            platform::E_RANGE);
  // LSIGNAL - h = -1 has no unsigned value.
  EXPECT_EQ(failureCode([&] { ANALYSIS::GETSNR(1, 3, 8, s.X, s.YF, snr1, out); }),
            platform::E_RANGE);
}

// ------------------------------------------------------------- GETCURRRESULTS

struct Counters {
  // GETCURRRESULTS adds to counts that the caller owns, except KREACTIND, which it just prints.
  // Keeping them in one struct lets a test clear them all with a single assignment.
  std::int32_t KREACT = 0, KREACTIND = 0, FALPOS1 = 0, TRUPOS1 = 0, FALNEG1 = 0, TRUNEG1 = 0,
               ALLPOS1 = 0, ALLNEG1 = 0;
};

class AnalysisCurrResults : public ::testing::Test {
 protected:
  Signals s;
  std::unique_ptr<ARROFSP> spPos = std::make_unique<ARROFSP>();
  std::unique_ptr<ARROFSP> spNeg = std::make_unique<ARROFSP>();
  std::unique_ptr<ARROFSP> idPos = std::make_unique<ARROFSP>();
  std::unique_ptr<ARROFSP> idNeg = std::make_unique<ARROFSP>();
  Counters c;
  // Both accumulate over calls of run(), like the counters, so a test that runs several
  // independent cases has to set them back to 0 between them.
  double kappa1 = 0.0, maxd1 = 0.0;
  OUTPUTSTRING out;
  std::int16_t nout = 0;

  void run(std::int16_t numofr, std::int16_t lsignal, std::int16_t scan, std::uint8_t spdet = 0) {
    ANALYSIS::GETCURRRESULTS(numofr, lsignal, scan, kappa1, maxd1, c.KREACT, c.KREACTIND, c.FALPOS1,
                             c.TRUPOS1, c.FALNEG1, c.TRUNEG1, c.ALLPOS1, c.ALLNEG1, spdet, *spPos,
                             *spNeg, *idPos, *idNeg, s.X, s.YF, out, nout);
  }
  // Error e at sample i (the clean signal is 0).
  void err(int i, double e) { s.YF[i] = s.X[i] + e; }
};

TEST_F(AnalysisCurrResults, AllNineLines) {
  // Large errors in the edge zone (SCAN 5: samples 1, 2, 9, 10) must not count.
  for (int i : {1, 2, 9, 10}) err(i, 5.0);
  // The squares sum to 0.36 + 0.09 + 0.25 + 0.81 = 1.51, and 1.51 / (10 - 5 + 1) = 0.251667. The
  // largest error is 0.9. Two errors, 0.6 and 0.9, exceed 0.5, which makes the abnormal count 2.
  const double inner[] = {0.6, -0.3, 0.5, 0.0, 0.0, 0.9};
  for (int i = 3; i <= 8; ++i) err(i, inner[i - 3]);
  (*spPos)[2] = 1;
  (*spPos)[7] = 1;
  (*spNeg)[9] = 1;
  (*idPos)[4] = 1;   // within 2 of the spike at 2, not of the one at 7
  (*idNeg)[10] = 1;  // within 2 of the spike at 9
  c.KREACTIND = 3;
  out[10] = "kept";
  run(1, 10, 5, 1);

  EXPECT_EQ(nout, 9);
  const std::vector<std::string> expected = {
      " MSE= 0.251667; Aver MSE= 0.251667",
      " MAE= 0.900000; Aver MAE= 0.900000",
      " Abnorm. before flt: 3 Abnorm. after flt.:2",
      " Pos.sp.(total):2 Neg.sp.:(total)1",
      " True det.(P):1 False det(P):1",
      " Pos.sp.(total):2 Neg.sp.:(total)1 True det.(N):1 False det(N):0",
      " 0.251667",
      " 0.900000",
      "   3     2     2     1     1     1     1     0",
  };
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(out[k], expected[k - 1]) << "line " << k;
  // The first count takes four characters and each of the other seven takes two blanks plus four:
  // 4 + 7 * 6 = 46.
  EXPECT_EQ(out[9].size(), 46u);
  EXPECT_EQ(out[10], "kept");
}

TEST_F(AnalysisCurrResults, DivisorIsLengthMinusScanPlusOne) {
  struct Case {
    std::int16_t scan;
    double kappa;  // per-sample terms r^2 / N added in order, not their sum / N
    double maxd;
  };
  // Error 1 on 3..8, 3 on samples 1, 2, 9, 10.
  const Case cases[] = {
      {4, 0.857142857142857, 1.0},   // 3..8 summed, six terms of 1/7
      {5, 0.9999999999999999, 1.0},  // 3..8, six terms of 1/6
      {3, 3.0, 3.0},                 // 2..9: (9 + 6 + 9) / 8
      {0, 3.8181818181818183, 3.0},  // 1..10 summed, divided by 11
  };
  for (int i = 1; i <= 10; ++i) err(i, (i >= 3 && i <= 8) ? 1.0 : 3.0);
  // The divisor N = L - SCAN + 1 equals the number of summed samples for odd SCAN and is one
  // larger for even SCAN: SCAN 4 sums six samples but divides by 7. The comparison is exact on
  // purpose, since dividing the finished sum would give 1.0 for SCAN 5 instead of
  // 0.9999999999999999.
  for (const Case& k : cases) {
    kappa1 = maxd1 = 0.0;
    run(1, 10, k.scan);
    EXPECT_EQ(kappa1, k.kappa) << "SCAN " << k.scan;
    EXPECT_EQ(maxd1, k.maxd) << "SCAN " << k.scan;
  }
}

TEST_F(AnalysisCurrResults, AbnormalThresholdIsStrict) {
  err(3, 0.5);
  err(4, 0.5000001);
  err(5, -0.5000001);
  err(6, -0.5);
  // SCAN 1 gives h = 0, so no sample is left out as edge zone. The two errors of exactly 0.5 in
  // size do not count, and the sign makes no difference.
  run(1, 8, 1);
  EXPECT_EQ(c.KREACT, 2);
  EXPECT_EQ(maxd1, 0.5000001);
  EXPECT_EQ(out[3], " Abnorm. before flt: 0 Abnorm. after flt.:2");
}

TEST_F(AnalysisCurrResults, CountersRunPastSixteenBits) {
  for (int i = 1; i <= 3; ++i) err(i, 1.0);
  (*spPos)[1] = 1;
  // Each start value sits at or near a 16-bit limit. Three abnormal errors carry KREACT from 32766
  // to 32769, and one positive spike carries ALLPOS1 from 65535 to 65536. The other two are merely
  // printed, and five-digit counts widen their columns rather than being cut.
  c.KREACT = 32766;
  c.KREACTIND = 40000;
  c.ALLPOS1 = 65535;
  c.ALLNEG1 = 32767;
  run(1, 3, 1);
  EXPECT_EQ(c.KREACT, 32769);
  EXPECT_EQ(c.ALLPOS1, 65536);
  EXPECT_EQ(out[3], " Abnorm. before flt: 40000 Abnorm. after flt.:32769");
  EXPECT_EQ(out[4], " Pos.sp.(total):65536 Neg.sp.:(total)32767");
  EXPECT_EQ(out[9], "40000  32769  65536  32767     0     0     0     0");
}

TEST_F(AnalysisCurrResults, CounterPastInt32Stops) {
  constexpr std::int32_t top = std::numeric_limits<std::int32_t>::max();
  err(2, 1.0);
  c.KREACT = top;
  EXPECT_EQ(failureCode([&] { run(1, 3, 1); }), platform::E_INT_OVERFLOW);
  // The abnormal count and the error are cleared so that the second stop can come from nothing but
  // the negative spike total.
  c.KREACT = 0;
  err(2, 0.0);
  (*spNeg)[3] = 1;
  c.ALLNEG1 = top;
  EXPECT_EQ(failureCode([&] { run(1, 3, 1); }), platform::E_INT_OVERFLOW);
}

TEST_F(AnalysisCurrResults, SpikeDetectionWindow) {
  constexpr std::int16_t L = 20;
  struct Case {
    int spike;
    bool positive;
    int mark;
    bool markPositive;
    bool found;
  };
  // SCAN 7: a spike at I is looked for in max(1, I-3)..min(L, I+3).
  const Case cases[] = {
      {2, true, 5, true, true},      {2, true, 6, true, false},    {2, true, 1, true, true},
      {19, true, 16, true, true},    {19, true, 15, true, false},  {19, true, 20, true, true},
      {10, true, 7, true, true},     {10, true, 13, true, true},   {10, true, 14, true, false},
      {10, true, 10, true, true},    {10, true, 10, false, false}, {2, false, 5, false, true},
      {19, false, 15, false, false}, {10, false, 11, true, false},
  };
  // Marks and counters are wiped for each case, because a mark left from the case before could
  // fall into the next window.
  for (const Case& k : cases) {
    *spPos = ARROFSP{};
    *spNeg = ARROFSP{};
    *idPos = ARROFSP{};
    *idNeg = ARROFSP{};
    c = Counters{};
    (k.positive ? *spPos : *spNeg)[k.spike] = 1;
    (k.markPositive ? *idPos : *idNeg)[k.mark] = 1;
    run(1, L, 7, 1);
    const std::int32_t tru = k.positive ? c.TRUPOS1 : c.TRUNEG1;
    // The "false" count goes up for a spike with no mark of its own sign in the window, so it
    // counts missed spikes. A stray mark adds to neither sign, which is why the other sign's sum
    // stays 0 even for a positive mark beside a negative spike.
    const std::int32_t fal = k.positive ? c.FALPOS1 : c.FALNEG1;
    const std::int32_t otherSign = k.positive ? c.TRUNEG1 + c.FALNEG1 : c.TRUPOS1 + c.FALPOS1;
    EXPECT_EQ(tru, k.found ? 1 : 0) << "spike " << k.spike << " mark " << k.mark;
    EXPECT_EQ(fal, k.found ? 0 : 1) << "spike " << k.spike << " mark " << k.mark;
    EXPECT_EQ(otherSign, 0);
  }
}

TEST_F(AnalysisCurrResults, DetectionOffKeepsDetectionCounts) {
  (*spPos)[3] = 1;
  (*spPos)[5] = 1;
  (*spNeg)[4] = 1;
  (*idPos)[3] = 1;
  // Detection is on for the value 1 alone; 2 behaves like 0. Were it on, the mark at 3 would raise
  // TRUPOS1 to 6, and the unmarked spikes at 5 and 4 would raise FALPOS1 to 7 and FALNEG1 to 9.
  // The spike totals are counted either way.
  for (std::uint8_t spdet : {0, 2}) {
    c = Counters{};
    c.TRUPOS1 = 5;
    c.FALPOS1 = 6;
    c.TRUNEG1 = 7;
    c.FALNEG1 = 8;
    run(1, 8, 3, spdet);
    EXPECT_EQ(c.ALLPOS1, 2);
    EXPECT_EQ(c.ALLNEG1, 1);
    EXPECT_EQ(out[5], " True det.(P):5 False det(P):6");
    EXPECT_EQ(out[6], " Pos.sp.(total):2 Neg.sp.:(total)1 True det.(N):7 False det(N):8");
    EXPECT_EQ(out[9], "   0     0     2     1     5     6     7     8");
  }
}

TEST_F(AnalysisCurrResults, AveragesAddValueOverRealizations) {
  err(2, 0.1);
  // The current value is printed whole, while the average gets its share, 0.1 / 4 = 0.025.
  run(4, 3, 1);
  EXPECT_EQ(out[2], " MAE= 0.100000; Aver MAE= 0.025000");
  EXPECT_EQ(out[8], " 0.025000");

  // Seven realizations of 0.1 each: 0.1/7 added seven times is not 0.1.
  kappa1 = maxd1 = 0.0;
  // The exact comparison pins the division to each call: dividing one finished sum would round
  // differently in the last digits.
  for (int r = 0; r < 7; ++r) run(7, 3, 1);
  EXPECT_EQ(maxd1, 0.10000000000000002);
}

// -------------------------------------------------------------------- writers

OUTPUTSTRING twelveLines() {
  OUTPUTSTRING lines;
  for (int k = 1; k <= 12; ++k) lines[k] = "line" + std::to_string(k);
  return lines;
}

// Console output is captured for each test. TearDown also runs after a failed assertion, so a
// failing test does not leave the capture on for the next one.
class AnalysisConsole : public ::testing::Test {
 protected:
  void SetUp() override { platform::console::useStrings(""); }
  void TearDown() override { platform::console::useStdio(); }
};

TEST_F(AnalysisConsole, WritesLinesAtCursor) {
  const OUTPUTSTRING lines = twelveLines();
  ANALYSIS::WRITEOUTPUT(lines, 2);
  EXPECT_EQ(platform::console::takeOutput(), "line1\nline2\n");
  // takeOutput has already emptied the capture, so an empty result here means that zero and
  // negative counts write nothing.
  ANALYSIS::WRITEOUTPUT(lines, 0);
  ANALYSIS::WRITEOUTPUT(lines, -1);
  EXPECT_EQ(platform::console::takeOutput(), "");
}

TEST_F(AnalysisConsole, MoreThanTwelveLinesStopsAfterTwelve) {
  const OUTPUTSTRING lines = twelveLines();
  EXPECT_EQ(failureCode([&] { ANALYSIS::WRITEOUTPUT(lines, 13); }), platform::E_RANGE);
  const std::string shown = platform::console::takeOutput();
  // The stop comes at the thirteenth line, not before the first: the twelve existing lines are
  // already out when the error is raised.
  EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 12);
  EXPECT_TRUE(shown.ends_with("line12\n"));
}

TEST(AnalysisFile, WritesLinesWithCrLf) {
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("analysis_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "out.txt").string();
  const OUTPUTSTRING lines = twelveLines();
  {
    platform::TextWriter f(name, platform::TextWriter::Create);
    ANALYSIS::SAVETOFILEOUTPUT(f, lines, 3);
    ANALYSIS::SAVETOFILEOUTPUT(f, lines, 0);
    // Closing before the read makes sure the text has reached the file.
    f.close();
  }
  // Binary mode keeps the carriage returns visible to the comparison on every platform.
  std::ifstream in(name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), "line1\r\nline2\r\nline3\r\n");
  std::filesystem::remove_all(dir);
}

}  // namespace
