// The hybrid, FOSH, myriad and Savitzky-Golay filter types run from the
// workbench's filter list end to end, with the floating-point traps on:
// every task writes its rows, nothing non-finite reaches a file, a rerun
// gives the same bytes, and the windows these filters cannot take stop the
// program naming the filter and the task.
#include <gtest/gtest.h>

#include <string>

#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;
using acceptance::withFilterList;

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;

// Labels of exactly 8 characters, then FLTTYPE SCANSZ TRIM P.
const char* const EVERY_NEW_TYPE =
    "FIRMH5  7 5 0 0\r\n"
    "FMH7    8 7 0 0\r\n"
    "CWFMH9  9 9 0 0\r\n"
    "SWFMH9  10 9 0 0\r\n"
    "FAH7    11 7 2 0\r\n"
    "FOSH9   12 9 0 0.4\r\n"
    "MYR1_5  13 5 0 0.2\r\n"
    "MYR2_7  14 7 0 0.5\r\n"
    "AdMyr1_7 15 7 0 1.0\r\n"
    "AdMyr2_5 16 5 0 0.3\r\n"
    "SG11    17 11 0 0\r\n"
    "HamMyr5 19 5 3 0.2\r\n";

const char* const LABELS[] = {"FIRMH5  ", "FMH7    ", "CWFMH9  ", "SWFMH9  ",
                              "FAH7    ", "FOSH9   ", "MYR1_5  ", "MYR2_7  ",
                              "AdMyr1_7", "AdMyr2_5", "SG11    ", "HamMyr5 "};

bool holdsNonFinite(const std::string& text) {
  return text.find("Nan") != std::string::npos || text.find("Inf") != std::string::npos;
}

// The 350-sample test signal with noise and impulses, two realizations.
TEST(FilterListHybrid, EveryNewTypeRunsOnTheTestSignalReproducibly) {
  const SETUP s{withFilterList(EVERY_NEW_TYPE), "0.01 0 0.05 2 2\n5\n"};
  const auto a = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  for (const char* label : LABELS) {
    SCOPED_TRACE(label);
    EXPECT_EQ(a.files.count(std::string(label) + ".yf"), 1u);
    EXPECT_NE(a.files.at("mse.res").find(std::string("\r\n") + label), std::string::npos);
  }
  for (const auto& [name, text] : a.files) EXPECT_FALSE(holdsNonFinite(text)) << name;
  const auto b = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(a.files, b.files);
}

// Without noise the constant model gives flat windows: the parabola of
// MYR2 has no vertex and the adaptive myriads get K = 0; a K too large for
// its square makes every Newton step of MYR1 NaN. All restore the constant.
TEST(FilterListHybrid, FlatWindowsAndHugeKRestoreTheConstant) {
  const auto r = acceptance::run(
      WORKBENCH, SETUP{withFilterList("MYR2_5  14 5 0 0.5\r\n"
                                      "AdMyr1_5 15 5 0 1.0\r\n"
                                      "AdMyr2_5 16 5 0 1.0\r\n"
                                      "MYR1big 13 5 0 1e200\r\n"),
                       "0 0 0 0 1\n0\n40\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& mse = r.files.at("mse.res");
  for (const char* label : {"MYR2_5  ", "AdMyr1_5", "AdMyr2_5", "MYR1big "})
    EXPECT_NE(mse.find(std::string(label) + "   MSE= 0.000000;"), std::string::npos)
        << label << "\n"
        << mse;
}

TEST(FilterListHybrid, WindowsTheFilterCannotTakeStopNamingFilterAndTask) {
  struct Refusal {
    const char* line;
    int code;
    const char* filter;
    const char* task;
  };
  const Refusal refusals[] = {
      {"FMH3    8 3 0 0\r\n", 201, "FMH", "FMH3"},
      {"FOSH3   12 3 0 0.4\r\n", 201, "FOSH", "FOSH3"},
      {"AdMyr11 15 11 0 1\r\n", 201, "AdMyr1", "AdMyr11"},
      {"SG85    17 85 0 0\r\n", 201, "SG", "SG85"},
      {"MYR1K0  13 5 0 0\r\n", 200, "MYR1", "MYR1K0"},
  };
  for (const Refusal& f : refusals) {
    SCOPED_TRACE(f.line);
    const auto r = acceptance::run(WORKBENCH, SETUP{withFilterList(f.line), "0 0 0 0 1\n5\n"});
    EXPECT_EQ(r.exitCode, f.code) << r.err;
    EXPECT_NE(r.err.find(std::string("Runtime error ") + std::to_string(f.code)),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find(f.filter), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(std::string("in task ") + f.task), std::string::npos) << r.err;
  }
}

}  // namespace
