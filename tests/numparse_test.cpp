/*
 * Runs tables of tokens through the integer and real parsers and compares each result with an
 * optional, where nullopt means the token must be refused. The whole token has to match the
 * grammar, so a leading blank, a trailing blank or a stray letter refuses it. Extremes differ by
 * parser: large integers saturate, while reals too large for a double are refused and those too
 * small become a signed zero.
 */
#include "platform/numparse.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace {

using platform::parseInteger;
using platform::parseReal;

struct IntCase {
  const char* token;
  std::optional<long long> value;
};

TEST(NumParse, Integers) {
  // The bound is 2^62 = 4611686018427387904, applied to both signs: one less comes back unchanged,
  // while 2^63 - 1 comes back as the bound itself.
  constexpr long long clamp = 1LL << 62;
  const IntCase cases[] = {
      {"0", 0},
      {"+17", 17},
      {"-32768", -32768},
      {"007", 7},
      {"9223372036854775807", clamp},  // huge values stay huge for the range check
      {"-99999999999999999999999", -clamp},
      {"4611686018427387904", clamp},
      {"4611686018427387903", clamp - 1},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"--1", std::nullopt},
      {"+-1", std::nullopt},
      {"1.0", std::nullopt},
      {"1e3", std::nullopt},
      {"0x10", std::nullopt},
      {"12a", std::nullopt},
      {" 1", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseInteger(c.token), c.value) << '"' << c.token << '"';
}

struct RealCase {
  const char* token;
  std::optional<double> value;
};

// A real needs a digit on at least one side of the point, so "3." and "+.5" pass but "." does not;
// an "e" needs digits after it.
TEST(NumParse, RealGrammar) {
  const RealCase cases[] = {
      {"1", 1.0},        {"-2.5", -2.5},    {"+.5", 0.5},    {"3.", 3.0},      {".25e1", 2.5},
      {"1E-3", 0.001},   {"1e+3", 1000.0},  {"-0", -0.0},    {"00012.5000", 12.5},
      {"", std::nullopt},     {".", std::nullopt},    {"+", std::nullopt},    {"-.", std::nullopt},
      {"e5", std::nullopt},   {".e5", std::nullopt},  {"1e", std::nullopt},   {"1e+", std::nullopt},
      {"1,5", std::nullopt},  {"--1", std::nullopt},  {"+-1", std::nullopt},  {"1..2", std::nullopt},
      {"1.2.3", std::nullopt}, {"0x1p3", std::nullopt}, {"inf", std::nullopt}, {"-Infinity", std::nullopt},
      {"nan", std::nullopt},  {"NAN", std::nullopt},  {"1e5x", std::nullopt}, {"1d5", std::nullopt},
      {"1 ", std::nullopt},   {"1e1.5", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = parseReal(c.token);
    // Stops the test on a mismatch, because *c.value below may be read only when both sides hold a
    // value.
    ASSERT_EQ(got.has_value(), c.value.has_value()) << '"' << c.token << '"';
    if (got) {
      EXPECT_EQ(*got, *c.value) << '"' << c.token << '"';
      // -0.0 == 0.0 holds, so only the sign bit shows that "-0" kept its sign.
      EXPECT_EQ(std::signbit(*got), std::signbit(*c.value)) << '"' << c.token << '"';
    }
  }
}

// Conversion is correctly rounded to the nearest double, also at the ends of
// the range; overflow is refused, underflow reads as zero of the same sign.
TEST(NumParse, RealRoundingAndRange) {
  const double dmax = std::numeric_limits<double>::max();
  EXPECT_EQ(parseReal("0.1"), 0.1);
  EXPECT_EQ(parseReal("2.6749999999999998"), 2.675);
  EXPECT_EQ(parseReal("9007199254740993"), 9007199254740992.0);  // tie to even
  // 2^53 + 1 lies midway between two doubles; the far nonzero digit breaks the tie upwards, so no
  // digit may be dropped unseen.
  EXPECT_EQ(parseReal("9007199254740993.000000000000000001"), 9007199254740994.0);
  EXPECT_EQ(parseReal("1.7976931348623157e308"), dmax);
  // Above the largest double, but less than half a step above, so it rounds down to it.
  EXPECT_EQ(parseReal("1.7976931348623158e308"), dmax);
  EXPECT_EQ(parseReal("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(parseReal("1.8e308"), std::nullopt);
  EXPECT_EQ(parseReal("-1e400"), std::nullopt);
  // The exponent itself exceeds 64 bits.
  EXPECT_EQ(parseReal("1e99999999999999999999"), std::nullopt);
  EXPECT_EQ(parseReal("100000e-5"), 1.0);
  const auto tiny = parseReal("-1e-400");
  ASSERT_TRUE(tiny);
  EXPECT_EQ(*tiny, 0.0);
  EXPECT_TRUE(std::signbit(*tiny));
  EXPECT_EQ(parseReal("0.00000001e-99999999999999999999"), 0.0);
  EXPECT_EQ(parseReal("0e999999"), 0.0);
  // The mantissa alone would overflow; with the exponent it is 1 - 1e-400, which rounds to 1.
  EXPECT_EQ(parseReal(std::string(400, '9') + "e-400"), 1.0);  // long mantissa, value near 1
}

}  // namespace
