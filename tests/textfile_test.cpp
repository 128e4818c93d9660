// Lines handed to a file in blocks: the file holds exactly the lines, each
// with its CR LF, across block ends and on either path, and a line whose
// making stops the program leaves every line before it complete.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/numfmt.h"
#include "platform/program.h"
#include "platform/rterror.h"
#include "platform/textfile.h"
#include "tests/expect_run_error.h"
#include "tests/paths.h"
#include "tests/testfiles.h"

namespace {

// Line i: its number in 6 columns and i % 97 letters, so lines differ in
// length and a block end falls inside some line.
std::string lineText(long i) {
  return platform::fmtInt(i, 6) + std::string(static_cast<std::size_t>(i % 97), 'a' + i % 26);
}

constexpr std::size_t MAXLINE = 6 + 96;

char* putLineOf(char* at, long i) {
  at = platform::putInt(at, i, 6);
  for (long k = 0; k < i % 97; ++k) *at++ = static_cast<char>('a' + i % 26);
  return at;
}

std::string expectedLines(long first, long last) {
  std::string s;
  for (long i = first; i <= last; ++i) s += lineText(i) + "\r\n";
  return s;
}

// Writes lines first..last to a new file; the line `failAt` stops with 201
// after putting part of itself.
void writeFile(const std::string& name, long first, long last, long failAt = -1) {
  platform::TextWriter F(name, platform::TextWriter::Create);
  platform::writeLines(F, first, last, MAXLINE, [&](char* at, long i) {
    at = putLineOf(at, i);
    if (i == failAt) platform::fail(platform::E_RANGE, "line " + std::to_string(i));
    return at;
  });
  F.close();
}

TEST(LineBlocks, ManyBlocksOfLinesOnBothPaths) {
  testfiles::ScratchDir dir;
  const long last = 3000;  // about 150 KB: three blocks and a part
  writeFile(dir.path("fast.txt"), 1, last);
  onPlainPaths([&] {
    writeFile(dir.path("plain.txt"), 1, last);
    return 0;
  });
  const std::string want = expectedLines(1, last);
  ASSERT_GT(want.size(), 2 * platform::LINEBLOCK);
  EXPECT_EQ(testfiles::readAll(dir.path("fast.txt")), want);
  EXPECT_EQ(testfiles::readAll(dir.path("plain.txt")), want);
}

TEST(LineBlocks, StoppedLineLeavesTheLinesBeforeComplete) {
  testfiles::ScratchDir dir;
  for (long failAt : {1L, 5L, 2000L}) {  // 2000: a block has gone out before
    SCOPED_TRACE(failAt);
    for (bool fast : {true, false}) {
      platform::setFastPaths(fast);
      const std::string name = dir.path(fast ? "fast.txt" : "plain.txt");
      expectRunError(201, "line " + std::to_string(failAt), [&] { writeFile(name, 1, 2500, failAt); });
      EXPECT_EQ(testfiles::readAll(name), expectedLines(1, failAt - 1));
    }
    platform::setFastPaths(true);
  }
}

TEST(LineBlocks, EmptyRangeWritesNothing) {
  testfiles::ScratchDir dir;
  writeFile(dir.path("none.txt"), 5, 4);
  EXPECT_EQ(testfiles::readAll(dir.path("none.txt")), "");
}

// Lines put one by one through the writer's block, as the pass logs put
// theirs: the file gets them in order with what write() puts between them,
// on either path.
TEST(LineBlocks, LinesAndWritesKeepTheirOrder) {
  testfiles::ScratchDir dir;
  for (bool fast : {true, false}) {
    platform::setFastPaths(fast);
    const std::string name = dir.path(fast ? "fast.txt" : "plain.txt");
    {
      platform::TextWriter F(name, platform::TextWriter::Create);
      for (long i = 1; i <= 2000; ++i) {
        if (i % 700 == 0) F.writeln("between");
        F.endLine(putLineOf(F.lineAt(MAXLINE), i));
      }
      F.close();
    }
    std::string want;
    for (long i = 1; i <= 2000; ++i) want += (i % 700 == 0 ? "between\r\n" : "") + lineText(i) + "\r\n";
    EXPECT_EQ(testfiles::readAll(name), want);
  }
  platform::setFastPaths(true);
}

// What the floating-point trap does before it ends the program: every
// complete line of every block, of a moved writer too, reaches its file; a
// line begun but not ended does not.
TEST(LineBlocks, AllBlocksHandedOverOnTheWayOut) {
  testfiles::ScratchDir dir;
  platform::TextWriter A(dir.path("a.txt"), platform::TextWriter::Create);
  platform::TextWriter first(dir.path("b.txt"), platform::TextWriter::Create);
  for (long i = 1; i <= 3; ++i) A.endLine(putLineOf(A.lineAt(MAXLINE), i));
  first.endLine(putLineOf(first.lineAt(MAXLINE), 7));
  platform::TextWriter B(std::move(first));
  B.endLine(putLineOf(B.lineAt(MAXLINE), 8));
  putLineOf(B.lineAt(MAXLINE), 9);  // begun, never ended
  platform::flushAllLineBlocks();
  std::fflush(nullptr);
  EXPECT_EQ(testfiles::readAll(dir.path("a.txt")), expectedLines(1, 3));
  EXPECT_EQ(testfiles::readAll(dir.path("b.txt")), expectedLines(7, 8));
}

// A file that exists and is longer than what a writer creating it puts
// there holds the new lines alone on either path, at every moment: while it
// is written, when the writer closes and when an error takes it away.
TEST(CreatedFiles, OldBytesNeverOutliveTheWriter) {
  testfiles::ScratchDir dir;
  const std::string old = expectedLines(1, 5000);  // about 300 KB
  const std::string name = dir.path("log.txt");
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "plain");
    platform::setFastPaths(fast);
    testfiles::writeAll(name, old);
    writeFile(name, 1, 30);
    EXPECT_EQ(testfiles::readAll(name), expectedLines(1, 30)) << "closed";

    testfiles::writeAll(name, old);
    expectRunError(201, "line 2000", [&] { writeFile(name, 1, 2500, 2000); });
    EXPECT_EQ(testfiles::readAll(name), expectedLines(1, 1999)) << "gone by an error";

    testfiles::writeAll(name, old);
    {
      platform::TextWriter F(name, platform::TextWriter::Create);
      for (long i = 7; i <= 9; ++i) F.endLine(putLineOf(F.lineAt(MAXLINE), i));
      platform::flushAllLineBlocks();
      std::fflush(nullptr);
      EXPECT_EQ(testfiles::readAll(name), expectedLines(7, 9)) << "while written";
      F.close();
    }
    EXPECT_EQ(testfiles::readAll(name), expectedLines(7, 9));
  }
  platform::setFastPaths(true);
}

// Ctrl-C in the middle of a file created anew: the program ends by the
// signal and the file holds what had reached it, none of its old bytes (the
// lines still in the block are lost, as a stream's buffer is).
TEST(CreatedFilesDeathTest, StopSignalLeavesOnlyTheLinesThatReachedTheFile) {
  // Forked at the statement, so that the child writes the parent's file.
  GTEST_FLAG_SET(death_test_style, "fast");
  testfiles::ScratchDir dir;
  const std::string name = dir.path("log.txt");
  testfiles::writeAll(name, expectedLines(1, 5000));
  EXPECT_EXIT(
      {
        platform::startProgram();
        platform::TextWriter F(name, platform::TextWriter::Create);
        for (long i = 1; i <= 40; ++i) F.endLine(putLineOf(F.lineAt(MAXLINE), i));
        F.flushLines();
        std::fflush(nullptr);
        F.endLine(putLineOf(F.lineAt(MAXLINE), 41));
        ::raise(SIGTERM);
      },
      ::testing::KilledBySignal(SIGTERM), "");
  const std::string left = testfiles::readAll(name);
  EXPECT_EQ(left.size(), expectedLines(1, 40).size());
  EXPECT_TRUE(left == expectedLines(1, 40));
}

// How a writer of these tests puts lines first..last: through writeLines,
// one by one through lineAt and endLine, or in parts by write() and
// writeln(), as the protocol puts a line whose start and rest two routines
// write (a part then often ends a block).
enum class Way { Lines, OneByOne, Parts };

void putLines(platform::TextWriter& F, Way way, long first, long last) {
  switch (way) {
    case Way::Lines:
      platform::writeLines(F, first, last, MAXLINE, putLineOf);
      break;
    case Way::OneByOne:
      for (long i = first; i <= last; ++i) F.endLine(putLineOf(F.lineAt(MAXLINE), i));
      break;
    case Way::Parts:
      for (long i = first; i <= last; ++i) {
        const std::string line = lineText(i);
        F.write(line.substr(0, 3));
        F.write(line.substr(3, 3));
        F.writeln(line.substr(6));
      }
      break;
  }
}

constexpr long CUTLINES = 6000;  // about 320 KB

struct Cut {
  const char* name;
  Way way;
  bool fast;
  bool append;  // onto the lines of an older run
  long limit;   // the largest file the writer may leave; <= 0: that much under all it writes
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

// The child of a death test: a program whose files may not grow past
// `limit` bytes writes the case's lines and ends with its exit code.
[[noreturn]] void writeUnderLimit(const Cut& c, const std::string& name, long limit) {
  platform::startProgram();
  const rlimit fileSize{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
  if (::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) std::_Exit(126);
  platform::setFastPaths(c.fast);
  std::_Exit(platform::runProgram([&] {
    platform::TextWriter F(name, c.append ? platform::TextWriter::Append : platform::TextWriter::Create);
    putLines(F, c.way, 1, CUTLINES);
    F.close();
  }));
}

class FileSizeLimitDeathTest : public ::testing::TestWithParam<Cut> {};

// A write that passes the file size limit stops the program with 101 and
// takes its piece off the file again: the file holds the older lines and
// then whole new lines, as many as went out before; on the straightforward
// path (each line at once) every line that fits.
TEST_P(FileSizeLimitDeathTest, FailedWriteLeavesWholeLines) {
  GTEST_FLAG_SET(death_test_style, "fast");
  const Cut& c = GetParam();
  testfiles::ScratchDir dir;
  const std::string name = dir.path("cut.txt");
  const std::string old = c.append ? expectedLines(90001, 90500) : "";
  const std::string all = old + expectedLines(1, CUTLINES);
  const long limit = c.limit > 0 ? c.limit : static_cast<long>(all.size()) + c.limit;
  if (c.append) testfiles::writeAll(name, old);
  EXPECT_EXIT(writeUnderLimit(c, name, limit), ::testing::ExitedWithCode(101), "Runtime error 101: write failed: .*cut.txt: File too large");
  const std::string left = testfiles::readAll(name);
  ASSERT_GE(left.size(), old.size());
  EXPECT_LE(static_cast<long>(left.size()), limit);
  EXPECT_TRUE(all.compare(0, left.size(), left) == 0) << "not the lines written";
  if (!left.empty()) {
    EXPECT_EQ(left.substr(left.size() - 2), "\r\n");
  }
  const auto nextEnd = static_cast<long>(all.find("\r\n", left.size()) + 2);
  if (c.fast) {
    EXPECT_GT(static_cast<long>(left.size() + platform::LINEBLOCK + 2 * MAXLINE + 4), limit)
        << "more than a block was lost";
  } else {
    EXPECT_GT(nextEnd, limit) << "a whole line that fitted was lost";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FileSizeLimitDeathTest,
    ::testing::Values(Cut{"FirstBlock", Way::Lines, true, false, 3000},
                      Cut{"AfterBlocks", Way::Lines, true, false, 200000},
                      Cut{"AtClose", Way::Lines, true, false, -100},
                      Cut{"OneByOne", Way::OneByOne, true, true, 150000},
                      Cut{"PartsAppended", Way::Parts, true, true, 150000},
                      Cut{"PartsAtClose", Way::Parts, true, false, -30},
                      Cut{"PlainLines", Way::Lines, false, false, 100000},
                      Cut{"PlainParts", Way::Parts, false, true, 70001}),
    [](const ::testing::TestParamInfo<Cut>& info) { return std::string(info.param.name); });

// SIGTERM while a line put in parts waits for its rest, after blocks have
// gone out: the file ends with the last whole line that reached it.
TEST(CreatedFilesDeathTest, StopSignalAmidPartsLeavesWholeLines) {
  GTEST_FLAG_SET(death_test_style, "fast");
  testfiles::ScratchDir dir;
  const std::string name = dir.path("parts.txt");
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "plain");
    EXPECT_EXIT(
        {
          platform::startProgram();
          platform::setFastPaths(fast);
          platform::TextWriter F(name, platform::TextWriter::Create);
          putLines(F, Way::Parts, 1, 3000);
          F.write(lineText(3001).substr(0, 7));
          ::raise(SIGTERM);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    const std::string left = testfiles::readAll(name);
    const std::string all = expectedLines(1, 3000);
    EXPECT_GT(left.size(), fast ? all.size() - platform::LINEBLOCK - 2 * MAXLINE : all.size() - 1);
    EXPECT_TRUE(all.compare(0, left.size(), left) == 0) << "not the lines written";
    EXPECT_EQ(left.substr(left.size() - 2), "\r\n");
  }
}

TEST(LineBlocks, LineBeyondItsBoundIsAFault) {
  testfiles::ScratchDir dir;
  platform::TextWriter F(dir.path("long.txt"), platform::TextWriter::Create);
  expectRunError(201, "longer than its 4 characters", [&] {
    platform::writeLines(F, 1, 1, 4, [](char* at, long) { return platform::putText(at, "12345"); });
  });
}

}  // namespace
