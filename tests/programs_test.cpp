// The eight programs of the family side by side: the same dialog and
// parameter file with each one's banner, length prompt and single adaptive
// task, and the files a real-time program shares with the workbench.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <vector>
#include <ostream>
#include <string>

#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;

struct PROGRAM {
  const char* name;
  const char* banner;
  bool modelFirst;  // "Enter model Parab signal length: "
  const char* label;
};

void PrintTo(const PROGRAM& p, std::ostream* os) { *os << p.name; }

const PROGRAM PROGRAMS[] = {
    {"trivelmoran", "Kelvorin: SIGNALS ANALYSER", false, "ZELK"},
    {"quessinot", "Kelvorin : SIGNALS ANALYSER", true, "sivorn2"},
    {"pelzor", "Kelvorin : SIGNALS ANALYSER", true, "PELZOR"},
    {"dunvake", "Kelvorin : SIGNALS ANALYSER", true, "DUNVAKE"},
    {"sivorn", "Kelvorin : SIGNALS ANALYSER", false, "Sivorn"},
    {"lomquil", "Kelvorin: SIGNALS ANALYSER", false, "LOMQUIL"},
    {"fendra", "Kelvorin : SIGNALS ANALYSER", false, "FENDRA"},
    {"zelk", "Kelvorin : SIGNALS ANALYSER", false, "ZELK"},
};

std::string path(const PROGRAM& p) { return std::string(KELVORIN_BINDIR) + "/" + p.name; }

class Programs : public ::testing::TestWithParam<PROGRAM> {};

TEST_P(Programs, ShowTheirBannerAndLengthPrompt) {
  const PROGRAM& p = GetParam();
  const auto r = acceptance::run(path(p), SETUP{acceptance::withFilterList(""), "0 0 0 0 1\n2\n0\n"});
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), p.banner);
  EXPECT_NE(r.out.find(p.modelFirst ? "\nEnter model Parab signal length: "
                                    : "\nEnter Parab model signal length: "),
            std::string::npos)
      << r.out;
}

// The refusals every program shares with the workbench's main body, each
// before any file is written.
TEST_P(Programs, StopWithTheSharedErrorNumbers) {
  const PROGRAM& p = GetParam();
  std::string badLine100 = acceptance::exampleFilters();
  const auto last = badLine100.rfind("2 5 0 0");
  ASSERT_NE(last, std::string::npos);
  badLine100.replace(last, 7, "2 5 x 0");
  const struct {
    std::optional<std::string> filters;
    std::string input;
    int code;
  } cases[] = {
      {std::nullopt, "0 0 0 0 1\n2\n10\n", 2},
      {acceptance::withFilterList(""), "0 0 0 0 1\n2\n27001\n", 201},
      // Every program reads line 100, also those that drop it.
      {badLine100, "0 0 0 0 1\n2\n10\n", 106},
  };
  for (const auto& c : cases) {
    const auto r = acceptance::run(path(p), SETUP{c.filters, c.input});
    EXPECT_EQ(r.exitCode, c.code) << r.err;
    if (c.code != 106) {
      EXPECT_TRUE(r.files.empty()) << "files written before code " << c.code;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, Programs, ::testing::ValuesIn(PROGRAMS),
                         [](const auto& info) { return std::string(info.param.name); });

// zelk runs the workbench's one-pass filter on the noise the workbench's
// first run-list task draws: every file named after the shared label, and
// the pass flag log, are the workbench's; only its aperture dump has a name
// of its own.
TEST(RealtimePrograms, ZelkWritesTheWorkbenchsZelkFiles) {
  const SETUP s{acceptance::exampleFilters(), "0.01 0.001 0.05 2 2\n5\n"};
  const auto bench = acceptance::run(KELVORIN_TRIVELMORAN, s);
  const auto zelk = acceptance::run(std::string(KELVORIN_BINDIR) + "/zelk", s);
  ASSERT_EQ(bench.exitCode, 0) << bench.err;
  ASSERT_EQ(zelk.exitCode, 0) << zelk.err;
  for (const char* f : {"ZELK.x", "ZELK.xn", "ZELK.xns", "ZELK.sig", "ZELK.xm", "ZELK.xmf",
                        "ZELK.th", "ZELK.thf", "ZELK.yf", "ZELK.s", "flag1.txt"}) {
    ASSERT_EQ(zelk.files.count(f), 1u) << f;
    EXPECT_EQ(zelk.files.at(f), bench.files.at(f)) << f;
  }
  EXPECT_EQ(zelk.files.at("AH_Apert.int"), bench.files.at("AHApert.int"));
  EXPECT_EQ(zelk.files.count("AHApert.int"), 0u);
  // Its filter-list tasks show the real-time progress line; the workbench's do not.
  EXPECT_NE(zelk.out.find("Filtering... "), std::string::npos);
  EXPECT_EQ(bench.out.find("Filtering... "), std::string::npos);
}

// A real-time program whose filter list is k - 1 lines longer than the
// workbench's draws for its one adaptive task the noise of the workbench's
// k-th run-list task; with the same algorithm both then write the same
// files, under their own names where the programs name them apart.
struct SAMEFILES {
  const char* program;
  int position;             // of the workbench's task of the same algorithm
  bool withoutFallback;     // on records under which no fallback acts
  std::vector<std::pair<std::string, std::string>> pairs;  // program's file, workbench's
};

void PrintTo(const SAMEFILES& c, std::ostream* os) { *os << c.program; }

// The same extensions after two labels.
std::vector<std::pair<std::string, std::string>> labelled(const std::string& mine,
                                                          const std::string& theirs,
                                                          std::initializer_list<const char*> exts) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const char* e : exts) out.emplace_back(mine + e, theirs + e);
  return out;
}

std::vector<std::pair<std::string, std::string>> operator+(
    std::vector<std::pair<std::string, std::string>> a,
    const std::vector<std::pair<std::string, std::string>>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

#define COMMON ".x", ".xn", ".xns", ".yf", ".s", ".max"
#define TWOPASSSERIES ".sg2", ".m", ".mf", ".m2", ".m2f", ".t", ".t2", ".tf", ".t2f", ".pre"
#define THREEPASSSERIES                                                                         \
  ".sg1", ".sg2", ".sg3", ".m", ".mf", ".m2", ".m2f", ".m3", ".m3f", ".t", ".t2", ".t3", ".tf", \
      ".t2f", ".t3f", ".pr1", ".pr2", ".fl1", ".fl2", ".fl3"

const SAMEFILES SAMEAS[] = {
    {"lomquil", 2, false,
     labelled("LOMQUIL", "LOMQUIL", {COMMON, ".sg1", TWOPASSSERIES, ".fl"}) +
         std::vector<std::pair<std::string, std::string>>{
             {"LOMQUIL.fl1", "LOMQUIL_fl1.txt"},
             {"LOMQUIL.fl2", "LOMQUIL_fl2.txt"},
             {"LOMQUILSecPass.txt", "LOMQUIL_SecPass.txt"}}},
    {"fendra", 3, false,
     labelled("FENDRA", "FENDRA", {COMMON, ".sg1", TWOPASSSERIES}) +
         std::vector<std::pair<std::string, std::string>>{{"flags1.txt", "FENDRA_fl1.txt"},
                                                          {"flags2.txt", "FENDRA_fl2.txt"},
                                                          {"AHTPWind1.int", "AHTPWind1.int"},
                                                          {"AHTPWind2.int", "AHTPWind2.int"}}},
    // The narrow fallback and the wide one agree where none acts.
    {"sivorn", 4, true,
     labelled("Sivorn", "Sivorn", {COMMON, TWOPASSSERIES}) +
         std::vector<std::pair<std::string, std::string>>{{"Sivorn.sgf", "Sivorn.sg1"},
                                                          {"Sivorn.sg1", "Sivorn.sgp"},
                                                          {"Sivorn.fl1", "Sivorn.fl"},
                                                          {"Sivornfl1.txt", "Sivorn_fl1.txt"},
                                                          {"Sivornfl2.txt", "Sivorn_fl2.txt"},
                                                          {"SivornSecPass.txt", "Sivorn_SecPass.txt"},
                                                          {"AHWin1.int", "AHMWin1.int"},
                                                          {"AHWinAlt.int", "AHMWinAlt.int"}}},
    // The workbench's code 9 rewrites "AHM2Win1.int" after code 8.
    {"pelzor", 5, false,
     labelled("PELZOR", "AHMThP", {COMMON, THREEPASSSERIES}) +
         std::vector<std::pair<std::string, std::string>>{
             {"PELZORfl1.txt", "AHMThP_fl1.txt"},
             {"PELZORfl2.txt", "AHMThP_fl2.txt"},
             {"PELZORfl3.txt", "AHMThP_fl3.txt"},
             {"PELZORThreePass.txt", "AHMThP_ThrPass.txt"},
             {"AHM2AltWin2.int", "AHM2WinAlt2.int"},
             {"AHM2AltWin3.int", "AHM2WinAlt3.int"}}},
    {"dunvake", 5, true,
     labelled("DUNVAKE", "AHMThP", {COMMON, THREEPASSSERIES}) +
         std::vector<std::pair<std::string, std::string>>{{"DUNVAKEfl1.txt", "AHMThP_fl1.txt"},
                                                          {"DUNVAKEfl2.txt", "AHMThP_fl2.txt"},
                                                          {"DUNVAKEfl3.txt", "AHMThP_fl3.txt"},
                                                          {"AHTHPWin2.int", "AHM2WinAlt2.int"},
                                                          {"AHTHPWin3.int", "AHM2WinAlt3.int"}}},
    {"quessinot", 6, false,
     labelled("sivorn2", "sivornTh", {COMMON, ".sgf", THREEPASSSERIES}) +
         std::vector<std::pair<std::string, std::string>>{
             {"sivorn2fl1.txt", "sivornThfl1.txt"},
             {"sivorn2fl2.txt", "sivornThfl2.txt"},
             {"sivorn2fl3.txt", "sivornThfl3.txt"},
             {"sivorn2SecPass.txt", "sivornThSecPass.txt"},
             {"sivorn2ThreePass.txt", "sivornThThreePass.txt"},
             {"AHWin1.int", "AHM2Win1.int"},
             {"AHWinAlt.int", "AHM2AltWin2.int"},
             {"AHWinAlt2.int", "AHM2AltWin3.int"}}},
};

#undef COMMON
#undef TWOPASSSERIES
#undef THREEPASSSERIES

std::string replaced(std::string text, const std::string& what, const std::string& by) {
  const auto at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), by);
  return text;
}

// Every sample an outlier (a threshold factor near 0, and means in place of
// the medians, whose outputs would leave residuals of exactly 0) and never a
// class of very low noise (its two thresholds below every estimate): no
// fallback acts.
std::string withoutFallback(std::string filters) {
  filters = replaced(filters, "\n0.05 0.1 0.2", "\n-1 -1 0.2");
  filters = replaced(filters, "\n3.0                      TH", "\n0.000001                 TH");
  const auto hampel = filters.find("--- Adaptive Hampel filter ---");
  std::string tail = filters.substr(hampel);
  for (auto at = tail.find("\n2 "); at != std::string::npos; at = tail.find("\n2 ", at))
    tail.replace(at, 3, "\n1 ");
  return filters.substr(0, hampel) + tail;
}

const std::string ONELINE = "Med5    2 5 0 0\n";

std::string filterList(int lines) {
  std::string list;
  for (int i = 0; i < lines; ++i) list += ONELINE;
  return list;
}

class SameAsWorkbench : public ::testing::TestWithParam<SAMEFILES> {};

TEST_P(SameAsWorkbench, WriteTheWorkbenchsFilesOfTheirAlgorithm) {
  const SAMEFILES& c = GetParam();
  auto filters = [&](int lines) {
    const std::string f = acceptance::withFilterList(filterList(lines));
    return c.withoutFallback ? withoutFallback(f) : f;
  };
  const std::string answers = "0.01 0.001 0.05 2 2\n5\n";
  const auto bench = acceptance::run(KELVORIN_TRIVELMORAN, SETUP{filters(1), answers});
  const auto mine = acceptance::run(std::string(KELVORIN_BINDIR) + "/" + c.program,
                                    SETUP{filters(c.position), answers});
  ASSERT_EQ(bench.exitCode, 0) << bench.err;
  ASSERT_EQ(mine.exitCode, 0) << mine.err;
  for (const auto& [own, theirs] : c.pairs) {
    ASSERT_EQ(mine.files.count(own), 1u) << own;
    ASSERT_EQ(bench.files.count(theirs), 1u) << theirs;
    EXPECT_TRUE(mine.files.at(own) == bench.files.at(theirs)) << own << " differs from " << theirs;
  }
  if (c.withoutFallback) {
    // No choice log of the workbench's task of that algorithm holds a FALSE.
    const std::string& first = c.pairs[0].second;
    const std::string label = first.substr(0, first.find('.'));
    int logs = 0;
    for (const auto& [name, content] : bench.files) {
      if (name.rfind(label, 0) != 0 || name.find("Pass") == std::string::npos) continue;
      ++logs;
      EXPECT_EQ(content.find("FALSE"), std::string::npos) << name;
    }
    EXPECT_GT(logs, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(RealtimePrograms, SameAsWorkbench, ::testing::ValuesIn(SAMEAS),
                         [](const auto& info) { return std::string(info.param.program); });

using NAMES = std::set<std::string>;

NAMES withLabel(const std::string& label, std::initializer_list<const char*> exts) {
  NAMES out;
  for (const char* e : exts) out.insert(label + e);
  return out;
}

NAMES operator+(NAMES a, const NAMES& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// What every task writes on the test signal without impulses.
NAMES task(const std::string& label) { return withLabel(label, {".x", ".xn", ".xns", ".yf", ".max"}); }

#define TWOPASS ".sg1", ".sg2", ".m", ".mf", ".m2", ".m2f", ".t", ".t2", ".tf", ".t2f", ".pre"
#define THREEPASS                                                                               \
  ".sg1", ".sg2", ".sg3", ".m", ".mf", ".m2", ".m2f", ".m3", ".m3f", ".t", ".t2", ".t3", ".tf", \
      ".t2f", ".t3f", ".pr1", ".pr2", ".fl1", ".fl2", ".fl3"

// The files of each program's run-list tasks after a filter list of one
// line ("Med5    "), beside the protocol and the four tables.
NAMES runListFiles(const std::string& program) {
  const NAMES zelk = task("ZELK") + withLabel("ZELK", {".sig", ".xm", ".xmf", ".th", ".thf"}) +
                     NAMES{"flag1.txt"};
  if (program == "zelk") return zelk + NAMES{"AH_Apert.int"};
  if (program == "lomquil")
    return task("LOMQUIL") + withLabel("LOMQUIL", {TWOPASS, ".fl", ".fl1", ".fl2"}) +
           NAMES{"LOMQUILSecPass.txt", "AHMWin1.int", "AHMWinAlt.int"};
  if (program == "fendra")
    return task("FENDRA") + withLabel("FENDRA", {TWOPASS}) +
           NAMES{"flags1.txt", "flags2.txt", "AHTPWind1.int", "AHTPWind2.int"};
  if (program == "sivorn")
    return task("Sivorn") + withLabel("Sivorn", {".sgf", TWOPASS, ".fl1"}) +
           NAMES{"Sivornfl1.txt", "Sivornfl2.txt", "SivornSecPass.txt", "AHWin1.int", "AHWinAlt.int"};
  if (program == "pelzor")
    return task("PELZOR") + withLabel("PELZOR", {THREEPASS, "fl1.txt", "fl2.txt", "fl3.txt",
                                                 "SecPass.txt", "ThreePass.txt"}) +
           NAMES{"AHM2Win1.int", "AHM2AltWin2.int", "AHM2AltWin3.int"};
  if (program == "dunvake")
    return task("DUNVAKE") + withLabel("DUNVAKE", {THREEPASS, "fl1.txt", "fl2.txt", "fl3.txt"}) +
           NAMES{"AHTHPWin1.int", "AHTHPWin2.int", "AHTHPWin3.int"};
  if (program == "quessinot")
    return task("sivorn2") + withLabel("sivorn2", {".sgf", THREEPASS, "fl1.txt", "fl2.txt",
                                                   "fl3.txt", "SecPass.txt", "ThreePass.txt"}) +
           NAMES{"AHWin1.int", "AHWinAlt.int", "AHWinAlt2.int"};
  // The workbench's run list: codes 4..9, 1, 2, 3.
  return zelk + NAMES{"AHApert.int"} + task("LOMQUIL") +
         withLabel("LOMQUIL", {TWOPASS, ".fl", "_fl1.txt", "_fl2.txt", "_SecPass.txt"}) +
         NAMES{"AHMWin1.int", "AHMWinAlt.int"} + task("FENDRA") +
         withLabel("FENDRA", {TWOPASS, "_fl1.txt", "_fl2.txt"}) +
         NAMES{"AHTPWind1.int", "AHTPWind2.int"} + task("Sivorn") +
         withLabel("Sivorn", {".sgp", TWOPASS, ".fl", "_fl1.txt", "_fl2.txt", "_SecPass.txt"}) +
         task("AHMThP") +
         withLabel("AHMThP",
                   {THREEPASS, "_fl1.txt", "_fl2.txt", "_fl3.txt", "_SecPass.txt", "_ThrPass.txt"}) +
         NAMES{"AHM2Win1.int", "AHM2WinAlt2.int", "AHM2WinAlt3.int"} + task("sivornTh") +
         withLabel("sivornTh", {".sgf", THREEPASS, "fl1.txt", "fl2.txt", "fl3.txt", "SecPass.txt",
                                "ThreePass.txt"}) +
         NAMES{"AHM2AltWin2.int", "AHM2AltWin3.int"} + task("AZ_Edg") +
         withLabel("AZ_Edg", {".yn", ".yd", ".ypr", ".int", ".pl", ".pls", ".pq"}) +
         task("DynAprW") +
         NAMES{"PrfltSig.pr1", "PrfltSig.pr2", "Wing.win", "SmWing1.smw", "SmWing2.smw",
               "NoiseEval.sum", "FirstPass.yf1", "ApApert.int", "ApApert1.int", "Kmin.int"} +
         task("AdECG") + NAMES{"Resnoise.xs", "AdECGApert.int"};
}

#undef TWOPASS
#undef THREEPASS

std::vector<std::string> protocolBlocks(const std::string& prot) {
  std::vector<std::string> blocks;
  const std::string title = ">>>>> 2 - Statistic analysis of filters\r\n";
  for (auto at = prot.find(title); at != std::string::npos;) {
    const auto next = prot.find(title, at + 1);
    blocks.push_back(prot.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return blocks;
}

// One run with NR = 1 on the test signal leaves exactly these files; the
// run-list task's protocol block holds pass 1's record only, without the
// prefilter's line, in the real-time programs.
TEST_P(Programs, LeaveExactlyTheirFiles) {
  const PROGRAM& p = GetParam();
  const auto r = acceptance::run(path(p), SETUP{acceptance::withFilterList("Med5    2 5 0 0\n"),
                                                "0.01 0.001 0 0 1\n5\n"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  NAMES written;
  for (const auto& [name, content] : r.files) written.insert(name);
  const NAMES tables{"Prot.txt", "mse.res", "mae.res", "snr.res", "coord.res"};
  EXPECT_EQ(written, task("Med5    ") + runListFiles(p.name) + tables);
  if (std::string(p.name) == "trivelmoran") return;
  const auto blocks = protocolBlocks(r.files.at("Prot.txt"));
  ASSERT_EQ(blocks.size(), 2u);
  const auto block = acceptance::lines(blocks[1]);
  const auto dashes = std::string(51, '-');
  ASSERT_GT(block.size(), 11u);
  EXPECT_EQ(block[1], dashes);
  EXPECT_EQ(block[8], dashes);
  EXPECT_EQ(block[9], "Modified Adaptive Hampel filter");
  EXPECT_EQ(block[9 + 43], dashes) << "one record of 43 lines and nothing else";
}

// A signal-file task that creates "mse.res" gives it the program's header;
// with zero noise every program ends normally and writes no infinity or NaN.
TEST_P(Programs, RunOnAnEcgExcerptWithoutNoise) {
  const PROGRAM& p = GetParam();
  SETUP s{acceptance::exampleFilters(), "0 0 0 0 1\n6\n"};
  s.args = {"ecg.dat"};
  s.extraFiles = {{"ecg.dat", acceptance::readFile(KELVORIN_TEST_DATA "/ecg350.dat")}};
  const auto r = acceptance::run(path(p), s);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(acceptance::lines(r.files.at("mse.res"))[1],
            std::string(p.name) == "trivelmoran"
                ? "Signal   ! MSE(GEN) !Before QRS !QRS-complex! After QRS !"
                : "Signal   ! MSE(GEN) !Before QRS !QRS-complex !After QRS !");
  for (const auto& [name, content] : r.files) {
    EXPECT_EQ(content.find("Inf"), std::string::npos) << name;
    EXPECT_EQ(content.find("Nan"), std::string::npos) << name;
  }
  EXPECT_EQ(r.files.count("coord.res"), 0u);
}

}  // namespace
