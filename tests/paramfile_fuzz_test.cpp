// The parameter file reader under a few hundred mutations of the shipped
// example: flipped bytes, the file cut after every line, deleted and doubled
// lines, numbers too large or of the wrong form. Whatever the file holds, the
// workbench ends with a documented exit code and its report, writes nothing
// outside RESULT, and leaves no line of a file or of the console unfinished.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "tests/acceptance.h"

namespace {

const std::string WORKBENCH = KELVORIN_TRIVELMORAN;

// The numeric value of the enumerator goes into the seed in mutate, so reordering this list
// changes which mutations each case number gives.
enum class MUTATION { FLIPBYTE, CUTAFTERLINE, DELETELINE, DOUBLELINE, HUGENUMBER, BADNUMBER };

struct FUZZKIND {
  const char* name;
  MUTATION kind;
  int cases;  // 0: one per line of the example
};

void PrintTo(const FUZZKIND& k, std::ostream* os) { *os << k.name; }

// Each line keeps its own line feed and a last line without one is kept as it is, so
// joined(linesOf(text)) gives text back byte for byte. "a\nb" becomes "a\n" and "b"; an empty text
// gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    // npos has to be caught here: npos + 1 wraps to 0, which would send the loop back to the start
    // for good.
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(at, next - at));
    at = next;
  }
  return lines;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l;
  return s;
}

// Start and length of every token of the example that reads as a number.
std::vector<std::pair<std::size_t, std::size_t>> numberTokens(const std::string& text) {
  std::vector<std::pair<std::size_t, std::size_t>> found;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32) ++i;
    const std::size_t start = i;
    while (i < text.size() && static_cast<unsigned char>(text[i]) > 32) ++i;
    const std::string token = text.substr(start, i - start);
    // This is a test of characters, not of form: "1-2" passes as well. Asking for a digit keeps a
    // lone "-", "." or "e" out.
    if (!token.empty() && token.find_first_not_of("+-.0123456789eE") == std::string::npos &&
        token.find_first_of("0123456789") != std::string::npos)
      found.emplace_back(start, i - start);
  }
  return found;
}

template <std::size_t N>
std::string pick(std::mt19937& rng, const char* const (&choices)[N]) {
  return choices[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

// The result depends only on the example, kind and n, so a failing case number gives the same file
// again with the same standard library. Seeds of different kinds never meet, as 7919 exceeds the
// largest enumerator. The example must hold at least one line and one number, or the upper bounds
// below wrap around.
std::string mutate(const std::string& example, MUTATION kind, int n) {
  std::mt19937 rng(static_cast<unsigned>(n) * 7919u + static_cast<unsigned>(kind));
  std::vector<std::string> lines = linesOf(example);
  auto anyLine = [&] { return std::uniform_int_distribution<std::size_t>(0, lines.size() - 1)(rng); };
  switch (kind) {
    case MUTATION::FLIPBYTE: {
      static const char* const BYTES[] = {"\x00", "\t", "\n", "\r", "\x1a", " ", "/",
                                          "\\",   "-",  ".",  "9",  "\x7f", "\xff"};
      std::string s = example;
      // One to three bytes change: n = 0 gives one, n = 5 gives three. A position may be drawn
      // twice, and the new byte may equal the old.
      for (int k = 0; k < 1 + n % 3; ++k) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, s.size() - 1)(rng);
        const std::string b = pick(rng, BYTES);
        // The entry "\x00" turns into an empty string on its way through std::string, which stops
        // at the first NUL; the empty case puts that byte back.
        s[at] = b.empty() ? '\0' : b[0];
      }
      return s;
    }
    // n = 0 leaves an empty file, and n equal to the number of lines leaves the whole example.
    case MUTATION::CUTAFTERLINE: lines.resize(static_cast<std::size_t>(n)); return joined(lines);
    case MUTATION::DELETELINE: lines.erase(lines.begin() + static_cast<long>(anyLine())); return joined(lines);
    case MUTATION::DOUBLELINE: {
      const std::size_t at = anyLine();
      // Inserting an element of the vector into itself is allowed by the standard; the copy lands
      // directly before its original.
      lines.insert(lines.begin() + static_cast<long>(at), lines[at]);
      return joined(lines);
    }
    case MUTATION::HUGENUMBER:
    case MUTATION::BADNUMBER: {
      // Besides values beyond a double, the list steps just past the limits of narrow integers:
      // 32768 and -32769 for 16 signed bits, 256 and -1 for 8 unsigned bits.
      static const char* const HUGE[] = {"99999999999999999999", "-99999999999999999999",
                                         "1e999", "-1e999", "1e-999", "32768", "-32769", "256",
                                         "-1", "1e308"};
      static const char* const BAD[] = {"abc", "0x1F", "nan", "inf", "1,5", ".", "e5", "--1",
                                        "+", "1.2.3", "5e"};
      const auto tokens = numberTokens(example);
      const auto [at, len] =
          tokens[std::uniform_int_distribution<std::size_t>(0, tokens.size() - 1)(rng)];
      std::string s = example;
      s.replace(at, len, kind == MUTATION::HUGENUMBER ? pick(rng, HUGE) : pick(rng, BAD));
      return s;
    }
  }
  return example;
}

const std::set<int> DOCUMENTED = {0, 2, 3, 5, 100, 101, 106, 200, 201, 203, 205, 207, 215};

bool endsLine(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

class ParameterFileFuzz : public ::testing::TestWithParam<FUZZKIND> {};

TEST_P(ParameterFileFuzz, EndsOnlyAsDocumented) {
  const FUZZKIND& k = GetParam();
  const std::string example = acceptance::exampleFilters();
  // The extra case lets n run from 0 up to and including the line count: 3 lines give 4 files,
  // from empty to complete.
  const int cases = k.cases > 0 ? k.cases : static_cast<int>(linesOf(example).size()) + 1;
  for (int n = 0; n < cases; ++n) {
    const std::string file = mutate(example, k.kind, n);
    acceptance::SETUP s{file, "0 0.001 0.05 2 1\n0\n40\n"};
    s.timeoutSeconds = 60;
    const auto r = acceptance::run(WORKBENCH, s);
    SCOPED_TRACE(k.name + std::string(" case ") + std::to_string(n) + ", stderr: " + r.err);
    // A killed run has no meaningful exit code, so these two end the test at once, while the
    // EXPECTs below gather everything wrong with one case.
    ASSERT_FALSE(r.timedOut);
    ASSERT_EQ(r.signal, 0);
    EXPECT_EQ(DOCUMENTED.count(r.exitCode), 1u) << r.exitCode;
    if (r.exitCode == 0) {
      EXPECT_EQ(r.err, "");
    } else {
      // rfind with position 0 matches only at the very start: exit code 106 needs stderr to begin
      // with "Runtime error 106: ".
      EXPECT_EQ(r.err.rfind("Runtime error " + std::to_string(r.exitCode) + ": ", 0), 0u);
    }
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(r.outside.empty()) << r.outside.front();
    EXPECT_TRUE(r.out.empty() || r.out.back() == '\n') << "console line left open";
    for (const auto& [name, content] : r.files) {
      EXPECT_TRUE(content.empty() || endsLine(content, "\r\n")) << name << " ends mid-line";
      EXPECT_EQ(content.find(" Nan"), std::string::npos) << name;
      EXPECT_EQ(content.find("Inf"), std::string::npos) << name;
    }
    // Stops after the first failing mutation, once all its checks have been reported.
    if (::testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mutations, ParameterFileFuzz,
    ::testing::Values(FUZZKIND{"FlippedBytes", MUTATION::FLIPBYTE, 80},
                      FUZZKIND{"CutAfterEveryLine", MUTATION::CUTAFTERLINE, 0},
                      FUZZKIND{"DeletedLine", MUTATION::DELETELINE, 40},
                      FUZZKIND{"DoubledLine", MUTATION::DOUBLELINE, 40},
                      FUZZKIND{"HugeNumber", MUTATION::HUGENUMBER, 50},
                      FUZZKIND{"BadNumber", MUTATION::BADNUMBER, 40}),
    [](const ::testing::TestParamInfo<FUZZKIND>& info) { return std::string(info.param.name); });

}  // namespace
