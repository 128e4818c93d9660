// The workbench from outside, where input or the environment is hostile: a
// label that cannot name files, a short signal, windows a filter cannot
// take, tables it may not append to, a closed stdout, too little memory,
// Ctrl-C at a prompt or during a run. Each refusal comes before the task
// writes a file and names its cause; no way out loses lines, leaves the
// terminal raw or the shell's next line inside the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;
using acceptance::withFilterList;

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;
const std::string EDGE40 = "0 0 0 0 1\n0\n40\n";

bool endsWithLineEnd(const std::string& s) { return !s.empty() && s.back() == '\n'; }

struct Refusal {
  const char* name;
  std::string filters;
  std::string input;
  int code;
  std::vector<std::string> reason;  // texts the report holds
  bool beforeAnyFile;               // the refused task is the first: RESULT stays empty
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class Refusals : public ::testing::TestWithParam<Refusal> {};

TEST_P(Refusals, StopNamingTheirCause) {
  const Refusal& c = GetParam();
  const auto r = acceptance::run(WORKBENCH, SETUP{c.filters, c.input});
  ASSERT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, c.code) << r.err;
  EXPECT_EQ(r.err.rfind("Runtime error " + std::to_string(c.code) + ": ", 0), 0u) << r.err;
  for (const std::string& part : c.reason)
    EXPECT_NE(r.err.find(part), std::string::npos) << "no \"" << part << "\" in " << r.err;
  if (c.beforeAnyFile) {
    EXPECT_TRUE(r.files.empty()) << r.files.begin()->first;
  }
  EXPECT_TRUE(endsWithLineEnd(r.out)) << "the console's last line is left open";
}

std::string withEcgLine(const std::string& ecg) {
  std::string file = withFilterList("Med5    2 5 0 0\r\n");
  file.replace(file.find("350 20 300 140 160"), 18, ecg);
  return file;
}

INSTANTIATE_TEST_SUITE_P(
    Table, Refusals,
    ::testing::Values(
        // A NUL in a label used to cut every file name of the task short.
        Refusal{"NulInLabel", withFilterList(std::string("Li\0n5   1 5 0 0\r\n", 18)), EDGE40,
                201, {"task label 'Li\\x00n5   '", "filters.txt line 4", "control byte"}, true},
        Refusal{"NulFirstInLabel", withFilterList(std::string("\0Lin5   1 5 0 0\r\n", 17)),
                EDGE40, 201, {"filters.txt line 4", "control byte (code 0)"}, true},
        Refusal{"TabInLabel", withFilterList("Li\tn5   1 5 0 0\r\n"), EDGE40, 201,
                {"'Li\\x09n5   '", "code 9"}, true},
        Refusal{"SecondLineLabel", withFilterList("Med5    2 5 0 0\r\nA\x01      2 5 0 0\r\n"),
                EDGE40, 201, {"filters.txt line 5"}, false},
        // Short signals: refused when the task starts, not in its windows.
        Refusal{"WindowLongerThanSignal", withFilterList("Med9    2 9 0 0\r\n"),
                "0 0 0 0 1\n0\n5\n", 201,
                {"signal length 5", "shortest accepted length 9", "in task Med9"}, true},
        Refusal{"EdgeMarginLongerThanSignal", withFilterList(""), "0 0 0 0 1\n0\n8\n", 201,
                {"signal length 8", "shortest accepted length", "in task ZELK"}, true},
        // Window limits, checked at the same moment.
        Refusal{"TrimmedMeanTrimsAll", withFilterList("Atr5    5 5 3 0\r\n"), EDGE40, 201,
                {"A-tr", "2*TRIM", "in task Atr5"}, true},
        Refusal{"HybridTooSmall", withFilterList("FMH3    8 3 0 0\r\n"), EDGE40, 201,
                {"FMH", "at least 4", "in task FMH3"}, true},
        Refusal{"WindowAbove255", withFilterList("Big     2 301 0 0\r\n"), EDGE40, 201,
                {"window 301", "outside 0..255", "in task Big"}, true},
        Refusal{"MyriadWithoutK", withFilterList("MYR1K0  13 5 0 0\r\n"), EDGE40, 200,
                {"MYR1", "K*K = 0", "in task MYR1K0"}, true},
        // Reports that name what is at fault.
        Refusal{"BadNumberNamesLineAndField", withFilterList("Med5    2 5 zero 0\r\n"), EDGE40,
                106, {"'zero'", "TRIM", "filters.txt line 4"}, true},
        // A label short of its 8 characters shifts the line's numbers.
        Refusal{"ShortLabelNamesTheLabelWidth",
                withFilterList("Med 2 5 0 0\r\nMed3    2 3 0 0\r\n"), EDGE40, 106,
                {"bad number 'Med3' for TRIM in filters.txt line 5",
                 "a task label takes exactly 8 characters, blanks included"},
                true},
        Refusal{"InputEndsAtTheLength", withFilterList("Med5    2 5 0 0\r\n"),
                "0.01 0 0.05 2 1\n0", 201,
                {"input ended where the signal length was expected"}, true},
        Refusal{"TypedNumberShownAsTyped", withFilterList(""),
                "0 0 0 0 99999999999999999999\n0\n30\n", 201,
                {"number of realizations 99999999999999999999 outside 1..32767"}, true},
        Refusal{"EcgLengthNamesItsLine", withEcgLine("0 20 300 140 160"), "0 0 0 0 1\n6", 201,
                {"ECG signal length 0", "filters.txt line 2"}, true},
        Refusal{"OverflowNamesRoutineAndTask", withFilterList("Big     2 3 0 0\r\n"),
                "0 0 1 1e300 1\n0\n30\n", 205, {"overflow in GETCURRRESULTS in task Big"},
                false}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// A write-only table is appended to (it used to be taken as missing and
// emptied); a read-only one stops the program with 5 and keeps its lines.
// File modes bind only an unprivileged user.
TEST(ResultTables, ExistingTablesAreAppendedOrRefusedNeverEmptied) {
  if (!acceptance::canRunUnprivileged()) GTEST_SKIP() << "cannot run as an unprivileged user";
  const std::string oldRows = "old header\r\nold row\r\n";
  struct Case {
    unsigned mode;
    int code;
  };
  for (const Case c : {Case{0200, 0}, Case{0444, 5}}) {
    SCOPED_TRACE(c.mode);
    SETUP s{withFilterList("Med3    2 3 0 0\r\n"), EDGE40};
    s.unprivileged = true;
    s.extraFiles = {{"RESULT/mse.res", oldRows}};
    s.modes = {{"RESULT/mse.res", c.mode}};
    const auto r = acceptance::run(WORKBENCH, s);
    if (r.exitCode == 127) GTEST_SKIP() << "the program cannot be run as nobody from here";
    EXPECT_EQ(r.exitCode, c.code) << r.err;
    const std::string path = r.dir + "/RESULT/mse.res";
    ::chmod(path.c_str(), 0644);
    const std::string table = acceptance::readFile(path);
    if (c.code == 0) {
      const std::string row = "Med3       MSE= 0.000000; Aver MSE= 0.000000\r\n";
      EXPECT_EQ(table.substr(0, oldRows.size() + row.size()), oldRows + row) << "no new header";
    } else {
      EXPECT_EQ(table, oldRows);
      EXPECT_NE(r.err.find("RESULT/mse.res"), std::string::npos) << r.err;
    }
  }
}

// `trivelmoran ... | head -c 100`: the closed stdout silences the console,
// the run goes on and writes every file as it would have.
TEST(ClosedStdout, RunEndsWithCompleteFiles) {
  SETUP s{acceptance::exampleFilters(), "0.01 0 0.05 2 3\n5\n"};
  const auto full = acceptance::run(WORKBENCH, s);
  ASSERT_EQ(full.exitCode, 0) << full.err;
  s.stdoutLimit = 100;
  const auto cut = acceptance::run(WORKBENCH, s);
  EXPECT_EQ(cut.signal, 0) << "killed by signal " << cut.signal;
  EXPECT_EQ(cut.exitCode, 0) << cut.err;
  EXPECT_EQ(cut.out, full.out.substr(0, 100));
  EXPECT_EQ(cut.files, full.files);
}

// Memory runs out while a task loads its signal file (a file larger than the
// limit): run-time error 203 with its report, not an abort.
TEST(MemoryLimit, FailedAllocationIsError203) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's allocator aborts instead of throwing std::bad_alloc";
#else
  SETUP s{withFilterList("Med5    2 5 0 0\r\n"), "0 0 0 0 1\n6"};
  s.args = {"big.dat"};
  s.extraFiles = {{"big.dat", "350\r\n" + std::string(48L << 20, ' ')}};
  s.memoryLimitBytes = 32L << 20;
  const auto r = acceptance::run(WORKBENCH, s);
  EXPECT_EQ(r.signal, 0) << "killed by signal " << r.signal;
  EXPECT_EQ(r.exitCode, 203) << r.err;
  EXPECT_NE(r.err.find("Runtime error 203: memory allocation failed in task Med5"),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(endsWithLineEnd(r.out));
#endif
}

// Ctrl-C while the menu waits for its key (the terminal raw, without echo):
// the terminal gets its mode and colours back, and the program ends by the
// signal as a shell expects.
TEST(Interrupt, AtTheMenuRestoresTheTerminal) {
  SETUP s{withFilterList(""), "0 0 0 0 1\n"};
  s.timeoutSeconds = 30;
  for (const int sig : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    const auto r = acceptance::runOnTerminal(WORKBENCH, s, "6 - Load from file", sig);
    ASSERT_FALSE(r.timedOut) << r.out;
    EXPECT_EQ(r.signal, sig) << "exit code " << r.exitCode;
    EXPECT_TRUE(r.terminalRestored);
    const std::string reset = "\x1b[0m";
    ASSERT_GE(r.out.size(), reset.size());
    EXPECT_EQ(r.out.substr(r.out.size() - reset.size()), reset) << "colours not reset";
  }
}

// What a terminal shows after the text a program wrote to it: the rows that
// hold text and where the cursor stands. It takes what the console writes
// (cursor positions, clear screen, clear to end of line, colours) and the
// line ends as the terminal's output side hands them on (CR, LF); the screen
// has no bottom, so nothing scrolls.
class Screen {
 public:
  explicit Screen(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (c == '\x1b' && i + 1 < text.size() && text[i + 1] == '[') {
        std::size_t end = i + 2;
        while (end < text.size() && !(text[end] >= '@' && text[end] <= '~')) ++end;
        if (end == text.size()) break;
        control(text[end], text.substr(i + 2, end - i - 2));
        i = end;
      } else if (c == '\r') {
        col_ = 1;
      } else if (c == '\n') {
        ++row_;
      } else if (static_cast<unsigned char>(c) >= 32) {
        std::string& line = rows_[row_];
        if (line.size() < static_cast<std::size_t>(col_)) line.resize(col_, ' ');
        line[col_ - 1] = c;
        ++col_;
      }
    }
  }

  // The lowest row holding a character other than a blank; 0: none.
  int lowestTextRow() const {
    int lowest = 0;
    for (const auto& [row, line] : rows_)
      if (line.find_first_not_of(' ') != std::string::npos) lowest = std::max(lowest, row);
    return lowest;
  }
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  void control(char final, const std::string& params) {
    if (final == 'H') {
      const auto semi = params.find(';');
      const bool noCol = semi == std::string::npos || semi + 1 == params.size();
      row_ = semi == std::string::npos || semi == 0 ? 1 : std::stoi(params.substr(0, semi));
      col_ = noCol ? 1 : std::stoi(params.substr(semi + 1));
    } else if (final == 'J' && params == "2") {
      rows_.clear();
    } else if (final == 'K') {
      std::string& line = rows_[row_];
      if (line.size() >= static_cast<std::size_t>(col_)) line.resize(col_ - 1);
    }
  }

  std::map<int, std::string> rows_;
  int row_ = 1;
  int col_ = 1;
};

TEST(Screen, FollowsCursorMovesAndLineEnds) {
  const Screen s("old\r\n\x1b[2J\x1b[H>>>>> title\r\nrow 2\x1b[5;1Hrow 5"
                 "\x1b[0;31m\x1b[3;1Hab\x1b[1;2Hx\x1b[K");
  EXPECT_EQ(s.lowestTextRow(), 5);
  EXPECT_EQ(s.row(), 1);
  EXPECT_EQ(s.col(), 3);
  EXPECT_EQ(Screen("\x1b[25;1H\r\n").row(), 26);
  EXPECT_EQ(Screen("only\x1b[1;1H\x1b[K").lowestTextRow(), 0);
}

// Every way out of a run on a terminal: the shell's next line starts below
// the fixed-row display, whichever row the cursor stood on. A real-time
// program parks the cursor on row 23 ("Filtering... ") while it filters,
// below the rows of the last realization's measures: a slow filter over a
// long signal keeps it there when the signal comes.
struct TerminalWayOut {
  const char* name;
  const char* program;
  std::string filters;
  std::string input;
  std::string prompt;  // on the screen when the signal is sent
  int signal;          // 0: none, the run ends by itself
  int code;            // its exit code then
};

void PrintTo(const TerminalWayOut& w, std::ostream* os) { *os << w.name; }

class TerminalWaysOut : public ::testing::TestWithParam<TerminalWayOut> {};

TEST_P(TerminalWaysOut, LeaveTheShellALineBelowTheDisplay) {
  const TerminalWayOut& w = GetParam();
  SETUP s{w.filters, w.input};
  s.timeoutSeconds = 120;
  const std::string program = std::string(KELVORIN_BINDIR) + "/" + w.program;
  const auto r = acceptance::runOnTerminal(program, s, w.prompt, w.signal, false);
  ASSERT_FALSE(r.timedOut) << r.out;
  if (w.signal != 0) {
    EXPECT_EQ(r.signal, w.signal) << "exit code " << r.exitCode << " " << r.err;
  } else {
    EXPECT_EQ(r.exitCode, w.code) << r.err;
  }
  EXPECT_TRUE(r.terminalRestored);
  const Screen screen(r.out);
  ASSERT_GT(screen.lowestTextRow(), 0) << "the display never showed";
  EXPECT_EQ(screen.col(), 1);
  EXPECT_GT(screen.row(), screen.lowestTextRow()) << "the cursor is left inside the display";
  const std::string reset = "\x1b[0m";
  ASSERT_GE(r.out.size(), reset.size());
  EXPECT_EQ(r.out.substr(r.out.size() - reset.size()), reset) << "colours not reset";
}

const std::string SLOWFILTER = withFilterList("Myr21   13 21 0 1\r\n");
const std::string LONGRUN = "0.01 0 0 0 5\n0\n27000\n";

INSTANTIATE_TEST_SUITE_P(
    Table, TerminalWaysOut,
    ::testing::Values(
        TerminalWayOut{"CtrlCWhileFiltering", "quessinot", SLOWFILTER, LONGRUN,
                       "Realization -> 1", SIGINT, 0},
        TerminalWayOut{"SigtermWhileFiltering", "zelk", SLOWFILTER, LONGRUN, "Realization -> 1",
                       SIGTERM, 0},
        TerminalWayOut{"CtrlCInTheWorkbench", "trivelmoran", acceptance::exampleFilters(),
                       "0.01 0 0.05 2 50\n5\n", "Realization -> 1", SIGINT, 0},
        TerminalWayOut{"NormalEnd", "zelk", withFilterList("Med5    2 5 0 0\r\n"),
                       "0.01 0 0.05 2 2\n5\n", "", 0, 0},
        TerminalWayOut{"RunTimeError", "trivelmoran", withFilterList("Big     2 3 0 0\r\n"),
                       "0 0 1 1e300 1\n0\n30\n", "", 0, 205}),
    [](const ::testing::TestParamInfo<TerminalWayOut>& info) {
      return std::string(info.param.name);
    });

}  // namespace
