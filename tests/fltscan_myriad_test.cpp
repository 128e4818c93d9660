// Myriad filters: the worked window, agreement with a direct minimisation of
// the cost where it is convex, flat and two-valued windows, a K too large
// for the arithmetic (also with the floating-point traps on), the
// quasi-range table and its missing sizes.
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "library/FLTSCAN.h"
#include "library/FLTSCAN_MYRIAD.h"
#include "expect_run_error.h"
#include "window_fixture.h"

namespace {

const std::vector<double> kWorked = {1, 2, 10, 3, 4};
const std::vector<double> kSorted = {1, 2, 3, 4, 10};

using Filter = std::function<double(MAIN::ARRAYOFSCAN&)>;

struct Case {
  const char* label;
  Filter run;
  double expected;
  double tolerance;
};

TEST(FltscanMyriad, WorkedWindowLeftSorted) {
  using namespace FLTSCAN;
  const std::vector<Case> cases = {
      {"MYRIAD1 K 1", [](auto& W) { return MYRIAD1(W, 5, 1.0); }, 2.6816, 1e-4},
      {"MYRIAD1 K 10", [](auto& W) { return MYRIAD1(W, 5, 10.0); }, 3.6861, 1e-4},
      {"MYRIAD1 K 100", [](auto& W) { return MYRIAD1(W, 5, 100.0); }, 3.9964, 1e-4},
      {"MYRIAD2 K 1", [](auto& W) { return MYRIAD2(W, 5, 1.0); }, 3.0, 0},
      {"MYRIAD2 K 10", [](auto& W) { return MYRIAD2(W, 5, 10.0); }, 3.839, 1e-3},
      {"QUAZIRANG", [](auto& W) { return QUAZIRANG(W, 5); }, 2.0, 0},
      {"HAMPELMYR T 3 K 1", [](auto& W) { return HAMPELMYR(W, 5, 3.0, 1.0); }, 2.6816, 1e-4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto W = testwin::make(kWorked);
    const double y = c.run(W);
    if (c.tolerance == 0.0)
      EXPECT_EQ(y, c.expected);
    else
      EXPECT_NEAR(y, c.expected, c.tolerance);
    EXPECT_EQ(testwin::head(W, 5), kSorted);
  }
  auto W = testwin::make(kWorked);
  EXPECT_EQ(KMYR(W, 5), 9.0);
  EXPECT_EQ(testwin::head(W, 5), kWorked);
}

// The centre of 1..5 is its median: the myriad is never reached, so even a
// K that the myriad refuses goes through.
TEST(FltscanMyriad, HampelMyriadKeepsAnInlyingCentre) {
  auto W = testwin::make({1, 2, 3, 4, 5});
  EXPECT_EQ(FLTSCAN::HAMPELMYR(W, 5, 3.0, 0.0), 3.0);
}

double cost(const std::vector<double>& w, double k, double b) {
  double s = 0.0;
  for (double x : w) s += std::log(k * k + (x - b) * (x - b));
  return s;
}

// Golden-section search of the cost over the samples' hull, where it is
// convex when K exceeds the range.
double directMinimum(const std::vector<double>& w, double k) {
  double lo = *std::min_element(w.begin(), w.end());
  double hi = *std::max_element(w.begin(), w.end());
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  while (hi - lo > 1e-12) {
    const double a = hi - g * (hi - lo), b = lo + g * (hi - lo);
    if (cost(w, k, a) < cost(w, k, b))
      hi = b;
    else
      lo = a;
  }
  return (lo + hi) / 2.0;
}

TEST(FltscanMyriad, Myriad1MinimisesTheConvexCost) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> u(-2.0, 3.0);
  for (int n : {2, 3, 5, 7, 9, 15, 31}) {
    for (double factor : {1.01, 1.5, 4.0, 50.0}) {
      for (int trial = 0; trial < 20; ++trial) {
        std::vector<double> w(n);
        for (double& x : w) x = u(gen);
        if (trial % 4 == 0) w[n / 2] = 40.0;  // an impulse
        const double range = *std::max_element(w.begin(), w.end()) -
                             *std::min_element(w.begin(), w.end());
        const double k = range * factor;
        auto forMad = testwin::make(w);
        FLTSCAN::SORTSAMPLE(forMad, static_cast<std::int16_t>(n));
        const double tolerance =
            std::max(FLTSCAN::MAD(forMad, static_cast<std::uint8_t>(n)) * 0.01, 1e-6);
        auto W = testwin::make(w);
        const double got = FLTSCAN::MYRIAD1(W, static_cast<std::int16_t>(n), k);
        EXPECT_NEAR(got, directMinimum(w, k), tolerance) << "N " << n << " K " << k;
      }
    }
  }
}

TEST(FltscanMyriad, FlatWindowGivesItsValue) {
  using namespace FLTSCAN;
  const std::vector<Case> cases = {
      {"MYRIAD1", [](auto& W) { return MYRIAD1(W, 7, 0.5); }, 0.25, 0},
      {"MYRIAD2", [](auto& W) { return MYRIAD2(W, 7, 0.5); }, 0.25, 0},
      {"AMYRIAD", [](auto& W) { return AMYRIAD(W, 7, 2.0); }, 0.25, 0},
      {"AMYRIAD2", [](auto& W) { return AMYRIAD2(W, 7, 2.0); }, 0.25, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto W = testwin::make({0.25, 0.25, 0.25, 0.25, 0.25, 0.25, 0.25});
    EXPECT_EQ(c.run(W), c.expected);
  }
}

// Two distinct values (or fewer than three samples) make the parabola's
// normal equations singular: the least-cost sample stands in.
TEST(FltscanMyriad, Myriad2WithFewerThanThreeDistinctValuesGivesTheBestSample) {
  struct TwoValued {
    std::vector<double> w;
    double k, expected;
  };
  const std::vector<TwoValued> cases = {
      {{5, 1, 1, 5, 1}, 1.0, 1.0}, {{5, 5, 1, 5, 1}, 1.0, 5.0}, {{2, 7}, 0.3, 2.0},
      {{3}, 1.0, 3.0},             {{0, 1e-9, 0, 1e-9, 0}, 1e-12, 0.0},
  };
  for (const auto& c : cases) {
    auto W = testwin::make(c.w);
    EXPECT_EQ(FLTSCAN::MYRIAD2(W, static_cast<std::int16_t>(c.w.size()), c.k), c.expected);
  }
  // Of two values the one held by more samples costs less. Without the
  // fallback the near-singular parabola lands between them in about a
  // third of these windows.
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> u(-3.0, 3.0);
  for (int trial = 0; trial < 300; ++trial) {
    const int n = 3 + 2 * (trial % 6);
    const double a = u(gen), b = u(gen), k = std::exp(u(gen));
    MAIN::ARRAYOFSCAN W;
    int countA = 0;
    for (int i = 1; i <= n; ++i) {
      const bool isA = gen() % 2 == 0;
      countA += isA;
      W[i] = isA ? a : b;
    }
    const double majority = 2 * countA > n ? a : b;
    EXPECT_EQ(FLTSCAN::MYRIAD2(W, static_cast<std::int16_t>(n), k), majority)
        << "a " << a << " b " << b << " K " << k << " N " << n;
  }
}

// A K whose square's square overflows makes every curvature 0 (the start
// at the smallest sample then tries a restart from its missing left
// neighbour); a K whose square overflows makes every step NaN. Both end
// in the start, the smallest sample, whose cost equals every other's.
// MYRIAD2's parabola through equal costs is noise; it stays in the hull.
TEST(FltscanMyriad, HugeKEndsAtTheStart) {
  for (double k : {1e100, 1e200, -1e300}) {
    auto W = testwin::make(kWorked);
    EXPECT_EQ(FLTSCAN::MYRIAD1(W, 5, k), 1.0) << "K " << k;
    auto W2 = testwin::make(kWorked);
    const double y = FLTSCAN::MYRIAD2(W2, 5, k);
    EXPECT_TRUE(y >= 1.0 && y <= 10.0) << y;
  }
}

// The programs run with the traps on: a huge K must not reach them.
TEST(FltscanMyriadDeathTest, HugeKDoesNotTrap) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        feenableexcept(FE_DIVBYZERO | FE_INVALID | FE_OVERFLOW);
        double s = 0.0;
        for (double k : {1e100, 1e200}) {
          auto W = testwin::make(kWorked);
          s += FLTSCAN::MYRIAD1(W, 5, k);
          auto W2 = testwin::make(kWorked);
          s += FLTSCAN::MYRIAD2(W2, 5, k);
          auto W3 = testwin::make({2, 2, 2, 2, 2});
          s += FLTSCAN::MYRIAD2(W3, 5, 0.1);
        }
        std::exit(std::isfinite(s) ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// The cost at a sample is ln(K*K + 0): it takes the logarithm of 0 as soon
// as K*K is 0, which a K below about 1.5e-162 gives as surely as K = 0
// (1e-170 squared is 1e-340, below the smallest double). A K whose square
// is only subnormal (1e-160 squared is about 1e-320) leaves a finite cost.
TEST(FltscanMyriad, ZeroKStopsAsTheLogarithmOfZeroWould) {
  for (double k : {0.0, 1e-170, -1e-170}) {
    SCOPED_TRACE(k);
    auto W = testwin::make(kWorked);
    expectRunError(200, "MYR1", [&] { FLTSCAN::MYRIAD1(W, 5, k); });
    auto W2 = testwin::make(kWorked);
    expectRunError(200, "MYR2", [&] { FLTSCAN::MYRIAD2(W2, 5, k); });
    auto outlier = testwin::make(kWorked);
    expectRunError(200, "MYR1", [&] { FLTSCAN::HAMPELMYR(outlier, 5, 3.0, k); });
  }
  // The quasi-range 2 of the worked window times B = 1e-170.
  auto W = testwin::make(kWorked);
  expectRunError(200, "MYR1", [&] { FLTSCAN::AMYRIAD(W, 5, 1e-170); });
  auto subnormal = testwin::make(kWorked);
  EXPECT_TRUE(std::isfinite(FLTSCAN::MYRIAD1(subnormal, 5, 1e-160)));
}

TEST(FltscanMyriad, QuasiRangeTable) {
  struct Row {
    int n, q, p;
  };
  const std::vector<Row> rows = {
      {5, 2, 4},    {7, 2, 6},    {9, 3, 7},    {13, 4, 10},  {15, 4, 11},  {17, 5, 13},
      {19, 6, 14},  {21, 7, 15},  {23, 8, 16},  {25, 9, 17},  {27, 10, 18}, {29, 11, 19},
      {31, 12, 20}, {33, 13, 21}, {35, 14, 22}, {37, 15, 23}, {39, 16, 24}, {41, 17, 25},
  };
  for (const auto& r : rows) {
    // Samples 1..N squared, in descending order: the quasi-range is P^2 - Q^2.
    MAIN::ARRAYOFSCAN W;
    for (int i = 1; i <= r.n; ++i) W[i] = double(r.n + 1 - i) * (r.n + 1 - i);
    EXPECT_EQ(FLTSCAN::QUAZIRANG(W, static_cast<std::uint8_t>(r.n)), r.p * r.p - r.q * r.q)
        << "N " << r.n;
  }
  for (int n : {0, 1, 3, 4, 6, 11, 42, 43, 83, 255}) {
    MAIN::ARRAYOFSCAN W;
    expectRunError(201, "QUAZIRANG", [&] { FLTSCAN::QUAZIRANG(W, static_cast<std::uint8_t>(n)); });
    expectRunError(201, "QUAZIRANG", [&] { FLTSCAN::AMYRIAD(W, static_cast<std::int16_t>(n), 1.0); });
  }
}

TEST(FltscanMyriad, RangeLeavesTheWindowAlone) {
  auto W = testwin::make({-3, 8, 0.5, 8, -3.25});
  EXPECT_EQ(FLTSCAN::KMYR(W, 5), 11.25);
  EXPECT_EQ(testwin::head(W, 5), (std::vector<double>{-3, 8, 0.5, 8, -3.25}));
  EXPECT_EQ(FLTSCAN::KMYR(W, 1), 0.0);
}

}  // namespace
