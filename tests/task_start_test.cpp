// What every program checks when a task starts, seen from outside: a task
// runs at the shortest length that leaves one measured sample and stops
// one sample shorter, a record window that its algorithm cannot take stops
// it, both before the task writes anything and naming what is at fault, and
// the ECG line's regions may be emptied at the signal's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;

const char* const PROGRAMS[] = {"trivelmoran", "quessinot", "pelzor", "dunvake",
                                "sivorn",      "lomquil",   "fendra", "zelk"};

std::string path(const std::string& program) {
  return std::string(KELVORIN_BINDIR) + "/" + program;
}

bool isWorkbench(const std::string& program) { return program == "trivelmoran"; }

// The label of the program's own task; the workbench's run list starts with
// ZELK.
std::string ownLabel(const std::string& program) {
  if (program == "quessinot") return "sivorn2";
  if (program == "sivorn") return "Sivorn";
  if (isWorkbench(program)) return "ZELK";
  std::string label = program;
  for (char& c : label) c = static_cast<char>(c - 'a' + 'A');
  return label;
}

int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The result-table rows of mse.res, after its two header lines.
std::vector<std::string> tableRows(const acceptance::RUN& r) {
  const auto it = r.files.find("mse.res");
  if (it == r.files.end()) return {};
  auto rows = acceptance::lines(it->second);
  rows.erase(rows.begin(), rows.begin() + std::min<std::size_t>(2, rows.size()));
  return rows;
}

int protocolBlocks(const acceptance::RUN& r) {
  const auto it = r.files.find("Prot.txt");
  return it == r.files.end() ? 0 : count(it->second, ">>>>> 2 - Statistic analysis of filters");
}

// Nothing of the task `label` is in RESULT: no file named after it, none of
// its own fixed names, and no block or row of it after the `before` tasks
// that ran first.
void expectNothingOf(const acceptance::RUN& r, const std::string& label, int before,
                     const std::vector<std::string>& fixedNames = {}) {
  for (const auto& [name, content] : r.files) EXPECT_NE(name.rfind(label, 0), 0u) << name;
  for (const auto& name : fixedNames) EXPECT_EQ(r.files.count(name), 0u) << name;
  EXPECT_EQ(protocolBlocks(r), before);
  EXPECT_EQ(tableRows(r).size(), static_cast<std::size_t>(before));
}

class TaskStart : public ::testing::TestWithParam<const char*> {};

// ------------------------------------------------- the shortest signal

// With the shipped file M = max(PRF 5, PRF2 5) + NMAD 5 = 10 and the robust
// prefilter has 5 samples. The measures leave out margin div 2 samples at
// each end and keep one: quessinot's margin 3M + 5 = 35 needs 35 samples;
// pelzor, dunvake, lomquil, fendra and zelk's 3M = 30 needs 31; sivorn's
// 2M + 5 - 3 = 22 needs 23; the workbench's widest is its robust three-pass
// task's 35, after the six filter-list tasks and five run-list tasks (nine
// of its ten run under FLAG 0).
struct SHORTEST {
  const char* program;
  int length;
  const char* label;               // the task refused one sample shorter
  int before;                      // the tasks that run before it
  int tasks;                       // every task of the run
  std::vector<std::string> fixed;  // the refused task's files of fixed names
};

const SHORTEST SHORTESTS[] = {
    {"trivelmoran", 35, "sivornTh", 11, 15, {"AHM2AltWin2.int", "AHM2AltWin3.int"}},
    {"quessinot", 35, "sivorn2", 6, 7, {"AHWin1.int", "AHWinAlt.int", "AHWinAlt2.int"}},
    {"pelzor", 31, "PELZOR", 6, 7, {"AHM2Win1.int", "AHM2AltWin2.int", "AHM2AltWin3.int"}},
    {"dunvake", 31, "DUNVAKE", 6, 7, {"AHTHPWin1.int", "AHTHPWin2.int", "AHTHPWin3.int"}},
    {"sivorn", 23, "Sivorn", 6, 7, {"AHWin1.int", "AHWinAlt.int"}},
    {"lomquil", 31, "LOMQUIL", 6, 7, {"AHMWin1.int", "AHMWinAlt.int"}},
    {"fendra", 31, "FENDRA", 6, 7, {"flags1.txt", "flags2.txt", "AHTPWind1.int"}},
    {"zelk", 31, "ZELK", 6, 7, {"flag1.txt", "AH_Apert.int"}},
};

std::string noisyAnswers(int length) { return "1 0 0 0 1\n1\n" + std::to_string(length) + "\n"; }

// At its shortest length every task measures a sample: every row of mse.res
// holds an error. One sample shorter the task stops before its first file,
// naming the length and the shortest one.
TEST_P(TaskStart, RunsAtTheShortestLengthThatLeavesAMeasuredSample) {
  const std::string program = GetParam();
  const SHORTEST* c = nullptr;
  for (const SHORTEST& s : SHORTESTS)
    if (program == s.program) c = &s;
  ASSERT_NE(c, nullptr);
  const auto fits = acceptance::run(path(program), SETUP{acceptance::exampleFilters(),
                                                         noisyAnswers(c->length)});
  ASSERT_EQ(fits.exitCode, 0) << fits.err;
  const auto rows = tableRows(fits);
  EXPECT_EQ(rows.size(), static_cast<std::size_t>(c->tasks));
  for (const auto& row : rows) {
    EXPECT_NE(row.find(" MSE= "), std::string::npos) << row;
    EXPECT_EQ(row.find(" MSE= 0.000000"), std::string::npos) << row;
  }

  const auto shorter = acceptance::run(path(program), SETUP{acceptance::exampleFilters(),
                                                            noisyAnswers(c->length - 1)});
  EXPECT_EQ(shorter.exitCode, 201);
  EXPECT_NE(shorter.err.find("signal length " + std::to_string(c->length - 1) +
                             " is below the shortest accepted length " +
                             std::to_string(c->length) + " (the edge margin"),
            std::string::npos)
      << shorter.err;
  EXPECT_NE(shorter.err.find("in task " + std::string(c->label)), std::string::npos)
      << shorter.err;
  expectNothingOf(shorter, c->label, c->before, c->fixed);
}

// ------------------------------------------------- the records' windows

// One line of the example file changed: the line after `caption`.
struct WINDOW {
  const char* name;
  const char* caption;
  const char* line;
  const char* field;  // what the refusal names before the line's number
  bool prefilter;     // read only by the programs that keep the robust prefilter
};

const WINDOW WINDOWS[] = {
    {"PRF300", "Smoother of the Hampel residuals PRF:", "2 300 0 0",
     "smoother of the Hampel residuals PRF, filters.txt line ", false},
    {"NMAD300", "--- Adaptive Hampel filter ---", "300 NMAD",
     "NMAD 300 outside 0..255 in filters.txt line ", false},
    {"NSF42_300", "Class VHN2: noise suppression filter NSF42:", "2 300 0 0",
     "noise suppression filter NSF42 of class VHN2, filters.txt line ", false},
    {"HybridOf3", "Robust prefilter:", "11 3 0 0", "robust prefilter, filters.txt line ", true},
    {"WeightlessCwmOf1", "Robust prefilter:", "6 1 0 0", "robust prefilter, filters.txt line ", true},
};

// The example file, without its filter list, with the line after `caption`
// replaced; `line` := that line's number.
std::string withWindow(const WINDOW& w, int& line) {
  std::string file = acceptance::withFilterList("");
  const auto at = file.find(w.caption);
  EXPECT_NE(at, std::string::npos) << w.caption;
  const auto start = file.find('\n', at) + 1;
  file.replace(start, file.find('\n', start) - start, w.line);
  line = count(file.substr(0, start), "\n") + 1;
  return file;
}

bool keepsThePrefilter(const std::string& program) {
  return program == "quessinot" || program == "sivorn" || isWorkbench(program);
}

// A window that a program's task reads and cannot take stops that task with
// 201 before it writes anything, naming the field and its line, whether or
// not the noise would ever choose that filter; a program that does not read
// it runs to its end.
TEST_P(TaskStart, RefusesARecordWindowBeforeTheTaskWrites) {
  const std::string program = GetParam();
  for (const WINDOW& w : WINDOWS) {
    SCOPED_TRACE(w.name);
    int line = 0;
    const std::string file = withWindow(w, line);
    const auto r = acceptance::run(path(program), SETUP{file, noisyAnswers(60)});
    if (w.prefilter && !keepsThePrefilter(program)) {
      EXPECT_EQ(r.exitCode, 0) << r.err;
      continue;
    }
    EXPECT_EQ(r.exitCode, 201);
    EXPECT_NE(r.err.find(w.field + std::to_string(line)), std::string::npos) << r.err;
    // The workbench's first task behind the prefilter is its fourth.
    const bool laterTask = w.prefilter && isWorkbench(program);
    const std::string label = laterTask ? "Sivorn" : ownLabel(program);
    if (!laterTask) {
      EXPECT_TRUE(r.files.empty()) << r.files.size() << " files";
    }
    expectNothingOf(r, label, laterTask ? 3 : 0);
  }
}

// ------------------------------------------------------- the ECG line


std::string withEcgLine(const std::string& line) {
  std::string file = acceptance::exampleFilters();
  const auto start = file.find('\n') + 1;
  file.replace(start, file.find('\n', start) - start, line);
  return file;
}

acceptance::RUN runOnFile(const std::string& program, const std::string& ecgLine) {
  SETUP s{withEcgLine(ecgLine), "0.1 0 0 0 1\n6\n"};
  s.args = {"signal.dat"};
  s.extraFiles = {{"signal.dat", acceptance::waveSignalFile(200)}};
  return acceptance::run(path(program), s);
}

// The last `n` numbers of a table row.
std::vector<double> lastNumbers(const std::string& row, int n) {
  std::istringstream in(row.substr(8));
  std::vector<double> all;
  for (double v = 0; in >> v;) all.push_back(v);
  const auto keep = std::min(all.size(), static_cast<std::size_t>(n));
  return std::vector<double>(all.end() - static_cast<long>(keep), all.end());
}

// Regions bounded one past the signal are empty and measure 0 in every row,
// the others measure their samples; a line whose region holds samples
// outside the signal stops the first task before it writes.
TEST_P(TaskStart, EcgRegionsMayBeEmptyAtTheSignalsEdges) {
  const std::string program = GetParam();
  const struct {
    const char* line;  // length, start, end, Q, S
    bool empty[3];     // before, QRS, after
  } fine[] = {
      {"200 1 200 1 0", {true, true, false}},
      {"200 1 200 201 200", {false, true, true}},
  };
  for (const auto& c : fine) {
    SCOPED_TRACE(c.line);
    const auto r = runOnFile(program, c.line);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto rows = tableRows(r);
    EXPECT_FALSE(rows.empty());
    for (const auto& row : rows) {
      const auto regions = lastNumbers(row, 3);
      ASSERT_EQ(regions.size(), 3u) << row;
      for (int k = 0; k < 3; ++k) EXPECT_EQ(regions[k] == 0.0, c.empty[k]) << row;
    }
  }
  const struct {
    const char* line;
    const char* field;
  } refused[] = {
      {"200 0 200 1 0", "start index 0 lies outside the signal 1..200"},
      {"200 1 200 201 201", "S index 201 lies outside the signal 1..200"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.line);
    const auto r = runOnFile(program, c.line);
    EXPECT_EQ(r.exitCode, 201);
    EXPECT_NE(r.err.find(c.field), std::string::npos) << r.err;
    EXPECT_TRUE(r.files.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, TaskStart, ::testing::ValuesIn(PROGRAMS),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
