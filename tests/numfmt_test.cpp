#include "platform/numfmt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::fmtBool;
using platform::fmtExp;
using platform::fmtFixed;
using platform::fmtInt;

// Formats one line of the reference table: W = -1 is the bare exponent form.
std::string formatCase(double v, int w, int d) { return w < 0 ? fmtExp(v) : fmtFixed(v, w, d); }

// The same through the buffer form: the text at an offset into a buffer of
// marks, which must stay marks outside the room it was given.
std::string putCase(double v, int w, int d) {
  constexpr char MARK = '#';
  const std::size_t room = platform::fmtRoom(w);
  std::string buffer(8 + room + 8, MARK);
  char* const at = buffer.data() + 8;
  char* const end = w < 0 ? platform::putExp(at, v) : platform::putFixed(at, v, w, d);
  if (buffer.find_first_not_of(MARK, 8 + room) != std::string::npos ||
      buffer.find_first_not_of(MARK) < 8 || end > at + room)
    return "wrote outside its room";
  return std::string(at, end);
}

// The reference table of number forms: every line must come out exactly,
// as a string and in a caller's buffer.
TEST(NumFmt, ReferenceTable) {
  std::ifstream in(std::string(KELVORIN_TEST_DATA) + "/number-forms.tsv");
  ASSERT_TRUE(in) << "missing number-forms.tsv";
  std::string line;
  int cases = 0;
  int wrong = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string hex, w, d, expected;
    std::getline(f, hex, '\t');
    std::getline(f, w, '\t');
    std::getline(f, d, '\t');
    std::getline(f, expected);
    const double v = std::bit_cast<double>(static_cast<std::uint64_t>(std::stoull(hex, nullptr, 16)));
    const std::string got = formatCase(v, std::stoi(w), std::stoi(d));
    const std::string put = putCase(v, std::stoi(w), std::stoi(d));
    ++cases;
    if (put != got) {
      ++wrong;
      ADD_FAILURE() << hex << " W=" << w << " D=" << d << ": buffer form \"" << put << "\"";
    }
    if (got != expected) {
      ++wrong;
      ADD_FAILURE() << hex << " W=" << w << " D=" << d << "\n  expected \"" << expected << "\"\n  got      \"" << got
                    << "\"";
    }
  }
  EXPECT_EQ(cases, 3000);
  EXPECT_EQ(wrong, 0);
}

struct FixedCase {
  double v;
  int w, d;
  const char* text;
};

// Hand-checked fixed-point texts: rounding of the 17 digits, carries into a
// new integer digit, the sign of values that round to zero, widths.
TEST(NumFmt, FixedHandChecked) {
  const FixedCase cases[] = {
      {2.675, 0, 2, "2.68"},           // held as 2.6749999999999998
      {1.005, 0, 2, "1.01"},           // held as 1.0049999999999999
      {2.665, 0, 2, "2.67"},           // held as 2.6650000000000000: a plain 5
      {0.125, 0, 2, "0.13"},           // half away from zero, not to even
      {-0.125, 0, 2, "-0.13"},
      {0.5, 0, 4, "0.5000"},
      {0.5, 0, 0, "1"},                // rounding with no digit kept
      {0.4, 0, 0, "0"},
      {-0.4, 0, 0, "-0"},
      {-0.000001, 12, 5, "    -0.00000"},
      {1e-30, 6, 3, " 0.000"},         // all digits far below the last decimal
      {9.9999, 0, 3, "10.000"},        // carry out of the first digit
      {999.96, 7, 1, " 1000.0"},
      {-99.5, 0, 0, "-100"},
      {123.456, 2, 1, "123.5"},        // longer than w: written whole
      {1e20, 0, 1, "100000000000000000000.0"},
      {123456789012345678.0, 0, 0, "123456789012345680"},  // zeros beyond the 17th digit
  };
  for (const auto& c : cases) EXPECT_EQ(fmtFixed(c.v, c.w, c.d), c.text) << c.v << ":" << c.w << ":" << c.d;
}

// The fixed text may have 255 characters; one more switches to the exponent
// form with w - 7 digits (at least 2), right-aligned in w.
TEST(NumFmt, FixedFallsBackAbove255Characters) {
  const double big = 3e253;  // 2.9999999999999998e253: 254 integer digits
  EXPECT_EQ(fmtFixed(big, 0, 0).size(), 254u);
  EXPECT_EQ(fmtFixed(-big, 0, 0).size(), 255u);
  EXPECT_EQ(fmtFixed(-big, 0, 0).substr(0, 19), "-299999999999999980");
  EXPECT_EQ(fmtFixed(big, 0, 1), " 3.0E+253");  // 256 characters
  EXPECT_EQ(fmtFixed(-big, 12, 1), "-3.0000E+253");
  EXPECT_EQ(fmtFixed(-big, 26, 1), "  -2.9999999999999998E+253");
  EXPECT_EQ(fmtFixed(0.5, 0, 300), " 5.0E-001");     // too many decimals
  EXPECT_EQ(fmtFixed(9.96e300, 10, 1), " 9.96E+300");
  EXPECT_EQ(fmtFixed(9.999e300, 9, 1), " 1.0E+301");  // carry in the short mantissa
}

struct ExpCase {
  double v;
  int w;
  const char* text;
};

TEST(NumFmt, ExponentForms) {
  const double inf = std::numeric_limits<double>::infinity();
  const ExpCase bare[] = {
      {1.0, -1, " 1.0000000000000000E+000"},
      {0.1, -1, " 1.0000000000000001E-001"},
      {-2.5, -1, "-2.5000000000000000E+000"},
      {0.0, -1, " 0.0000000000000000E+000"},
      {5e-324, -1, " 4.9406564584124654E-324"},
      {-inf, -1, "                    -Inf"},
      {std::nan(""), -1, "                     Nan"},
      // x:w
      {1.0, 10, " 1.00E+000"},
      {1.0, 3, " 1.0E+000"},          // at least 2 digits
      {-1.0, 30, "      -1.0000000000000000E+000"},  // at most 17
      {-0.0, 9, "-0.0E+000"},
      {0.096, 9, " 9.6E-002"},
      {0.0996, 9, " 1.0E-001"},
      {inf, 6, "  +Inf"},
  };
  for (const auto& c : bare) EXPECT_EQ(c.w < 0 ? fmtExp(c.v) : fmtExp(c.v, c.w), c.text) << c.v << ":" << c.w;
}

TEST(NumFmt, IntegersAndBooleans) {
  EXPECT_EQ(fmtInt(0), "0");
  EXPECT_EQ(fmtInt(-42, 5), "  -42");
  EXPECT_EQ(fmtInt(12345, 3), "12345");
  EXPECT_EQ(fmtInt(std::numeric_limits<long long>::min()), "-9223372036854775808");
  EXPECT_EQ(fmtInt(std::numeric_limits<long long>::max(), 25), "      9223372036854775807");
  EXPECT_EQ(fmtInt(-7, 17), std::string(15, ' ') + "-7");
  EXPECT_EQ(fmtBool(true, 6), "  TRUE");
  EXPECT_EQ(fmtBool(false, 2), "FALSE");
  EXPECT_EQ(platform::padLeft("ab", 0), "ab");
}

// Every number of digits and sign, at the edges of each count of digits,
// right-aligned in widths around its length: the text std::to_string gives,
// blanks in front.
TEST(NumFmt, IntegersOfEveryLength) {
  std::vector<long long> values = {0, std::numeric_limits<long long>::min(),
                                   std::numeric_limits<long long>::max()};
  std::vector<long long> powers = {1};
  while (powers.back() <= std::numeric_limits<long long>::max() / 10)
    powers.push_back(powers.back() * 10);
  for (long long p : powers)
    for (long long v : {p - 1, p, p + 1, 7 * p}) {
      values.push_back(v);
      values.push_back(-v);
    }
  for (long long v : values) {
    const std::string digits = std::to_string(v);
    for (int w = 0; w <= 22; ++w) {
      const std::string want =
          std::string(w > static_cast<int>(digits.size()) ? w - digits.size() : 0, ' ') + digits;
      ASSERT_EQ(fmtInt(v, w), want) << v << ":" << w;
    }
  }
}

// A counter's text is putInt's whatever the numbers do: count up across
// every carry and past the width, jump, go back, cross zero.
TEST(NumFmt, CounterTextIsPutIntsText) {
  std::vector<long long> values;
  for (long long v = -12; v <= 1200; ++v) values.push_back(v);
  for (long long v = 99990; v <= 100010; ++v) values.push_back(v);
  for (long long v : {5LL, 5LL, 4LL, 999999LL, 1000000LL, 7LL, 0LL, -1LL, 0LL, 1LL,
                      std::numeric_limits<long long>::max() - 1, std::numeric_limits<long long>::max(),
                      std::numeric_limits<long long>::min()})
    values.push_back(v);
  for (int w : {0, 1, 3, 6, 12, 30}) {
    platform::IntCounterText counter(w);
    for (long long v : values) {
      char got[platform::FMTROOM];
      const std::string text(got, counter.put(got, v));
      ASSERT_EQ(text, fmtInt(v, w)) << v << ":" << w;
    }
  }
}

// Widths beyond the room of the usual texts pad as the narrow ones do.
TEST(NumFmt, WidthsBeyondTheUsualRoom) {
  EXPECT_EQ(fmtFixed(-1.5, 300, 2), std::string(295, ' ') + "-1.50");
  EXPECT_EQ(fmtInt(7, 256), std::string(255, ' ') + "7");
  EXPECT_EQ(fmtBool(true, 400), std::string(396, ' ') + "TRUE");
  EXPECT_EQ(fmtExp(2.0, 260).size(), 260u);
}

}  // namespace
