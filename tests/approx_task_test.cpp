// Task codes 1, 2 and 3 end to end: the workbench's run-list entries
// "AZ_Edg" / "AZEdgFMH", "DynAprW" and "AdECG" with the files each writes,
// their protocol lines and table rows, under both FLAG values and without
// the code-1 entry for any other FLAG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

using acceptance::dumpValues;
using acceptance::lines;
using acceptance::SETUP;

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;



// std::stod skips the leading blanks of a padded dump value but throws on an empty text, so
// callers start at index 1, where sample 1 sits.
double num(const std::string& s) { return std::stod(s); }

// The example file with its PLA-driven filter's FLAG line and filter block
// replaced by `block`.
std::string withFlagBlock(const std::string& block) {
  // Everything from the FLAG line up to, but not including, the PLA heading is exchanged. Both
  // markers must occur in the example, and `block` has to bring its own CR LF line ends so that
  // the heading still starts a line.
  const std::string f = acceptance::exampleFilters();
  const auto start = f.find("FLAG    0");
  const auto end = f.find("--- PLA (Z-parameter) ---");
  return f.substr(0, start) + block + f.substr(end);
}

// The extensions of the files named label + "." + something.
std::set<std::string> extensionsOf(const acceptance::RUN& r, const std::string& label) {
  // The dot belongs to the prefix searched for, so a label that merely begins with another label
  // does not match. It also stays in the result, which therefore holds ".yf" rather than "yf".
  std::set<std::string> exts;
  for (const auto& [name, content] : r.files)
    if (name.rfind(label + ".", 0) == 0) exts.insert(name.substr(label.size()));
  return exts;
}

const std::set<std::string> COMMON = {".x", ".xn", ".xns", ".yf"};
// The four extensions of COMMON plus seven that the PLA-driven task alone writes. The set serves
// twice: for the exact comparison of extensions and as the list of files whose length is checked.
const std::set<std::string> PLADRIVEN = {".x",  ".xn", ".xns", ".pq",  ".pl", ".pls",
                                         ".yn", ".yd", ".ypr", ".int", ".yf"};
// These names carry no task label, so extensionsOf cannot see them and they are looked up by full
// name.
const char* const DYNFILES[] = {"PrfltSig.pr1", "PrfltSig.pr2", "Wing.win",     "SmWing1.smw",
                                "SmWing2.smw",  "NoiseEval.sum", "FirstPass.yf1", "ApApert.int",
                                "ApApert1.int", "Kmin.int"};
const char* const ECGFILES[] = {"Resnoise.xs", "AdECGApert.int"};

// The files every task of a run has besides its own: the spike list with
// impulses, the peak coordinate log on the test signal.
struct EXTRAS {
  bool impulses = false;
  bool testSignal = false;
};

// The set is taken by value, so adding the extras leaves the shared constants as they are.
std::set<std::string> withExtras(std::set<std::string> exts, EXTRAS extras) {
  if (extras.impulses) exts.insert(".s");
  if (extras.testSignal) exts.insert(".max");
  return exts;
}

// Every file of the three tasks is there with the count line and one line
// per sample; no file of the run holds an infinity or a NaN.
void expectTaskFiles(const acceptance::RUN& r, const std::string& codeOneLabel, int L,
                     EXTRAS extras = {}) {
  // Comparing whole sets makes a surplus file fail as well as a missing one.
  EXPECT_EQ(extensionsOf(r, codeOneLabel), withExtras(PLADRIVEN, extras));
  EXPECT_EQ(extensionsOf(r, "DynAprW"), withExtras(COMMON, extras));
  EXPECT_EQ(extensionsOf(r, "AdECG"), withExtras(COMMON, extras));
  std::vector<std::string> names;
  for (const auto& ext : PLADRIVEN) names.push_back(codeOneLabel + ext);
  for (const char* n : DYNFILES) names.push_back(n);
  for (const char* n : ECGFILES) names.push_back(n);
  for (const auto& n : names) {
    // A failed ASSERT leaves this helper but not the test that called it, so the caller goes on
    // with its own checks. Here it protects the at() below, which throws for an absent name.
    ASSERT_EQ(r.files.count(n), 1u) << n;
    const auto ls = lines(r.files.at(n));
    ASSERT_EQ(ls.size(), L + 1u) << n;
    EXPECT_EQ(ls[0], std::to_string(L)) << n;
  }
  EXPECT_EQ(r.files.count("ECGR_N.r"), 0u) << "the workbench keeps no search log";
  // This scan covers every file of the run, protocol and result tables included, not just the
  // dumps listed above. It is case-sensitive and finds these two spellings.
  for (const auto& [name, content] : r.files) {
    EXPECT_EQ(content.find("Inf"), std::string::npos) << name;
    EXPECT_EQ(content.find("Nan"), std::string::npos) << name;
  }
}

struct QuietCase {
  const char* name;
  // Keys 5 and 6 are answered without a length, so L has to state the 350 samples those signals
  // bring. For the other keys L must repeat the typed length.
  std::string answers;  // key and length
  int L;
  bool constant;        // key 0: the constant 1
  bool signalFile;
  bool testSignal;
};

// CTest lists a case by what this prints: its name, not its bytes.
void PrintTo(const QuietCase& c, std::ostream* os) { *os << c.name; }

class NoiselessRunList : public ::testing::TestWithParam<QuietCase> {};

// Without noise every entry of the run list ends normally, also where the
// ECG regions of the example (up to sample 200) reach past a typed length
// of 150, and a constant comes through every task unchanged.
TEST_P(NoiselessRunList, EndsNormallyWithFiniteFiles) {
  const QuietCase& c = GetParam();
  // The first answer line is the same for all cases and holds the settings without noise; the case
  // adds its key and, where asked for, the length.
  SETUP s{acceptance::withFilterList(""), "0 0 0 0 1\n" + c.answers};
  if (c.signalFile) {
    s.args = {"ecg.dat"};
    s.extraFiles = {{"ecg.dat", acceptance::readFile(KELVORIN_TEST_DATA "/ecg350.dat")}};
  }
  const auto r = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(r.exitCode, 0) << c.name << "\n" << r.err;
  expectTaskFiles(r, "AZ_Edg", c.L, EXTRAS{false, c.testSignal});
  // The remaining checks hold for the constant alone, since filters may alter a step, a ramp or an
  // ECG even without noise.
  if (!c.constant) return;
  // The dumps are compared as text, so each filtered value must print exactly like the input,
  // count line included.
  for (const char* label : {"AZ_Edg", "DynAprW", "AdECG"})
    EXPECT_EQ(r.files.at(std::string(label) + ".yf"), r.files.at(std::string(label) + ".x")) << label;
  // Empty entries hold no sample and are skipped. The rest must be a zero printed twelve wide with
  // five decimals, so "-0.00000" would fail too.
  for (const auto& v : dumpValues(r.files.at("Resnoise.xs"))) {
    if (!v.empty()) {
      EXPECT_EQ(v, "     0.00000");
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, NoiselessRunList,
    ::testing::Values(QuietCase{"constant", "0\n150\n", 150, true, false, false},
                      QuietCase{"step", "1\n150\n", 150, false, false, false},
                      QuietCase{"ramp", "2\n150\n", 150, false, false, false},
                      QuietCase{"test signal", "5\n", 350, false, false, true},
                      QuietCase{"ECG excerpt", "6\n", 350, false, true, false}),
    [](const ::testing::TestParamInfo<QuietCase>& info) {
      // GoogleTest accepts only letters, digits and underscores in such names, so the blanks of
      // "test signal" and "ECG excerpt" are replaced.
      std::string n = info.param.name;
      std::replace(n.begin(), n.end(), ' ', '_');
      return n;
    });

// The protocol block of the task whose parameter lines start with `head`:
// the lines between its second and third dash lines.
std::vector<std::string> parameterLines(const std::string& prot, const std::string& head) {
  const auto all = lines(prot);
  // `head` must equal a whole line, and it is part of the result. The block ends before the next
  // line of exactly 51 dashes, or at the end of the protocol if none follows. An absent head gives
  // an empty vector, which then fails the caller's comparison.
  const auto at = std::find(all.begin(), all.end(), head);
  if (at == all.end()) return {};
  const auto end = std::find(at, all.end(), std::string(51, '-'));
  return std::vector<std::string>(at, end);
}

class NoisyRunList : public ::testing::Test {
 protected:
  // One run serves all tests of this suite, since they just read its results through the const
  // accessor r(). Every test asserts the exit code first, because the files it looks up may be
  // absent after a failed run.
  static void SetUpTestSuite() {
    run_ = new acceptance::RUN(
        acceptance::run(WORKBENCH, SETUP{acceptance::exampleFilters(), "0.01 0 0.05 2 2\n0\n300\n"}));
  }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const acceptance::RUN& r() { return *run_; }
  static acceptance::RUN* run_;
};
acceptance::RUN* NoisyRunList::run_ = nullptr;

TEST_F(NoisyRunList, PlaDrivenTaskSwitchesAmongItsThreeFilters) {
  ASSERT_EQ(r().exitCode, 0) << r().err;
  expectTaskFiles(r(), "AZ_Edg", 300, EXTRAS{true, false});
  EXPECT_EQ(r().files.at("AZ_Edg.pq"), r().files.at("AZ_Edg.pl"));
  EXPECT_NE(r().files.at("AZ_Edg.pls"), r().files.at("AZ_Edg.pl")) << "the median of 3 set first";
  const auto k = dumpValues(r().files.at("AZ_Edg.int"));
  const auto yf = dumpValues(r().files.at("AZ_Edg.yf"));
  const auto yn = dumpValues(r().files.at("AZ_Edg.yn"));
  const auto yd = dumpValues(r().files.at("AZ_Edg.yd"));
  std::set<std::string> seen;
  // The .int dump holds the window of the filter chosen at each sample. According to the protocol
  // lines below, 7 belongs to NSF and 3 to DPF, so the output there must print the same as .yn and
  // .yd respectively. Samples with 5, the window of DPF1, are not compared.
  for (int i = 1; i <= 300; ++i) {
    seen.insert(k[i]);
    if (k[i] == "7") {
      EXPECT_EQ(yf[i], yn[i]) << i;
    }
    if (k[i] == "3") {
      EXPECT_EQ(yf[i], yd[i]) << i;
    }
  }
  // All three windows have to occur, which also proves that the two conditional comparisons above
  // were really made.
  EXPECT_EQ(seen, (std::set<std::string>{"3", "5", "7"}));
  EXPECT_EQ(parameterLines(r().files.at("Prot.txt"), "Adaptive filter:"),
            (std::vector<std::string>{
                "Adaptive filter:", "  NSF: Filter: 2 - Med; Window: 7",
                "  DPF: Filter: 2 - Med; Window: 3", "  DPF1:Filter: 2 - Med; Window: 5",
                "  PLA:  0 - Z-par; Window: 5; Prel-Filter: 2 - Med; Window: 5",
                "  Secd-Filter: 2 - Med; Window: 3", "  Spike detection: OFF",
                "  Edge detection: ON", "  Th=   0.3000  Th1=   0.6000"}));
}

TEST_F(NoisyRunList, DynamicApproximationDumpsItsWorkSeries) {
  ASSERT_EQ(r().exitCode, 0) << r().err;
  const auto k = dumpValues(r().files.at("ApApert.int"));
  const auto k1 = dumpValues(r().files.at("ApApert1.int"));
  const auto kmin = dumpValues(r().files.at("Kmin.int"));
  const auto wing = dumpValues(r().files.at("Wing.win"));
  const auto sum = dumpValues(r().files.at("NoiseEval.sum"));
  for (int i = 1; i <= 300; ++i) {
    // ApApert1 may go below zero while ApApert shows such values as 0: -2 in the first goes with 0
    // in the second. The upper limit 10 is the nmax of the protocol, and 2 to 8 is its range for
    // nmin.
    EXPECT_EQ(std::stoi(k[i]), std::max(0, std::stoi(k1[i]))) << i;
    EXPECT_LE(std::stoi(k[i]), 10) << i;
    EXPECT_GE(std::stoi(kmin[i]), 2) << i;
    EXPECT_LE(std::stoi(kmin[i]), 8) << i;
    EXPECT_LE(num(wing[i]), 0.0) << i;
    // Sample 1 has no predecessor. Neighbouring values may differ by at most 1; each is printed
    // with five decimals and can be off by half a unit of the last place, so two of them need the
    // extra 1e-5.
    if (i > 1) {
      EXPECT_LE(std::fabs(num(sum[i]) - num(sum[i - 1])), 1.0 + 1e-5) << i;
    }
  }
  // The second pass has to change something: equal dumps would mean that the first approximation
  // was passed on as the final result.
  EXPECT_NE(r().files.at("FirstPass.yf1"), r().files.at("DynAprW.yf"));
  EXPECT_EQ(parameterLines(r().files.at("Prot.txt"), "Dynamic approximation filter:"),
            (std::vector<std::string>{
                "Dynamic approximation filter:",
                "Filter for preprocessing signal Filter: 2 - Med; Window: 5",
                "Scan for calculation Wings: 7",
                "Filter for smoothing Wings Filter: 2 - Med; Window: 5", "Parameter nmax: 10",
                "Scan size for noise evaluation: 9",
                "Constants for adaptation nmin: Slow, Shigh:   0.10000  0.50000",
                "Range for nmin: [nlow, nhigh]: [2  8]", "Shift from nmax for noise estimation 2",
                ""}));
}

TEST_F(NoisyRunList, EcgApproximationSearchesInsideTheComplexOnly) {
  ASSERT_EQ(r().exitCode, 0) << r().err;
  const auto x = dumpValues(r().files.at("AdECG.xns"));
  const auto yf = dumpValues(r().files.at("AdECG.yf"));
  const auto res = dumpValues(r().files.at("Resnoise.xs"));
  const auto k = dumpValues(r().files.at("AdECGApert.int"));
  std::set<std::string> inside;
  for (int i = 1; i <= 300; ++i) {
    // The residual is input minus output. Three values rounded to five decimals can be off by
    // 1.5e-5 together, which the tolerance of 2e-5 covers.
    EXPECT_NEAR(num(res[i]), num(x[i]) - num(yf[i]), 2e-5) << i;
    // Samples 100 to 120 are the xQ to xS of the protocol. Outside them the aperture stays at
    // Nmax, 10. Inside, one search result applies to the whole stretch, so the set must end up
    // with a single value between Nmin1 and Nmin2.
    if (i >= 100 && i <= 120) {
      inside.insert(k[i]);
    } else {
      EXPECT_EQ(k[i], "10") << i;
    }
  }
  // This has to be an ASSERT, as the next line reads the first element of the set.
  ASSERT_EQ(inside.size(), 1u);
  const int searched = std::stoi(*inside.begin());
  EXPECT_GE(searched, 2);
  EXPECT_LE(searched, 6);
  EXPECT_EQ(parameterLines(r().files.at("Prot.txt"), "Adaptive approximation filter for ECG:"),
            (std::vector<std::string>{"Adaptive approximation filter for ECG:",
                                      "Nmax: 10 Nmin1: 2 Nmin2: 6", "xQ: 100 xS: 120 xL: 200",
                                      "R_min 0.9000", ""}));
}

TEST_F(NoisyRunList, RowsFollowTheRunListOrder) {
  ASSERT_EQ(r().exitCode, 0) << r().err;
  for (const char* table : {"mse.res", "mae.res", "snr.res", "Spike.res"}) {
    std::vector<std::string> labels;
    // Labels fill a column of eight characters, padded with blanks, so the expected texts carry
    // their trailing blanks.
    for (const auto& l : lines(r().files.at(table))) labels.push_back(l.substr(0, 8));
    // Just the last nine rows are compared, which leaves headings and earlier rows free to differ
    // between the four tables. The three tasks tested here must close the list.
    const std::vector<std::string> tail(labels.end() - 9, labels.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"ZELK    ", "LOMQUIL ", "FENDRA  ", "Sivorn  ",
                                              "AHMThP  ", "sivornTh", "AZ_Edg  ", "DynAprW ",
                                              "AdECG   "}))
        << table;
  }
}

TEST(PlaDrivenEntry, FlagOneRunsAdaptiveFoshUnderItsOwnLabel) {
  const auto r = acceptance::run(
      WORKBENCH, SETUP{withFlagBlock("FLAG    1\r\nFOSH window:\r\n12 5\r\n"), "0.01 0 0 0 1\n0\n120\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  expectTaskFiles(r, "AZEdgFMH", 120);
  // The FLAG value selects one of two labels for the same entry; files under both would mean that
  // it ran twice.
  EXPECT_TRUE(extensionsOf(r, "AZ_Edg").empty());
  // Without a secondary filter the two dumps must agree byte for byte, the opposite of the run
  // with a median of 3, where they have to differ.
  EXPECT_EQ(r.files.at("AZEdgFMH.pls"), r.files.at("AZEdgFMH.pl")) << "no secondary filter";
  EXPECT_EQ(r.files.at("AZEdgFMH.pq"), r.files.at("AZEdgFMH.pl"));
  // The window is 5 throughout, as given in the FLAG block, because this variant has one filter
  // instead of three to switch among.
  for (const auto& v : dumpValues(r.files.at("AZEdgFMH.int"))) {
    if (!v.empty()) {
      EXPECT_EQ(v, "5");
    }
  }
  const auto block = parameterLines(r.files.at("Prot.txt"), "Adaptive filter:");
  // Checked with ASSERT because the lines below index into the block.
  ASSERT_EQ(block.size(), 7u);
  EXPECT_EQ(block[1], "FLt1:Filter: 12 - FOSH; Window: 5; p:  0.0000000000000000E+000");
  EXPECT_EQ(block[3], "  Secd-Filter: 0 - Nil");
}

TEST(PlaDrivenEntry, AnotherFlagLeavesTheEntryOut) {
  const auto r = acceptance::run(
      WORKBENCH, SETUP{withFlagBlock("FLAG    2\r\n"), "0.01 0 0 0 1\n0\n120\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // An unknown FLAG is reported on the console but does not end the program: the exit code stays 0
  // and the later entries still run.
  EXPECT_NE(r.out.find("error: read data from file\n"), std::string::npos);
  // The prefix "AZ" covers both labels of the entry, so neither variant may leave a file behind.
  for (const auto& [name, content] : r.files) EXPECT_NE(name.rfind("AZ", 0), 0u) << name;
  EXPECT_EQ(r.files.at("Prot.txt").find("Adaptive filter:"), std::string::npos);
  const std::string& mse = r.files.at("mse.res");
  // The leading line break ties each label to the start of a row, so the same text elsewhere in a
  // line would not count.
  EXPECT_NE(mse.find("\r\nDynAprW "), std::string::npos);
  EXPECT_NE(mse.find("\r\nAdECG   "), std::string::npos);
}

}  // namespace
