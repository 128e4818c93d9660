/*
 * Runs the workbench program as a whole and checks what a user would see: it feeds a filter list
 * and typed answers through acceptance::run, then compares the exit code, the console text and the
 * result files. The parameter file tests also go below that level, calling READADAPTIVE in process
 * on the same example text and checking the records and line numbers it fills in. Several tests
 * edit the example file by searching for marker texts, so they depend on its wording; a replace at
 * a marker that is not found throws and fails the test.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "platform/console.h"
#include "platform/tokens.h"
#include "tests/acceptance.h"
#include "workbench/MAINBODY.h"

namespace {

using acceptance::SETUP;
using acceptance::firstLines;
using acceptance::withFilterList;

// Shares its name with the namespace WORKBENCH. Before :: the compiler looks only for namespaces
// and types, so WORKBENCH::ADAPTIVERECORDS still names the namespace while a plain WORKBENCH is
// this string.
const std::string WORKBENCH = KELVORIN_TRIVELMORAN;


// Keeps the marker itself. Without the marker the whole text comes back, so a failed comparison
// shows the complete output.
std::string prefixUntil(const std::string& text, const std::string& marker) {
  const auto at = text.find(marker);
  return at == std::string::npos ? text : text.substr(0, at + marker.size());
}

// The search resumes one character after each hit, so overlapping occurrences would count
// separately; the markers used here cannot overlap themselves.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(Dialog, ShowsItsTextsInOrder) {
  // The first line answers the five numbers of the signal space prompt, 2 picks Parab and 40 is
  // its length. The length prompt must therefore name Parab.
  const auto r = acceptance::run(WORKBENCH, SETUP{withFilterList(""), "0 0 0 0 1\n2\n40\n"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(prefixUntil(r.out, "length: "),
            "Kelvorin: SIGNALS ANALYSER\n"
            "Louding for reading data from file: kelvorin <file.dat>\n"
            "File name is not reading...\n"
            "Enter signal space - S^2(n),S^(m),Psp,Asp,NR: \n"
            " Select signal type:\n"
            "0 - Edge\n1 - Slant\n2 - Parab\n3 - ArcTan\n4 - Const\n5 - Test\n6 - Load from file\n"
            "\n"
            "Enter Parab model signal length: ");
}

TEST(Dialog, NamesTheSignalFileAndIgnoresOtherKeys) {
  // The fifth number, NR = 1, stands on its own line, so a line break must separate numbers as a
  // space does. At the menu x, 9 and Escape must be passed over until 5 is accepted. The literal
  // is split after \x1b because the digit 5 would otherwise be taken as part of the hex escape.
  SETUP s{withFilterList(""), "0 0 0 0\n1\nx9\x1b" "5\n"};
  s.args = {"signal.dat"};
  const auto r = acceptance::run(WORKBENCH, s);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("File name: signal.dat\n"), std::string::npos);
  EXPECT_EQ(r.out.find("model signal length"), std::string::npos) << "key 5 asks no length";
}

struct ExitCase {
  const char* name;
  // nullopt runs the program with no filters.txt, unlike withFilterList(""), which supplies a
  // file.
  std::optional<std::string> filters;
  std::string input;
  int code;
  const char* stdoutHas;     // text the console shows before the stop
  const char* stdoutLacks;   // text it must not reach
};

// CTest lists a case by what this prints: its name, not its bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }

class ExitCodes : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitCodes, StopWithTheirNumber) {
  const ExitCase& c = GetParam();
  SETUP s{c.filters, c.input};
  // An end of input at the menu could show up as an endless wait for a valid key; the time limit
  // turns that into a failure.
  s.timeoutSeconds = 60;
  const auto r = acceptance::run(WORKBENCH, s);
  ASSERT_FALSE(r.timedOut) << c.name;
  EXPECT_EQ(r.exitCode, c.code) << c.name << "\n" << r.err;
  // The colon closes the number: a expected code 2 must not be satisfied by "Runtime error 201:".
  EXPECT_NE(r.err.find("Runtime error " + std::to_string(c.code) + ":"), std::string::npos)
      << c.name << ": " << r.err;
  if (*c.stdoutHas) {
    EXPECT_NE(r.out.find(c.stdoutHas), std::string::npos) << c.name;
  }
  // An empty string is found at position 0 of any text, so without this guard a case that excludes
  // nothing would always fail.
  if (*c.stdoutLacks) {
    EXPECT_EQ(r.out.find(c.stdoutLacks), std::string::npos) << c.name;
  }
}

// 40 samples: as many as the run list's drivers and edge margins need.
const std::string OK_INPUT = "0 0 0 0 1\n0\n40\n";

// The two console texts bracket the place of the stop: a bad console number must end the run after
// "NR: " and before "Select", a bad filter line after the length prompt and before the first
// ">>>>>". The codes are 2 for the absent file, 100 for input that ends, 106 for a malformed
// number, 201 for a value out of range (40000 and 99999 exceed the int16 limit 32767) and 205 for
// floating overflow, which comes only once a task has started.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitCodes,
    ::testing::Values(
        ExitCase{"no filters.txt", std::nullopt, OK_INPUT, 2, "6 - Load from file", "length:"},
        ExitCase{"bad console number", withFilterList(""), "0 0 x 0 1\n0\n30\n", 106, "NR: ",
                 "Select"},
        ExitCase{"bad file number", withFilterList("Med5    2 5 zero 0\n"), OK_INPUT, 106,
                 "length: ", ">>>>>"},
        ExitCase{"int16 out of range", withFilterList("Med5    2 40000 0 0\n"), OK_INPUT, 201,
                 "length: ", ">>>>>"},
        ExitCase{"console int16 out of range", withFilterList(""), "0 0 0 0 99999\n0\n30\n",
                 201, "NR: ", "Select"},
        ExitCase{"no realizations", withFilterList(""), "0 0 0 0 0\n0\n30\n", 201, "NR: ",
                 "Select"},
        ExitCase{"length 0", withFilterList(""), "0 0 0 0 1\n0\n0\n", 201, "length: ", ">>>>>"},
        ExitCase{"length 27001", withFilterList(""), "0 0 0 0 1\n0\n27001\n", 201, "length: ",
                 ">>>>>"},
        ExitCase{"input ends at the menu", withFilterList(""), "0 0 0 0 1\n", 100,
                 "Select signal type", "length:"},
        ExitCase{"input ends after wrong keys", withFilterList(""), "0 0 0 0 1\n9x", 100,
                 "Select signal type", "length:"},
        ExitCase{"label leaving RESULT", withFilterList("../x    2 5 0 0\n"), OK_INPUT, 201,
                 "length: ", ">>>>>"},
        ExitCase{"floating overflow", withFilterList("Big     2 3 0 0\n"), "0 0 1 1e300 1\n0\n30\n",
                 205, ">>>>>", ""},
        ExitCase{"filter type outside 0..19", withFilterList("Bad     25 5 0 0\n"), OK_INPUT,
                 201, "length: ", ">>>>>"}),
    [](const ::testing::TestParamInfo<ExitCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "no filters.txt" becomes
      // no_filters_txt. Names must still differ after the replacement, since duplicates are
      // refused.
      std::string name = info.param.name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(ParameterFile, EndingEarlyStopsAfterTheTasksBefore) {
  const std::string file = acceptance::exampleFilters();
  const std::string cut = file.substr(0, file.find("Ham7"));  // two filter lines, no END
  auto r = acceptance::run(WORKBENCH, SETUP{cut, OK_INPUT});
  // Running out of file where a further filter line is expected counts as a malformed number, not
  // as a normal end of the list.
  EXPECT_EQ(r.exitCode, 106) << r.err;
  EXPECT_EQ(count(r.files.at("mse.res"), "\r\n"), 2 + 2) << "two header lines, two rows";
  EXPECT_EQ(count(r.files.at("Prot.txt"), ">>>>> "), 2);
}

TEST(ParameterFile, OnlyTheExactEndLabelEndsTheList) {
  // A label fills exactly eight columns, so "end-----" may touch the number after it and "END---"
  // is padded with two spaces. Each must run as an ordinary filter and get its row in mse.res.
  const auto r = acceptance::run(
      WORKBENCH, SETUP{withFilterList("end-----2 3 0 0\nEND---  2 3 0 0\n"), OK_INPUT});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const std::string& mse = r.files.at("mse.res");
  EXPECT_NE(mse.find("\r\nend-----  "), std::string::npos) << mse;
  EXPECT_NE(mse.find("\r\nEND---    "), std::string::npos) << mse;
}

TEST(ParameterFile, UnknownFlagIsReportedAndReadingGoesOn) {
  std::string file = withFilterList("");
  file.replace(file.find("FLAG    0"), 9, "FLAG    2");
  // With a FLAG other than 0 or 1 no filter block is read, so the block is cut out up to the PLA
  // heading; left in, its lines would be taken for the sections that follow.
  const auto start = file.find("Noise suppression filter NSF");
  const auto end = file.find("--- PLA (Z-parameter) ---");
  file.erase(start, end - start);
  const auto r = acceptance::run(WORKBENCH, SETUP{file, OK_INPUT});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("error: read data from file\n"), std::string::npos);
}

// Reads the example file up to its "END-----" line, then the adaptive part.
WORKBENCH::ADAPTIVERECORDS readExampleRecords(const std::string& file) {
  auto F = platform::FileTokenReader::fromString(file);
  while (F.readLabel(8) != "END-----") F.skipLine();
  // readLabel took only the eight label columns; the rest of the END line must go before the
  // adaptive part starts.
  F.skipLine();
  WORKBENCH::ADAPTIVERECORDS R;
  // Keeps READADAPTIVE's console messages out of the test's own output; useStdio below must
  // follow, because the redirection is global to the process.
  platform::console::useStrings("");
  WORKBENCH::READADAPTIVE(F, WORKBENCH::TRIVELMORAN, R);
  platform::console::useStdio();
  // Reading one line too few leaves text behind, so this checks the layout as a whole.
  EXPECT_TRUE(F.atEnd());
  return R;
}

void expectFilter(const MAIN::FILTERPARAM& f, int type, int size, int trim, double p) {
  EXPECT_EQ(f.FLTTYPE, type);
  EXPECT_EQ(f.SCANSZ, size);
  EXPECT_EQ(f.TRIM, trim);
  EXPECT_EQ(f.P, p);
}

void expectSameHampel(const MAIN::AHPARAM& a, const MAIN::AHPARAM& b) {
  // Filters count from 1 and come in threes per class, class 2 holding 4, 5 and 6, so ten classes
  // give 30. Ten classes have nine thresholds between them, hence the shorter loop below.
  for (int k = 1; k <= 30; ++k) {
    const auto& x = MAIN::LEVELFILTER(a, k);
    expectFilter(MAIN::LEVELFILTER(b, k), x.FLTTYPE, x.SCANSZ, x.TRIM, x.P);
  }
  expectFilter(b.PRF, a.PRF.FLTTYPE, a.PRF.SCANSZ, a.PRF.TRIM, a.PRF.P);
  expectFilter(b.PRF2, a.PRF2.FLTTYPE, a.PRF2.SCANSZ, a.PRF2.TRIM, a.PRF2.P);
  EXPECT_EQ(b.NMAD, a.NMAD);
  EXPECT_EQ(b.TH, a.TH);
  for (int c = 1; c <= 9; ++c) EXPECT_EQ(MAIN::CLASSTHRESHOLD(b, c), MAIN::CLASSTHRESHOLD(a, c));
  for (int c = 1; c <= 10; ++c) {
    EXPECT_EQ(MAIN::SWITCHCONST(b, c), MAIN::SWITCHCONST(a, c));
    EXPECT_EQ(MAIN::CLASSFLAG(b, c), MAIN::CLASSFLAG(a, c));
  }
}

TEST(ParameterFile, FillsEveryAdaptiveRecord) {
  const auto R = readExampleRecords(acceptance::exampleFilters());
  EXPECT_EQ(R.AFLT1.FLAG, 0);
  // NSF, DPF and DPF1 have the different sizes 7, 3 and 5, so a swap between them would show.
  expectFilter(R.AFLT1.NSF, 2, 7, 0, 0);
  expectFilter(R.AFLT1.DPF, 2, 3, 0, 0);
  expectFilter(R.AFLT1.DPF1, 2, 5, 0, 0);
  EXPECT_EQ(R.AFLT1.PLA.SCANSZ, 5);
  expectFilter(R.AFLT1.PLA.SECD, 2, 3, 0, 0);
  EXPECT_EQ(R.AFLT1.TH1, 0.6);
  expectFilter(R.ADAPROX1.PRELFLT2, 1, 3, 0, 0);
  expectFilter(R.ADAPROX1.FLTWINGS, 2, 5, 0, 0);
  EXPECT_EQ(R.ADAPROX1.SCANNOISEEVAL, 9);
  EXPECT_EQ(R.ADAPROX1.NHIGH, 8);
  EXPECT_EQ(R.ADECG1.NMIN2, 6);
  EXPECT_EQ(R.ADECG1.XL, 200);
  EXPECT_EQ(R.ADECG1.RS, 0.9);
  EXPECT_EQ(R.ADHAMP1.NMAD, 5);
  expectFilter(R.ADHAMP1.NSF01, 2, 3, 0, 0);
  expectFilter(R.ADHAMP1.IF42, 2, 13, 0, 0);
  EXPECT_EQ(R.ADHAMP1.TVHN, 1.2);
  EXPECT_EQ(R.ADHAMP1.T52, 0.3);
  expectFilter(R.ADHAMP1.PRF2, 1, 5, 0, 0);
  EXPECT_EQ(R.ADHAMP1.TH, 3.0);
  expectFilter(R.PRELFLT1, 2, 5, 0, 0);
  expectSameHampel(R.ADHAMP1, R.ADHAMP2);
  expectSameHampel(R.ADHAMP1, R.ADHAMP3);
}

TEST(ParameterFile, FlagOneReadsTheSingleFilterIntoDpf) {
  std::string file = acceptance::exampleFilters();
  file.replace(file.find("FLAG    0"), 9, "FLAG    1");
  const auto start = file.find("Noise suppression filter NSF");
  const auto end = file.find("--- PLA (Z-parameter) ---");
  file.replace(start, end - start, "Single filter FLT (FLTTYPE SCANSZ):\n12 9 rest ignored\n");
  const auto R = readExampleRecords(file);
  EXPECT_EQ(R.AFLT1.FLAG, 1);
  // FLT() and DPF must give the same filter. The words after "12 9" are skipped, leaving TRIM and
  // P at 0, and NSF stays zero because this layout has no line for it.
  expectFilter(R.AFLT1.FLT(), 12, 9, 0, 0);
  expectFilter(R.AFLT1.DPF, 12, 9, 0, 0);
  expectFilter(R.AFLT1.NSF, 0, 0, 0, 0);
  // Stands far behind the replaced block, so it shows that reading stayed in step.
  EXPECT_EQ(R.ADHAMP1.TH, 3.0);
}

// The line (from 1) after the one `marker` stands on in `text`.
int lineAfter(const std::string& text, const std::string& marker) {
  const auto at = text.find(marker);
  EXPECT_NE(at, std::string::npos) << marker;
  // One more than the newlines before the marker is the marker's own line, two more the next: with
  // 3 newlines before it the result is 5. A marker that begins with a newline is found at the end
  // of the line above, so the result is the line its visible text stands on.
  return count(text.substr(0, at), "\n") + 2;
}

// Every record window remembers the line it was read from, which moves with
// the filter list's length and the FLAG block; the copies of pass 1's record
// carry its lines.
TEST(ParameterFile, RemembersTheLineOfEveryRecordWindow) {
  std::string flagOne = acceptance::exampleFilters();
  flagOne.replace(flagOne.find("FLAG    0"), 9, "FLAG    1");
  const auto start = flagOne.find("Noise suppression filter NSF");
  flagOne.replace(start, flagOne.find("--- PLA (Z-parameter) ---") - start,
                  "Single filter FLT (FLTTYPE SCANSZ):\n12 9\n");
  // The three files differ in the length of the filter list or of the FLAG block, so line numbers
  // fixed for one layout would fail in another.
  const std::string files[] = {acceptance::exampleFilters(), flagOne,
                               withFilterList("Med3    2 3 0 0\nMed9    2 9 0 0\n")};
  for (const std::string& file : files) {
    const auto R = readExampleRecords(file);
    const WORKBENCH::RECORDLINES& L = R.LINES;
    // LEVEL counts from 0 while the filters count from 1, so LEVEL[13] is the fourteenth window.
    // The space after PRELFLT in its marker keeps it from matching PRELFLT2.
    const struct {
      int line;
      const char* marker;  // in the line above the window's, or the line end closing it
    } cases[] = {
        {L.AFLT.SCANSZ, "Window of the Z-parameter:"},
        {L.AFLT.PREL, "Preliminary filter PREL"},
        {L.AFLT.SECD, "Secondary filter SECD:"},
        {L.ADAPPROX.PRELFLT, "\nPRELFLT "},
        {L.ADAPPROX.PRELFLT2, "\nPRELFLT2"},
        {L.ADAPPROX.FLTWINGS, "\nFLTWINGS"},
        {L.ADHAMP1.LEVEL[0], "noise suppression filter NSF01:"},
        {L.ADHAMP1.LEVEL[13], "detail preserving filter DPF21:"},
        {L.ADHAMP1.LEVEL[29], "intermediate properties IF42:"},
        {L.ADHAMP1.PRF, "Smoother of the Hampel residuals PRF:"},
        {L.ADHAMP1.PRF2, "Smoother of the thresholds PRF2:"},
        {L.PRELFLT, "Robust prefilter:"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.line, lineAfter(file, c.marker)) << c.marker;
    // The FLAG decides which lines exist: with 1 the single filter's line is kept under DPF, and
    // NSF and DPF1 have none to compare.
    if (R.AFLT1.FLAG == 0) {
      EXPECT_EQ(L.AFLT.NSF, lineAfter(file, "Noise suppression filter NSF"));
      EXPECT_EQ(L.AFLT.DPF, lineAfter(file, "Detail preserving filter DPF:"));
      EXPECT_EQ(L.AFLT.DPF1, lineAfter(file, "Second detail preserving filter DPF1:"));
    } else {
      EXPECT_EQ(L.AFLT.DPF, lineAfter(file, "Single filter FLT"));
    }
    EXPECT_EQ(L.ADHAMP2.LEVEL, L.ADHAMP1.LEVEL);
    EXPECT_EQ(L.ADHAMP3.PRF2, L.ADHAMP1.PRF2);
  }
}

}  // namespace
