// The workbench on its fast paths and on its straightforward ones writes the
// same bytes: every file of RESULT and the console text, for every signal
// type, with every kind of noise on (impulses too) and multiplicative noise
// strong enough to zero samples with either sign.
#include <gtest/gtest.h>

#include <string>

#include "platform/numfmt.h"
#include "tests/acceptance.h"

namespace {

using acceptance::SETUP;

const std::string FAST = KELVORIN_TRIVELMORAN;
const std::string PLAIN = KELVORIN_TRIVELMORAN_PLAIN;

// The ECG line of the example expects 350 samples in the signal file.
std::string signalFile() {
  std::string s = "350\r\n";
  for (int i = 1; i <= 350; ++i) {
    const double x = i % 50 == 0 ? 4.0 : (i % 7) * 0.25 - 0.5;
    s += platform::fmtFixed(i, 12, 5) + " " + platform::fmtFixed(x, 12, 5) + "\r\n";
  }
  return s;
}

// Runs both programs on the same parameter file and answers; they must end
// alike and leave the same console text and the same files.
void expectSameBytes(const std::string& filters, const std::string& input) {
  SETUP s{filters, input};
  s.args = {"signal.dat"};
  s.extraFiles["signal.dat"] = signalFile();
  const auto fast = acceptance::run(FAST, s);
  const auto plain = acceptance::run(PLAIN, s);
  ASSERT_EQ(fast.exitCode, 0) << fast.err;
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(fast.out, plain.out) << "console text";
  EXPECT_EQ(fast.err, plain.err);
  ASSERT_EQ(fast.files.size(), plain.files.size());
  for (const auto& [name, content] : plain.files) {
    const auto it = fast.files.find(name);
    ASSERT_NE(it, fast.files.end()) << name;
    EXPECT_TRUE(it->second == content) << name << " differs";
  }
}

// Noise, realizations, the key and, for the models, their length.
std::string answers(int key) {
  return "0.05 0.5 0.1 -1.5 2\n" + std::to_string(key) + "\n" + (key <= 4 ? "120\n" : "");
}

// Every filter with a sliding form at odd and even windows up to the
// models' length, and neighbours without one.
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
  expectSameBytes(acceptance::withFilterList(WIDE_LIST), answers(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Keys, SameBytes, ::testing::Range(0, 7),
                         [](const auto& info) { return "key" + std::to_string(info.param); });

// The test signal is long enough for the widest windows.
TEST(SameBytes, WidestWindowsOnTheTestSignal) {
  expectSameBytes(acceptance::withFilterList("Med255   2 255 0 0\r\nAtr254   5 254 20 0\r\n"
                                             "HLm255   4 255 0 0\r\nCWM200   6 200 56 0\r\n"
                                             "Ham255   18 255 0 3\r\nLin255   1 255 0 0\r\n"),
                  answers(5));
}

}  // namespace
