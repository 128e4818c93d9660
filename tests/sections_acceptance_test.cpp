// Whole workbench runs on the Test signal and on a loaded ECG: the part
// measures in the protocol and the result tables, the peak coordinate log
// and "coord.res", the averages against the realizations shown on the
// console, appending on a second run, and a bad ECG line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/acceptance.h"
#include "workbench/SETTINGS.h"

namespace {

using acceptance::SETUP;
using acceptance::withFilterList;

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;
const std::string HEARTBEAT = std::string(KELVORIN_TEST_DATA) + "/heartbeat.dat";

// The filter-list task and the run-list tasks that follow it under the
// example's FLAG 0: the label as the task has it and as the table rows pad
// it.
struct TASK {
  std::string label, row;
};
const std::vector<TASK> TASKS = [] {
  std::vector<TASK> tasks{{"Med5    ", "Med5    "}};
  for (const auto& e : WORKBENCH::TRIVELMORAN.RUNLIST) {
    if (e.COND == WORKBENCH::RUNCOND::FLAG1) continue;
    std::string label(e.LABEL);
    tasks.push_back({label, label + std::string(8 - label.size(), ' ')});
  }
  return tasks;
}();

std::vector<std::string> linesOf(const std::string& text, const std::string& end = "\r\n") {
  std::vector<std::string> lines;
  std::size_t at = 0;
  for (std::size_t next; (next = text.find(end, at)) != std::string::npos; at = next + end.size())
    lines.push_back(text.substr(at, next - at));
  if (at < text.size()) lines.push_back(text.substr(at));
  return lines;
}

bool startsWith(const std::string& s, const std::string& head) { return s.rfind(head, 0) == 0; }

// The numbers of a text whose fields are separated by blanks and "!".
std::vector<double> numbersIn(std::string text) {
  std::replace(text.begin(), text.end(), '!', ' ');
  std::istringstream in(text);
  std::vector<double> v;
  for (double d; in >> d;) v.push_back(d);
  return v;
}

// The numbers of a table row after its 8-character label.
std::vector<double> rowNumbers(const std::string& row) { return numbersIn(row.substr(8)); }

// The row of `label` in a table.
std::string rowOf(const std::string& table, const std::string& label) {
  for (const auto& line : linesOf(table))
    if (startsWith(line, label)) return line;
  ADD_FAILURE() << "no row " << label;
  return std::string(8, ' ');
}

// The number after `tag` in `line`.
double after(const std::string& line, const std::string& tag) {
  const auto at = line.find(tag);
  EXPECT_NE(at, std::string::npos) << tag << " in " << line;
  return at == std::string::npos ? 0.0 : std::strtod(line.c_str() + at + tag.size(), nullptr);
}

// The console text of one task: from its header line to the next task's.
std::string consoleOfTask(const std::string& out, const std::string& label) {
  const auto start = out.find(" " + label + " Len=");
  EXPECT_NE(start, std::string::npos) << label;
  const auto end = out.find(">>>>> ", start);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Per part label, the mean of "mse=" and "mae=" over the task's realizations
// as its console rows show them.
struct PartMeans {
  std::vector<double> mse, mae;
  int realizations = 0;
};

PartMeans meansOnConsole(const std::string& console, const std::vector<std::string>& labels) {
  PartMeans m;
  m.mse.assign(labels.size(), 0.0);
  m.mae.assign(labels.size(), 0.0);
  std::vector<int> seen(labels.size(), 0);
  for (const auto& line : linesOf(console, "\n")) {
    for (std::size_t k = 0; k < labels.size(); ++k) {
      if (!startsWith(line, labels[k])) continue;
      m.mse[k] += after(line, "mse=");
      m.mae[k] += after(line, " mae=");
      ++seen[k];
    }
  }
  m.realizations = seen[0];
  for (std::size_t k = 0; k < labels.size(); ++k) {
    EXPECT_EQ(seen[k], seen[0]) << labels[k];
    m.mse[k] /= seen[k] ? seen[k] : 1;
    m.mae[k] /= seen[k] ? seen[k] : 1;
  }
  return m;
}

// The table columns after the whole-signal one against the console means;
// the console values have six decimals, so the mean of three is off by up
// to 5e-7 plus the table's own rounding.
void expectColumnsAreMeans(const std::string& table, const std::string& label,
                           const std::vector<double>& means) {
  const auto row = rowNumbers(rowOf(table, label));
  ASSERT_EQ(row.size(), means.size() + 1) << label;
  for (std::size_t k = 0; k < means.size(); ++k)
    EXPECT_NEAR(row[k + 1], means[k], 1.1e-6) << label << " column " << k + 2;
}

// Per task: the part columns of "mse.res" and "mae.res" are the means of
// the console's values, and the SNR row holds `snrNumbers` part values from
// `snrStart` on.
void expectPartColumns(const acceptance::RUN& r, const std::vector<std::string>& labels,
                       const std::string& snrStart, std::size_t snrNumbers) {
  for (const TASK& t : TASKS) {
    SCOPED_TRACE(t.label);
    const PartMeans m = meansOnConsole(consoleOfTask(r.out, t.label), labels);
    EXPECT_EQ(m.realizations, 3);
    expectColumnsAreMeans(r.files.at("mse.res"), t.row, m.mse);
    expectColumnsAreMeans(r.files.at("mae.res"), t.row, m.mae);
    const std::string snrRow = rowOf(r.files.at("snr.res"), t.row);
    EXPECT_TRUE(startsWith(snrRow.substr(8), " SNR:")) << snrRow;
    EXPECT_EQ(numbersIn(snrRow.substr(snrRow.find(snrStart))).size(), snrNumbers) << snrRow;
  }
}

// Where each task's part lines start in the protocol: one line per part
// with its label, then the joined MSE and MAE averages. Expects one block
// per task.
std::vector<std::size_t> partBlocks(const std::string& protocol,
                                    const std::vector<std::string>& labels) {
  const auto prot = linesOf(protocol);
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < prot.size(); ++i) {
    if (!startsWith(prot[i], labels[0])) continue;
    starts.push_back(i);
    const std::size_t n = labels.size();
    if (i + n + 1 >= prot.size()) break;
    for (std::size_t k = 0; k < n; ++k) EXPECT_TRUE(startsWith(prot[i + k], labels[k]));
    EXPECT_EQ(numbersIn(prot[i + n]).size(), n);
    EXPECT_EQ(numbersIn(prot[i + n + 1]).size(), n);
  }
  EXPECT_EQ(starts.size(), std::size(TASKS));
  return starts;
}

const std::vector<std::string> TESTLABELS = {
    "Hom 10- 40: mse=", "Edg 40- 60: mse=", "H-S 90-110: mse=",
    "SLT110-140: mse=", "Pik140-160: mse=", "Slt160-190: mse=",
    "S-H190-210: mse=", "H-R240-260: mse=", "Rnd265-285: mse="};
const std::vector<std::string> ECGLABELS = {
    "Beffore QRS: mse=", "QRS-complex: mse=", "after QRS: mse="};

// ------------------------------------------------------------ Test signal

TEST(TestSignalRun, UnchangedSignalGivesTheTruePeakCoordinates) {
  const SETUP s{withFilterList("Nil     0 1 0 0\r\n"), "0 0 0 0 1\n5\n"};
  const auto r = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.files.at("Nil     .max"),
            " Pik: XMA=150.00000 YMA=  4.00000 Width=  1\r\n"
            "  XMAsc=148.00000 I1=138 I2=158\r\n"
            " Rnd:  XMA=275.00000 YMA=  4.00000 Width=  1\r\n"
            " XMAsc=275.00000 I1=262 I2=288\r\n");
  EXPECT_EQ(acceptance::firstLines(r.files.at("coord.res"), 5),
            "  S^(n)=0.0000000 S^2(m)=0.0000000 Psp=0.000 Asp=   0.0000 NR=   1\r\n"
            "Nil        PIK: MAT(sim)=150.000000 DIS(sim)= 0.000000 Delta(sim)= 0.000000\r\n"
            "Nil        MAT(sec)=148.000000 DIS(sec)= 0.000000  Delta(sec)= 4.000000"
            " MAT(y)= 4.000000 DIS(y)= 0.000000 Delta(y)= 0.000000\r\n"
            "Nil        RND: MAT(sim)=275.000000 DIS(sim)= 0.000000 Delta(sim)= 0.000000\r\n"
            "Nil        MAT(sec)=275.000000 DIS(sec)= 0.000000 Delta(sec)= 0.000000"
            " MAT(y)= 4.000000 DIS(y)= 0.000000 Delta(y)= 0.000000\r\n");
  EXPECT_NE(r.out.find("Pik: XMA= 150.0000 YMA=   4.0000 XMAsc= 148.0000\n"), std::string::npos);
}

class NoisyTestSignal : public ::testing::Test {
 protected:
  SETUP setup{withFilterList("Med5    2 5 0 0\r\n"), "0.01 0 0.05 2 3\n5\n"};
};

TEST_F(NoisyTestSignal, SectionsAndPeaksOfThreeRealizations) {
  const auto r = acceptance::run(WORKBENCH, setup);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // Protocol: the section lines, then the four peak lines.
  const auto prot = linesOf(r.files.at("Prot.txt"));
  for (const std::size_t i : partBlocks(r.files.at("Prot.txt"), TESTLABELS)) {
    ASSERT_LT(i + 14, prot.size());
    EXPECT_TRUE(startsWith(prot[i + 11], " PIK: MAT(sim)="));
    EXPECT_TRUE(startsWith(prot[i + 12], " MAT(sec)="));
    EXPECT_TRUE(startsWith(prot[i + 13], " RND: MAT(sim)="));
    EXPECT_TRUE(startsWith(prot[i + 14], " MAT(sec)="));
  }

  const auto mse = linesOf(r.files.at("mse.res"));
  EXPECT_EQ(mse[1],
            "Signal   ! MSE(GEN) !Hom(10-40)!Edg(40-60)!H-S 90-110!SLT110-140!PIK140-160!"
            "SLT160-190!S-H190-210!H-R240-260!RND265-285!");
  expectPartColumns(r, TESTLABELS, " ! ", 9);
  for (const TASK& t : TASKS) {
    SCOPED_TRACE(t.label);
    const std::string& label = t.row;
    EXPECT_TRUE(rowOf(r.files.at("snr.res"), label).ends_with(" ! "));
    // Twelve log lines; coord.res's means are those of the logged positions.
    const auto log = linesOf(r.files.at(t.label + ".max"));
    ASSERT_EQ(log.size(), 12u);
    double pik = 0, pikSec = 0, rnd = 0;
    for (int k = 0; k < 3; ++k) {
      pik += after(log[4 * k], " Pik: XMA=") / 3;
      pikSec += after(log[4 * k + 1], "  XMAsc=") / 3;
      rnd += after(log[4 * k + 2], " Rnd:  XMA=") / 3;
    }
    const auto coord = linesOf(r.files.at("coord.res"));
    const std::string first = rowOf(r.files.at("coord.res"), label);
    EXPECT_NEAR(after(first, "MAT(sim)="), pik, 1e-6);
    const auto at = std::find(coord.begin(), coord.end(), first) - coord.begin();
    EXPECT_NEAR(after(coord[at + 1], "MAT(sec)="), pikSec, 1e-6);
    EXPECT_NEAR(after(coord[at + 2], "RND: MAT(sim)="), rnd, 1e-6);
  }
  const auto coord = linesOf(r.files.at("coord.res"));
  ASSERT_EQ(coord.size(), 1u + 4 * TASKS.size());
  EXPECT_EQ(coord[0], "  S^(n)=0.0100000 S^2(m)=0.0000000 Psp=0.050 Asp=   2.0000 NR=   3");
}

TEST_F(NoisyTestSignal, SecondRunAppendsUnderTheSameHeaders) {
  const auto first = acceptance::run(WORKBENCH, setup);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  SETUP again = setup;
  again.dir = first.dir;
  const auto second = acceptance::run(WORKBENCH, again);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  struct Table {
    const char* name;
    std::size_t headers, rowsPerRun;
  };
  const std::size_t tasks = TASKS.size();
  for (const Table& t : {Table{"coord.res", 1, 4 * tasks}, Table{"mse.res", 2, tasks},
                         Table{"mae.res", 2, tasks}, Table{"snr.res", 2, tasks},
                         Table{"Med5    .max", 0, 12}}) {
    SCOPED_TRACE(t.name);
    const auto before = linesOf(first.files.at(t.name));
    const auto now = linesOf(second.files.at(t.name));
    ASSERT_EQ(before.size(), t.headers + t.rowsPerRun);
    ASSERT_EQ(now.size(), t.headers + 2 * t.rowsPerRun);
    // The same input repeats the same noise, so the rows repeat too.
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(now[i], before[i]);
    for (std::size_t i = 0; i < t.rowsPerRun; ++i)
      EXPECT_EQ(now[t.headers + t.rowsPerRun + i], before[t.headers + i]);
  }
}

// -------------------------------------------------------------- loaded ECG

// The example file with the ECG line of the heartbeat: 200 samples,
// measured 20..180, QRS complex 88..106.
std::string heartbeatFilters(const std::string& ecgLine) {
  std::string f = withFilterList("Med5    2 5 0 0\r\n");
  const auto start = f.find('\n') + 1;
  return f.substr(0, start) + ecgLine + "\r\n" + f.substr(f.find('\n', start) + 1);
}

TEST(EcgRun, RegionsInProtocolAndTablesAndNoPeakCoordinates) {
  SETUP s{heartbeatFilters("200 20 180 88 106"), "0.001 0 0 0 3\n6\n"};
  s.args = {HEARTBEAT};
  const auto r = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(r.files.count("coord.res"), 0u);
  for (const auto& [name, text] : r.files) EXPECT_FALSE(name.ends_with(".max")) << name;

  partBlocks(r.files.at("Prot.txt"), ECGLABELS);

  EXPECT_EQ(linesOf(r.files.at("mse.res"))[1],
            "Signal   ! MSE(GEN) !Before QRS !QRS-complex! After QRS !");
  EXPECT_EQ(linesOf(r.files.at("mae.res"))[1],
            "Signal   ! MAE(GEN) !Before QRS !QRS-complex !After QRS !");
  EXPECT_EQ(linesOf(r.files.at("snr.res"))[1],
            "Signal ! SNR(GEN)! AverSNR(Gen)! P(cur)! P(av)! QRS(cur)! QRS(av)! T(cur)! T(av)");
  expectPartColumns(r, ECGLABELS, "! ", 6);
}

TEST(EcgRun, LineOutsideTheSignalStopsBeforeAnythingIsWritten) {
  SETUP s{heartbeatFilters("200 20 180 88 250"), "0.001 0 0 0 3\n6\n"};
  s.args = {HEARTBEAT};
  const auto r = acceptance::run(WORKBENCH, s);
  EXPECT_EQ(r.exitCode, 201);
  EXPECT_NE(r.err.find("S index 250"), std::string::npos) << r.err;
  EXPECT_TRUE(r.files.empty());
}

}  // namespace
