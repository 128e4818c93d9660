// Peak coordinates of the Test signal: the maximum and its width, the run
// at or above 3.5 around it (also where it reaches the signal's ends), the
// log and console lines of one realization and the averaged result lines.
#include "library/ANALYSIS_PEAKS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "library/SIGNAL.h"
#include "platform/console.h"
#include "tests/testfiles.h"

namespace {

using MAIN::ARRAYOFSIGNAL;
using MAIN::OUTPUTSTRING;

std::unique_ptr<ARRAYOFSIGNAL> cleanTestSignal() {
  auto t = std::make_unique<ARRAYOFSIGNAL>();
  auto x = std::make_unique<ARRAYOFSIGNAL>();
  SIGNAL::GENERATETEST(*t, *x, MAIN::TESTSIGLENGTH);
  return x;
}

// The coordinates of one top as the two searches give them.
struct Top {
  std::int16_t width = 0, sec1 = 0, sec2 = 0;
  double x = 0, y = 0, mid = 0;
};

Top findTop(const ARRAYOFSIGNAL& YF, int X1, int X2) {
  Top t;
  ANALYSIS::FINDSIMLE(YF, X1, X2, t.width, t.x, t.y);
  ANALYSIS::FINDSECTION(YF, X1, X2, t.x, t.sec1, t.sec2, t.mid);
  return t;
}

// Position, height 4 and width 1 of a top, the run around it and its midpoint.
void expectSharpTop(const Top& t, double x, std::int16_t sec1, std::int16_t sec2, double mid) {
  EXPECT_EQ(t.x, x);
  EXPECT_EQ(t.y, 4.0);
  EXPECT_EQ(t.width, 1);
  EXPECT_EQ(t.sec1, sec1);
  EXPECT_EQ(t.sec2, sec2);
  EXPECT_EQ(t.mid, mid);
}

TEST(PeakSearch, CleanTestSignal) {
  const auto x = cleanTestSignal();
  expectSharpTop(findTop(*x, ANALYSIS::X1PIK, ANALYSIS::X2PIK), 150.0, 138, 158, 148.0);
  expectSharpTop(findTop(*x, ANALYSIS::X1RND, ANALYSIS::X2RND), 275.0, 262, 288, 275.0);
}

// The maximum's position is the middle of its first and last occurrence;
// the width counts every sample between them.
TEST(PeakSearch, FirstAndLastOccurrenceOfTheMaximum) {
  struct Case {
    std::vector<int> maxima;
    double x;
    std::int16_t width;
  };
  const Case cases[] = {
      {{149, 150, 151}, 150.0, 3}, {{140, 160}, 150.0, 21}, {{150, 151}, 150.5, 2},
      {{130}, 130.0, 1},           {{170}, 170.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    auto yf = std::make_unique<ARRAYOFSIGNAL>();
    for (int i = 130; i <= 170; ++i) (*yf)[i] = 3.0;
    for (int i : c.maxima) (*yf)[i] = 4.0;
    std::int16_t width = 0;
    double x = 0, y = 0;
    ANALYSIS::FINDSIMLE(*yf, 130, 170, width, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, 4.0);
    EXPECT_EQ(width, c.width);
  }
}

TEST(PeakSearch, SectionAroundTheMaximum) {
  const int last = MAIN::TESTSIGLENGTH;
  // YF is 4 on lo..hi, 5 at `at` and `at2` (0: none), 0 elsewhere.
  const struct {
    const char* what;
    int X1, X2;
    int lo, hi, at, at2;
    std::int16_t sec1, sec2;
  } cases[] = {
      {"ends inside the range", 130, 170, 140, 160, 150, 0, 140, 160},
      // The walk stops on a range end whatever the value there.
      {"high down to the range start", 130, 170, 1, 160, 150, 0, 131, 160},
      {"high up to the range end", 130, 170, 140, last, 150, 0, 140, 169},
      // A maximum at 169.5 starts the walk from 169, so it stops on 170.
      {"maximum at 169 and 170", 130, 170, 140, 200, 169, 170, 140, 169},
      // A walk from a range end goes on until the level drops ...
      {"maximum on the range start", 130, 170, 120, 160, 130, 0, 120, 160},
      {"maximum on the round top's range end", 260, 290, 270, 300, 290, 0, 270, 300},
      // ... and at latest at the signal's ends.
      {"maximum on the range start, high to sample 1", 130, 170, 1, 160, 130, 0, 1, 160},
      {"round top high to the signal's end", 260, 290, 270, MAIN::MAXSIGNAL, 290, 0, 270, last},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto yf = std::make_unique<ARRAYOFSIGNAL>();
    for (int i = c.lo; i <= c.hi; ++i) (*yf)[i] = 4.0;
    for (int i : {c.at, c.at2})
      if (i > 0) (*yf)[i] = 5.0;
    const Top t = findTop(*yf, c.X1, c.X2);
    EXPECT_EQ(t.sec1, c.sec1);
    EXPECT_EQ(t.sec2, c.sec2);
    EXPECT_EQ(t.mid, (c.sec1 + c.sec2) * 0.5);
  }
}

// The four averaged result lines of the moments M (which stay unchanged).
std::vector<std::string> averagedLines(const ANALYSIS::PEAKMOMENTS& M) {
  OUTPUTSTRING out;
  std::int16_t nout = 0;
  ANALYSIS::GETAVERCOORDMAX(out, nout, M);
  EXPECT_EQ(nout, 4);
  EXPECT_EQ(out[5], "");
  return {out[1], out[2], out[3], out[4]};
}

using Lines = std::vector<std::string>;

class PeakCoordinates : public ::testing::Test {
 protected:
  testfiles::ScratchDir dir;
  std::string log = dir.path("task.max");
  ANALYSIS::PEAKMOMENTS moments;
  void SetUp() override { platform::console::useStrings(""); }
  void TearDown() override { platform::console::useStdio(); }
};

TEST_F(PeakCoordinates, CleanTestSignalLogAndConsole) {
  const auto x = cleanTestSignal();
  ANALYSIS::GETCOORDMAX(1, moments, *x, log);
  const std::string lines = testfiles::crlf({
      " Pik: XMA=150.00000 YMA=  4.00000 Width=  1",
      "  XMAsc=148.00000 I1=138 I2=158",
      " Rnd:  XMA=275.00000 YMA=  4.00000 Width=  1",
      " XMAsc=275.00000 I1=262 I2=288",
  });
  EXPECT_EQ(testfiles::readAll(log), lines);
  const std::string shown = platform::console::takeOutput();
  EXPECT_TRUE(
      shown.ends_with("Pik: XMA= 150.0000 YMA=   4.0000 XMAsc= 148.0000\n"
                      "Rnd: XMA= 275.0000 YMA=   4.0000 XMAsc= 275.0000\n"))
      << shown;
  ANALYSIS::GETCOORDMAX(1, moments, *x, log);
  EXPECT_EQ(testfiles::readAll(log), lines + lines) << "the log is appended to";

  ANALYSIS::PEAKMOMENTS one;
  ANALYSIS::GETCOORDMAX(1, one, *x, log);
  EXPECT_EQ(averagedLines(one),
            (Lines{" PIK: MAT(sim)=150.000000 DIS(sim)= 0.000000 Delta(sim)= 0.000000",
                   " MAT(sec)=148.000000 DIS(sec)= 0.000000  Delta(sec)= 4.000000"
                   " MAT(y)= 4.000000 DIS(y)= 0.000000 Delta(y)= 0.000000",
                   " RND: MAT(sim)=275.000000 DIS(sim)= 0.000000 Delta(sim)= 0.000000",
                   " MAT(sec)=275.000000 DIS(sec)= 0.000000 Delta(sec)= 0.000000"
                   " MAT(y)= 4.000000 DIS(y)= 0.000000 Delta(y)= 0.000000"}));
}

// Two realizations with a lone peak sample at 149 and at 151 and no round
// top: the means, variances and deltas follow from the four coordinates.
TEST_F(PeakCoordinates, MomentsOverTwoRealizations) {
  for (int at : {149, 151}) {
    auto yf = std::make_unique<ARRAYOFSIGNAL>();
    (*yf)[at] = 4.0;
    ANALYSIS::GETCOORDMAX(2, moments, *yf, log);
  }
  EXPECT_EQ(moments.MATPIKSM1, 150.0);
  EXPECT_EQ(moments.DISPIKSM1, (149.0 * 149 + 151.0 * 151) / 2);
  // Peak: positions and midpoints 149 and 151, heights 4. Round top: all 0,
  // so the maximum spans 260..290 (position 275, height 0).
  EXPECT_EQ(averagedLines(moments),
            (Lines{" PIK: MAT(sim)=150.000000 DIS(sim)= 1.000000 Delta(sim)= 1.000000",
                   " MAT(sec)=150.000000 DIS(sec)= 1.000000  Delta(sec)= 1.000000"
                   " MAT(y)= 4.000000 DIS(y)= 0.000000 Delta(y)= 0.000000",
                   " RND: MAT(sim)=275.000000 DIS(sim)= 0.000000 Delta(sim)= 0.000000",
                   " MAT(sec)=275.000000 DIS(sec)= 0.000000 Delta(sec)= 0.000000"
                   " MAT(y)= 0.000000 DIS(y)= 0.000000 Delta(y)=16.000000"}));
  EXPECT_NE(testfiles::readAll(log).find(" Rnd:  XMA=275.00000 YMA=  0.00000 Width= 31\r\n"),
            std::string::npos);
}

}  // namespace
