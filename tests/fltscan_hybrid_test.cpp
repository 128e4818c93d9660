// FIR-median hybrids and FOSH: worked windows with the window each filter
// leaves behind, the one-step prediction against an independent line fit,
// invariants on ramps, impulses and constants, and the windows too small to
// predict from.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "library/FLTSCAN_HYBRID.h"
#include "expect_run_error.h"
#include "window_fixture.h"

namespace {

using Filter = std::function<double(MAIN::ARRAYOFSCAN&, std::uint8_t)>;

// The name labels failures and, in the small-window test, is also the text the error reason must
// contain.
struct NamedFilter {
  const char* name;
  Filter run;
};

// Tests pick entries by index as well as looping over them, so the order FIR_MH, FMH, CWFMH, SWFMH
// must stay as it is.
const std::vector<NamedFilter>& medianHybrids() {
  static const std::vector<NamedFilter> filters = {
      {"FIR_MH", [](MAIN::ARRAYOFSCAN& W, std::uint8_t N) { return FLTSCAN::FIR_MH(W, N); }},
      {"FMH", [](MAIN::ARRAYOFSCAN& W, std::uint8_t N) { return FLTSCAN::FMH(W, N); }},
      {"CWFMH", [](MAIN::ARRAYOFSCAN& W, std::uint8_t N) { return FLTSCAN::CWFMH(W, N); }},
      {"SWFMH", [](MAIN::ARRAYOFSCAN& W, std::uint8_t N) { return FLTSCAN::SWFMH(W, N); }},
  };
  return filters;
}

// The trim is captured by value, so the returned filter stays usable after this call ends and fits
// the two-argument Filter signature.
Filter fah(std::uint8_t trim) {
  return [trim](MAIN::ARRAYOFSCAN& W, std::uint8_t N) { return FLTSCAN::FAH(W, N, trim); };
}

// The expected results below fit a weighted mean of the five sorted substitutes with weights
// max(0, 1 - p * d), where d is the rank distance from the median. With p 0 that is the plain
// mean, from p 1 on the median, and a negative p favours the extremes.
Filter fosh(double p) {
  return [p](MAIN::ARRAYOFSCAN& W, std::uint8_t N) { return FLTSCAN::FOSHF(W, N, p); };
}

struct WindowCase {
  const char* label;
  Filter run;
  double expected;
  double tolerance;  // 0: the exact double
  std::vector<double> after;
};

// The filter works on its own window built from the samples, so whatever it overwrites cannot leak
// into the next case.
void checkCase(const WindowCase& c, std::initializer_list<double> samples) {
  SCOPED_TRACE(c.label);
  auto W = testwin::make(samples);
  const auto n = static_cast<std::uint8_t>(samples.size());
  const double y = c.run(W, n);
  if (c.tolerance == 0.0)
    EXPECT_EQ(y, c.expected);
  else
    EXPECT_NEAR(y, c.expected, c.tolerance);
  // The window is compared after the call because most of these filters change it as a side
  // effect.
  EXPECT_EQ(testwin::head(W, n), c.after);
}

// Left prediction 3, left mean 1.5, centre 10, right mean 3.5, right
// prediction 2 (the right half read as 4, 3).
TEST(FltscanHybrid, WorkedWindowAndTheWindowLeftBehind) {
  const std::vector<double> unchanged = {1, 2, 10, 3, 4};
  // The right half, mirrored, has replaced the left half: 3, 4 is written as 4, 3 over 1, 2. The
  // left mean and prediction therefore have to come from the samples before that happens.
  const std::vector<double> reversed = {4, 3, 10, 3, 4};
  // The sorted substitutes are 1.5, 2, 3, 3.5, 10, with median 3. Counting the centre three times
  // moves the median to 3.5 (CWFMH); counting each mean twice keeps it at 3 (SWFMH). FAH averages
  // that last set of seven, 25 / 7 untrimmed. FOSH with P 0.4 weighs the five by 0.2, 0.6, 1, 0.6,
  // 0.2, giving 8.6 / 2.6.
  const std::vector<WindowCase> cases = {
      {"FIR_MH", medianHybrids()[0].run, 3.5, 0, unchanged},
      {"FMH", medianHybrids()[1].run, 3.0, 0, reversed},
      {"CWFMH", medianHybrids()[2].run, 3.5, 0, reversed},
      {"SWFMH", medianHybrids()[3].run, 3.0, 0, reversed},
      {"FAH TRIM 0", fah(0), 25.0 / 7.0, 0, reversed},
      {"FAH TRIM 3", fah(3), 3.0, 0, reversed},
      {"FOSH P 0", fosh(0.0), 4.0, 1e-15, reversed},
      {"FOSH P 0.4", fosh(0.4), 17.2 / 5.2, 1e-15, reversed},
      {"FOSH P 0.5", fosh(0.5), 2.875, 0, reversed},
      {"FOSH P 1", fosh(1.0), 3.0, 0, reversed},
      {"FOSH P 3", fosh(3.0), 3.0, 0, reversed},
  };
  for (const auto& c : cases) checkCase(c, {1, 2, 10, 3, 4});
}

// An asymmetric window whose right half read forwards (0, 0, 3) would
// predict 4 at the centre; read backwards (3, 0, 0) it predicts -2.
// Left: 1, 2, 4 predicts 16/3, mean 7/3; right mean 1.
TEST(FltscanHybrid, RightPredictionReadsTheRightHalfBackwards) {
  const std::vector<double> reversed = {3, 0, 0, 100, 0, 0, 3};
  const double lp = 16.0 / 3.0, lm = 7.0 / 3.0, c = 100.0, rm = 1.0, rp = -2.0;
  // Sorted, the substitutes are rp, rm, lm, lp, c. TRIM 1 drops one value at each end of FAH's
  // seven, here rp and c. P -1 weighs the ranks 3, 2, 1, 2, 3, written doubled as 6, 4, 2, 4, 6
  // over 22.
  const std::vector<WindowCase> cases = {
      {"FMH", medianHybrids()[1].run, lm, 1e-14, reversed},
      {"FAH TRIM 0", fah(0), (lp + 2 * lm + c + 2 * rm + rp) / 7.0, 1e-13, reversed},
      {"FAH TRIM 1", fah(1), (lm + lm + rm + rm + lp) / 5.0, 1e-13, reversed},
      {"FOSH P 0", fosh(0.0), (lp + lm + c + rm + rp) / 5.0, 1e-13, reversed},
      {"FOSH P -1", fosh(-1.0), (6 * rp + 4 * rm + 2 * lm + 4 * lp + 6 * c) / 22.0, 1e-13, reversed},
      {"FIR_MH", medianHybrids()[0].run, lm, 1e-14, {1, 2, 4, 100, 0, 0, 3}},
  };
  for (const auto& w : cases) checkCase(w, {1, 2, 4, 100, 0, 0, 3});
}

TEST(FltscanHybrid, RampImpulseAndConstant) {
  for (const auto& f : medianHybrids()) {
    SCOPED_TRACE(f.name);
    auto ramp = testwin::make({1, 2, 3, 4, 5});
    EXPECT_EQ(f.run(ramp, 5), 3.0);
    // Only the centre substitute sees the impulse. Even counted three times it is outvoted by the
    // four zeros from the means and predictions.
    auto impulse = testwin::make({0, 0, 9, 0, 0});
    EXPECT_EQ(f.run(impulse, 5), 0.0);
    auto longImpulse = testwin::make({0, 0, 0, 0, 9, 0, 0, 0, 0});
    EXPECT_EQ(f.run(longImpulse, 9), 0.0);
  }
  // These average, so an impulse would leak through (FOSH 0 would give 9 / 5). They are held only
  // to ramps and constants, where the substitutes lie symmetrically about the centre.
  const std::vector<NamedFilter> means = {
      {"FAH 0", fah(0)}, {"FAH 2", fah(2)}, {"FOSH 0", fosh(0)}, {"FOSH 0.4", fosh(0.4)}};
  for (const auto& f : means) {
    SCOPED_TRACE(f.name);
    auto ramp = testwin::make({1, 2, 3, 4, 5});
    EXPECT_NEAR(f.run(ramp, 5), 3.0, 1e-15);
    auto longRamp = testwin::make({-4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6});
    EXPECT_NEAR(f.run(longRamp, 11), 1.0, 1e-14);
    auto flat = testwin::make({0.7, 0.7, 0.7, 0.7, 0.7, 0.7, 0.7});
    EXPECT_NEAR(f.run(flat, 7), 0.7, 1e-15);
  }
}

TEST(FltscanHybrid, Por1IsTheLeastSquaresLineOneStepAhead) {
  auto two = testwin::make({1, 2});
  EXPECT_EQ(FLTSCAN::POR1(two, 2), 3.0);
  // The weights 4/3, 1/3, -2/3 run from the newest sample to the oldest, so the expected value is
  // -1.
  auto three = testwin::make({5, -1, 2});
  EXPECT_NEAR(FLTSCAN::POR1(three, 3), 4.0 / 3 * 2 + 1.0 / 3 * -1 - 2.0 / 3 * 5, 1e-15);

  // Independent fit: slope and intercept from the centred normal equations.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  // K starts at 2 because a single sample makes sxx 0 and leaves the slope undefined.
  for (int k = 2; k <= 60; ++k) {
    std::vector<double> x(k);
    for (double& v : x) v = u(gen);
    double tMean = (k + 1) / 2.0, yMean = 0.0;
    for (double v : x) yMean += v / k;
    double sxy = 0.0, sxx = 0.0;
    for (int t = 1; t <= k; ++t) {
      sxy += (t - tMean) * (x[t - 1] - yMean);
      sxx += (t - tMean) * (t - tMean);
    }
    // The samples sit at t = 1..k, so one step ahead is t = k + 1.
    const double expected = yMean + sxy / sxx * (k + 1 - tMean);
    auto W = testwin::make(x);
    EXPECT_NEAR(FLTSCAN::POR1(W, static_cast<std::uint8_t>(k)), expected, 1e-12) << "K " << k;
  }
}

// Three samples leave one per half: the prediction would divide 0 by 0.
// The filter stops, naming itself, before it touches the window.
TEST(FltscanHybrid, WindowOfThreeStopsBeforeFiltering) {
  const std::vector<NamedFilter> predicting = {medianHybrids()[1], medianHybrids()[2],
                                               medianHybrids()[3], {"FAH", fah(1)},
                                               {"FOSH", fosh(0.4)}};
  for (const auto& f : predicting) {
    for (std::uint8_t n : {std::uint8_t{3}, std::uint8_t{1}}) {
      auto W = testwin::make({7, 8, 9});
      expectRunError(201, f.name, [&] { f.run(W, n); });
      // All three samples are compared even when n is 1, so a write beyond the stated length would
      // show too.
      EXPECT_EQ(testwin::head(W, 3), (std::vector<double>{7, 8, 9})) << f.name;
    }
  }
  // The refusal names the smallest window the predictions take, and that
  // window runs.
  auto three = testwin::make({7, 8, 9});
  expectRunError(201, "the predictions need at least 4", [&] { FLTSCAN::FMH(three, 3); });
  auto four = testwin::make({7, 8, 9, 10});
  EXPECT_NO_THROW(FLTSCAN::FMH(four, 4));
  auto one = testwin::make({4});
  expectRunError(201, "POR1", [&] { FLTSCAN::POR1(one, 1); });
  // FIR_MH uses no prediction, so three samples are enough: the median of 1, 5 and 2 is 2.
  auto W = testwin::make({1, 5, 2});
  EXPECT_EQ(FLTSCAN::FIR_MH(W, 3), 2.0);
}

TEST(FltscanHybrid, FahCannotTrimAllSevenValues) {
  auto W = testwin::make({1, 2, 10, 3, 4});
  // TRIM counts values per end: 3 leaves the middle one of the seven, while 4 would take eight.
  expectRunError(201, "FAH", [&] { FLTSCAN::FAH(W, 5, 4); });
}

}  // namespace
