// The workbench on its fast paths and on its straightforward ones writes the
// same bytes: every file of RESULT and the console text, for every signal
// type, with every kind of noise on (impulses too) and multiplicative noise
// strong enough to zero samples with either sign.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <tuple>
#include <string>
#include <vector>

#include "platform/numfmt.h"
#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;

const std::string FAST = KELVORIN_TRIVELMORAN;
const std::string PLAIN = KELVORIN_TRIVELMORAN_PLAIN;

// The ECG line of the example expects 350 samples in the signal file.
std::string signalFile() { return acceptance::waveSignalFile(350); }

// Both programs' runs alike: exit code `code`, console text, every file.
void expectSameRuns(const acceptance::RUN& fast, const acceptance::RUN& plain, int code) {
  EXPECT_EQ(fast.exitCode, code) << fast.err;
  EXPECT_EQ(plain.exitCode, code) << plain.err;
  EXPECT_EQ(fast.out, plain.out) << "console text";
  EXPECT_EQ(fast.err, plain.err);
  ASSERT_EQ(fast.files.size(), plain.files.size());
  for (const auto& [name, content] : plain.files) {
    const auto it = fast.files.find(name);
    ASSERT_NE(it, fast.files.end()) << name;
    EXPECT_TRUE(it->second == content) << name << " differs";
  }
}

// Runs both programs on the same parameter file, answers and signal file
// and holds them to expectSameRuns. Returns the files.
std::map<std::string, std::string> expectSameBytes(
    const std::string& filters, const std::string& input, const std::string& signal = signalFile(),
    int code = 0, const std::map<std::string, std::string>& oldFiles = {}) {
  SETUP s{filters, input};
  s.args = {"signal.dat"};
  s.extraFiles = oldFiles;
  s.extraFiles["signal.dat"] = signal;
  const auto fast = acceptance::run(FAST, s);
  const auto plain = acceptance::run(PLAIN, s);
  expectSameRuns(fast, plain, code);
  return plain.files;
}

// Noise, realizations, the key and, for the models, their length.
std::string answers(int key, int length = 120) {
  return "0.05 0.5 0.1 -1.5 2\n" + std::to_string(key) + "\n" +
         (key <= 4 ? std::to_string(length) + "\n" : "");
}

// Every filter with a sliding form at odd and even windows up to the
// models' length, and neighbours without one. The models take 121 samples
// there: the widest even window, 120, leaves the one sample its measures
// need.
const char* const WIDE_LIST =
    "Lin1     1 1 0 0\r\nLin8     1 8 0 0\r\nLin101   1 101 0 0\r\n"
    "Med2     2 2 0 0\r\nMed33    2 33 0 0\r\nMed120   2 120 0 0\r\n"
    "HLm6     4 6 0 0\r\nHLm65    4 65 0 0\r\n"
    "Atr10    5 10 4 0\r\nAtr99    5 99 0 0\r\n"
    "CWM4     6 4 2 0\r\nCWM51    6 51 9 0\r\n"
    "SG1      17 1 0 0\r\nSG83     17 83 0 0\r\n"
    "Ham2     18 2 0 3\r\nHam40    18 40 0 0\r\nHam77    18 77 0 2.5\r\n"
    "Wil9     3 9 0 0\r\nFMH9     8 9 0 0\r\n";

class SameBytes : public ::testing::TestWithParam<int> {};

TEST_P(SameBytes, ExampleParameterFile) {
  expectSameBytes(acceptance::exampleFilters(), answers(GetParam()));
}

TEST_P(SameBytes, WideWindows) {
  expectSameBytes(acceptance::withFilterList(WIDE_LIST), answers(GetParam(), 121));
}

// The example file with the adaptive Hampel passes' sizes changed: the MAD
// window, both smoothers, the robust prefilter and, for the widest noise
// class, a noise suppression window beyond the median networks.
struct PASSSIZES {
  const char* name;
  const char* nmad;
  const char* prf;
  const char* prf2;
  const char* prel;
  const char* nsf42;
};

void replaceLine(std::string& file, const std::string& after, const std::string& line) {
  const std::size_t at = file.find(after);
  ASSERT_NE(at, std::string::npos) << after;
  const std::size_t start = file.find("\r\n", at) + 2;
  file.replace(start, file.find("\r\n", start) - start, line);
}

std::string withPassSizes(const PASSSIZES& p) {
  std::string file = acceptance::exampleFilters();
  const std::string nmadLine = "5                        NMAD, window of the median and MAD";
  file.replace(file.find(nmadLine), nmadLine.size(), std::string(p.nmad) + " NMAD");
  replaceLine(file, "Smoother of the Hampel residuals PRF:", p.prf);
  replaceLine(file, "Smoother of the thresholds PRF2:", p.prf2);
  replaceLine(file, "Robust prefilter: FLTTYPE SCANSZ THRESH P (no TRIM):", p.prel);
  replaceLine(file, "Class VHN2: noise suppression filter NSF42:", p.nsf42);
  return file;
}

void PrintTo(const PASSSIZES& p, std::ostream* os) { *os << p.name; }

const PASSSIZES PASS_SIZES[] = {
    {"MadOfOne", "1", "2 3 0 0", "2 7 0 0", "2 3 0 0", "2 15 0 0"},
    {"EvenSizes", "4", "2 4 0 0", "2 6 0 0", "2 6 0 0", "2 35 0 0"},
    {"HampelSmoother", "7", "18 5 0 3", "1 4 0 0", "18 7 0 3", "2 33 0 0"},
};

class SameBytesPasses : public ::testing::TestWithParam<std::tuple<PASSSIZES, int>> {};

TEST_P(SameBytesPasses, ChangedPassSizes) {
  const auto& [sizes, key] = GetParam();
  expectSameBytes(withPassSizes(sizes), answers(key));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameBytesPasses,
    ::testing::Combine(::testing::ValuesIn(PASS_SIZES), ::testing::Values(1, 5, 6)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_key" +
             std::to_string(std::get<1>(info.param));
    });

INSTANTIATE_TEST_SUITE_P(Keys, SameBytes, ::testing::Range(0, 7),
                         [](const auto& info) { return "key" + std::to_string(info.param); });

// The test signal is long enough for the widest windows.
TEST(SameBytes, WidestWindowsOnTheTestSignal) {
  expectSameBytes(acceptance::withFilterList("Med255   2 255 0 0\r\nAtr254   5 254 20 0\r\n"
                                             "HLm255   4 255 0 0\r\nCWM200   6 200 56 0\r\n"
                                             "Ham255   18 255 0 3\r\nLin255   1 255 0 0\r\n"),
                  answers(5));
}

// A floating-point fault in the middle of the one-pass filter: the signal
// file's samples 300..309 alternate between +-1.7e308, whose difference in
// a MAD window overflows. Both programs stop with 205 and leave the same
// files; the pass flag log holds every line written before the fault, each
// complete, and nothing of the longer log an earlier run left.
TEST(SameBytes, FaultInThePassKeepsItsLogLines) {
  std::string signal = "350\r\n";
  for (int i = 1; i <= 350; ++i) {
    const double x = i >= 300 && i < 310 ? (i % 2 ? -1.7e308 : 1.7e308) : (i % 7) * 0.25;
    signal += platform::fmtFixed(i, 12, 5) + " " + platform::fmtExp(x) + "\r\n";
  }
  const auto files = expectSameBytes(acceptance::withFilterList(""), "0 0 0 0 1\n6\n", signal, 205,
                                     {{"RESULT/flag1.txt", std::string(100000, 'x')}});
  const auto log = files.find("flag1.txt");
  ASSERT_NE(log, files.end());
  const std::vector<std::string> lines = acceptance::lines(log->second);
  EXPECT_GT(lines.size(), 250u);
  EXPECT_EQ(log->second.substr(log->second.size() - 2), "\r\n");
  for (std::size_t k = 1; k < lines.size(); ++k) ASSERT_EQ(lines[k].size(), 66u) << k;
}

}  // namespace
