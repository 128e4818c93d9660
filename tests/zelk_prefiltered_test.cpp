// zelk's task code 5, which no main body passes: the one-pass filter run on
// the task's FLT applied to the noisy signal first.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "realtime/REALTIME.h"
#include "tests/approx_support.h"
#include "tests/pass_support.h"
#include "workbench/STATTASK.h"

namespace {

using approxtest::Workplace;
using passtest::crlfLines;
using passtest::filt;
using passtest::readFile;

// The value column of a dump, 1-based.
std::vector<double> values(const std::string& dump) {
  std::vector<double> out{0.0};
  const auto all = crlfLines(dump);
  for (std::size_t i = 1; i < all.size(); ++i) out.push_back(std::stod(all[i].substr(13)));
  return out;
}

TEST(ZelkPrefiltered, RunsTheOnePassFilterBehindTheTasksFilter) {
  Workplace place("ZELK");
  const std::int16_t oldSignal = MAIN::MYSIGFUN;
  MAIN::MYSIGFUN = 1;  // the step
  const int L = 120;
  const MAIN::FILTERPARAM median5 = filt(2, 5);
  const MAIN::AHPARAM record = passtest::record(5, filt(2, 3), filt(2, 7), filt(2, 3));
  WORKBENCH::STATTASK(REALTIME::ZELK, 5, median5, {}, {}, {}, {}, record, {}, {}, 0.01, 0, 0.05, 2,
                      L, {}, 1);
  MAIN::MYSIGFUN = oldSignal;

  // ".pre" is the median of 5 of the noisy input on the edge-frozen windows.
  const auto xns = values(readFile("RESULT/ZELK.xns"));
  const auto pre = values(readFile("RESULT/ZELK.pre"));
  ASSERT_EQ(pre.size(), L + 1u);
  MAIN::ARRAYOFSIGNAL x;
  for (int i = 1; i <= L; ++i) x[i] = xns[i];
  for (int i = 1; i <= L; ++i) {
    auto w = approxtest::frozenWindow(x, L, 5, i);
    std::nth_element(w.begin(), w.begin() + 2, w.end());
    EXPECT_NEAR(pre[i], w[2], 1e-12) << i;
  }
  // The one-pass filter ran on it: its flag log and apertures are there, and
  // every aperture is a pass-through or the level filters' window.
  EXPECT_EQ(crlfLines(readFile("RESULT/flag1.txt")).size(), L + 1u);
  const auto apert = crlfLines(readFile("RESULT/AdMyrHamAper.int"));
  ASSERT_EQ(apert.size(), L + 1u);
  for (int i = 1; i <= L; ++i) {
    const std::string k = apert[i].substr(13);
    EXPECT_TRUE(k == "0" || k == "3") << apert[i];
  }
  // The protocol holds the pass record and no line of the prefilter.
  const auto prot = crlfLines(readFile("RESULT/Prot.txt"));
  ASSERT_GT(prot.size(), 9u);
  EXPECT_EQ(prot[8], std::string(51, '-'));
  EXPECT_EQ(prot[9], "Modified Adaptive Hampel filter");
}

}  // namespace
