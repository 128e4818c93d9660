// Acceptance tests, from outside the programs: a long run ended by SIGTERM
// at a random moment, or by a file system that refuses a write, leaves
// every file of RESULT empty or ending in CR LF, and a following run in the
// same folder appends whole rows to the spike lists and tables it left.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

namespace fs = std::filesystem;
using acceptance::SETUP;

std::string program(const std::string& name) { return std::string(KELVORIN_BINDIR) + "/" + name; }

// Ten realizations of the 27000-sample test signal with every kind of
// noise: hundreds of megabytes of dumps, logs and spike lists.
const std::string LONGRUN = "0.01 0 0.05 2 10\n2\n27000\n";
// A short run that appends to the tables and spike lists a run left.
const std::string FOLLOWUP = "0.01 0 0.05 2 1\n2\n200\n";

// The files of a run's RESULT/ that are not empty and do not end in CR LF.
std::vector<std::string> brokenFiles(const std::string& dir) {
  std::vector<std::string> broken;
  for (const auto& e : fs::directory_iterator(fs::path(dir) / "RESULT")) {
    std::ifstream in(e.path(), std::ios::binary | std::ios::ate);
    const auto size = static_cast<long long>(in.tellg());
    if (size == 0) continue;
    char end[2] = {0, 0};
    if (size >= 2) {
      in.seekg(-2, std::ios::end);
      in.read(end, 2);
    }
    if (size < 2 || end[0] != '\r' || end[1] != '\n') broken.push_back(e.path().filename().string());
  }
  return broken;
}

std::string resultFile(const std::string& dir, const std::string& name) {
  return acceptance::readFile((fs::path(dir) / "RESULT" / name).string());
}

// What the follow-up run writes in a fresh folder, and then again in the
// same one: a file it appends to differs between the two.
struct FOLLOWUPFILES {
  std::map<std::string, std::string> first, second;
  bool appended(const std::string& name) const { return second.at(name) != first.at(name); }
};

FOLLOWUPFILES followUpFiles(const std::string& prog, const std::string& filters) {
  const auto first = acceptance::run(prog, SETUP{filters, FOLLOWUP});
  SETUP again{filters, FOLLOWUP};
  again.dir = first.dir;
  const auto second = acceptance::run(prog, again);
  fs::remove_all(first.dir);
  EXPECT_EQ(first.exitCode, 0) << first.err;
  EXPECT_EQ(second.exitCode, 0) << second.err;
  FOLLOWUPFILES f{first.files, second.files};
  for (const auto& [name, text] : f.first) {
    EXPECT_EQ(f.second.at(name).compare(0, text.size(), text), 0) << name << " is not appended to";
  }
  return f;
}

// The follow-up run in the folder a stopped run left: each file it appends
// to holds the lines it held and then the rows the follow-up appends (a row
// glued onto a broken line differs); each file it creates holds just its
// own lines. Leaves no file of RESULT with a broken last line.
void expectCleanFollowUp(const std::string& prog, const std::string& filters, const std::string& dir,
                         const FOLLOWUPFILES& want) {
  std::map<std::string, std::string> left;
  for (const auto& [name, text] : want.first)
    if (want.appended(name) && fs::exists(fs::path(dir) / "RESULT" / name)) left[name] = resultFile(dir, name);
  SETUP s{filters, FOLLOWUP};
  s.dir = dir;
  s.readResults = false;
  const auto r = acceptance::run(prog, s);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const auto& [name, first] : want.first) {
    const auto old = left.find(name);
    const std::string expected =
        old == left.end() ? first : old->second + want.second.at(name).substr(first.size());
    EXPECT_TRUE(resultFile(dir, name) == expected) << "follow-up: " << name;
  }
  EXPECT_EQ(brokenFiles(dir), std::vector<std::string>{});
}

// Acceptance: SIGTERM at random moments of long runs of three programs.
// Each stopped run leaves whole lines only; the next run in its folder
// appends cleanly. The delays are drawn anew each time (the seed is in the
// trace): a broken line used to be left in about two runs of five.
TEST(WholeLinesAcceptance, StopSignalAtRandomMomentsLeavesWholeLines) {
  const std::string filters = acceptance::exampleFilters();
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> delayMs(20, 400);
  for (const char* name : {"quessinot", "trivelmoran", "zelk"}) {
    SCOPED_TRACE(name);
    const std::string prog = program(name);
    const FOLLOWUPFILES follow = followUpFiles(prog, filters);
    int stopped = 0;
    for (int k = 0; k < 3; ++k) {
      const int delay = delayMs(gen);
      SCOPED_TRACE("stopped after " + std::to_string(delay) + " ms");
      SETUP s{filters, LONGRUN};
      s.stopAfterMs = delay;
      s.readResults = false;
      const auto r = acceptance::run(prog, s);
      ASSERT_FALSE(r.timedOut);
      if (r.signal == SIGTERM) ++stopped;
      EXPECT_TRUE(r.signal == SIGTERM || r.exitCode == 0) << r.signal << " " << r.exitCode << r.err;
      EXPECT_EQ(brokenFiles(r.dir), std::vector<std::string>{});
      expectCleanFollowUp(prog, filters, r.dir, follow);
      fs::remove_all(r.dir);
    }
    EXPECT_GT(stopped, 0) << "every run ended before its signal";
  }
}

// A file system mounted over RESULT/ for a test, when this process may.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::string& dir, const char* size) : at_((fs::path(dir) / "RESULT").string()) {
    fs::create_directories(at_);
    const std::string options = std::string("size=") + size;
    mounted_ = ::mount("tmpfs", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) ::umount(at_.c_str());
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;
  bool mounted() const { return mounted_; }

 private:
  std::string at_;
  bool mounted_ = false;
};

struct Starved {
  const char* name;
  const char* program;
  const char* list;     // the filter list; none: the shipped one
  std::string input;
  long fileSizeLimit;   // 0: RESULT on a 16 KB file system instead
  const char* failing;  // the file named in the report (its start)
  const char* why;
};

void PrintTo(const Starved& c, std::ostream* os) { *os << c.name; }

class StarvedRuns : public ::testing::TestWithParam<Starved> {};

// Acceptance: a write the file system refuses stops the program with 101,
// naming the file; every file of RESULT is then a prefix of what the run
// writes with room enough, ending in CR LF (or empty), and a following run
// appends whole rows.
TEST_P(StarvedRuns, FailedWriteLeavesWholeLines) {
  const Starved& c = GetParam();
  const std::string prog = program(c.program);
  const std::string filters = c.list ? acceptance::withFilterList(c.list) : acceptance::exampleFilters();

  SETUP full{filters, c.input};
  full.readResults = false;
  const auto whole = acceptance::run(prog, full);
  ASSERT_EQ(whole.exitCode, 0) << whole.err;

  SETUP s{filters, c.input};
  s.readResults = false;
  s.fileSizeLimitBytes = c.fileSizeLimit;
  std::string dir;
  std::unique_ptr<SmallFileSystem> small;
  if (c.fileSizeLimit == 0) {
    std::string pattern = (fs::temp_directory_path() / "kelvorin-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    small = std::make_unique<SmallFileSystem>(dir, "16k");
    if (!small->mounted()) {
      fs::remove_all(whole.dir);
      fs::remove_all(dir);
      GTEST_SKIP() << "cannot mount a file system here";
    }
    s.dir = dir;
  }
  const auto r = acceptance::run(prog, s);
  EXPECT_EQ(r.exitCode, 101) << r.err;
  EXPECT_EQ(r.err.rfind(std::string("Runtime error 101: write failed: RESULT/") + c.failing, 0), 0u)
      << r.err;
  EXPECT_NE(r.err.find(std::string(": ") + c.why), std::string::npos) << r.err;
  EXPECT_EQ(brokenFiles(r.dir), std::vector<std::string>{});
  for (const auto& [name, unread] : r.files) {
    const std::string left = resultFile(r.dir, name);
    EXPECT_TRUE(resultFile(whole.dir, name).compare(0, left.size(), left) == 0)
        << name << " is not what a whole run begins with";
  }
  if (c.fileSizeLimit > 0) {
    const FOLLOWUPFILES follow = followUpFiles(prog, filters);
    expectCleanFollowUp(prog, filters, r.dir, follow);
  }
  small.reset();
  fs::remove_all(whole.dir);
  fs::remove_all(r.dir);
}

const std::string LONG1 = "0.01 0 0.05 2 1\n2\n27000\n";
const std::string MID1 = "0.01 0 0.05 2 1\n2\n8000\n";  // dumps of about 216 KB
const char* const MED5 = "Med5    2 5 0 0\r\n";

INSTANTIATE_TEST_SUITE_P(
    Table, StarvedRuns,
    ::testing::Values(
        // The spike list, appended once per realization, passes the limit
        // in the middle of a later one.
        Starved{"AppendedSpikeList", "quessinot", nullptr, "0.01 0 0.05 2 10\n2\n2000\n", 300017,
                "Med5    .s", "File too large"},
        // A dump passes it after some of its blocks went out.
        Starved{"DumpAfterBlocks", "trivelmoran", MED5, MID1, 100000, "Med5    .x",
                "File too large"},
        Starved{"DumpAtOnce", "sivorn", "", LONG1, 5000, "Sivorn.x", "File too large"},
        // The pass logs of the adaptive tasks, lines put one by one.
        Starved{"FlagLog", "zelk", "", LONG1, 1000000, "flag1.txt", "File too large"},
        Starved{"RobustPassLog", "quessinot", "", LONG1, 1000000, "sivorn2fl1.txt",
                "File too large"},
        Starved{"FullDisk", "quessinot", MED5, MID1, 0, "", "No space left on device"}),
    [](const ::testing::TestParamInfo<Starved>& info) { return std::string(info.param.name); });

}  // namespace
