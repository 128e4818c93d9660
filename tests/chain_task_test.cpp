// Task codes 5 to 9 end to end: after its filter list the workbench runs
// the modified, plain and robust two-pass filters and the modified and
// robust three-pass filters under LOMQUIL, FENDRA, Sivorn, AHMThP and
// sivornTh. The files each task writes, and what several of them must
// share because one pass feeds the next.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;
const int L = 300;

using acceptance::lines;

std::vector<std::string> values(const std::string& dump) { return acceptance::dumpValues(dump); }

// The example's adaptive part with no filter list, two realizations with
// impulses, so that the second realization's arrays start where the first
// left them.
const acceptance::RUN& exampleRun() {
  static const acceptance::RUN r = acceptance::run(
      WORKBENCH, SETUP{acceptance::withFilterList(""), "0.01 0 0.05 2 2\n0\n" + std::to_string(L) + "\n"});
  return r;
}

const std::string& file(const std::string& name) {
  const auto& files = exampleRun().files;
  const auto it = files.find(name);
  if (it == files.end()) {
    ADD_FAILURE() << "no file " << name;
    static const std::string none;
    return none;
  }
  return it->second;
}

struct TaskFiles {
  const char* label;
  std::vector<const char*> dumps;  // extensions after the label
  std::vector<const char*> fixed;  // aperture dumps
  std::vector<std::pair<const char*, const char*>> logs;  // name, header
};

const std::string FLAGCAPTIONS = " vln1  vln2   ln1   ln2   mn1   mn2   hn1   hn2  vhn1  vhn2 ";

TEST(ChainTasks, EachCodeWritesItsDumpsAndLogs) {
  ASSERT_EQ(exampleRun().exitCode, 0) << exampleRun().err;
  const std::string index = "index " + FLAGCAPTIONS, indTP = " indTP" + FLAGCAPTIONS,
                    indThP = "indThP" + FLAGCAPTIONS;
  const std::vector<const char*> twoPass = {".sg1", ".sg2", ".m",  ".mf", ".m2", ".m2f",
                                            ".t",   ".t2",  ".tf", ".t2f", ".pre"};
  const std::vector<const char*> threePass = {".sg1", ".sg2", ".sg3", ".m",   ".mf",  ".m2",
                                              ".m2f", ".m3",  ".m3f", ".t",   ".t2",  ".t3",
                                              ".tf",  ".t2f", ".t3f", ".pr1", ".pr2", ".fl1",
                                              ".fl2", ".fl3"};
  auto with = [](std::vector<const char*> v, std::initializer_list<const char*> more) {
    v.insert(v.end(), more);
    return v;
  };
  const TaskFiles tasks[] = {
      {"LOMQUIL",
       with(twoPass, {".fl"}),
       {"AHMWin1.int", "AHMWinAlt.int"},
       {{"LOMQUIL_fl1.txt", index.c_str()},
        {"LOMQUIL_fl2.txt", indTP.c_str()},
        {"LOMQUIL_SecPass.txt", "   indexTP  Sec pass"}}},
      {"FENDRA",
       twoPass,
       {"AHTPWind1.int", "AHTPWind2.int"},
       {{"FENDRA_fl1.txt", index.c_str()}, {"FENDRA_fl2.txt", indTP.c_str()}}},
      {"Sivorn",
       with(twoPass, {".sgp", ".fl"}),
       {"AHMWin1.int", "AHMWinAlt.int"},
       {{"Sivorn_fl1.txt", index.c_str()},
        {"Sivorn_fl2.txt", indTP.c_str()},
        {"Sivorn_SecPass.txt", "     indexTP    Sec pass"}}},
      {"AHMThP",
       threePass,
       {"AHM2Win1.int", "AHM2WinAlt2.int", "AHM2WinAlt3.int"},
       {{"AHMThP_fl1.txt", index.c_str()},
        {"AHMThP_fl2.txt", indTP.c_str()},
        {"AHMThP_SecPass.txt", "       indTP   _Sec pass"},
        {"AHMThP_fl3.txt", indThP.c_str()},
        {"AHMThP_ThrPass.txt", "      indThP  Third pass"}}},
      {"sivornTh",
       with(threePass, {".sgf"}),
       {"AHM2Win1.int", "AHM2AltWin2.int", "AHM2AltWin3.int"},
       {{"sivornThfl1.txt", index.c_str()},
        {"sivornThfl2.txt", indTP.c_str()},
        {"sivornThSecPass.txt", "       indTP    Sec pass"},
        {"sivornThfl3.txt", indThP.c_str()},
        {"sivornThThreePass.txt", "      indThP  Third pass"}}},
  };
  std::set<std::string> expected = {"Prot.txt", "mse.res", "mae.res", "snr.res", "Spike.res",
                                    "flag1.txt", "AHApert.int"};
  for (const char* ext : {".x", ".xn", ".xns", ".s", ".sig", ".xm", ".xmf", ".th", ".thf", ".yf"})
    expected.insert(std::string("ZELK") + ext);
  for (const TaskFiles& t : tasks) {
    for (const char* ext : with(t.dumps, {".x", ".xn", ".xns", ".s", ".yf"})) {
      const std::string name = std::string(t.label) + ext;
      expected.insert(name);
      const std::string& dump = file(name);
      if (std::string(ext) == ".s") continue;  // the spike list
      EXPECT_EQ(lines(dump).size(), L + 1u) << name;
      EXPECT_EQ(lines(dump)[0], std::to_string(L)) << name;
    }
    for (const char* name : t.fixed) {
      expected.insert(name);
      EXPECT_EQ(lines(file(name)).size(), L + 1u) << name;
    }
    for (const auto& [name, header] : t.logs) {
      expected.insert(name);
      const auto log = lines(file(name));
      ASSERT_FALSE(log.empty()) << name;
      EXPECT_EQ(log[0], header) << name;
    }
    EXPECT_NE(file("mse.res").find("\r\n" + std::string(t.label) + std::string(9 - std::string(t.label).size(), ' ')),
              std::string::npos)
        << t.label;
  }
  // The files of these tasks and of ZELK, nothing else under their labels.
  std::set<std::string> written;
  for (const auto& [name, content] : exampleRun().files) {
    const bool ours = expected.count(name) > 0 ||
                      std::any_of(std::begin(tasks), std::end(tasks), [&](const TaskFiles& t) {
                        return name.rfind(t.label, 0) == 0;
                      });
    if (ours) written.insert(name);
  }
  EXPECT_EQ(written, expected);
}

// One pass feeds the next: pass 2's input series is pass 1's output, pass
// 3's pass 2's output after its fallback; pass 1 reads the noisy input or,
// behind the median prefilter of 5, its median. Both ".sg1" and ".sgp" are
// dumped under code 7, ".sgf" (raw) and ".sg1" (prefiltered) under code 9.
TEST(ChainTasks, EachPassReadsWhatTheEarlierOneMade) {
  ASSERT_EQ(exampleRun().exitCode, 0) << exampleRun().err;
  for (const char* label : {"LOMQUIL", "FENDRA", "Sivorn"})
    EXPECT_EQ(values(file(std::string(label) + ".sg2")), values(file(std::string(label) + ".pre")))
        << label;
  for (const char* label : {"AHMThP", "sivornTh"}) {
    const std::string l = label;
    EXPECT_EQ(values(file(l + ".sg2")), values(file(l + ".pr1"))) << label;
    EXPECT_EQ(values(file(l + ".sg3")), values(file(l + ".pr2"))) << label;
  }
  for (const char* raw : {"LOMQUIL.sg1", "FENDRA.sg1", "AHMThP.sg1", "Sivorn.sg1", "sivornTh.sgf"})
    EXPECT_EQ(file(raw), file(std::string(raw).substr(0, std::string(raw).find('.')) + ".xns")) << raw;
  for (const auto& [rawName, preName] : {std::pair<std::string, std::string>{"Sivorn.sg1", "Sivorn.sgp"},
                                         {"sivornTh.sgf", "sivornTh.sg1"}}) {
    const auto raw = values(file(rawName));
    const auto pre = values(file(preName));
    for (int i = 1; i <= L; ++i) {
      const int from = std::clamp(i - 2, 1, L - 4);
      std::vector<double> w;
      for (int j = from; j < from + 5; ++j) w.push_back(std::stod(raw[j]));
      std::nth_element(w.begin(), w.begin() + 2, w.end());
      EXPECT_EQ(std::stod(pre[i]), w[2]) << preName << " " << i;
    }
  }
  // Behind the prefilter (half 2) pass 2 starts at 3 and pass 3 at 5: the
  // head stays as the task cleared it, and so do the logs' first lines.
  for (const auto& [name, head] : {std::pair<std::string, int>{"Sivorn.yf", 2}, {"sivornTh.pr2", 2},
                                   {"sivornTh.yf", 4}}) {
    const auto v = values(file(name));
    for (int i = 1; i <= head; ++i) EXPECT_EQ(v[i], "     0.00000") << name << " " << i;
    EXPECT_NE(v[head + 1], "     0.00000") << name;
  }
  for (const auto& [name, first] : {std::pair<std::string, int>{"Sivorn_fl1.txt", 1}, {"Sivorn_fl2.txt", 3},
                                    {"Sivorn_SecPass.txt", 3}, {"sivornThfl2.txt", 3},
                                    {"sivornThfl3.txt", 5}, {"sivornThThreePass.txt", 5}}) {
    const auto log = lines(file(name));
    ASSERT_EQ(log.size(), L - first + 2u) << name;
    EXPECT_EQ(std::stoi(log[1]), first) << name;
    EXPECT_EQ(std::stoi(log.back()), L) << name;
  }
}

// Where the choice log gives an index back, the later pass's dumped
// output, statistics and aperture are the earlier pass's; the class dump
// of pass 1 holds the classes of its flag log.
TEST(ChainTasks, GivenBackIndicesShowTheEarlierPassInEveryDump) {
  ASSERT_EQ(exampleRun().exitCode, 0) << exampleRun().err;
  struct Link {
    const char* label;
    const char* choiceLog;
    int width;
    const char* early[6];
    const char* late[6];
    const char* flagLog;
    const char* flagDump;
  };
  const Link links[] = {
      {"LOMQUIL", "LOMQUIL_SecPass.txt", 10, {".pre", ".m", ".mf", ".t", ".tf", nullptr},
       {".yf", ".m2", ".m2f", ".t2", ".t2f", nullptr}, "LOMQUIL_fl1.txt", ".fl"},
      {"Sivorn", "Sivorn_SecPass.txt", 10, {".pre", ".m", ".mf", ".t", ".tf", nullptr},
       {".yf", ".m2", ".m2f", ".t2", ".t2f", nullptr}, "Sivorn_fl1.txt", ".fl"},
      {"AHMThP", "AHMThP_SecPass.txt", 12, {".pr1", ".m", ".mf", ".t", ".tf", nullptr},
       {".pr2", ".m2", ".m2f", ".t2", ".t2f", nullptr}, "AHMThP_fl1.txt", ".fl1"},
      {"AHMThP", "AHMThP_ThrPass.txt", 12, {".pr2", ".m2", ".m2f", ".t2", ".t2f", nullptr},
       {".yf", ".m3", ".m3f", ".t3", ".t3f", nullptr}, "AHMThP_fl2.txt", ".fl2"},
      {"sivornTh", "sivornThThreePass.txt", 12, {".pr2", ".m2", ".m2f", ".t2", ".t2f", nullptr},
       {".yf", ".m3", ".m3f", ".t3", ".t3f", nullptr}, "sivornThfl2.txt", ".fl2"},
  };
  for (const Link& k : links) {
    const std::string label = k.label;
    const auto choice = lines(file(k.choiceLog));
    // The earlier pass's flag-log line of each index.
    std::vector<std::string> flags(L + 1);
    for (const std::string& f : lines(file(k.flagLog))) {
      if (f.rfind("index", 0) == 0 || f.rfind(" indTP", 0) == 0) continue;
      flags.at(std::stoi(f.substr(0, 6))) = f;
    }
    const auto dump = lines(file(label + k.flagDump));
    std::vector<std::vector<std::string>> early, late;
    for (int v = 0; k.early[v]; ++v) {
      early.push_back(values(file(label + k.early[v])));
      late.push_back(values(file(label + k.late[v])));
    }
    int back = 0;
    for (std::size_t n = 1; n < choice.size(); ++n) {
      const int i = std::stoi(choice[n].substr(0, k.width));
      const bool kept = choice[n].substr(k.width) == std::string(k.width - 4, ' ') + "TRUE";
      const std::string& f = flags[i];
      ASSERT_FALSE(f.empty()) << k.flagLog << " has no line " << i;
      const bool low = f.substr(6, 6) == "  TRUE" || f.substr(12, 6) == "  TRUE";
      ASSERT_EQ(kept, !low) << k.choiceLog << " " << i;
      for (int c = 0; c < 10; ++c)
        ASSERT_EQ(dump[i].substr(6 + 7 * c, 7), " " + f.substr(6 + 6 * c, 6)) << k.flagDump << " " << i;
      if (kept) continue;
      ++back;
      for (std::size_t v = 0; v < early.size(); ++v)
        ASSERT_EQ(late[v][i], early[v][i]) << label << k.late[v] << " " << i;
    }
    EXPECT_GT(back, 0) << k.choiceLog;
  }
}

// The robust drivers' protocol blocks start their parameter lines with the
// prefilter; the others with pass 1's record.
TEST(ChainTasks, ProtocolBlocksOfTheRobustCodesStartWithThePrefilter) {
  ASSERT_EQ(exampleRun().exitCode, 0) << exampleRun().err;
  const auto prot = lines(file("Prot.txt"));
  std::vector<std::string> firstParameterLine;
  for (std::size_t n = 0; n < prot.size(); ++n) {
    if (prot[n].rfind(">>>>> ", 0) != 0) continue;
    std::size_t dashes = 0, at = n;
    while (dashes < 2 && ++at < prot.size()) dashes += prot[at] == std::string(51, '-');
    firstParameterLine.push_back(prot.at(at + 1));
  }
  const std::string record = "Modified Adaptive Hampel filter";
  const std::string prefilter = " Filter: 2 - Med; Window: 5";
  ASSERT_GE(firstParameterLine.size(), 6u);
  firstParameterLine.resize(6);  // ZELK to sivornTh
  EXPECT_EQ(firstParameterLine,
            (std::vector<std::string>{record, record, record, prefilter, record, prefilter}));
}

// A signal too short for a driver stops its task with 201 before the task
// shows or writes anything, after the tasks before it have written theirs:
// the one-pass filter, whose widest level filter (15) is longer than the
// signal; the robust three-pass filter behind a prefilter of 41 (S 25, so
// 3 (S - 1) + 1 = 73 samples, more than its measures' margin needs), after
// the other five.
TEST(ChainTasks, TooShortASignalStopsBeforeTheTaskWritesAnything) {
  std::string wide = acceptance::withFilterList("");
  const std::size_t line100 = wide.find("2 5 0 0", wide.find("Robust prefilter"));
  ASSERT_NE(line100, std::string::npos);
  wide.replace(line100, 7, "2 41 0 0");
  const struct {
    std::string filters;
    int length;
    const char* message;
    const char* firstUnwritten;
    const char* lastWritten;
  } cases[] = {
      {acceptance::withFilterList(""), 14,
       "signal length 14 is below the shortest accepted length 15 (the passes of ADHAMP)", "ZELK.x",
       nullptr},
      {wide, 72,
       "signal length 72 is below the shortest accepted length 73 (the passes of ROBADHAMPMODTHP)",
       "sivornTh.x", "AHMThP.yf"},
  };
  for (const auto& c : cases) {
    const auto r = acceptance::run(WORKBENCH, SETUP{c.filters, "0 0 0 0 1\n0\n" + std::to_string(c.length) + "\n"});
    EXPECT_EQ(r.exitCode, 201) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.files.count(c.firstUnwritten), 0u) << c.message;
    if (c.lastWritten) {
      EXPECT_EQ(r.files.count(c.lastWritten), 1u) << c.message;
    } else {
      EXPECT_TRUE(r.files.empty()) << c.message;
    }
  }
}

}  // namespace
