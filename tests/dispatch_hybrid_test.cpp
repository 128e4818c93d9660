// Filter types 7..17 and 19 through FILTER and FILTERING: each type reaches
// its routine with TRIM and P bound as the filter list means them, and every
// type filters a noisy test signal end to end, the same way every time.
#include <gtest/gtest.h>

#include "tests/filter_fixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "adaptive/DISPATCH.h"
#include "expect_run_error.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_HYBRID.h"
#include "library/FLTSCAN_MYRIAD.h"
#include "library/FLTSCAN_SG.h"
#include "window_fixture.h"

namespace {

using ADAPTIVE::CONSOLEVARIANT;
using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;


// One row pairs what FILTER is given (type, TRIM, P) with a direct call whose extra arguments are
// written out as literals. The window size stays a parameter, so one row serves every size the
// test tries.
struct Wiring {
  int type, trim;
  double p;
  std::function<double(ARRAYOFSCAN&, std::uint8_t)> direct;
};

// TRIM and P differ in every row, and from each other, so a swapped
// argument changes the result.
const std::vector<Wiring>& wirings() {
  using namespace FLTSCAN;
  // Types 11, 12, 13, 14 and 19 have two rows each, so a routine that received a fixed value
  // instead of the bound one would fail at least one of them. For type 19, TRIM 3 has to arrive as
  // the real threshold 3.0 and P 0.5 as K.
  static const std::vector<Wiring> rows = {
      {7, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return FIR_MH(W, N); }},
      {8, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return FMH(W, N); }},
      {9, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return CWFMH(W, N); }},
      {10, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return SWFMH(W, N); }},
      {11, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return FAH(W, N, 2); }},
      {11, 1, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return FAH(W, N, 1); }},
      {12, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return FOSHF(W, N, 0.3); }},
      {12, 2, -0.5, [](ARRAYOFSCAN& W, std::uint8_t N) { return FOSHF(W, N, -0.5); }},
      {13, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return MYRIAD1(W, N, 0.3); }},
      {13, 2, 4.0, [](ARRAYOFSCAN& W, std::uint8_t N) { return MYRIAD1(W, N, 4.0); }},
      {14, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return MYRIAD2(W, N, 0.3); }},
      {14, 2, 4.0, [](ARRAYOFSCAN& W, std::uint8_t N) { return MYRIAD2(W, N, 4.0); }},
      {15, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return AMYRIAD(W, N, 0.3); }},
      {16, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return AMYRIAD2(W, N, 0.3); }},
      {17, 2, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return SAVITZKY(W, N); }},
      {19, 1, 0.3, [](ARRAYOFSCAN& W, std::uint8_t N) { return HAMPELMYR(W, N, 1.0, 0.3); }},
      {19, 3, 0.5, [](ARRAYOFSCAN& W, std::uint8_t N) { return HAMPELMYR(W, N, 3.0, 0.5); }},
  };
  return rows;
}

// Samples lie in -1..1, and about one in five is lifted by 6 to 5..7, so many windows contain
// clear outliers for the rejecting filters to act on.
std::vector<double> randomWindow(std::mt19937& gen, int n) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<double> w(n);
  for (double& x : w) x = u(gen) + (gen() % 5 == 0 ? 6.0 : 0.0);
  return w;
}

TEST(DispatchHybrid, EveryTypeReachesItsRoutineWithItsArguments) {
  std::mt19937 gen(5);
  for (const Wiring& row : wirings()) {
    // Size 3 is left out because types 8 to 12 refuse it, as the refusal test below expects.
    for (int n : {5, 7, 9}) {
      for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("type " + std::to_string(row.type) + " N " + std::to_string(n));
        const std::vector<double> w = randomWindow(gen, n);
        // Each path gets its own copy, since a routine may rearrange the window it works on. The
        // contents left behind are compared as well as the result.
        ARRAYOFSCAN viaFilter = testwin::make(w), direct = testwin::make(w);
        const double y = ADAPTIVE::FILTER(viaFilter, makeFilter(row.type, n, row.trim, row.p));
        EXPECT_EQ(y, row.direct(direct, static_cast<std::uint8_t>(n)));
        ASSERT_EQ(testwin::head(viaFilter, n), testwin::head(direct, n));
      }
    }
  }
}

// Outlying centre 10 in a window of scaled deviation 1.483: T = 3 (TRIM)
// replaces it by the myriad for K = 0.5 (P); swapped, T = 0.5 and K = 3
// would give the myriad for K = 3.
TEST(DispatchHybrid, HampelMyriadTakesTheThresholdFromTrimAndKFromP) {
  // The median is 3 and the median deviation 1, so the scale is 1.483. The centre is 7 away,
  // beyond both 3 x 1.483 = 4.449 and 0.5 x 1.483 = 0.7415. It is replaced under either binding,
  // and only K tells the two results apart.
  ARRAYOFSCAN W = testwin::make({1, 2, 10, 3, 4});
  ARRAYOFSCAN expected = testwin::make({1, 2, 10, 3, 4});
  ARRAYOFSCAN swapped = testwin::make({1, 2, 10, 3, 4});
  const double y = ADAPTIVE::FILTER(W, makeFilter(19, 5, 3, 0.5));
  EXPECT_EQ(y, FLTSCAN::MYRIAD1(expected, 5, 0.5));
  // Without this the equality above could hold for both argument orders and prove nothing.
  EXPECT_NE(y, FLTSCAN::HAMPELMYR(swapped, 5, 0.5, 3.0));
}

TEST(DispatchHybrid, SizesTheFiltersCannotTakeStopBeforeAnyOutput) {
  constexpr int L = 100;
  ARRAYOFSIGNAL X;
  for (int i = 1; i <= L; ++i) X[i] = std::sin(i * 0.3);
  struct Refusal {
    int type, scan, trim;
    const char* name;
  };
  const Refusal refusals[] = {
      {8, 3, 0, "FMH"},         {9, 3, 0, "CWFMH"}, {10, 3, 0, "SWFMH"},
      {11, 3, 1, "FAH"},        {12, 3, 0, "FOSH"}, {11, 5, 4, "FAH"},
      {15, 11, 0, "QUAZIRANG"}, {17, 85, 0, "SG"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    ARRAYOFSIGNAL Y;
    for (int i = 1; i <= L; ++i) Y[i] = -99.0;
    expectRunError(201, r.name, [&] {
      ADAPTIVE::FILTERING(X, Y, makeFilter(r.type, r.scan, r.trim, 0.5), 1, L,
                          CONSOLEVARIANT::WORKBENCH);
    });
    EXPECT_EQ(Y[1], -99.0);
  }
  ARRAYOFSIGNAL Y;
  expectRunError(200, "MYR1", [&] {
    ADAPTIVE::FILTERING(X, Y, makeFilter(13, 5, 0, 0.0), 1, L, CONSOLEVARIANT::WORKBENCH);
  });
  expectRunError(201, "TRIM", [&] {
    ADAPTIVE::FILTERING(X, Y, makeFilter(11, 5, 256, 0.5), 1, L, CONSOLEVARIANT::WORKBENCH);
  });
}

// The fixed Test signal with noise and impulses, as a task filters it.
const ARRAYOFSIGNAL& noisyTestSignal() {
  // Built once with a fixed seed, so every filter and both rounds see identical input. Only S is
  // used; about one sample in twenty gets an impulse of 2.0, twenty times the noise deviation.
  static const ARRAYOFSIGNAL X = [] {
    ARRAYOFSIGNAL T, S;
    ADAPTIVE::GENERATESIGNAL(5, MAIN::TESTSIGLENGTH, T, S);
    std::mt19937 gen(9);
    std::normal_distribution<double> noise(0.0, 0.1);
    for (int i = 1; i <= MAIN::TESTSIGLENGTH; ++i)
      S[i] += noise(gen) + (gen() % 20 == 0 ? 2.0 : 0.0);
    return S;
  }();
  return X;
}

struct EndToEnd {
  int type, scan, trim;
  double p;
  bool withinSamples;  // selects or averages samples of the window only
};

// Both tests below run this table, so a new row must suit the noisy signal and the constant one.
const EndToEnd END_TO_END[] = {
    {7, 5, 0, 0.0, true},   {7, 21, 0, 0.0, true},  {8, 5, 0, 0.0, false},
    {8, 21, 0, 0.0, false}, {9, 9, 0, 0.0, false},  {10, 9, 0, 0.0, false},
    {11, 9, 1, 0.0, false}, {11, 9, 3, 0.0, false}, {12, 9, 0, 0.4, false},
    {12, 9, 0, 1.0, false}, {13, 5, 0, 0.1, true},  {13, 21, 0, 1.0, true},
    {14, 5, 0, 0.1, true},  {14, 21, 0, 1.0, true}, {15, 5, 0, 0.5, true},
    {15, 21, 0, 2.0, true}, {16, 5, 0, 0.5, true},  {16, 21, 0, 0.1, true},
    {17, 5, 0, 0.0, false}, {17, 83, 0, 0.0, false}, {19, 5, 3, 0.2, true},
    {19, 21, 2, 1.0, true},
};

TEST(DispatchHybrid, EveryTypeFiltersANoisySignalTheSameWayEveryTime) {
  const ARRAYOFSIGNAL& X = noisyTestSignal();
  const int L = MAIN::TESTSIGLENGTH;
  std::vector<std::vector<double>> first;
  for (int round = 0; round < 2; ++round) {
    for (std::size_t k = 0; k < std::size(END_TO_END); ++k) {
      const EndToEnd& c = END_TO_END[k];
      SCOPED_TRACE("type " + std::to_string(c.type) + " size " + std::to_string(c.scan));
      ARRAYOFSIGNAL Y;
      ADAPTIVE::FILTERING(X, Y, makeFilter(c.type, c.scan, c.trim, c.p), 1, L,
                          CONSOLEVARIANT::WORKBENCH);
      std::vector<double> y(Y.data.begin(), Y.data.begin() + L);
      for (int i = 1; i <= L; ++i) {
        ASSERT_TRUE(std::isfinite(Y[i])) << i;
        if (!c.withinSamples) continue;
        ARRAYOFSCAN W;
        FLTSCAN::APER(W, X, static_cast<std::uint8_t>(c.scan), static_cast<std::int16_t>(i),
                      static_cast<std::int16_t>(L));
        const auto window = testwin::head(W, c.scan);
        ASSERT_GE(Y[i], *std::min_element(window.begin(), window.end())) << i;
        ASSERT_LE(Y[i], *std::max_element(window.begin(), window.end())) << i;
      }
      if (round == 0)
        first.push_back(y);
      else
        EXPECT_EQ(y, first[k]);  // no state passes from one run to the next
    }
  }
}

TEST(DispatchHybrid, ConstantSignalPassesEveryNewType) {
  constexpr double C = 105.0;
  constexpr int L = 40;
  ARRAYOFSIGNAL X;
  for (int i = 1; i <= L; ++i) X[i] = C;
  for (const EndToEnd& c : END_TO_END) {
    if (c.scan > L) continue;
    SCOPED_TRACE("type " + std::to_string(c.type) + " size " + std::to_string(c.scan));
    ARRAYOFSIGNAL Y;
    ADAPTIVE::FILTERING(X, Y, makeFilter(c.type, c.scan, c.trim, c.p), 1, L,
                        CONSOLEVARIANT::WORKBENCH);
    for (int i = 1; i <= L; ++i) {
      if (c.withinSamples)
        ASSERT_EQ(Y[i], C) << i;
      else
        ASSERT_NEAR(Y[i], C, 1e-12 * C) << i;
    }
  }
}

}  // namespace
