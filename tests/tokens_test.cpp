/*
 * Checks how numbers, labels and single keys are read from text, and how cursor moves turn into
 * line ends when console output is collected as a string. Table cases go through readScript, which
 * turns a series of reads into strings, so that one vector comparison covers both the values and
 * the error that ends them. The error tests compare the whole message. The console tests swap the
 * console shared by the program for strings with useStrings and hand it back with useStdio at
 * their end, since a later test would otherwise go on reading leftover text.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/numfmt.h"
#include "platform/rterror.h"
#include "platform/tokens.h"

namespace {

// Runs a script of reads over `content`: L label, I int16, U uint8, D double,
// S skip line. Each read's result is rendered as text; a run-time error
// ends the script with "!<code>".
std::vector<std::string> readScript(const std::string& content, const std::string& script) {
  auto r = platform::FileTokenReader::fromString(content);
  std::vector<std::string> got;
  try {
    // The try block encloses the whole loop, so the first error ends the script and the results
    // before it stay: "1.5\n" with DDD gives 1.500, 0.000, !106.
    for (char op : script) {
      switch (op) {
        // The brackets make trailing blanks of a label visible in a comparison.
        case 'L': got.push_back("[" + r.readLabel(8) + "]"); break;
        case 'I': got.push_back(std::to_string(r.readInt16("field"))); break;
        case 'U': got.push_back(std::to_string(r.readUint8("field"))); break;
        case 'D': got.push_back(platform::fmtFixed(r.readDouble("field"), 0, 3)); break;
        // A skip adds no entry, so SSI expects a single result.
        case 'S': r.skipLine(); break;
      }
    }
  } catch (const platform::RunError& e) {
    got.push_back("!" + std::to_string(e.code));
  }
  return got;
}

struct Case {
  const char* name;
  std::string content;
  const char* script;
  std::vector<std::string> expected;
};

// CTest lists a case by what this prints: its name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReadingRules : public ::testing::TestWithParam<Case> {};

TEST_P(ReadingRules, ReadsAsTheRulesSay) {
  const Case& c = GetParam();
  EXPECT_EQ(readScript(c.content, c.script), c.expected) << c.name;
}

// A label takes up to 8 bytes whatever they are: "Med5 2 5 0 0 1 2.5" gives the label "Med5 2 5",
// and the numbers begin at the first 0. At the end of input an integer is 0, but a double is 0
// only while a blank or line end is left to consume; with nothing left it is error 106. Malformed
// text, a minus for uint8 included, is 106, and a well-formed number out of range is 201.
const Case CASES[] = {
    {"padded label", "Med5    2 5 0 0\n", "LIIID", {"[Med5    ]", "2", "5", "0", "0.000"}},
    {"short label eats numbers", "Med5 2 5 0 0 1 2.5\n", "LIIID",
     {"[Med5 2 5]", "0", "0", "1", "2.500"}},
    {"label stops at line end", "Ab\r\nnext\n", "LSL", {"[Ab]", "[next]"}},
    {"exact END label", "END----- 1 2 3 4.5\n", "LIIID", {"[END-----]", "1", "2", "3", "4.500"}},
    {"LF line ends", "skip me\n7\n", "SI", {"7"}},
    {"CR LF line ends", "skip me\r\n7\r\n", "SI", {"7"}},
    {"lone CR line ends", "skip me\r7\r", "SI", {"7"}},
    {"CR LF is one line end", "a\r\n\r\nb 9", "SSLI", {"[b 9]", "0"}},
    {"numbers spread over lines", "1\n\n  2\r\n3\t4.25", "IIID", {"1", "2", "3", "4.250"}},
    {"rest of line skipped", "1 2 3 comment\n4", "ISI", {"1", "4"}},
    {"byte 26 ends the input", std::string("5 \x1a 6 7"), "III", {"5", "0", "0"}},
    {"int at end is 0", "", "IU", {"0", "0"}},
    {"label at end is empty", "", "L", {"[]"}},
    {"double after blanks at end is 0", "1 \n", "ID", {"1", "0.000"}},
    {"double with nothing left is 106", "1", "ID", {"1", "!106"}},
    {"second double at end is 106", "1.5\n", "DDD", {"1.500", "0.000", "!106"}},
    {"skip at end does nothing", "", "SSI", {"0"}},
    {"int16 range", "32767 -32768 32768", "III", {"32767", "-32768", "!201"}},
    {"uint8 range", "255 256", "UU", {"255", "!201"}},
    {"minus in uint8 is 106", "-1", "U", {"!106"}},
    {"point in integer is 106", "2.0", "I", {"!106"}},
    {"letters are 106", "abc", "D", {"!106"}},
    {"comma is 106", "1,5", "D", {"!106"}},
    {"exponent real", "-1.5E2 .5 3.", "DDD", {"-150.000", "0.500", "3.000"}},
};

// GoogleTest accepts only letters, digits and underscores here, so "CR LF line ends" becomes
// CR_LF_line_ends. Two case names must not become equal by this, as test names have to be unique.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ReadingRules, ::testing::ValuesIn(CASES), caseName);

// As typed text is read: the key comes from after the buffered line, whose
// rest the next number read still takes.
// A file's errors name the file, the line (LF, CR LF and a lone CR each end
// one) and the field, and show the token as it stands, not a clamped value.
TEST(ReadingErrors, NameFileLineFieldAndTheTokenAsWritten) {
  const struct {
    std::string content;
    const char* script;  // I int16, U uint8, D double
    int code;
    const char* reason;
  } cases[] = {
      {"1\n2\nzero\n", "III", 106, "bad number 'zero' for field in f.txt line 3"},
      {"1\r\n\r  99999999999999999999 4", "II", 201,
       "field 99999999999999999999 outside -32768..32767 in f.txt line 3"},
      {"7 300", "UU", 201, "field 300 outside 0..255 in f.txt line 1"},
      {"5 -1", "UU", 106, "bad number '-1' for field in f.txt line 1"},
      {"1.5\n", "DDD", 106, "input ended where a real was expected for field at the end of f.txt"},
  };
  for (const auto& c : cases) {
    auto r = platform::FileTokenReader::fromString(c.content, "f.txt");
    try {
      for (const char* op = c.script; *op; ++op) {
        if (*op == 'I') r.readInt16("field");
        if (*op == 'U') r.readUint8("field");
        if (*op == 'D') r.readDouble("field");
      }
      // Unlike FAIL, this does not leave the test, so the remaining rows still run.
      ADD_FAILURE() << "no error for " << c.content;
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.code, c.code) << c.content;
      EXPECT_EQ(std::string(e.what()), c.reason);
    }
  }
}

// The token +00 is a valid int16 of value 0 and fails only against the caller's minimum of 1; the
// upper bound stays 32767.
TEST(ReadingErrors, ARangeOfTheCallerShowsTheTypedText) {
  platform::console::useStrings("+00 12\n");
  try {
    platform::console::input().readInt16("number of realizations", 1);
    ADD_FAILURE() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 201);
    EXPECT_EQ(std::string(e.what()), "number of realizations +00 outside 1..32767");
  }
  platform::console::useStdio();
}

TEST(ConsoleInput, KeyReadTakesTheByteAfterTheBufferedLineAndKeepsItsRest) {
  platform::console::useStrings("0.1 0 0 0 2 50\n5\n 300\n");
  auto& in = platform::console::input();
  EXPECT_EQ(in.readDouble("a"), 0.1);
  for (int i = 0; i < 3; ++i) in.readDouble("x");
  // This leaves 50 unread in the first line. The key then comes from the second line, the next
  // number is that 50, and after the skip 300 follows, the 5 having been used up as a key.
  EXPECT_EQ(in.readInt16("n"), 2);
  EXPECT_EQ(platform::console::readKey(), '5');
  EXPECT_EQ(platform::console::input().readInt16("len"), 50);
  platform::console::skipLine();
  EXPECT_EQ(platform::console::input().readInt16("next"), 300);
  platform::console::useStdio();
}

// The signal loader's second wait: a line end typed after it, not the rest
// of a line read before.
TEST(ConsoleInput, WaitForLineEndIgnoresTheBufferedRest) {
  platform::console::useStrings("1 2 rest\nkX\n7\n");
  EXPECT_EQ(platform::console::input().readInt16("a"), 1);
  EXPECT_EQ(platform::console::input().readInt16("b"), 2);
  EXPECT_EQ(platform::console::readKey(), 'k');
  // The wait consumes "X" and its line end and also drops "rest": were that still buffered, the
  // next number read would meet letters instead of 7.
  platform::console::waitForLineEnd();
  EXPECT_EQ(platform::console::input().readInt16("after"), 7);
  platform::console::useStdio();
}

TEST(ConsoleInput, ExtendedKeySwallowsItsSecondByte) {
  // The literal is split because "\053" would be one octal escape, and the length is given because
  // a NUL would otherwise end the string. The first read returns 0 and drops the 5, so the second
  // returns 3.
  platform::console::useStrings(std::string("\0" "5" "3", 3));
  EXPECT_EQ(platform::console::readKey(), 0);
  EXPECT_EQ(platform::console::readKey(), '3');
  platform::console::useStdio();
}

TEST(ConsoleInput, KeyAtEndOfInputIs100) {
  platform::console::useStrings("");
  try {
    platform::console::readKey();
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 100);
  }
  platform::console::useStdio();
}

// Leaving row 1 and row 5, which hold text, costs one line end each, however many rows are
// crossed. Moving within row 5 adds nothing, not even a blank for the skipped column, and neither
// does leaving the empty row 7.
TEST(ConsoleOutput, PipeStartsNewLineOnlyWhenMovingFromAFilledRow) {
  namespace con = platform::console;
  con::useStrings("");
  con::clearScreen();
  con::write("Realization -> 1");
  con::gotoXY(1, 5);
  con::write("A");
  con::gotoXY(3, 5);
  con::write("B");
  con::gotoXY(1, 7);
  con::gotoXY(1, 8);
  con::writeln("C");
  EXPECT_EQ(con::takeOutput(), "Realization -> 1\nAB\nC\n");
  con::useStdio();
}

}  // namespace
