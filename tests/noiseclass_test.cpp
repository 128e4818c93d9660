#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "adaptive/NOISECLASS.h"
#include "platform/rterror.h"

namespace {

using MAIN::AHPARAM;
using MAIN::ARRAYOFSIGNAL;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The class the record's flags hold, 0 when none or more than one is set.
int classOf(const AHPARAM& r) {
  int found = 0;
  for (int c = 1; c <= 10; ++c) {
    if (!MAIN::CLASSFLAG(r, c)) continue;
    if (found) return 0;
    found = c;
  }
  return found;
}

void setClass(AHPARAM& r, int c) {
  for (int k = 1; k <= 10; ++k) MAIN::CLASSFLAG(r, k) = k == c;
}

int estimate(AHPARAM& r, double e) {
  ADAPTIVE::NOISELEVELESTIMATION(e, r.TLN01, r.TLN02, r.TLN1, r.TLN2, r.TMN1, r.TMN2, r.THN1,
                                 r.THN2, r.TVHN, r.LN01, r.LN02, r.LN1, r.LN2, r.MN1, r.MN2,
                                 r.HN1, r.HN2, r.VHN1, r.VHN2);
  return classOf(r);
}

TEST(NoiseLevelEstimation, StrictAtEveryThreshold) {
  AHPARAM r;
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(r, c) = 0.5 * c;
  for (int c = 1; c <= 9; ++c) {
    const double t = MAIN::CLASSTHRESHOLD(r, c);
    for (int k = 1; k <= 10; ++k) MAIN::CLASSFLAG(r, k) = true;  // one flag survives
    EXPECT_EQ(estimate(r, std::nextafter(t, 0.0)), c) << "below threshold " << c;
    EXPECT_EQ(estimate(r, t), c + 1) << "at threshold " << c;
  }
  EXPECT_EQ(estimate(r, -1e300), 1);
  EXPECT_EQ(estimate(r, 1e300), 10);
  EXPECT_EQ(estimate(r, NaN), 10);
}

TEST(NoiseLevelEstimation, FirstTestThatHoldsWinsWhenThresholdsDescend) {
  AHPARAM r;
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(r, c) = 10.0 - c;  // 9, 8, .., 1
  EXPECT_EQ(estimate(r, 5.0), 1);
  EXPECT_EQ(estimate(r, 8.5), 1);
  EXPECT_EQ(estimate(r, 9.0), 10);
}

// The record's level filters by name, in the order of its fields, so that
// the tests do not lean on the library's own table of them.
constexpr MAIN::FILTERPARAM AHPARAM::*FILEORDER[30] = {
    &AHPARAM::NSF01, &AHPARAM::DPF01, &AHPARAM::IF01, &AHPARAM::NSF02, &AHPARAM::DPF02,
    &AHPARAM::IF02,  &AHPARAM::NSF11, &AHPARAM::DPF11, &AHPARAM::IF11, &AHPARAM::NSF12,
    &AHPARAM::DPF12, &AHPARAM::IF12,  &AHPARAM::NSF21, &AHPARAM::DPF21, &AHPARAM::IF21,
    &AHPARAM::NSF22, &AHPARAM::DPF22, &AHPARAM::IF22,  &AHPARAM::NSF31, &AHPARAM::DPF31,
    &AHPARAM::IF31,  &AHPARAM::NSF32, &AHPARAM::DPF32, &AHPARAM::IF32,  &AHPARAM::NSF41,
    &AHPARAM::DPF41, &AHPARAM::IF41,  &AHPARAM::NSF42, &AHPARAM::DPF42, &AHPARAM::IF42,
};

// A record whose 30 level filters are means of distinct odd sizes, so that
// the aperture tells which filter ran: filter k of the file order has size
// 2k - 1. Switching constants 1.0, class thresholds 1..9.
AHPARAM distinctFilters() {
  AHPARAM r;
  for (int k = 1; k <= 30; ++k) r.*FILEORDER[k - 1] = MAIN::FILTERPARAM{1, std::int16_t(2 * k - 1), 0, 0, 0};
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(r, c) = c;
  for (int c = 1; c <= 10; ++c) MAIN::SWITCHCONST(r, c) = 1.0;
  return r;
}
int nsfSize(int c) { return 2 * (3 * c - 2) - 1; }
int dpfSize(int c) { return 2 * (3 * c - 1) - 1; }
int ifSize(int c) { return 2 * (3 * c) - 1; }

struct ChoiceRig {
  std::unique_ptr<ARRAYOFSIGNAL> x = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARRAYOFSIGNAL> yf = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARRAYOFSIGNAL> yresf = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARRAYOFSIGNAL> thf = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<MAIN::ARRAYOFAPERT> k = std::make_unique<MAIN::ARRAYOFAPERT>();
  static constexpr std::int16_t L = 200;
  static constexpr std::int16_t O = 100;
  ChoiceRig() {
    for (int i = 1; i <= L; ++i) (*x)[i] = (i % 7) * 0.5 - (i % 3);
  }
  // Runs the choice at O with the given statistics; returns the aperture.
  int run(AHPARAM& r, double residual, double threshold) {
    (*yresf)[O] = residual;
    (*thf)[O] = threshold;
    (*yf)[O] = -999.0;
    (*k)[O] = 254;
    ADAPTIVE::NOISEDEPENDFILTECG(*x, *yf, *yresf, *thf, *k, r, O, L);
    return (*k)[O];
  }
};

TEST(NoiseDependFilter, OutlierReclassifiesAndTakesTheNoiseSuppressionFilter) {
  ChoiceRig rig;
  for (int want = 1; want <= 10; ++want) {
    AHPARAM r = distinctFilters();
    setClass(r, want == 1 ? 2 : 1);
    const double e = want - 0.5;  // below threshold `want`, not below the ones before
    EXPECT_EQ(rig.run(r, e, e - 1.0), nsfSize(want)) << want;
    EXPECT_EQ(classOf(r), want);
  }
}

TEST(NoiseDependFilter, NonOutlierKeepsTheClassAndSwitchesByTheSmoothedThreshold) {
  ChoiceRig rig;
  for (int c = 2; c <= 10; ++c) {
    AHPARAM r = distinctFilters();
    setClass(r, c);
    EXPECT_EQ(rig.run(r, 0.0, 0.5), ifSize(c)) << c;
    EXPECT_EQ(rig.run(r, 0.0, 1.0), dpfSize(c)) << c;  // not below the constant
    EXPECT_EQ(rig.run(r, 0.0, NaN), dpfSize(c)) << c;
    EXPECT_EQ(classOf(r), c);
  }
}

// Class c switches at its own constant (here c, T11 = 1 .. T52 = 10): just
// below it the intermediate filter, at it the detail preserving one (class 1
// passes). A constant of a lower class would give the latter at c - 0.5, one
// of a higher class the former at c.
TEST(NoiseDependFilter, EachClassSwitchesAtItsOwnConstant) {
  ChoiceRig rig;
  for (int c = 1; c <= 10; ++c) {
    AHPARAM r = distinctFilters();
    r.T11 = 1, r.T12 = 2, r.T21 = 3, r.T22 = 4, r.T31 = 5;
    r.T32 = 6, r.T41 = 7, r.T42 = 8, r.T51 = 9, r.T52 = 10;
    setClass(r, c);
    EXPECT_EQ(rig.run(r, 0.0, c - 0.5), ifSize(c)) << c;
    EXPECT_EQ(rig.run(r, 0.0, c), c == 1 ? 0 : dpfSize(c)) << c;
  }
}

TEST(NoiseDependFilter, LowestClassFiltersOrPassesThrough) {
  ChoiceRig rig;
  AHPARAM r = distinctFilters();
  setClass(r, 1);
  EXPECT_EQ(rig.run(r, 0.0, 0.5), ifSize(1));
  EXPECT_EQ(rig.run(r, 0.0, 1.0), 0);
  EXPECT_EQ((*rig.yf)[ChoiceRig::O], (*rig.x)[ChoiceRig::O]);
  EXPECT_EQ(classOf(r), 1);
}

TEST(NoiseDependFilter, EqualOrNaNStatisticsAreNoOutlier) {
  ChoiceRig rig;
  const double pairs[][2] = {{0.7, 0.7}, {NaN, 0.5}, {5.0, NaN}, {NaN, NaN}};
  for (const auto& p : pairs) {
    AHPARAM r = distinctFilters();
    setClass(r, 3);
    const int k = rig.run(r, p[0], p[1]);
    EXPECT_EQ(classOf(r), 3);
    EXPECT_TRUE(k == ifSize(3) || k == dpfSize(3)) << k;
  }
}

TEST(NoiseDependFilter, WorkedCaseMN2TakesIF22) {
  ChoiceRig rig;
  AHPARAM r = distinctFilters();
  setClass(r, 6);
  r.T32 = 2.0;
  r.IF22 = MAIN::FILTERPARAM{2, 5, 0, 0, 0};
  EXPECT_EQ(rig.run(r, 0.1, 1.5), 5);
  // the median of the five samples around O
  const std::int16_t O = ChoiceRig::O;
  double w[5];
  for (int j = 0; j < 5; ++j) w[j] = (*rig.x)[O - 2 + j];
  std::sort(w, w + 5);
  EXPECT_EQ((*rig.yf)[O], w[2]);
}

TEST(NoiseDependFilter, NoClassSetWritesNothing) {
  ChoiceRig rig;
  AHPARAM r = distinctFilters();
  setClass(r, 0);
  EXPECT_EQ(rig.run(r, 0.0, 0.5), 254);
  EXPECT_EQ((*rig.yf)[ChoiceRig::O], -999.0);
}

TEST(NoiseDependFilter, FilterTypeZeroGivesTheCentreWithItsWindowSize) {
  ChoiceRig rig;
  AHPARAM r = distinctFilters();
  setClass(r, 4);
  r.IF12 = MAIN::FILTERPARAM{0, 9, 0, 0, 0};
  EXPECT_EQ(rig.run(r, 0.0, 0.5), 9);
  EXPECT_EQ((*rig.yf)[ChoiceRig::O], (*rig.x)[ChoiceRig::O]);
}

TEST(NoiseDependFilter, LevelFilterSizeBeyondUint8Stops) {
  ChoiceRig rig;
  AHPARAM r = distinctFilters();
  setClass(r, 4);
  r.DPF12.SCANSZ = 256;
  try {
    rig.run(r, 0.0, 5.0);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 201);
  }
}

TEST(AltSecPassFlt, FallsBackOnlyForTheTwoVeryLowClasses) {
  auto a = [] { return std::make_unique<ARRAYOFSIGNAL>(); };
  auto yf1 = a(), yf2 = a(), yres = a(), yresf = a(), th = a(), thf = a();
  auto yres2 = a(), yresf2 = a(), th2 = a(), thf2 = a();
  auto k1 = std::make_unique<MAIN::ARRAYOFAPERT>(), k2 = std::make_unique<MAIN::ARRAYOFAPERT>();
  auto flags = std::make_unique<MAIN::ARRAYOFFLAGS>();
  const std::int16_t i = 40;
  for (int c = 1; c <= 10; ++c) {
    AHPARAM r;
    setClass(r, c);
    ADAPTIVE::WRITEFLAGS(i, r, *flags);
    (*yf1)[i] = 1, (*yres)[i] = 2, (*yresf)[i] = 3, (*th)[i] = 4, (*thf)[i] = 5, (*k1)[i] = 6;
    (*yf2)[i] = 11, (*yres2)[i] = 12, (*yresf2)[i] = 13, (*th2)[i] = 14, (*thf2)[i] = 15, (*k2)[i] = 16;
    bool secpass = c <= 2;  // the opposite of the expected result
    ADAPTIVE::ALTSECPASSFLT(i, *flags, *yf1, *yf2, *yres, *yresf, *th, *thf, *yres2, *yresf2, *th2,
                            *thf2, *k1, *k2, secpass);
    const double base = c <= 2 ? 0 : 10;
    EXPECT_EQ(secpass, c > 2) << c;
    EXPECT_EQ((*yf2)[i], base + 1) << c;
    EXPECT_EQ((*yres2)[i], base + 2) << c;
    EXPECT_EQ((*yresf2)[i], base + 3) << c;
    EXPECT_EQ((*th2)[i], base + 4) << c;
    EXPECT_EQ((*thf2)[i], base + 5) << c;
    EXPECT_EQ((*k2)[i], base + 6) << c;
    EXPECT_EQ((*yf1)[i], 1);
  }
}

}  // namespace
