// Lines handed to a file in blocks: the file holds exactly the lines, each
// with its CR LF, across block ends and on either path, and a line whose
// making stops the program leaves every line before it complete.
#include <gtest/gtest.h>

#include <string>

#include "platform/numfmt.h"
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

TEST(LineBlocks, LineBeyondItsBoundIsAFault) {
  testfiles::ScratchDir dir;
  platform::TextWriter F(dir.path("long.txt"), platform::TextWriter::Create);
  expectRunError(201, "longer than its 4 characters", [&] {
    platform::writeLines(F, 1, 1, 4, [](char* at, long) { return platform::putText(at, "12345"); });
  });
}

}  // namespace
