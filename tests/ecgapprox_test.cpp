// The adaptive approximation of an ECG: its standard deviation, the
// aperture search in the QRS complex as the real-time search log records
// it, exact reproductions inside the complex, regions reaching past the
// signal, and the log writer.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "adaptive/ECGAPPROX.h"
#include "library/INPDATA.h"
#include "tests/approx_support.h"

namespace {

using namespace approxtest;
using ADAPTIVE::CONSOLEVARIANT;

TEST(EcgStdev, DividesByNUpTo30SamplesAndByNMinus1Above) {
  auto r = signal();
  // +1, -1, ... over 1..30, then a 0 at 31: mean 0 and squares 30 either way.
  for (int i = 1; i <= 30; ++i) (*r)[i] = i % 2 ? 1.0 : -1.0;
  (*r)[33] = 1.0;
  (*r)[34] = 3.0;
  const struct {
    int x1, x2;
    double sd;
  } cases[] = {{1, 30, 1.0}, {1, 31, 1.0}, {1, 29, std::sqrt(29.0 / 29.0 - 1.0 / (29.0 * 29.0))},
               {33, 34, 1.0}, {33, 33, 0.0}, {40, 39, 0.0}};
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(ADAPTIVE::STDEV(std::int16_t(c.x1), std::int16_t(c.x2), *r), c.sd)
        << c.x1 << ".." << c.x2;
}

// A noisy wave of 60 samples with a sharp peak in the QRS complex 25..35.
struct EcgRig {
  static constexpr int L = 60;
  std::unique_ptr<ARRAYOFSIGNAL> T = signal(), X = signal(), YAP = signal(), YRES = signal();
  std::unique_ptr<MAIN::ARRAYOFAPERT> K = std::make_unique<MAIN::ARRAYOFAPERT>();
  MAIN::ADAPRECG E;
  EcgRig() {
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-0.05, 0.05);
    for (int i = 1; i <= L; ++i) {
      const double d = i - 30;
      (*X)[i] = 3.0 / (1.0 + d * d) + u(gen);
    }
    E.NMAX = 8;
    E.NMIN1 = 3;
    E.NMIN2 = 6;
    E.XQ = 25;
    E.XS = 35;
    E.XL = 50;
    E.RS = 1e300;
    for (int i = 1; i <= MAIN::MAXSIGNAL; ++i) (*K)[i] = 77;
  }
  void run(CONSOLEVARIANT console) { ADAPTIVE::ADAPROXECG(*T, *X, *YAP, *YRES, *K, E, L, console); }
  int apertureAt(int i) const { return (*K)[i]; }
};

std::vector<std::string> searchLog() {
  if (!std::filesystem::exists("RESULT/ECGR_N.r")) return {};
  return crlfLines(readFile("RESULT/ECGR_N.r"));
}

// The number and apertures of the log lines.
std::vector<std::string> loggedApertures() {
  std::vector<std::string> nads;
  for (const std::string& line : searchLog()) nads.push_back(line.substr(line.find(" nad= ") + 6));
  return nads;
}

TEST(EcgApproximation, SearchesFromTheLargerMinimumDownToTheSmaller) {
  Workplace place;
  EcgRig rig;
  rig.run(CONSOLEVARIANT::THREEPASS);
  EXPECT_EQ(loggedApertures(), (std::vector<std::string>{"6", "5", "4", "3"}));
  for (int i = 1; i <= EcgRig::L; ++i) {
    EXPECT_EQ(rig.apertureAt(i), i >= 25 && i <= 35 ? 3 : 8) << i;
    EXPECT_EQ((*rig.YRES)[i], (*rig.X)[i] - (*rig.YAP)[i]) << i;
  }
  EXPECT_EQ(rig.apertureAt(EcgRig::L + 1), 77);
}

TEST(EcgApproximation, StopsAtTheFirstApertureWhoseRatioExceedsTheLimit) {
  Workplace place;
  EcgRig rig;
  rig.E.RS = -1.0;
  rig.run(CONSOLEVARIANT::TWOPASS);
  EXPECT_EQ(loggedApertures(), (std::vector<std::string>{"6"}));
  EXPECT_EQ(rig.apertureAt(30), 6);
}

TEST(EcgApproximation, TheWorkbenchKeepsNoSearchLog) {
  Workplace place;
  EcgRig rig;
  rig.run(CONSOLEVARIANT::WORKBENCH);
  EXPECT_FALSE(std::filesystem::exists("RESULT/ECGR_N.r"));
  EXPECT_EQ(rig.apertureAt(30), 3);
}

// Aperture 1 (three samples) reproduces the complex exactly: a rough
// outside makes the ratio infinite and ends the search there.
TEST(EcgApproximation, AnExactReproductionInsideEndsTheSearch) {
  Workplace place;
  EcgRig rig;
  rig.E.NMIN1 = 2;
  rig.E.NMIN2 = 0;
  rig.run(CONSOLEVARIANT::THREEPASS);
  const auto log = searchLog();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[1], "+Inf nad= 1");
  EXPECT_EQ(rig.apertureAt(30), 1);
  for (int i = 25; i <= 35; ++i) EXPECT_EQ((*rig.YAP)[i], (*rig.X)[i]) << i;
}

// A flat signal: every residual is 0, so every ratio is 0 and the search
// runs to the end without a fault.
TEST(EcgApproximation, AFlatSignalRunsTheWholeSearch) {
  Workplace place;
  EcgRig rig;
  for (int i = 1; i <= EcgRig::L; ++i) (*rig.X)[i] = 1.0;
  rig.E.NMIN2 = 0;
  rig.run(CONSOLEVARIANT::THREEPASS);
  EXPECT_EQ(searchLog(), (std::vector<std::string>{"0.0000 nad= 3", "0.0000 nad= 2",
                                                   "0.0000 nad= 1", "0.0000 nad= 0"}));
  for (int i = 1; i <= EcgRig::L; ++i) EXPECT_EQ((*rig.YAP)[i], 1.0) << i;
}

TEST(EcgApproximation, AnEmptyRegionAfterTheComplexGivesRatioZero) {
  Workplace place;
  EcgRig rig;
  rig.E.XL = rig.E.XS;
  rig.E.RS = 0.0;
  rig.run(CONSOLEVARIANT::THREEPASS);
  EXPECT_EQ(loggedApertures().size(), 4u);
  EXPECT_EQ(searchLog()[0], "0.0000 nad= 6");
  EXPECT_EQ(rig.apertureAt(30), 3);
  EXPECT_EQ(rig.apertureAt(40), 8);
}

// Bounds past the signal give what the bounds at its ends give, and no
// sample past the end is written.
TEST(EcgApproximation, RegionsArePutInsideTheSignal) {
  const struct {
    int xq, xl;
    int clippedXq, clippedXl;
  } cases[] = {{25, 80, 25, 60}, {-5, 50, 1, 50}, {-5, 300, 1, 60}};
  for (const auto& c : cases) {
    Workplace place;
    EcgRig wide, inside;
    wide.E.XQ = std::int16_t(c.xq);
    wide.E.XL = std::int16_t(c.xl);
    inside.E.XQ = std::int16_t(c.clippedXq);
    inside.E.XL = std::int16_t(c.clippedXl);
    wide.run(CONSOLEVARIANT::WORKBENCH);
    inside.run(CONSOLEVARIANT::WORKBENCH);
    for (int i = 1; i <= EcgRig::L; ++i) {
      EXPECT_EQ((*wide.YAP)[i], (*inside.YAP)[i]) << c.xq << " " << c.xl << " " << i;
      EXPECT_EQ(wide.apertureAt(i), inside.apertureAt(i)) << c.xq << " " << c.xl << " " << i;
    }
    for (int i = EcgRig::L + 1; i <= 300; ++i) ASSERT_EQ(wide.apertureAt(i), 77) << i;
  }
}

TEST(EcgSearchLog, AppendsOneLinePerStepAndNothingWithoutAName) {
  Workplace place;
  INPDATA::SAVETOFILEECGR_N("RESULT\\ECGR_N.r", 1.23456, 7);
  INPDATA::SAVETOFILEECGR_N("RESULT\\ECGR_N.r", 12.5, -1);
  INPDATA::SAVETOFILEECGR_N("", 1.0, 1);
  EXPECT_EQ(readFile("RESULT/ECGR_N.r"), "1.2346 nad= 7\r\n12.5000 nad= -1\r\n");
}

}  // namespace
