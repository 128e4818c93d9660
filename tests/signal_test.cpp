// Model signals, the Test signal, the signal loader and the mapping of the
// menu codes to models.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adaptive/DISPATCH.h"
#include "library/INPDATA.h"
#include "library/MAIN.h"
#include "library/SIGNAL.h"
#include "platform/console.h"
#include "platform/rterror.h"
#include "testfiles.h"

namespace {

using MAIN::ARRAYOFSIGNAL;
namespace con = platform::console;

// Exactly representable as a double, so exact comparison finds it again; none of the results
// checked here has this value.
constexpr double SENTINEL = -777.0;

// Abscissa and value arrays with a sentinel everywhere, so that writes
// beyond the length show.
struct Signals {
  // Both arrays live on the heap: with room for 27000 doubles each takes about 216 KB, a lot for a
  // test's stack frame.
  std::unique_ptr<ARRAYOFSIGNAL> t = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARRAYOFSIGNAL> x = std::make_unique<ARRAYOFSIGNAL>();
  Signals() {
    t->data.fill(SENTINEL);
    x->data.fill(SENTINEL);
  }
  ARRAYOFSIGNAL& T() { return *t; }
  ARRAYOFSIGNAL& X() { return *x; }
};

using Model = void (*)(ARRAYOFSIGNAL&, ARRAYOFSIGNAL&, std::int16_t);

// Mind the names: x holds the expected abscissas, compared with T(), and y the expected values,
// compared with X(). Both lists need at least length entries, because the test indexes them
// unchecked.
struct ModelCase {
  const char* name;
  Model model;
  std::int16_t length;
  std::vector<double> x, y;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModelCase; failures then show the case name instead of raw bytes.
void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.name; }

class ModelTest : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelTest, FillsCentredAbscissaAndValuesOnly) {
  const ModelCase& c = GetParam();
  Signals s;
  c.model(s.T(), s.X(), c.length);
  for (int i = 1; i <= c.length; ++i) {
    EXPECT_EQ(s.T()[i], c.x[i - 1]) << "abscissa " << i;
    EXPECT_EQ(s.X()[i], c.y[i - 1]) << "value " << i;
  }
  // One slot past the length must still hold the sentinel, so a case's length has to stay below
  // 27000 for that slot to exist.
  EXPECT_EQ(s.T()[c.length + 1], SENTINEL);
  EXPECT_EQ(s.X()[c.length + 1], SENTINEL);
}

// The abscissa is i - length div 2, which puts zero at index length div 2. Length 5 gives 1 - 2 =
// -1 up to 5 - 2 = 3, length 4 gives -1 to 2, and length 1 gives the single abscissa 1. The names
// become part of the test names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Models, ModelTest,
    ::testing::Values(
        ModelCase{"Const4", SIGNAL::GENERATECONST, 4, {-1, 0, 1, 2}, {1, 1, 1, 1}},
        ModelCase{"Const1", SIGNAL::GENERATECONST, 1, {1}, {1}},
        ModelCase{"Edge5", SIGNAL::GENERATEEDGE, 5, {-1, 0, 1, 2, 3}, {0, 0, 1, 1, 1}},
        ModelCase{"Edge4", SIGNAL::GENERATEEDGE, 4, {-1, 0, 1, 2}, {0, 0, 1, 1}},
        ModelCase{"Slant5", SIGNAL::GENERATESLANT, 5, {-1, 0, 1, 2, 3}, {0, 0, 1, 2, 3}},
        ModelCase{"Parabola5", SIGNAL::GENERATEPARABOLA, 5, {-1, 0, 1, 2, 3}, {1, 0, 1, 4, 9}},
        ModelCase{"Parabola2", SIGNAL::GENERATEPARABOLA, 2, {0, 1}, {0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Models, LengthZeroOrLessWritesNothing) {
  for (std::int16_t len : {0, -3}) {
    Signals s;
    SIGNAL::GENERATEPARABOLA(s.T(), s.X(), len);
    SIGNAL::GENERATEARCTAN(s.T(), s.X(), len);
    EXPECT_EQ(s.T()[1], SENTINEL);
    EXPECT_EQ(s.X()[1], SENTINEL);
  }
}

TEST(Models, LengthAboveArraysStopsWith201) {
  Signals s;
  try {
    // 27001 is one above the array bound but still fits int16, so it reaches the model unchanged.
    SIGNAL::GENERATECONST(s.T(), s.X(), 27001);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 201);
  }
}

TEST(Models, ArcTanUsesStepOfPointSixteen) {
  Signals s;
  // Set to another value first, so that the check below proves the model itself stores its step in
  // this global.
  MAIN::DT = 1.0;
  SIGNAL::GENERATEARCTAN(s.T(), s.X(), 101);
  EXPECT_EQ(MAIN::DT, 0.16);
  // Sample i lies at (i - 50) * 0.16, since 101 div 2 = 50. Sample 1 is -49 * 0.16 = -7.84 and
  // sample 101 is 51 * 0.16 = 8.16.
  EXPECT_EQ(s.T()[50], 0.0);
  EXPECT_EQ(s.X()[50], 0.0);
  EXPECT_EQ(s.T()[51], 0.16);
  EXPECT_DOUBLE_EQ(s.T()[1], -7.84);
  EXPECT_DOUBLE_EQ(s.T()[101], 8.16);
  // arctan(0.16) = 0.1586552621864014...; arctan is odd.
  EXPECT_NEAR(s.X()[51], 0.1586552621864014, 1e-16);
  EXPECT_NEAR(s.X()[49], -0.1586552621864014, 1e-16);
  EXPECT_EQ(s.T()[102], SENTINEL);
}

// The expected values follow five shapes: steps at 1 and 2, a rise 2 + 0.04 * (i - 100) up to
// sample 150, a fall 4 - 0.06 * (i - 150) down to sample 200, a flat 1, and a half ellipse 1 + 3 *
// sqrt(1 - ((i - 275) / 25)^2) around 275. Sample 260 gives 1 + 3 * 0.8 = 3.4 and sample 251 gives
// 1 + 3 * 0.28 = 1.84.
TEST(TestSignal, SectionValues) {
  Signals s;
  SIGNAL::GENERATETEST(s.T(), s.X(), 350);
  struct {
    int i;
    double y;
  } const expected[] = {
      {1, 1},      {50, 1},   {51, 2},    {100, 2},  {125, 3},    {149, 3.96}, {150, 4},
      {175, 2.5},  {200, 1},  {201, 1},   {250, 1},  {251, 1.84}, {260, 3.4},  {275, 4},
      {290, 3.4},  {300, 1},  {301, 1},   {350, 1},
  };
  for (const auto& e : expected) EXPECT_DOUBLE_EQ(s.X()[e.i], e.y) << "sample " << e.i;
  // Unlike the models above, this signal's abscissa is the plain sample index, not centred.
  for (int i = 1; i <= 350; ++i) EXPECT_EQ(s.T()[i], i);
  EXPECT_EQ(s.T()[351], SENTINEL);
  EXPECT_EQ(s.X()[351], SENTINEL);
}

TEST(TestSignal, OtherLengthEndsThroughErrorHandler) {
  con::useStrings("");
  Signals s;
  try {
    SIGNAL::GENERATETEST(s.T(), s.X(), 349);
    FAIL() << "program did not end";
  } catch (const platform::ProgramExit& e) {
    // The wrong length ends the program with exit code 0, so only the console text tells it from a
    // normal end.
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_EQ(con::takeOutput(), "Error: You must enter 350 test signal length");
  EXPECT_EQ(s.X()[1], SENTINEL);
  con::useStdio();
}

// The loader, with console input and output held in strings.
class Loader : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so later tests get the real console back.
  void TearDown() override { con::useStdio(); }

  // Runs the loader on `path` expecting `expected` samples, with `keys` as
  // the console input; returns the length it hands back.
  std::int16_t load(const std::string& path, std::int16_t expected, const std::string& keys) {
    con::useStrings(keys);
    // The length goes in as the count asked for and comes back as the count the loader settled on.
    std::int16_t len = expected;
    SIGNAL::GENERATEFROMFILE(s.T(), s.X(), len, path);
    return len;
  }

  // The error number the loader stops with.
  int loadError(const std::string& path, std::int16_t expected, const std::string& keys) {
    // Only run errors become a number, and 0 means the load returned normally. A ProgramExit
    // passes through and fails the test.
    try {
      load(path, expected, keys);
    } catch (const platform::RunError& e) {
      return e.code;
    }
    return 0;
  }

  // GoogleTest builds a new fixture for each test, so the sentinels are fresh per test but not per
  // load within one test.
  Signals s;
  testfiles::ScratchDir dir;
  const std::string fixture = KELVORIN_TEST_DATA "/signal5.dat";
};

TEST_F(Loader, ReadsCountLinesWhateverTheLineEnds) {
  EXPECT_EQ(load(fixture, 5, ""), 5);
  EXPECT_EQ(con::takeOutput(), "");
  const double t[] = {1, 2, 3, 4, 5.5};
  const double x[] = {0.5, -1.25, 2, 10, -0.125};
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(s.T()[i], t[i - 1]) << i;
    EXPECT_EQ(s.X()[i], x[i - 1]) << i;
  }
  // The line after the count is not read.
  EXPECT_EQ(s.T()[6], SENTINEL);
  EXPECT_EQ(s.X()[6], SENTINEL);
}

TEST_F(Loader, OtherCountAskedAndAcceptedWithY) {
  // Keys other than Y, N, y, n are ignored.
  EXPECT_EQ(load(fixture, 3, "x?y"), 5);
  EXPECT_EQ(con::takeOutput(), "Signal file does not contain 3 samples!\nContinue? (Y/N\n");
  EXPECT_EQ(s.X()[5], -0.125);
  EXPECT_EQ(s.X()[6], SENTINEL);
}

TEST_F(Loader, OtherCountDeclinedEndsWithZero) {
  for (const char* keys : {"n", "N", "qN"}) {
    try {
      load(fixture, 350, keys);
      // Does not leave the test, unlike FAIL, so the remaining keys are still tried.
      ADD_FAILURE() << "program did not end for " << keys;
    } catch (const platform::ProgramExit& e) {
      EXPECT_EQ(e.code, 0) << keys;
    }
    EXPECT_EQ(con::takeOutput(), "Signal file does not contain 350 samples!\nContinue? (Y/N\n");
    EXPECT_EQ(s.X()[1], SENTINEL) << "nothing read before the answer";
  }
}

TEST_F(Loader, OtherCountWithInputEndedStopsWith100) {
  // None of a, b and c answers the question, so the loader reads on until the input is exhausted.
  EXPECT_EQ(loadError(fixture, 4, "abc"), 100);
}

TEST_F(Loader, UnusableNameWaitsForKeyAndLineThenStopsWith2) {
  for (const std::string& path : {dir.path("missing.dat"), dir.dir(), std::string()}) {
    // The key 'a', then the rest of its line; 'Z' is left for whoever reads next.
    EXPECT_EQ(loadError(path, 5, "ab\nZ"), 2) << path;
    EXPECT_EQ(con::takeOutput(), "Invalid file name \n") << path;
    EXPECT_EQ(con::readKey(), 'Z') << path;
  }
}

TEST_F(Loader, UnusableNameWithoutAnyKeyStopsWith100) {
  // The wait for a key comes before the file error, so exhausted input replaces code 2 with 100.
  EXPECT_EQ(loadError(dir.path("missing.dat"), 5, ""), 100);
}

TEST_F(Loader, MalformedFilesStop) {
  // The first two cases ask for the very count in the file, so no question comes up. The last two
  // stop while the count is being read: had 40000 been accepted, the question would have found no
  // key and given 100.
  struct {
    const char* content;
    std::int16_t expected;
    int code;
  } const cases[] = {
      {"3\n1 1\n2 2\n", 3, 106},   // fewer sample lines than the count
      {"2\n1 1\n2 x\n", 2, 106},   // a value that is not a number
      {"2.5\n1 1\n2 2\n", 2, 106}, // count not an integer
      {"40000\n", 2, 201},         // count outside int16
  };
  for (const auto& c : cases) {
    const std::string path = dir.path("bad.dat");
    testfiles::writeAll(path, c.content);
    EXPECT_EQ(loadError(path, c.expected, ""), c.code) << c.content;
  }
}

TEST_F(Loader, CountAboveArraysReadsOnly27000) {
  std::string content = "30000\n";
  for (int i = 1; i <= 30000; ++i) content += std::to_string(i) + " " + std::to_string(-i) + "\n";
  const std::string path = dir.path("long.dat");
  testfiles::writeAll(path, content);
  // 30000 fits int16 but not the arrays, so the length handed back is cut to 27000 as well.
  EXPECT_EQ(load(path, 350, "Y"), 27000);
  EXPECT_EQ(s.T()[27000], 27000.0);
  EXPECT_EQ(s.X()[27000], -27000.0);
}

TEST_F(Loader, CountOfZeroOrLessAcceptedReadsNothing) {
  const std::string path = dir.path("empty.dat");
  for (const char* content : {"", "-2\n1 1\n"}) {
    testfiles::writeAll(path, content);
    const std::int16_t len = load(path, 5, "y");
    // A negative count is handed back unchanged rather than raised to 0, so callers must cope with
    // a length below zero.
    EXPECT_EQ(len, content[0] == '\0' ? 0 : -2);
    EXPECT_EQ(s.T()[1], SENTINEL);
  }
}

TEST_F(Loader, ReadsBackSignalDumpRoundedToFiveDecimals) {
  Signals out;
  const double t[] = {0.25, 1.0, 123.456789};
  const double x[] = {-0.333333333, 2.000004, 1.5e6};
  for (int i = 1; i <= 3; ++i) {
    out.T()[i] = t[i - 1];
    out.X()[i] = x[i - 1];
  }
  const std::string path = dir.path("dump.x");
  INPDATA::SAVESIGNAL(path, out.T(), out.X(), 1, 3);
  // The dump starts with a count the loader accepts without asking. 123.456789 comes back as
  // 123.45679 and 2.000004 as 2.0.
  EXPECT_EQ(load(path, 3, ""), 3);
  const double t5[] = {0.25, 1.0, 123.45679};
  const double x5[] = {-0.33333, 2.0, 1.5e6};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s.T()[i], t5[i - 1]) << i;
    EXPECT_EQ(s.X()[i], x5[i - 1]) << i;
  }
}

// Menu codes 0..4 generate the model of the next name in the menu.
TEST(GenerateSignal, MenuCodesMapToShiftedModels) {
  struct {
    std::uint8_t code;
    std::int16_t length;
    int sample;
    double t, x;
  } const cases[] = {
      {0, 4, 1, -1, 1},        // "Edge": the constant 1
      {0, 4, 4, 2, 1},
      {1, 5, 2, 0, 0},         // "Slant": the step
      {1, 5, 5, 3, 1},
      {2, 5, 5, 3, 3},         // "Parab": the ramp
      {2, 5, 1, -1, 0},
      {3, 5, 1, -1, 1},        // "ArcTan": the parabola
      {3, 5, 5, 3, 9},
      {4, 101, 50, 0, 0},      // "Const": the arctangent
      {5, 350, 150, 150, 4},   // "Test"
      {5, 350, 275, 275, 4},
  };
  for (const auto& c : cases) {
    Signals s;
    ADAPTIVE::GENERATESIGNAL(c.code, c.length, s.T(), s.X());
    // The cast prints the code as a number; a uint8_t would be streamed as a character.
    EXPECT_EQ(s.T()[c.sample], c.t) << "code " << int(c.code);
    EXPECT_EQ(s.X()[c.sample], c.x) << "code " << int(c.code);
  }
  Signals s;
  ADAPTIVE::GENERATESIGNAL(4, 101, s.T(), s.X());
  EXPECT_NEAR(s.X()[51], 0.1586552621864014, 1e-16);
}

TEST(GenerateSignal, OtherCodesLeaveArraysAlone) {
  // Codes 0 to 6 are taken, so 7 is the first free one and 255 the largest the type holds.
  for (std::uint8_t code : {7, 255}) {
    Signals s;
    ADAPTIVE::GENERATESIGNAL(code, 5, s.T(), s.X());
    EXPECT_EQ(s.T()[1], SENTINEL);
    EXPECT_EQ(s.X()[1], SENTINEL);
  }
}

TEST(GenerateSignal, LoadsProgramWideFileAndKeepsCallersLength) {
  con::useStrings("y");
  MAIN::SIGFILEPATH = KELVORIN_TEST_DATA "/signal5.dat";
  Signals s;
  const std::int16_t len = 3;
  // All five samples of the file are loaded, yet the caller's length stays 3, so the caller does
  // not learn the file's count from it.
  ADAPTIVE::GENERATESIGNAL(6, len, s.T(), s.X());
  EXPECT_EQ(con::takeOutput(), "Signal file does not contain 3 samples!\nContinue? (Y/N\n");
  EXPECT_EQ(s.T()[5], 5.5);
  EXPECT_EQ(s.X()[4], 10.0);
  // The path is a global that outlives this test, so it is emptied again for the tests that
  // follow.
  MAIN::SIGFILEPATH.clear();
  con::useStdio();
}

}  // namespace
