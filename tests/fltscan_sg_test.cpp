// Savitzky-Golay smoothing against the least-squares quadratic solved
// independently, and the structure measures on their worked windows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "library/FLTSCAN_SG.h"
#include "platform/rterror.h"
#include "window_fixture.h"

namespace {

TEST(FltscanSavitzky, WorkedWindows) {
  struct Case {
    std::vector<double> w;
    double expected;
  };
  // An impulse as high as the divisor reads off one weight. For five samples the weights are -3,
  // 12, 17, 12, -3 over 35, so 35 at the centre gives 17; for seven they are -2, 3, 6, 7, 6, 3, -2
  // over 21. Squares and cubes keep their centre, since the cubic part cancels over a symmetric
  // window.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5}, 3},          {{0, 0, 35, 0, 0}, 17},
      {{1, 4, 9, 16, 25}, 9},        {{1, 8, 27, 64, 125}, 27},
      {{-2.5}, -2.5},                {{4, -7, 11}, -7},
      {{0, 0, 0, 21, 0, 0, 0}, 7},   {{21, 0, 0, 0, 0, 0, 0}, -2},
      {{0, 0, 21, 0, 0, 0, 0}, 6},
  };
  for (const auto& c : cases) {
    const auto W = testwin::make(c.w);
    EXPECT_NEAR(FLTSCAN::SAVITZKY(W, static_cast<std::uint8_t>(c.w.size())), c.expected, 1e-13)
        << "window of " << c.w.size();
  }
}

// Centre weights of the least-squares quadratic over offsets -m..m, from
// its 3 x 3 normal equations solved by Gauss-Jordan with partial pivoting:
// the first row of the inverse applied to (1, j, j^2).
std::vector<double> quadraticCentreWeights(int m) {
  // The left three columns hold the normal matrix, the right three start as the identity and end
  // as the inverse. m must be at least 1: with m = 0 the matrix is singular and a pivot becomes 0.
  double A[3][6] = {};
  for (int j = -m; j <= m; ++j) {
    const double basis[3] = {1.0, double(j), double(j) * j};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) A[r][c] += basis[r] * basis[c];
  }
  for (int r = 0; r < 3; ++r) A[r][3 + r] = 1.0;
  for (int col = 0; col < 3; ++col) {
    int piv = col;
    for (int r = col + 1; r < 3; ++r)
      if (std::fabs(A[r][col]) > std::fabs(A[piv][col])) piv = r;
    for (int c = 0; c < 6; ++c) std::swap(A[col][c], A[piv][c]);
    // Copied first, because the division overwrites A[col][col] partway through the row. The
    // factor f below is copied for the same reason.
    const double p = A[col][col];
    for (int c = 0; c < 6; ++c) A[col][c] /= p;
    for (int r = 0; r < 3; ++r) {
      if (r == col) continue;
      const double f = A[r][col];
      for (int c = 0; c < 6; ++c) A[r][c] -= f * A[col][c];
    }
  }
  // For m = 2 the first row of the inverse is 34/70, 0, -10/70. That gives 17/35 at the centre,
  // 12/35 at distance 1 and -3/35 at distance 2.
  std::vector<double> w;
  for (int j = -m; j <= m; ++j)
    w.push_back(A[0][3] + A[0][4] * j + A[0][5] * double(j) * j);
  return w;
}

TEST(FltscanSavitzky, MatchesTheLeastSquaresQuadraticForEveryOddWindow) {
  std::mt19937 gen(2024);
  std::normal_distribution<double> noise(0.0, 0.3);
  std::vector<double> signal(600);
  for (std::size_t i = 0; i < signal.size(); ++i)
    signal[i] = std::sin(i * 0.05) + (i > 300 ? 1.0 : 0.0) + noise(gen);
  for (int n = 3; n <= 83; n += 2) {
    const int m = n / 2;
    const auto weights = quadraticCentreWeights(m);
    for (std::size_t centre = m; centre + m < signal.size(); ++centre) {
      MAIN::ARRAYOFSCAN W;
      double expected = 0.0, scale = 0.0;
      for (int j = -m; j <= m; ++j) {
        const double x = signal[centre + j];
        W[j + m + 1] = x;
        expected += weights[j + m] * x;
        // The tolerance follows the size of the terms and not of the result, which can cancel to
        // nearly 0 while the rounding errors remain.
        scale += std::fabs(weights[j + m] * x);
      }
      const double got = FLTSCAN::SAVITZKY(W, static_cast<std::uint8_t>(n));
      ASSERT_LE(std::fabs(got - expected), 1e-12 * scale) << "N " << n << " centre " << centre;
    }
  }
}

TEST(FltscanSavitzky, WindowWiderThanTheWeightTableStops) {
  MAIN::ARRAYOFSCAN W;
  EXPECT_NO_THROW(FLTSCAN::SAVITZKY(W, 83));
  // 84 is the first width refused, 85 the first odd one, and 255 the largest an 8-bit N can hold.
  for (std::uint8_t n : {std::uint8_t{84}, std::uint8_t{85}, std::uint8_t{255}}) {
    try {
      FLTSCAN::SAVITZKY(W, n);
      ADD_FAILURE() << "N " << int(n);
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.code, 201);
    }
  }
}

TEST(FltscanStructure, ZParameterAndSignZParameter) {
  struct Case {
    std::vector<double> w, wp;
    double zpar, signzpar;
  };
  // Differences are taken as WP minus W. In the last row they are 1, -3, 0, 0: their sum -2 over
  // the sum of their sizes 4 gives -0.5, and the signs average (1 - 1) / 4 = 0. Equal windows must
  // give 0, not 0 / 0.
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, 0, 0},
      {{0, 0, 9, 0, 0}, {0, 0, 0, 0, 0}, -1, -0.2},
      {{1, -2, 3, 0, 5}, {2, -1, 4, 1, 6}, 1, 1},
      {{0, 0, 0, 0}, {1, -3, 0, 0}, -0.5, 0},
  };
  for (const auto& c : cases) {
    const auto W = testwin::make(c.w), WP = testwin::make(c.wp);
    const auto n = static_cast<std::uint8_t>(c.w.size());
    EXPECT_DOUBLE_EQ(FLTSCAN::ZPAR(W, WP, n), c.zpar);
    EXPECT_DOUBLE_EQ(FLTSCAN::SIGNZPAR(W, WP, n), c.signzpar);
  }
  EXPECT_EQ(FLTSCAN::SIGN(0.0), 0);
  EXPECT_EQ(FLTSCAN::SIGN(-0.0), 0);
  EXPECT_EQ(FLTSCAN::SIGN(-1e-300), -1);
  EXPECT_EQ(FLTSCAN::SIGN(2.0), 1);
}

TEST(FltscanStructure, Wings) {
  struct Case {
    std::vector<double> w;
    double expected;
  };
  const std::vector<Case> cases = {
      {{1, 2, 3, 4, 5}, -4}, {{0, 0, 5, 0, 0}, -25}, {{0, 0, 0, 1, 1}, 0}, {{3, 9, 1, 5}, -8}};
  for (const auto& c : cases) {
    const auto W = testwin::make(c.w);
    EXPECT_EQ(FLTSCAN::WINGS(W, static_cast<std::uint8_t>(c.w.size())), c.expected);
  }
}

TEST(FltscanStructure, SteepestStepNearASample) {
  struct Case {
    std::vector<double> x;
    std::uint8_t scan;
    std::int16_t index, ip, ie;
  };
  const std::vector<double> plateau = {0, 0, 0, 5, 5, 5, 5, 0, 0, 0};
  const std::vector<double> spike = {0, 0, 9, 0, 0, 0, 0, 0};
  // The reach is SCAN / 2 on each side, cut at the signal's ends: at index 1 with SCAN 5 only
  // samples 1 to 3 count, so the jump from 3 to 4 is not seen. Of equally steep steps the last
  // wins, as in the spike row. In these rows ip is the higher sample of the pair, or the earlier
  // one when both are equal.
  const std::vector<Case> cases = {
      {plateau, 5, 4, 4, 3},  {plateau, 5, 7, 7, 8},  {plateau, 5, 1, 2, 3},
      {plateau, 5, 10, 9, 10}, {plateau, 9, 5, 7, 8}, {spike, 5, 3, 3, 4},
  };
  for (const auto& c : cases) {
    MAIN::ARRAYOFSIGNAL X;
    for (std::size_t i = 0; i < c.x.size(); ++i) X[static_cast<long>(i) + 1] = c.x[i];
    // No sample has index -1, so an output that FINDMAXD leaves unset fails the comparison.
    std::int16_t ip = -1, ie = -1;
    FLTSCAN::FINDMAXD(X, c.scan, c.index, static_cast<std::int16_t>(c.x.size()), ip, ie);
    EXPECT_EQ(ip, c.ip) << "SCAN " << int(c.scan) << " INDEX " << c.index;
    EXPECT_EQ(ie, c.ie) << "SCAN " << int(c.scan) << " INDEX " << c.index;
  }
}

}  // namespace
