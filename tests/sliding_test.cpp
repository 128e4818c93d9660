// The sliding forms of whole-signal filtering against the window-by-window
// path, bit for bit: every filter that has one, odd and even windows from 1
// to 255, signals with ties, zeros of both signs and spikes, frozen and
// interior windows, and the selection they rest on.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "adaptive/DISPATCH.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_SLIDE.h"
#include "tests/expect_run_error.h"
#include "tests/filter_fixture.h"
#include "tests/paths.h"
#include "tests/fastpath_support.h"

namespace {

using ADAPTIVE::CONSOLEVARIANT;
using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;
using fastpathtest::nameOf;
using fastpathtest::SIGNALKIND;
using fastpathtest::signalOf;

constexpr double UNTOUCHED = -77.25;

std::unique_ptr<ARRAYOFSIGNAL> untouched() {
  auto Y = std::make_unique<ARRAYOFSIGNAL>();
  Y->data.fill(UNTOUCHED);
  return Y;
}

using fastpathtest::firstDifference;

struct SlidingCase {
  const char* name;
  int type;
  int trim;
  double p;
};

void PrintTo(const SlidingCase& c, std::ostream* os) { *os << c.name; }

const SlidingCase SLIDING_CASES[] = {
    {"Lin", 1, 0, 0.0},         {"Med", 2, 0, 0.0},        {"H_Lm", 4, 0, 0.0},
    {"Atr_trim0", 5, 0, 0.0},   {"Atr_trim3", 5, 3, 0.0},  {"CWM_weight1", 6, 1, 0.0},
    {"CWM_weight4", 6, 4, 0.0}, {"SG", 17, 0, 0.0},        {"Ham_3", 18, 0, 3.0},
    {"Ham_0", 18, 0, 0.0},      {"Ham_half", 18, 0, 0.5},
};

// The sliding routine of the case's filter type.
bool slideOf(const SlidingCase& c, const ARRAYOFSIGNAL& X, ARRAYOFSIGNAL& Y, int N, int START,
             int L) {
  switch (c.type) {
    case 1: return FLTSCAN::SLIDELIN(X, Y, N, START, L);
    case 2: return FLTSCAN::SLIDEMED(X, Y, N, START, L);
    case 4: return FLTSCAN::SLIDEH_LEM(X, Y, N, START, L);
    case 5: return FLTSCAN::SLIDEALFA_TR(X, Y, N, c.trim, START, L);
    case 6: return FLTSCAN::SLIDECWM(X, Y, N, c.trim, START, L);
    case 17: return FLTSCAN::SLIDESAVITZKY(X, Y, N, START, L);
    case 18: return FLTSCAN::SLIDEHAMPEL(X, Y, N, c.p, START, L);
  }
  return false;
}

// Whether the filter takes a window of N samples with the case's parameters.
bool takes(const SlidingCase& c, int N) {
  switch (c.type) {
    case 5: return N > 2 * c.trim;
    case 6: return N + c.trim - 1 <= MAIN::SIZEOFSCAN;
    case 17: return N % 2 == 1 && N / 2 <= 41;
    default: return true;
  }
}

// Windows 1..64 each, then every fifth, odd and even in turn, and the two
// widest.
std::vector<int> testedWindows() {
  std::vector<int> n;
  for (int N = 1; N <= 64; ++N) n.push_back(N);
  for (int N = 69; N < 254; N += 5) n.push_back(N);
  n.push_back(254);
  n.push_back(255);
  return n;
}

class Sliding : public ::testing::TestWithParam<SlidingCase> {
 protected:
  // The sliding form and the window-by-window path over samples START..L.
  void expectSame(const ARRAYOFSIGNAL& X, int N, int START, int L) {
    const SlidingCase& c = GetParam();
    const MAIN::FILTERPARAM flt = makeFilter(c.type, N, c.trim, c.p);
    auto fast = untouched();
    auto plain = untouched();
    ASSERT_TRUE(slideOf(c, X, *fast, N, START, L)) << "N " << N;
    onPlainPaths([&] {
      ADAPTIVE::FILTERING(X, *plain, flt, static_cast<std::int16_t>(START),
                          static_cast<std::int16_t>(L), CONSOLEVARIANT::WORKBENCH);
      return 0;
    });
    const long at = firstDifference(*fast, *plain);
    ASSERT_EQ(at, 0) << "N " << N << " START " << START << " L " << L << ": fast "
                     << (*fast)[at] << " plain " << (*plain)[at];
  }
};

TEST_P(Sliding, SameBitsAsWindowByWindow) {
  const SlidingCase& c = GetParam();
  unsigned seed = 1;
  for (SIGNALKIND kind : fastpathtest::ALLKINDS) {
    SCOPED_TRACE(nameOf(kind));
    for (int N : testedWindows()) {
      if (!takes(c, N)) continue;
      const int L = N + 37;
      const auto X = signalOf(kind, L, seed++);
      expectSame(*X, N, 1, L);
      expectSame(*X, N, L / 2, L);
      // A signal no longer than its window: every sample sees one window.
      expectSame(*X, N, 1, N);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(Sliding, LongestSignal) {
  const SlidingCase& c = GetParam();
  const auto X = signalOf(SIGNALKIND::TIES, MAIN::MAXSIGNAL, 99);
  for (int N : {4, 7}) {
    if (takes(c, N)) expectSame(*X, N, 1, MAIN::MAXSIGNAL);
  }
}

INSTANTIATE_TEST_SUITE_P(Filters, Sliding, ::testing::ValuesIn(SLIDING_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// FILTERING takes the sliding form when it may and gives the window-by-
// window path's bits whichever it takes, also for types without one.
TEST(SlidingDispatch, FilteringOnBothPathsAgrees) {
  const auto X = signalOf(SIGNALKIND::ZEROS, 300, 7);
  const MAIN::FILTERPARAM filters[] = {
      makeFilter(0, 5),       makeFilter(1, 8),  makeFilter(2, 9),       makeFilter(3, 6),
      makeFilter(4, 10),      makeFilter(5, 9, 2), makeFilter(6, 7, 3),  makeFilter(8, 7),
      makeFilter(17, 11),     makeFilter(17, 10), makeFilter(18, 12, 0, 2.0),
      makeFilter(6, 7, 0),  // weight 0 has no sliding form
  };
  for (const MAIN::FILTERPARAM& flt : filters) {
    SCOPED_TRACE("type " + std::to_string(flt.FLTTYPE) + " window " + std::to_string(flt.SCANSZ));
    auto fast = untouched();
    auto plain = untouched();
    ADAPTIVE::FILTERING(*X, *fast, flt, 3, 300, CONSOLEVARIANT::WORKBENCH);
    onPlainPaths([&] {
      ADAPTIVE::FILTERING(*X, *plain, flt, 3, 300, CONSOLEVARIANT::WORKBENCH);
      return 0;
    });
    EXPECT_EQ(firstDifference(*fast, *plain), 0);
  }
}

// What the sliding forms decline, the window-by-window path reports as it
// always did: the same error on either path.
TEST(SlidingDispatch, RefusalsAreTheWindowByWindowOnes) {
  const auto X = signalOf(SIGNALKIND::SMOOTH, 300, 3);
  struct Refusal {
    MAIN::FILTERPARAM flt;
    int START, L;
    const char* reason;
  };
  const Refusal refusals[] = {
      {makeFilter(5, 6, 3), 1, 100, "not above 2*TRIM"},
      {makeFilter(17, 85), 1, 100, "wider than the 83"},
      {makeFilter(6, 250, 7), 1, 300, "outside 1..255"},
      {makeFilter(2, 5), 0, 100, "outside 1..27000"},
      {makeFilter(2, 5), 26990, 27001, "outside 1..27000"},
      {makeFilter(2, 256), 1, 100, "outside 0..255"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.reason);
    auto Y = untouched();
    const auto START = static_cast<std::int16_t>(r.START);
    const auto L = static_cast<std::int16_t>(r.L);
    expectRunError(201, r.reason, [&] {
      ADAPTIVE::FILTERING(*X, *Y, r.flt, START, L, CONSOLEVARIANT::WORKBENCH);
    });
    onPlainPaths([&] {
      expectRunError(201, r.reason, [&] {
        ADAPTIVE::FILTERING(*X, *Y, r.flt, START, L, CONSOLEVARIANT::WORKBENCH);
      });
      return 0;
    });
  }
  auto Y = untouched();
  EXPECT_FALSE(FLTSCAN::SLIDEMED(*X, *Y, 101, 1, 100)) << "window longer than the signal";
  EXPECT_FALSE(FLTSCAN::SLIDEMED(*X, *Y, 0, 1, 100)) << "empty window";
  EXPECT_FALSE(FLTSCAN::SLIDECWM(*X, *Y, 5, 0, 1, 100)) << "weight 0";
  EXPECT_FALSE(FLTSCAN::SLIDESAVITZKY(*X, *Y, 6, 1, 100)) << "even window";
  EXPECT_EQ(firstDifference(*Y, *untouched()), 0) << "a refusal writes nothing";
}

// A sample that is not finite keeps the whole signal on the window-by-
// window path, whose comparisons and sums it was built for.
TEST(SlidingDispatch, NonFiniteSampleDeclines) {
  auto X = signalOf(SIGNALKIND::SMOOTH, 50, 5);
  (*X)[20] = std::numeric_limits<double>::infinity();
  auto Y = untouched();
  EXPECT_FALSE(FLTSCAN::SLIDEMED(*X, *Y, 5, 1, 50));
  EXPECT_FALSE(FLTSCAN::SLIDELIN(*X, *Y, 5, 1, 50));
  // Outside the windows that START..L read, it does not matter.
  EXPECT_TRUE(FLTSCAN::SLIDEMED(*X, *Y, 5, 30, 50));
}

// The selection without its index checks reorders exactly as with them.
TEST(Rank, UncheckedSelectionReordersAsChecked) {
  std::mt19937 g(11);
  const double levels[] = {-2.0, -0.0, 0.0, 1.0, 1.0, 3.5};
  for (int K = 1; K <= MAIN::SIZEOFSCAN; ++K) {
    for (int trial = 0; trial < 4; ++trial) {
      ARRAYOFSCAN W;
      for (int i = 1; i <= K; ++i)
        W[i] = trial % 2 ? levels[g() % 6] : std::ldexp(static_cast<double>(g() % 1000), -3);
      const int M = trial < 2 ? K / 2 + 1 : 1 + static_cast<int>(g() % K);
      ARRAYOFSCAN plain = W;
      const double fast = FLTSCAN::RANK(W, static_cast<std::int16_t>(K), static_cast<std::int16_t>(M));
      const double checked = onPlainPaths([&] {
        return FLTSCAN::RANK(plain, static_cast<std::int16_t>(K), static_cast<std::int16_t>(M));
      });
      ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(checked))
          << "K " << K << " M " << M;
      for (int i = 1; i <= MAIN::SIZEOFSCAN; ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(W[i]), std::bit_cast<std::uint64_t>(plain[i]))
            << "K " << K << " M " << M << " slot " << i;
    }
  }
}

TEST(Rank, OutOfBoundsStillStopsWith201) {
  ARRAYOFSCAN W;
  expectRunError(201, "outside 1..255", [&] { FLTSCAN::RANK(W, 256, 3); });
  expectRunError(201, "outside 1..255", [&] { FLTSCAN::RANK(W, 5, 0); });
}

}  // namespace
