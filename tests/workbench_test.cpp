#include <gtest/gtest.h>

#include <string>

#include "platform/rterror.h"
#include "tests/acceptance.h"
#include "workbench/SETTINGS.h"
#include "workbench/STATTASK.h"

namespace {

using acceptance::SETUP;
using acceptance::firstLines;
using acceptance::withFilterList;

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;



std::string joinCrLf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

const std::string DASHES(51, '-');

// Key 0 makes the constant 1 on the abscissa -19..20 (40 samples, enough
// for the widest window and edge margin of the run list); without noise a
// median of 3 restores it exactly, so every error is 0 and so is every SNR.
TEST(FilterListTask, NoiselessMedianWritesExactFiles) {
  const auto r =
      acceptance::run(WORKBENCH, SETUP{withFilterList("Med3    2 3 0 0\r\n"), "0 0 0 0 2\n0\n40\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::string dump = "40\r\n";
  for (int x = -19; x <= 20; ++x) {
    char line[64];
    std::snprintf(line, sizeof line, "%12.5f %12.5f\r\n", static_cast<double>(x), 1.0);
    dump += line;
  }
  // The blanks of the label stay in the file names.
  for (const char* ext : {".x", ".xn", ".xns", ".yf"})
    EXPECT_EQ(r.files.at(std::string("Med3    ") + ext), dump) << ext;
  EXPECT_EQ(r.files.count("Med3    .s"), 0u) << "no impulses, no spike list";
  EXPECT_EQ(r.files.count("Spike.res"), 0u);

  const std::string zeros = "   0  " "   0  " "   0  " "   0  " "   0  " "   0  " "   0  " "   0";
  EXPECT_EQ(firstLines(r.files.at("Prot.txt"), 20),
            joinCrLf({">>>>> 2 - Statistic analysis of filters", DASHES, "Signal length: 40",
                      "Signal function: 0 - Edge", "Multiplicative noise variance:    0.0000",
                      "Additive noise variance:    0.0000",
                      "Positive/negative spikes: Probab. of spike occ.:  0.0000",
                      "Number of realizations: 2", DASHES, " Filter: 2 - Med; Window: 3", DASHES,
                      " MSE= 0.000000; Aver MSE= 0.000000", " MAE= 0.000000; Aver MAE= 0.000000",
                      " Abnorm. before flt: 0 Abnorm. after flt.:0",
                      " Pos.sp.(total):0 Neg.sp.:(total)0", " True det.(P):0 False det(P):0",
                      " Pos.sp.(total):0 Neg.sp.:(total)0 True det.(N):0 False det(N):0",
                      " 0.000000", " 0.000000", zeros}));

  const std::string header = "  S^(n)=0.0000000 S^2(m)=0.0000000 Psp=0.000 Asp=   0.0000 NR=   2";
  EXPECT_EQ(firstLines(r.files.at("mse.res"), 3),
            joinCrLf({header, "Signal   ! MSE(GEN)  !  AverMSE(GEN)",
                      "Med3       MSE= 0.000000; Aver MSE= 0.000000"}));
  EXPECT_EQ(firstLines(r.files.at("mae.res"), 3),
            joinCrLf({header, "Signal   ! MAE(GEN) !",
                      "Med3       MAE= 0.000000; Aver MAE= 0.000000"}));
  EXPECT_EQ(firstLines(r.files.at("snr.res"), 3),
            joinCrLf({"  S^(n)=0.0000000 S^2(m)=0.0000000Psp=0.000 Asp=   0.0000 NR=   2",
                      "Signal  ! SNR(GEN) ! AverSNR(GEN) !", "Med3      SNR:0.00  AvSNR:0.00"}));
}

// Impulses of amplitude 5 on every sample (probability 1): each realization
// appends LSIGNAL spike-list lines, the spike table gets its row, and the
// median of a window where every sample carries the same spike is 6.
TEST(FilterListTask, ImpulsesOnEverySampleAreCountedAndListed) {
  const auto r = acceptance::run(WORKBENCH,
                                 SETUP{withFilterList("Imp     2 3 0 0\r\n"), "0 0 1 5 3\n0\n40\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const std::string& list = r.files.at("Imp     .s");
  EXPECT_EQ(firstLines(list, 2), "Num:    1 Sp:  1 Pos: 1 Neg: 0\r\nNum:    2 Sp:  1 Pos: 1 Neg: 0\r\n");
  std::size_t lines = 0;
  for (char c : list) lines += c == '\n';
  EXPECT_EQ(lines, 3u * 40u);
  // 120 impulses added, 3 x 38 interior samples abnormal (error 5), 120 positive.
  EXPECT_EQ(firstLines(r.files.at("Spike.res"), 3),
            joinCrLf({"  S^(n)=0.0000000 S^2(m)=0.0000000 Psp=1.000 Asp=   5.0000 NR=   3",
                      "Signal   !Abn. !Abn.f.! Np  ! Nn  !Tru p!Fal p!Tru n!Fal n!",
                      "Imp       120   114   120     0     0     0     0     0"}));
  EXPECT_NE(r.files.at("mae.res").find("Imp        MAE= 5.000000; Aver MAE= 5.000000"),
            std::string::npos);
}

TEST(FilterListTask, SecondRunAppendsRowsWithoutHeaders) {
  SETUP s{withFilterList("Med3    2 3 0 0\r\n"), "0 0 0 0 1\n0\n40\n"};
  const auto first = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  s.dir = first.dir;
  const auto second = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  for (const char* table : {"mse.res", "mae.res", "snr.res"}) {
    const std::string& a = first.files.at(table);
    const std::string& b = second.files.at(table);
    EXPECT_EQ(b.substr(0, a.size()), a) << table;
    EXPECT_EQ(b.substr(a.size()), a.substr(firstLines(a, 2).size())) << table;
  }
  EXPECT_EQ(second.files.at("Prot.txt"), first.files.at("Prot.txt") + first.files.at("Prot.txt"));
}

TEST(FilterListTask, SameAnswersGiveIdenticalFiles) {
  const SETUP s{acceptance::exampleFilters(), "0.01 0.001 0.05 2 3\n0\n200\n"};
  const auto a = acceptance::run(WORKBENCH, s);
  const auto b = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.files, b.files);
  EXPECT_GT(a.files.size(), 20u);
}

// The largest number of realizations a user can type (32767) runs exactly
// that many and then goes on: the counter must not wrap round at the int16
// bound. One sample, no noise, no filter; the file ends after the list's
// first line, so the program stops with 106 once that task has finished.
TEST(FilterListTask, LargestRealizationCountEnds) {
  SETUP s{"head\r\n350 1 2 3 4\r\nhead\r\nMany    0 1 0 0\r\n", "0 0 0 0 32767\n0\n1\n"};
  s.timeoutSeconds = 60;
  const auto r = acceptance::run(WORKBENCH, s);
  ASSERT_FALSE(r.timedOut) << "the realization loop did not end";
  EXPECT_EQ(r.exitCode, 106) << r.err;
  const std::string& out = r.out;
  const auto tail = out.rfind("Realization -> ");
  ASSERT_NE(tail, std::string::npos);
  EXPECT_EQ(out.substr(tail), "Realization -> 32767\n") << "the error exit ends the last line";
  EXPECT_NE(r.files.at("Prot.txt").find("\r\nNumber of realizations: 32767\r\n"), std::string::npos);
  EXPECT_EQ(r.files.at("Many    .yf"), "1\r\n     1.00000      1.00000\r\n");
}

TEST(FilterListTask, MissingResultFolderStopsWith3) {
  SETUP s{withFilterList("Med3    2 3 0 0\r\n"), "0 0 0 0 1\n0\n10\n"};
  s.resultFolder = false;
  const auto r = acceptance::run(WORKBENCH, s);
  EXPECT_EQ(r.exitCode, 3) << r.err;
}

}  // namespace

namespace {

// The workbench's edge margin by task code for PRF 5, PRF2 7, NMAD 5 (M = 12)
// and a robust prefilter of 5.
TEST(TaskWidth, FollowsTheTaskCode) {
  WORKBENCH::TASKPARAMS P;
  P.FLT.SCANSZ = 9;
  P.AFLT.DPF.SCANSZ = 3;
  P.AFLT.DPF1.SCANSZ = 7;
  P.ADAPPROX.SCANWINGS = 11;
  P.ADECG.NMAX = 13;
  P.PRELFLT.SCANSZ = 5;
  P.ADHAMP1.PRF.SCANSZ = 5;
  P.ADHAMP1.PRF2.SCANSZ = 7;
  P.ADHAMP1.NMAD = 5;
  const struct {
    std::uint8_t code;
    std::uint8_t flag;
    int width;
  } cases[] = {{0, 0, 9},  {1, 0, 7},  {1, 1, 3},  {1, 2, 3},  {2, 0, 11}, {3, 0, 13},
               {4, 0, 12}, {5, 0, 21}, {6, 0, 21}, {7, 0, 26}, {8, 0, 32}, {9, 0, 41}};
  auto width = [&](std::uint8_t code) {
    return WORKBENCH::TASKWIDTH(WORKBENCH::PROFILEOF(WORKBENCH::TRIVELMORAN, code).WIDTH, P);
  };
  for (const auto& c : cases) {
    P.AFLT.FLAG = c.flag;
    EXPECT_EQ(width(c.code), c.width) << "code " << int(c.code) << " flag " << int(c.flag);
  }
  EXPECT_THROW(WORKBENCH::PROFILEOF(WORKBENCH::TRIVELMORAN, 10), platform::RunError);
  P.PRELFLT.SCANSZ = 32767;
  EXPECT_THROW(width(9), platform::RunError);
}

}  // namespace

namespace {

// A signal file of 10 samples where the ECG line expects 350: every task
// asks again; after Y the tasks run over 350 samples, the missing ones 0.
TEST(SignalFile, ShortFileAcceptedWithYRunsOverTheExpectedLength) {
  std::string signal = "10\r\n";
  for (int i = 1; i <= 10; ++i) signal += std::to_string(i) + " " + std::to_string(2 * i) + ".5\r\n";
  // One Y for the filter-list task and one for every run-list entry that
  // runs under the example's FLAG 0.
  int tasks = 1;
  for (const auto& e : WORKBENCH::TRIVELMORAN.RUNLIST) tasks += e.COND != WORKBENCH::RUNCOND::FLAG1;
  SETUP s{withFilterList("Med3    2 3 0 0\r\n"), "0 0 0 0 1\n6xy" + std::string(tasks - 1, 'Y')};
  s.args = {"signal.dat"};
  s.extraFiles = {{"signal.dat", signal}};
  const auto r = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("File name: signal.dat\n"), std::string::npos);
  EXPECT_EQ(r.out.find("model signal length"), std::string::npos);
  const std::string question = "Signal file does not contain 350 samples!\nContinue? (Y/N\n";
  int asked = 0;
  for (auto at = r.out.find(question); at != std::string::npos; at = r.out.find(question, at + 1))
    ++asked;
  EXPECT_EQ(asked, tasks) << "once for the filter-list task, once for every run-list task";
  const std::string& x = r.files.at("Med3    .x");
  EXPECT_EQ(firstLines(x, 3), "350\r\n     1.00000      2.50000\r\n     2.00000      4.50000\r\n");
  EXPECT_NE(x.find("\r\n    10.00000     20.50000\r\n     0.00000      0.00000\r\n"), std::string::npos);
  EXPECT_NE(r.files.at("Prot.txt").find("Signal length: 350\r\nSignal function: 6 - Load from file\r\n"),
            std::string::npos);
}

TEST(SignalFile, DeclinedWithNEndsWithZeroBeforeAnyResult) {
  SETUP s{withFilterList("Med3    2 3 0 0\r\n"), "0 0 0 0 1\n6n"};
  s.args = {"signal.dat"};
  s.extraFiles = {{"signal.dat", "1\r\n1 1\r\n"}};
  const auto r = acceptance::run(WORKBENCH, s);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.files.empty());
}

TEST(SignalFile, MissingFileIsAnInvalidNameAndEndsWith2) {
  const auto r =
      acceptance::run(WORKBENCH, SETUP{withFilterList("Med3    2 3 0 0\r\n"), "0 0 0 0 1\n6k\n"});
  EXPECT_EQ(r.exitCode, 2) << r.err;
  EXPECT_NE(r.out.find("File name is not reading...\n"), std::string::npos);
  EXPECT_NE(r.out.find("Invalid file name \n"), std::string::npos);
  EXPECT_TRUE(r.files.empty());
}

}  // namespace
