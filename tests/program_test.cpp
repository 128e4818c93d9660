// The platform's ways out: what each failure becomes (exit code, report),
// what a report names, and the existence test of the files that accumulate.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <sys/stat.h>

#include "platform/checked.h"
#include "platform/console.h"
#include "platform/program.h"
#include "platform/rterror.h"
#include "platform/textfile.h"
#include "tests/testfiles.h"
#include "workbench/TASKSTATE.h"

namespace {

namespace con = platform::console;

// Runs `body` as a program would, with the console on strings; returns the
// exit code, the console text and the report.
template <class Body>
int runCaptured(Body body, std::string& out, std::string& err) {
  con::useStrings("");
  ::testing::internal::CaptureStderr();
  const int code = platform::runProgram(body);
  err = ::testing::internal::GetCapturedStderr();
  out = con::takeOutput();
  con::useStdio();
  return code;
}

TEST(WayOut, EveryEndHasItsCodeAndEndsTheConsoleLine) {
  const struct {
    const char* name;
    int code;
    const char* report;
  } cases[] = {{"normal end", 0, ""},
               {"run-time error", 106, "Runtime error 106: bad number\n"},
               {"orderly end", 0, ""},
               {"allocation failed", 203, "Runtime error 203: memory allocation failed\n"}};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(cases[k].name);
    std::string out, err;
    const int code = runCaptured(
        [k] {
          con::write("Realization -> 3");
          switch (k) {
            case 1: platform::fail(106, "bad number");
            case 2: platform::endProgram(0);
            case 3: throw std::bad_alloc();
            default: break;
          }
        },
        out, err);
    EXPECT_EQ(code, cases[k].code);
    EXPECT_EQ(err, cases[k].report);
    EXPECT_EQ(out, "Realization -> 3\n") << "the shell prompt must not stick to the last line";
  }
}

TEST(ErrorReport, NamesTheInnermostRoutineAndTheTask) {
  auto reason = [](auto&& raise) {
    try {
      raise();
    } catch (const platform::RunError& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  EXPECT_EQ(reason([] { platform::fail(201, "x"); }), "x");
  const platform::TaskScope task("Med5    ");
  {
    const platform::RoutineScope outer("FILTERING");
    {
      const platform::RoutineScope inner("GETSNR");
      EXPECT_EQ(reason([] { platform::fail(201, "x"); }), "x in GETSNR in task Med5    ");
    }
    EXPECT_EQ(reason([] { platform::fail(201, "x"); }), "x in FILTERING in task Med5    ");
  }
  EXPECT_EQ(reason([] { platform::fail(201, "x"); }), "x in task Med5    ");
}

// A work array names itself in an index error; an array without a name
// still gives the index and the bounds.
TEST(ErrorReport, IndexErrorNamesTheWorkArray) {
  WORKBENCH::WORKARRAYS W;
  WORKBENCH::ARRAYSET set;
  set.set(static_cast<std::size_t>(WORKBENCH::WORKARRAY::XNS));
  W.allocate(set);
  const platform::TaskScope task("Lin5    ");
  try {
    (void)W.signal(WORKBENCH::WORKARRAY::XNS)[-3];
    ADD_FAILURE() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 201);
    EXPECT_EQ(std::string(e.what()), "index -3 outside 1..27000 of work array XNS in task Lin5    ");
  }
  MAIN::ARRAYOFSCAN window;
  try {
    (void)window[256];
    ADD_FAILURE() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(std::string(e.what()), "index 256 outside 1..255 in task Lin5    ");
  }
}

// Rounding into int16 takes what rounds into its range, ties to even, and
// refuses the rest naming the range.
TEST(ErrorReport, RoundingRefusesWhatInt16CannotHold) {
  const struct {
    double value;
    int rounded;  // 0 with a reason: refused
    const char* reason;
  } cases[] = {
      {32767.4, 32767, nullptr},
      {-32768.5, -32768, nullptr},
      {32767.5, 0, "aperture 32767.500000 outside -32768..32767"},
      {-32768.6, 0, "aperture -32768.600000 outside -32768..32767"},
      {std::nan(""), 0, "aperture nan outside -32768..32767"},
  };
  for (const auto& c : cases) {
    if (!c.reason) {
      EXPECT_EQ(platform::roundToInt16(c.value, "aperture"), c.rounded) << c.value;
      continue;
    }
    try {
      (void)platform::roundToInt16(c.value, "aperture");
      ADD_FAILURE() << "no error for " << c.value;
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.code, 201);
      EXPECT_EQ(std::string(e.what()), c.reason);
    }
  }
}

// Existence is the file system's answer, whatever the file's mode: a table
// that cannot be read must still be appended to, never emptied.
TEST(FileExists, AsksTheFileSystemNotAnOpen) {
  testfiles::ScratchDir dir;
  const std::string file = dir.path("table.res");
  testfiles::writeAll(file, "row\r\n");
  EXPECT_FALSE(platform::fileExists(""));
  EXPECT_FALSE(platform::fileExists(dir.path("missing/table.res")));
  EXPECT_FALSE(platform::fileExists(dir.path("other.res")));
  for (const unsigned mode : {0644u, 0444u, 0200u, 0000u}) {
    ::chmod(file.c_str(), mode);
    EXPECT_TRUE(platform::fileExists(file)) << std::oct << mode;
  }
  ::chmod(file.c_str(), 0644);
}

}  // namespace

namespace {

// CTest names a parameterised case by what GoogleTest prints for its
// parameter; a parameter printed as its bytes (heap addresses among them)
// would rename the tests at every build. Every parameter type must print a
// name (PrintTo or a name generator with one).
TEST(TestNames, NoParameterIsListedByItsBytes) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  FILE* list = ::popen(("'" + self + "' --gtest_list_tests").c_str(), "r");
  ASSERT_NE(list, nullptr);
  std::string names;
  char buf[4096];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, list)) > 0;) names.append(buf, n);
  ::pclose(list);
  ASSERT_NE(names.find("NoParameterIsListedByItsBytes"), std::string::npos);
  EXPECT_EQ(names.find("-byte object <"), std::string::npos)
      << names.substr(names.rfind('\n', names.find("-byte object <")) + 1, 200);
}

}  // namespace
