// The dynamic approximation filter: rounding of the raw aperture, the
// smallest aperture from the noise, the aperture walk with its noise
// re-estimation, the variable smoother, and whole runs on flat input.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "adaptive/DYNAPPROX.h"
#include "tests/approx_support.h"
#include "tests/example_records.h"
#include "tests/expect_run_error.h"

namespace {

using namespace approxtest;
using ADAPTIVE::CONSOLEVARIANT;

TEST(RawAperture, MapsTheWingLinearlyAndRoundsTiesToEven) {
  const struct {
    double smwing, minw, maxw;
    int kmin, kmax, k;
  } cases[] = {
      {-7.5, -10, 0, 0, 10, 2},   // 2.5
      {-6.5, -10, 0, 0, 10, 4},   // 3.5
      {-10, -10, 0, 3, 10, 3},    // strongest structure: KMIN
      {0, -10, 0, 3, 10, 10},     // flat: KMAX
      {0, 0, 0, 3, 10, 10},       // no spread at all: every sample KMAX
      {-4, -4, -4, 0, 41, 41},
  };
  for (const auto& c : cases) {
    auto smwing = signal();
    (*smwing)[5] = c.smwing;
    EXPECT_EQ(ADAPTIVE::CALCK(*smwing, c.minw, c.maxw, 5, std::int16_t(c.kmin), std::int16_t(c.kmax)),
              c.k)
        << c.smwing << " in " << c.minw << ".." << c.maxw;
  }
}

TEST(SmallestAperture, FollowsTheNoiseWithinItsBounds) {
  const struct {
    int klow, khigh;
    double s, slow, shigh;
    int kmin;
  } cases[] = {
      {2, 6, 3, 0, 8, 5},     {2, 6, 4, 0, 8, 6},    {2, 6, 8, 0, 8, 6},
      {2, 6, -1, 0, 8, 2},    {2, 6, 2.5, 0, 8, 4},  {2, 6, 3.5, 0, 8, 6},
      {6, 4, 0, 0, 8, 6},     {6, 4, 100, 0, 8, 6},  {6, 4, -100, 0, 8, 6},
      // Far beyond either bound: clamped before it is rounded.
      {2, 6, 1e12, 0, 8, 6},  {2, 6, -1e12, 0, 8, 2}, {2, 6, 1e12, 0, 1e-9, 6},
      // No step to divide by: a step at SLOW.
      {0, 0, 5, 1, 2, 0},     {2, 6, 2, 1, 1, 6},    {2, 6, 1, 1, 1, 2},
      {2, 6, 0, 1, 1, 2},     {6, 4, 2, 1, 1, 6},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ADAPTIVE::CALCKMIN(std::int16_t(c.klow), std::int16_t(c.khigh), c.s, c.slow, c.shigh),
              c.kmin)
        << c.klow << " " << c.khigh << " S " << c.s << " " << c.slow << ".." << c.shigh;
  }
}

// The walk with KMAX 20, KSUB 3 and a noise window of one sample, so that
// the raw noise sum of sample i is |X[i] - YPREL[i]|. The wing values are
// the raw apertures themselves (MINW 0, MAXW 20), and the smallest
// aperture stays 0 (SLOW lies far above every estimate).
struct WalkRig {
  std::unique_ptr<ARRAYOFSIGNAL> X = signal(), YPREL = signal(), SMWING = signal(), SUM = signal();
  std::unique_ptr<MAIN::ARRAYOFAPERT> KDYN = std::make_unique<MAIN::ARRAYOFAPERT>();
  std::unique_ptr<MAIN::ARRAYOFINT> K1 = std::make_unique<MAIN::ARRAYOFINT>(),
                                    KMIN = std::make_unique<MAIN::ARRAYOFINT>();
  MAIN::DYNAPPROXPARAM P;
  WalkRig() {
    P.NMAX = 20;
    P.NSUB = 3;
    P.SCANNOISEEVAL = 1;
    P.SLOW = 1000;
    P.SHIGH = 2000;
    P.NLOW = 0;
    P.NHIGH = 1;
  }
  void run(const std::vector<double>& apertures, const std::vector<double>& noise) {
    const int L = static_cast<int>(apertures.size());
    for (int i = 1; i <= L; ++i) {
      (*SMWING)[i] = apertures[i - 1];
      (*X)[i] = noise[i - 1];
    }
    ADAPTIVE::DYNCALCK(*X, *YPREL, *SMWING, *SUM, *KDYN, *K1, *KMIN, 0.0, 20.0, P,
                       static_cast<std::int16_t>(L));
  }
};

TEST(ApertureWalk, ReestimatesTheNoiseOnlyNearTheLargestAperture) {
  WalkRig rig;
  rig.run({18, 17, 20, 19, 5, -1, 0, 18}, {5, 9, 5, 5, 9, 9, 9, 0.7});
  const double sums[] = {1, 1, 2, 3, 3, 3, 3, 2};
  const int kdyn[] = {18, 17, 20, 19, 5, 0, 0, 18};
  const int raw[] = {18, 17, 20, 19, 5, -1, 0, 18};
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ((*rig.SUM)[i], sums[i - 1]) << i;
    EXPECT_EQ((*rig.KDYN)[i], kdyn[i - 1]) << i;
    EXPECT_EQ((*rig.K1)[i], raw[i - 1]) << i;
    EXPECT_EQ((*rig.KMIN)[i], 0) << i;
  }
}

TEST(ApertureWalk, AChangeOfAtMostOneIsTakenUnchanged) {
  WalkRig rig;
  rig.run({20, 20}, {0.7, 1.2});
  EXPECT_EQ((*rig.SUM)[1], 0.7);
  EXPECT_EQ((*rig.SUM)[2], 1.2);
}

// NLOW 5: the first sample's raw aperture is still computed with KMIN 0,
// every later one with the smallest aperture the noise gives.
TEST(ApertureWalk, TheFirstSampleStartsFromZero) {
  WalkRig rig;
  rig.P.NLOW = 5;
  rig.P.NHIGH = 8;
  rig.run({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ((*rig.K1)[1], 0);
  EXPECT_EQ((*rig.KDYN)[1], 0);
  EXPECT_EQ((*rig.KMIN)[1], 0) << "a sample without aperture updates nothing";
  rig.run({20, 0, 0}, {0, 0, 0});
  EXPECT_EQ((*rig.K1)[2], 5);
  EXPECT_EQ((*rig.KMIN)[2], 5);
}

TEST(VariableSmoother, ApertureZeroPassesTheSampleAndTwoIsTheFivePointWindow) {
  auto x = signal(), y = signal();
  auto k = std::make_unique<MAIN::ARRAYOFAPERT>();
  const double v[] = {0, 0, 35, 0, 0, 3, 1};
  for (int i = 1; i <= 7; ++i) (*x)[i] = v[i - 1];
  (*k)[3] = 2;
  (*k)[6] = 0;
  ADAPTIVE::DYNSGFILTERING(*x, *y, *k, 1, 7);
  EXPECT_EQ((*y)[3], 17.0);
  EXPECT_EQ((*y)[6], 3.0);
  (*k)[4] = 42;
  for (int i = 90; i <= 100; ++i) (*x)[i] = 1;
  expectRunError(201, "SG", [&] { ADAPTIVE::DYNSGFILTERING(*x, *y, *k, 4, 100); });
}

TEST(WingExtremes, OfAnAllZeroSignalAreZero) {
  auto w = signal();
  EXPECT_EQ(ADAPTIVE::MAXWING(*w, 50), 0.0);
  EXPECT_EQ(ADAPTIVE::MINWING(*w, 50), 0.0);
}

struct DynRig {
  std::unique_ptr<ARRAYOFSIGNAL> T = signal(), X = signal(), P1 = signal(), P2 = signal(),
                                 YAPPREL = signal(), YAPP = signal(), WING = signal(),
                                 SM1 = signal(), SM2 = signal(), SUM = signal();
  std::unique_ptr<MAIN::ARRAYOFAPERT> KDYN = std::make_unique<MAIN::ARRAYOFAPERT>();
  std::unique_ptr<MAIN::ARRAYOFINT> K1 = std::make_unique<MAIN::ARRAYOFINT>(),
                                    KMIN = std::make_unique<MAIN::ARRAYOFINT>();
  void run(const MAIN::DYNAPPROXPARAM& p, int L, CONSOLEVARIANT console) {
    ADAPTIVE::DYNAPPROXIMATION(*T, *X, *P1, *P2, *YAPPREL, *YAPP, *WING, *SM1, *SM2, *SUM, *KDYN,
                               *K1, *KMIN, p, static_cast<std::int16_t>(L), console);
  }
};

MAIN::DYNAPPROXPARAM exampleRecord() { return examplerec::dynApprox(); }

// A flat signal has no wing spread: every sample gets the largest aperture
// and comes through unchanged.
TEST(DynamicApproximation, AFlatSignalTakesTheLargestApertureEverywhere) {
  Workplace place;
  DynRig rig;
  const int L = 80;
  for (int i = 1; i <= L; ++i) (*rig.X)[i] = 1.0;
  rig.run(exampleRecord(), L, CONSOLEVARIANT::WORKBENCH);
  for (int i = 1; i <= L; ++i) {
    EXPECT_EQ((*rig.KDYN)[i], 10) << i;
    EXPECT_EQ((*rig.K1)[i], 10) << i;
    EXPECT_EQ((*rig.KMIN)[i], 2) << i;
    EXPECT_EQ((*rig.SUM)[i], 0.0) << i;
    EXPECT_EQ((*rig.YAPP)[i], 1.0) << i;
  }
}

// A wide peak: small apertures on its flanks, the largest far from it,
// and the second pass smooths the first with the same apertures.
TEST(DynamicApproximation, NarrowsAtAPeak) {
  Workplace place;
  DynRig rig;
  const int L = 120;
  for (int i = 1; i <= L; ++i) (*rig.X)[i] = 5.0 * std::exp(-(i - 60) * (i - 60) / 100.0);
  rig.run(exampleRecord(), L, CONSOLEVARIANT::WORKBENCH);
  EXPECT_EQ((*rig.KDYN)[5], 10);
  EXPECT_LE((*rig.KDYN)[53], 3);
  EXPECT_LE((*rig.KDYN)[67], 6) << "the noise near the peak raised the smallest aperture";
  auto again = signal();
  ADAPTIVE::DYNSGFILTERING(*rig.YAPPREL, *again, *rig.KDYN, 1, L);
  for (int i = 1; i <= L; ++i) EXPECT_EQ((*rig.YAPP)[i], (*again)[i]) << i;
}

TEST(DynamicApproximation, ShowsItsEightStepsOnRows14To21) {
  for (auto variant : {CONSOLEVARIANT::WORKBENCH, CONSOLEVARIANT::TWOPASS}) {
    Workplace place;
    DynRig rig;
    for (int i = 1; i <= 40; ++i) (*rig.X)[i] = i % 3;
    rig.run(exampleRecord(), 40, variant);
    const bool rt = variant != CONSOLEVARIANT::WORKBENCH;
    std::vector<std::string> expected;
    auto step = [&](const char* text, int filterings) {
      expected.push_back(text);
      for (int f = 0; f < filterings && rt; ++f) expected.push_back("Filtering... ");
    };
    step("Preliminary signal smoothing... ", 1);
    step(rt ? "Preliminary filtering (second pass)... " : "Preliminary S&G filtering .. ", 1);
    step("Calculating Wings... ", 0);
    step("Smoothing Wings... ", 1);
    step("Smoothing Wings (second pass)... ", 1);
    step("Calculating Kdyn... ", 0);
    step("Dynamical approximation filtering... ", 0);
    step("Dynamical approximation filtering (second pass)... ", 0);
    EXPECT_EQ(place.consoleLines(), expected) << int(variant);
  }
}

}  // namespace
