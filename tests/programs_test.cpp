// The eight programs of the family side by side: the same dialog and
// parameter file with each one's banner, length prompt and single adaptive
// task, and the files a real-time program shares with the workbench.
#include <gtest/gtest.h>

#include <optional>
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

}  // namespace
