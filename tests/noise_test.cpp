// Noise generators: values and draw counts against an independent model of
// the source (MT19937, seed 0, output times 2^-32) and the generators' rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "library/MAIN.h"
#include "library/NOISE.h"
#include "platform/rng.h"
#include "tests/expect_run_error.h"
#include "tests/paths.h"

namespace {

using MAIN::ARRAYOFSIGNAL;
using MAIN::ARROFSP;

// The source as the system defines it, built here from the standard engine.
struct Reference {
  std::mt19937 g{0u};
  double u() { return static_cast<double>(g()) * 0x1p-32; }
  // Twelve uniforms summed from 0, minus 6, scaled and shifted.
  double normal(double mean, double variance) {
    double s = 0.0;
    for (int k = 0; k < 12; ++k) s += u();
    return (s - 6.0) * std::sqrt(variance) + mean;
  }
};

class Noise : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::resetRng();
    x->data.fill(-9.0);
    sp->data.fill(7);
  }
  // True when the platform source's next draw is the reference's next one.
  bool inStep() { return platform::uniform() == ref.u(); }

  Reference ref;
  std::unique_ptr<ARRAYOFSIGNAL> x = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARROFSP> sp = std::make_unique<ARROFSP>();
};

TEST_F(Noise, ReferenceIsTheSeedZeroEngine) {
  // Published first outputs of MT19937 initialised with seed 0.
  EXPECT_EQ(ref.g(), 2357136044u);
  EXPECT_EQ(ref.g(), 2546248239u);
  EXPECT_EQ(platform::uniform(), 2357136044.0 / 4294967296.0);
}

TEST_F(Noise, FirstRealizationOfShortCase) {
  // Clean signal, then additive, multiplicative and impulse noise in the
  // order of a statistic task's realization.
  const double clean[] = {1.0, -2.0, 0.5, 3.0, 0.0, 4.0};
  const int L = 6;
  const double AV = 0.04, MV = 0.01, PS = 0.5, AS = -1.5;
  for (int i = 1; i <= L; ++i) (*x)[i] = clean[i - 1];

  NOISE::ADDADNOISE(L, AV, *x);
  NOISE::ADDMULNOISE(L, MV, *x);
  NOISE::ADDIMPNOISE(L, PS, AS, *x, *sp);

  double want[L];
  int spikes = 0;
  for (int i = 0; i < L; ++i) want[i] = ref.normal(0.0, AV) + clean[i];
  for (int i = 0; i < L; ++i) want[i] = std::max(ref.normal(1.0, MV), 0.0) * want[i];
  for (int i = 0; i < L; ++i) {
    const bool hit = ref.u() <= PS;
    spikes += hit;
    if (hit) want[i] = AS + want[i];
    EXPECT_EQ((*sp)[i + 1], hit ? 1 : 0) << "sample " << i + 1;
    EXPECT_EQ((*x)[i + 1], want[i]) << "sample " << i + 1;
  }
  ASSERT_GT(spikes, 0);
  ASSERT_LT(spikes, L);
  EXPECT_EQ((*x)[L + 1], -9.0);
  EXPECT_EQ((*sp)[L + 1], 7);
  EXPECT_TRUE(inStep()) << "draws: 12 L + 12 L + L";
}

TEST_F(Noise, NormalDeviateOnlyDrawsForPositiveVariance) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double dis : {0.0, -0.0, -1.0, nan}) EXPECT_EQ(NOISE::BSH(5.0, dis), 5.0);
  EXPECT_TRUE(inStep()) << "no draw without a positive variance";
  EXPECT_EQ(NOISE::BSH(0.0, 4.0), ref.normal(0.0, 4.0));
  EXPECT_EQ(NOISE::BSH(-3.0, 0.25), ref.normal(-3.0, 0.25));
  EXPECT_TRUE(inStep());
}

TEST_F(Noise, AdditiveNoiseDrawsTwelvePerSample) {
  NOISE::ADDADNOISE(350, 0.5, *x);
  ref.g.discard(4200);
  EXPECT_TRUE(inStep());
  EXPECT_EQ((*x)[351], -9.0);
}

TEST_F(Noise, NoVarianceLeavesSignalAndSourceAlone) {
  NOISE::ADDADNOISE(10, 0.0, *x);
  NOISE::ADDMULNOISE(10, 0.0, *x);
  NOISE::ADDMULNOISE(10, -1.0, *x);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ((*x)[i], -9.0);
  EXPECT_TRUE(inStep());
}

TEST_F(Noise, MultiplicativeFactorNeverBelowZero) {
  // A variance of 100 gives many negative factors: those samples become
  // zero (negative zero for a negative sample), the others keep their sign.
  const int L = 40;
  for (int i = 1; i <= L; ++i) (*x)[i] = -2.0;
  NOISE::ADDMULNOISE(L, 100.0, *x);
  int zeroed = 0;
  for (int i = 1; i <= L; ++i) {
    const double r = ref.normal(1.0, 100.0);
    if (r < 0.0) {
      ++zeroed;
      EXPECT_EQ((*x)[i], 0.0) << i;
    } else {
      EXPECT_EQ((*x)[i], r * -2.0) << i;
    }
    EXPECT_LE((*x)[i], 0.0) << i;
  }
  ASSERT_GT(zeroed, 0);
  ASSERT_LT(zeroed, L);
}

TEST_F(Noise, ImpulsesEverywhereWithProbabilityOne) {
  for (int i = 1; i <= 5; ++i) (*x)[i] = i;
  NOISE::ADDIMPNOISE(5, 1.0, -2.5, *x, *sp);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ((*sp)[i], 1);
    EXPECT_EQ((*x)[i], i - 2.5);
  }
  ref.g.discard(5);
  EXPECT_TRUE(inStep()) << "one draw per sample";
}

TEST_F(Noise, ImpulseOfZeroAmplitudeIsStillMarked) {
  NOISE::ADDIMPNOISE(3, 1.0, 0.0, *x, *sp);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ((*sp)[i], 1);
    EXPECT_EQ((*x)[i], -9.0);
  }
}

TEST_F(Noise, NoImpulseProbabilityOnlyClearsMap) {
  for (double ps : {0.0, -0.5}) {
    sp->data.fill(7);
    NOISE::ADDIMPNOISE(4, ps, 3.0, *x, *sp);
    for (int i = 1; i <= 4; ++i) {
      EXPECT_EQ((*sp)[i], 0);
      EXPECT_EQ((*x)[i], -9.0);
    }
    EXPECT_EQ((*sp)[5], 7) << "cleared over the length only";
  }
  EXPECT_TRUE(inStep());
}

TEST_F(Noise, SameStartSameNoise) {
  auto second = std::make_unique<ARRAYOFSIGNAL>(*x);
  NOISE::ADDADNOISE(100, 1.0, *x);
  platform::resetRng();
  NOISE::ADDADNOISE(100, 1.0, *second);
  for (int i = 1; i <= 100; ++i) EXPECT_EQ((*x)[i], (*second)[i]);
}

// One realization of all three generators over a whole signal, on the
// fast and on the straightforward path: the same bits, the same spike map,
// the source left at the same draw.
TEST_F(Noise, BatchedDrawsGiveTheSameRealization) {
  struct Realization {
    std::unique_ptr<ARRAYOFSIGNAL> x = std::make_unique<ARRAYOFSIGNAL>();
    std::unique_ptr<ARROFSP> sp = std::make_unique<ARROFSP>();
    double nextDraw = 0.0;
  };
  auto realize = [](std::int16_t L, double AV, double MV) {
    Realization r;
    platform::resetRng();
    for (int i = 1; i <= MAIN::MAXSIGNAL; ++i) (*r.x)[i] = i % 7 == 0 ? -1.5 : 0.25 * (i % 5);
    NOISE::ADDADNOISE(L, AV, *r.x);
    NOISE::ADDMULNOISE(L, MV, *r.x);
    NOISE::ADDIMPNOISE(L, 0.3, -2.0, *r.x, *r.sp);
    r.nextDraw = platform::uniform();
    return r;
  };
  for (std::int16_t L : {std::int16_t{1}, std::int16_t{255}, std::int16_t{257},
                         std::int16_t{MAIN::MAXSIGNAL}}) {
    for (double MV : {0.01, 4.0}) {  // 4.0: many factors clamped, zeros of both signs
      SCOPED_TRACE("L " + std::to_string(L) + " MV " + std::to_string(MV));
      const Realization fast = realize(L, 0.5, MV);
      const Realization plain = onPlainPaths([&] { return realize(L, 0.5, MV); });
      EXPECT_EQ(std::memcmp(fast.x->data.data(), plain.x->data.data(), sizeof fast.x->data), 0);
      EXPECT_EQ(fast.sp->data, plain.sp->data);
      EXPECT_EQ(fast.nextDraw, plain.nextDraw);
    }
  }
}

TEST_F(Noise, LengthBeyondTheArraysStopsAsBefore) {
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "plain");
    platform::setFastPaths(fast);
    expectRunError(201, "index 27001", [&] { NOISE::ADDADNOISE(27001, 1.0, *x); });
    expectRunError(201, "index 27001", [&] { NOISE::ADDMULNOISE(27001, 1.0, *x); });
    expectRunError(201, "index 27001", [&] { NOISE::ADDIMPNOISE(27001, 0.5, 1.0, *x, *sp); });
  }
  platform::setFastPaths(true);
}

}  // namespace
