// Task code 4 end to end: the workbench runs the one-pass adaptive Hampel
// filter under the label ZELK after its filter list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

using acceptance::dumpValues;
using acceptance::lines;
using acceptance::SETUP;

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;


TEST(ZelkTask, WritesItsDumpsApertureDumpAndFlagLog) {
  const int L = 300;
  const auto r = acceptance::run(
      WORKBENCH, SETUP{acceptance::withFilterList(""), "0.01 0 0.05 2 2\n0\n" + std::to_string(L) + "\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const char* ext : {".x", ".xn", ".xns", ".sig", ".xm", ".xmf", ".th", ".thf", ".yf"}) {
    ASSERT_EQ(r.files.count(std::string("ZELK") + ext), 1u) << ext;
    EXPECT_EQ(lines(r.files.at(std::string("ZELK") + ext)).size(), L + 1u) << ext;
  }
  // The pass's signal buffer is the noisy input itself.
  EXPECT_EQ(r.files.at("ZELK.sig"), r.files.at("ZELK.xns"));

  const auto log = lines(r.files.at("flag1.txt"));
  ASSERT_EQ(log.size(), L + 1u);
  EXPECT_EQ(log[0], "index  vln1  vln2   ln1   ln2   mn1   mn2   hn1   hn2  vhn1  vhn2 ");
  std::set<std::string> classes;
  for (int o = 1; o <= L; ++o) {
    ASSERT_EQ(log[o].size(), 66u);
    EXPECT_EQ(std::stoi(log[o].substr(0, 6)), o);
    const std::size_t t = log[o].find("  TRUE");
    EXPECT_NE(t, std::string::npos);
    EXPECT_EQ(log[o].find("  TRUE", t + 1), std::string::npos);
    classes.insert(std::to_string(t));
  }
  EXPECT_GT(classes.size(), 1u) << "impulses should move the noise class";

  // Apertures: 0 (passed through) or a window size of the example's level filters.
  const auto apert = lines(r.files.at("AHApert.int"));
  ASSERT_EQ(apert.size(), L + 1u);
  EXPECT_EQ(apert[0], std::to_string(L));
  for (int o = 1; o <= L; ++o) {
    const int k = std::stoi(apert[o].substr(13));
    EXPECT_TRUE(k == 0 || (k % 2 == 1 && k <= 15)) << apert[o];
  }
  EXPECT_NE(r.files.at("mse.res").find("\r\nZELK     "), std::string::npos);
}


double median5(std::vector<double> w) {
  std::sort(w.begin(), w.end());
  return w[2];
}

// Each dump holds the series its name says, checked against the formulas on
// the dumped input (5 decimals, hence the tolerances): the example file has
// NMAD 5, TH 3, a median smoother of 5 for the residuals and a mean of 5 for
// the thresholds.
TEST(ZelkTask, EachDumpHoldsItsOwnSeries) {
  const int L = 200;
  const auto r = acceptance::run(
      WORKBENCH, SETUP{acceptance::withFilterList(""), "0.01 0 0.05 2 1\n0\n" + std::to_string(L) + "\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto x = dumpValues(r.files.at("ZELK.xns"));
  const auto xm = dumpValues(r.files.at("ZELK.xm"));
  const auto xmf = dumpValues(r.files.at("ZELK.xmf"));
  const auto th = dumpValues(r.files.at("ZELK.th"));
  const auto thf = dumpValues(r.files.at("ZELK.thf"));
  const auto yf = dumpValues(r.files.at("ZELK.yf"));
  const auto k = dumpValues(r.files.at("AHApert.int"));
  auto num = [](const std::string& s) { return std::stod(s); };
  for (int i = 3; i <= L - 2; ++i) {
    std::vector<double> w, dev;
    for (int j = i - 2; j <= i + 2; ++j) w.push_back(num(x[j]));
    const double med = median5(w);
    for (double v : w) dev.push_back(std::fabs(v - med));
    EXPECT_NEAR(num(xm[i]), std::fabs(num(x[i]) - med), 2e-5) << i;
    EXPECT_NEAR(num(th[i]), 3.0 * 1.483 * median5(dev), 1e-4) << i;
  }
  EXPECT_EQ(xm[L - 1], xm[L - 3]);  // mirrored about the last scan index
  EXPECT_EQ(th[L], th[L - 4]);
  for (int o = 5; o <= L - 2; ++o) {
    double mean = 0.0;
    for (int j = o - 2; j <= o + 2; ++j) mean += num(th[j]) / 5.0;
    EXPECT_NEAR(num(thf[o]), mean, 2e-5) << o;
  }
  // The median smoother picks one of the residuals of its window.
  const std::set<std::string> residuals(xm.begin() + 1, xm.end());
  for (int o = 1; o <= L; ++o) EXPECT_EQ(residuals.count(xmf[o]), 1u) << o;
  EXPECT_NE(r.files.at("ZELK.xmf"), r.files.at("ZELK.xm"));
  int passed = 0;
  for (int o = 1; o <= L; ++o) {
    if (k[o] != "0") continue;
    ++passed;
    EXPECT_EQ(yf[o], x[o]) << o;
  }
  EXPECT_GT(passed, 0);
}

// Without noise the constant model stays constant through the filter.
TEST(ZelkTask, NoiselessConstantPassesUnchanged) {
  const auto r = acceptance::run(WORKBENCH, SETUP{acceptance::withFilterList(""), "0 0 0 0 1\n0\n120\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.files.at("ZELK.yf"), r.files.at("ZELK.x"));
  EXPECT_NE(r.files.at("mae.res").find("ZELK       MAE= 0.000000; Aver MAE= 0.000000"),
            std::string::npos);
}

}  // namespace
