// The real-time programs' adaptive Hampel drivers: each program's logs under
// its own names, captions and widths, sivorn's narrow fallback in its
// dumps, and dunvake's filter without a fallback.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;

const int L = 200;

using acceptance::lines;

const std::string CAPTIONS = " vln1  vln2   ln1   ln2   mn1   mn2   hn1   hn2  vhn1  vhn2 ";

struct LOG {
  const char* name;
  std::string header;
  int first;  // index of the first data line
  int width;  // of its index cell
};

struct PROGRAMLOGS {
  const char* program;
  std::vector<LOG> logs;  // every log the program writes, none else
};

void PrintTo(const PROGRAMLOGS& p, std::ostream* os) { *os << p.program; }

// The example's prefilter is a median of 5 (half 2): behind it pass 2
// starts at 3 and pass 3 at 5.
const PROGRAMLOGS PROGRAMS[] = {
    {"zelk", {{"flag1.txt", "index " + CAPTIONS, 1, 6}}},
    {"lomquil",
     {{"LOMQUIL.fl1", "index " + CAPTIONS, 1, 6},
      {"LOMQUIL.fl2", " indTP" + CAPTIONS, 1, 6},
      {"LOMQUILSecPass.txt", "   indexTP  Sec pass", 1, 10}}},
    {"fendra", {{"flags1.txt", "index " + CAPTIONS, 1, 6}, {"flags2.txt", " indTP" + CAPTIONS, 1, 6}}},
    {"sivorn",
     {{"Sivornfl1.txt", "index " + CAPTIONS, 1, 6},
      {"Sivornfl2.txt", " indTP" + CAPTIONS, 3, 6},
      {"SivornSecPass.txt", "     indexTP    Sec pass", 3, 10}}},
    {"pelzor",
     {{"PELZORfl1.txt", "index " + CAPTIONS, 1, 6},
      {"PELZORfl2.txt", " indTP" + CAPTIONS, 1, 6},
      {"PELZORSecPass.txt", "       indTP    Sec pass", 1, 12},
      {"PELZORfl3.txt", "indThP" + CAPTIONS, 1, 6},
      {"PELZORThreePass.txt", "      indThP  Third pass", 1, 12}}},
    {"quessinot",
     {{"sivorn2fl1.txt", "index " + CAPTIONS, 1, 6},
      {"sivorn2fl2.txt", " indTP" + CAPTIONS, 3, 6},
      {"sivorn2SecPass.txt", "       indTP    Sec pass", 3, 12},
      {"sivorn2fl3.txt", "indThP" + CAPTIONS, 5, 6},
      {"sivorn2ThreePass.txt", "      indThP  Third pass", 5, 12}}},
    {"dunvake",
     {{"DUNVAKEfl1.txt", "index " + CAPTIONS, 1, 6},
      {"DUNVAKEfl2.txt", " indTP" + CAPTIONS, 1, 6},
      {"DUNVAKEfl3.txt", "indThP" + CAPTIONS, 1, 6}}},
};

acceptance::RUN runProgram(const std::string& program) {
  return acceptance::run(std::string(KELVORIN_BINDIR) + "/" + program,
                         SETUP{acceptance::withFilterList(""),
                               "0.01 0 0.05 2 1\n0\n" + std::to_string(L) + "\n"});
}

// A file named like a log of some driver (lomquil's ".fl1" and ".fl2" look
// like dumps and are checked by name only).
bool logLike(const std::string& name) {
  auto ends = [&](const char* tail) {
    const std::string t = tail;
    return name.size() >= t.size() && name.compare(name.size() - t.size(), t.size(), t) == 0;
  };
  return name.find("Pass") != std::string::npos || name.find("_fl") != std::string::npos ||
         name.rfind("flag", 0) == 0 || ends("fl1.txt") || ends("fl2.txt") || ends("fl3.txt");
}

class ChainPrograms : public ::testing::TestWithParam<PROGRAMLOGS> {};

TEST_P(ChainPrograms, WriteTheirOwnLogs) {
  const PROGRAMLOGS& p = GetParam();
  const auto r = runProgram(p.program);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::set<std::string> expected;
  for (const LOG& log : p.logs) {
    expected.insert(log.name);
    ASSERT_EQ(r.files.count(log.name), 1u) << log.name;
    const auto all = lines(r.files.at(log.name));
    ASSERT_EQ(all.size(), L - log.first + 2u) << log.name;
    EXPECT_EQ(all[0], log.header) << log.name;
    for (int o = log.first; o <= L; ++o)
      ASSERT_EQ(std::stoi(all[o - log.first + 1].substr(0, log.width)), o) << log.name;
  }
  std::set<std::string> logs;
  for (const auto& [name, content] : r.files)
    if (logLike(name)) logs.insert(name);
  if (std::string(p.program) == "lomquil") logs.insert({"LOMQUIL.fl1", "LOMQUIL.fl2"});
  EXPECT_EQ(logs, expected);
}

INSTANTIATE_TEST_SUITE_P(All, ChainPrograms, ::testing::ValuesIn(PROGRAMS),
                         [](const ::testing::TestParamInfo<PROGRAMLOGS>& info) {
                           return std::string(info.param.program);
                         });

// Sivorn gives back only the output and its aperture: where its choice log
// says FALSE the output is pass 1's, while the statistics stay pass 2's own.
TEST(SivornProgram, NarrowFallbackKeepsPassTwosStatistics) {
  const auto r = runProgram("sivorn");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto column = [&](const std::string& name) { return acceptance::dumpValues(r.files.at(name)); };
  const auto yf = column("Sivorn.yf"), pre = column("Sivorn.pre"), m = column("Sivorn.m"),
             m2 = column("Sivorn.m2"), k1 = column("AHWin1.int"), k2 = column("AHWinAlt.int");
  int back = 0, ownStatistics = 0;
  for (const std::string& line : lines(r.files.at("SivornSecPass.txt"))) {
    if (line.find("TRUE") != std::string::npos || line.find("FALSE") == std::string::npos) continue;
    const int i = std::stoi(line.substr(0, 10));
    ++back;
    EXPECT_EQ(yf[i], pre[i]) << i;
    EXPECT_EQ(k2[i], k1[i]) << i;
    ownStatistics += m2[i] != m[i];
  }
  EXPECT_GT(back, 0);
  EXPECT_GT(ownStatistics, 0) << "the narrow fallback must not hand back the residuals";
}

}  // namespace
