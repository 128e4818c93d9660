// The console variant travels with each task's settings: tasks of different
// programs run one after another in one process each show their own rows,
// and the variant reaches no result file.
#include <gtest/gtest.h>

#include <string>

#include "realtime/REALTIME.h"
#include "tests/approx_support.h"
#include "tests/pass_support.h"
#include "workbench/SETTINGS.h"
#include "workbench/STATTASK.h"

namespace {

using approxtest::Workplace;
using passtest::readFile;

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Task code 0 with a median of 5 over the noiseless step, two realizations:
// the window filter runs once per realization.
TEST(TaskConsole, EachTaskShowsTheRowsOfItsOwnProgram) {
  const struct {
    const char* program;
    const WORKBENCH::PROGRAMSETTINGS* settings;
    std::size_t filteringRows;
  } cases[] = {
      {"quessinot", &REALTIME::QUESSINOT, 2},
      {"trivelmoran", &WORKBENCH::TRIVELMORAN, 0},
      {"zelk", &REALTIME::ZELK, 2},
      {"trivelmoran again", &WORKBENCH::TRIVELMORAN, 0},
  };
  const std::int16_t oldSignal = MAIN::MYSIGFUN;
  MAIN::MYSIGFUN = 1;  // the step
  std::string firstOutput;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    Workplace place("CON");
    WORKBENCH::STATTASK(*c.settings, 0, passtest::filt(2, 5), {}, {}, {}, {}, {}, {}, {}, 0, 0, 0,
                        0, 60, {}, 2);
    const std::string console = platform::console::takeOutput();
    EXPECT_EQ(countOf(console, "Filtering... "), c.filteringRows);
    const std::string output = readFile("RESULT/CON.yf");
    if (firstOutput.empty()) firstOutput = output;
    EXPECT_EQ(output, firstOutput);
  }
  MAIN::MYSIGFUN = oldSignal;
}

}  // namespace
