// Window builders and order-statistic filters: result and the exact window
// each routine leaves behind. Expected windows were traced by hand through
// Wirth's selection; they differ from what std::nth_element leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "expect_run_error.h"
#include "library/FLTSCAN.h"

namespace {

using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;

// Every slot the input does not fill holds this, so writes past the range a
// routine owns show up.
constexpr double UNTOUCHED = 99.0;

// Each value selects one call in run(), so routines with different signatures can share one table.
// A routine added here needs a case there, or run() returns no result.
enum class Routine {
  RANK,
  SORTSAMPLE,
  LIN,
  MED,
  MAD,
  MAD2,
  HAMPEL,
  WIL,
  H_LEM,
  ALFA_TR,
  APER_FOR_CWM,
  CWM_EXTENDED,  // APER_FOR_CWM, then CWM, as the dispatch runs them
};

// CASES fills this by position, so the order of the fields matters. A field the routine does not
// use is given as 0. An empty result marks a routine that returns nothing and is judged by its
// window alone.
struct FilterCase {
  const char* name;
  Routine routine;
  std::vector<double> window;
  int n;         // N, K of RANK, SCAN of APER_FOR_CWM
  int arg;       // M of RANK, TRIM, WEIGHT
  double real;   // T of HAMPEL, MEDI of MAD2
  std::optional<double> result;
  std::vector<double> after;  // W[1..] afterwards; UNTOUCHED beyond
};

// Element 0 lands in slot 1, since windows count from 1. Inputs and expected windows are both
// built here, so the slots past the list agree unless the routine wrote to them.
ARRAYOFSCAN windowOf(const std::vector<double>& values) {
  ARRAYOFSCAN W;
  for (long i = 1; i <= MAIN::SIZEOFSCAN; ++i) W[i] = UNTOUCHED;
  for (std::size_t i = 0; i < values.size(); ++i) W[static_cast<long>(i) + 1] = values[i];
  return W;
}

// The casts narrow the table's plain ints to 16 bits for RANK and SORTSAMPLE and to 8 bits
// elsewhere, so for the other routines n and arg must stay within 0 to 255.
std::optional<double> run(const FilterCase& c, ARRAYOFSCAN& W) {
  const auto n8 = static_cast<std::uint8_t>(c.n);
  const auto arg8 = static_cast<std::uint8_t>(c.arg);
  switch (c.routine) {
    case Routine::RANK:
      return FLTSCAN::RANK(W, static_cast<std::int16_t>(c.n), static_cast<std::int16_t>(c.arg));
    case Routine::SORTSAMPLE: FLTSCAN::SORTSAMPLE(W, static_cast<std::int16_t>(c.n)); return {};
    case Routine::LIN: return FLTSCAN::LIN(W, n8);
    case Routine::MED: return FLTSCAN::MED(W, n8);
    case Routine::MAD: return FLTSCAN::MAD(W, n8);
    case Routine::MAD2: return FLTSCAN::MAD2(W, c.real, n8);
    case Routine::HAMPEL: return FLTSCAN::HAMPEL(W, n8, c.real);
    case Routine::WIL: return FLTSCAN::WIL(W, n8);
    case Routine::H_LEM: return FLTSCAN::H_LEM(W, n8);
    case Routine::ALFA_TR: return FLTSCAN::ALFA_TR(W, n8, arg8);
    case Routine::APER_FOR_CWM: FLTSCAN::APER_FOR_CWM(W, n8, arg8); return {};
    case Routine::CWM_EXTENDED:
      // Both calls take the original N, not the extended count. For 1, 2, 10, 3, 4 and weight 3
      // the first call appends 10 in slots 6 and 7, and the median of the seven values is 4.
      FLTSCAN::APER_FOR_CWM(W, n8, arg8);
      return FLTSCAN::CWM(W, n8, arg8);
  }
  return {};
}

// Same value and same sign, so that -0.0 and 0.0 are told apart.
bool same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }

std::string windowText(const ARRAYOFSCAN& W, std::size_t count) {
  std::ostringstream s;
  for (std::size_t i = 1; i <= count; ++i) s << (i > 1 ? ", " : "") << W[static_cast<long>(i)];
  return s.str();
}

std::vector<double> ramp(int from, int to) {
  std::vector<double> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// The mean is 4 and the median 3. The distances from the median are 2, 1, 7, 0, 1; their median 1
// gives the 1.483 of the MAD case.
const std::vector<double> SPIKE{1, 2, 10, 3, 4};
const std::vector<double> FIVE{5, 1, 4, 2, 3};
// With T = 2 the threshold is 2 * 1.483 = 2.966, exactly the centre's distance from the median.
// Doubling adds no rounding, so equality itself is tested. T = 1.99 gives about 2.951, and the
// median 0 replaces the centre.
const std::vector<double> BOUNDARY{-1, 1, 2.966, 0, -5};  // median 0, MAD 1.483

// In the first row pivot 4 turns 5, 1, 4, 2, 3 into 3, 1, 2, 4, 5, then pivot 2 turns the first
// three into 2, 1, 3. WIL pairs each sample with itself and the others: 1, 2, 4 gives the means 1,
// 1.5, 2, 2.5, 3, 4, whose lower middle is 2. ALFA_TR with TRIM 1 averages 2, 3 and 4.
const FilterCase CASES[] = {
    {"rank median", Routine::RANK, FIVE, 5, 3, 0, 3, {2, 1, 3, 4, 5}},
    {"rank smallest", Routine::RANK, FIVE, 5, 1, 0, 1, {1, 2, 4, 3, 5}},
    {"rank largest", Routine::RANK, FIVE, 5, 5, 0, 5, {3, 1, 2, 4, 5}},
    // Equal values stop both scans and are exchanged: the signs show it.
    {"rank exchanges equal values", Routine::RANK, {-0.0, 0.0, 1}, 3, 2, 0, -0.0, {0.0, -0.0, 1}},
    {"rank only first K", Routine::RANK, {5, 1, 4, 2, 3, 0, -7}, 5, 2, 0, 2, {1, 2, 4, 3, 5, 0, -7}},

    {"sort ascending", Routine::SORTSAMPLE, {3, 1, 2, 1}, 4, 0, 0, {}, {1, 1, 2, 3}},
    {"sort first of equal minima wins", Routine::SORTSAMPLE, {0.0, -0.0, 1, -0.0}, 4, 0, 0, {},
     {0.0, -0.0, -0.0, 1}},
    {"sort only first N", Routine::SORTSAMPLE, {3, 2, 1}, 2, 0, 0, {}, {2, 3, 1}},

    {"lin mean", Routine::LIN, {1, 2, 3}, 3, 0, 0, 2, {1, 2, 3}},
    {"lin empty window", Routine::LIN, {7}, 0, 0, 0, 0, {7}},

    {"med 5 1 4 2 3", Routine::MED, FIVE, 5, 0, 0, 3, {2, 1, 3, 4, 5}},
    {"med 9 1 5 3 7", Routine::MED, {9, 1, 5, 3, 7}, 5, 0, 0, 5, {3, 1, 5, 9, 7}},
    {"med with ties", Routine::MED, {2, 7, 1, 8, 2, 8, 1}, 7, 0, 0, 2, {1, 1, 2, 2, 7, 8, 8}},
    {"med even takes upper middle", Routine::MED, {1, 2, 3, 4}, 4, 0, 0, 3, {1, 2, 3, 4}},
    {"med even six", Routine::MED, {9, 1, 5, 3, 7, 6}, 6, 0, 0, 6, {3, 1, 5, 6, 7, 9}},
    {"med single", Routine::MED, {4}, 1, 0, 0, 4, {4}},

    {"mad about own median", Routine::MAD, SPIKE, 5, 0, 0, 1.483, {1, 2, 3, 4, 10}},
    {"mad2 about given centre", Routine::MAD2, SPIKE, 5, 0, 3, 1.483, SPIKE},
    {"mad2 about another centre", Routine::MAD2, SPIKE, 5, 0, 0, 3 * 1.483, SPIKE},

    {"hampel replaces outlier", Routine::HAMPEL, SPIKE, 5, 0, 3, 3, {1, 2, 3, 4, 10}},
    {"hampel T 0 gives median", Routine::HAMPEL, SPIKE, 5, 0, 0, 3, {1, 2, 3, 4, 10}},
    {"hampel keeps centre within threshold", Routine::HAMPEL, {1, 2, 4, 3, 5}, 5, 0, 1, 4,
     {1, 2, 3, 4, 5}},
    {"hampel zero deviation gives median", Routine::HAMPEL, {5, 5, 7, 5, 1}, 5, 0, 100, 5,
     {1, 5, 5, 5, 7}},
    {"hampel keeps centre at threshold", Routine::HAMPEL, BOUNDARY, 5, 0, 2, 2.966,
     {-5, -1, 0, 1, 2.966}},
    {"hampel just below threshold", Routine::HAMPEL, BOUNDARY, 5, 0, 1.99, 0, {-5, -1, 0, 1, 2.966}},

    {"wil middle mean", Routine::WIL, SPIKE, 5, 0, 0, 3, SPIKE},
    {"wil even count lower middle", Routine::WIL, {1, 2, 4}, 3, 0, 0, 2, {1, 2, 4}},
    {"wil largest window", Routine::WIL, ramp(1, 22), 22, 0, 0, 11.5, ramp(1, 22)},

    {"h-lem odd", Routine::H_LEM, SPIKE, 5, 0, 0, 3, {1, 2, 3, 4, 10}},
    {"h-lem even", Routine::H_LEM, {10, 1, 3, 2}, 4, 0, 0, 2.5, {1, 2, 3, 10}},

    {"a-tr trim 1", Routine::ALFA_TR, SPIKE, 5, 1, 0, 3, {1, 2, 3, 4, 10}},
    {"a-tr trim 0 is the mean", Routine::ALFA_TR, SPIKE, 5, 0, 0, 4, {1, 2, 3, 4, 10}},
    {"a-tr keeps only the centre", Routine::ALFA_TR, SPIKE, 5, 2, 0, 3, {1, 2, 3, 4, 10}},

    {"cwm extension", Routine::APER_FOR_CWM, SPIKE, 5, 3, 0, {}, {1, 2, 10, 3, 4, 10, 10}},
    {"cwm extension even", Routine::APER_FOR_CWM, {1, 2, 10, 3}, 4, 2, 0, {}, {1, 2, 10, 3, 10}},
    {"cwm extension weight 1", Routine::APER_FOR_CWM, SPIKE, 5, 1, 0, {}, SPIKE},
    {"cwm weight 3", Routine::CWM_EXTENDED, SPIKE, 5, 3, 0, 4, {1, 2, 3, 4, 10, 10, 10}},
    {"cwm weight 1 is the median", Routine::CWM_EXTENDED, SPIKE, 5, 1, 0, 3, {1, 2, 3, 4, 10}},
};

TEST(FltscanOrder, ResultAndWindowAfterwards) {
  for (const FilterCase& c : CASES) {
    SCOPED_TRACE(c.name);
    ARRAYOFSCAN W = windowOf(c.window);
    const std::optional<double> got = run(c, W);
    // This must stay an ASSERT: it ends the test before an empty c.result could be dereferenced
    // below.
    ASSERT_EQ(got.has_value(), c.result.has_value());
    if (got) {
      EXPECT_TRUE(same(*got, *c.result)) << "result " << *got << ", expected " << *c.result;
    }
    const ARRAYOFSCAN expected = windowOf(c.after);
    // The scan covers the whole window and not just N slots, so a write beyond the routine's range
    // is caught, as is a zero that changed its sign.
    for (long i = 1; i <= MAIN::SIZEOFSCAN; ++i) {
      if (!same(W[i], expected[i])) {
        ADD_FAILURE() << "window differs at " << i << ": " << windowText(W, c.after.size() + 1)
                      << " (expected " << windowText(expected, c.after.size() + 1) << ")";
        // Leaves only the loop over the slots: one report per case, and the remaining cases still
        // run.
        break;
      }
    }
  }
}

// The edge-frozen window over the signal 1, 2, ..., 10.
struct AperCase {
  int scan;
  int index;
  int first;  // the window holds first .. first + scan - 1; 0: nothing filled
};

// The window starts at INDEX - SCAN / 2 in whole numbers, held between 1 and 10 - SCAN + 1. With
// SCAN 5, INDEX 7 starts at 7 - 2 = 5, while INDEX 9 would start at 7 and is held at 6. With SCAN
// 4, INDEX 10 would start at 8 and is held at 7. Indexes 0 and 11 lie outside the signal and leave
// the window as it was.
const AperCase APER_CASES[] = {
    {5, 1, 1}, {5, 2, 1}, {5, 3, 1}, {5, 4, 2}, {5, 7, 5}, {5, 8, 6}, {5, 9, 6}, {5, 10, 6},
    {4, 1, 1}, {4, 2, 1}, {4, 3, 1}, {4, 4, 2}, {4, 5, 3}, {4, 8, 6}, {4, 9, 7}, {4, 10, 7},
    {1, 1, 1}, {1, 10, 10}, {10, 5, 1},
    {5, 0, 0}, {5, 11, 0},
};

TEST(FltscanOrder, EdgeFrozenWindow) {
  constexpr int LSIGNAL = 10;
  ARRAYOFSIGNAL X;
  // Each sample equals its own index, so the window's contents tell which positions were read.
  for (int i = 1; i <= LSIGNAL; ++i) X[i] = i;
  X[LSIGNAL + 1] = -1;  // never part of a window
  for (const AperCase& c : APER_CASES) {
    SCOPED_TRACE("SCAN " + std::to_string(c.scan) + " INDEX " + std::to_string(c.index));
    ARRAYOFSCAN W = windowOf({});
    FLTSCAN::APER(W, X, static_cast<std::uint8_t>(c.scan), static_cast<std::int16_t>(c.index),
                  LSIGNAL);
    const ARRAYOFSCAN expected = windowOf(c.first == 0 ? std::vector<double>{}
                                                       : ramp(c.first, c.first + c.scan - 1));
    for (long i = 1; i <= MAIN::SIZEOFSCAN; ++i) ASSERT_EQ(W[i], expected[i]) << "at " << i;
  }
}

TEST(FltscanOrder, TrimmedMeanNeedsSamplesBetweenTheTrims) {
  // N = 2 TRIM would divide 0 by 0, N < 2 TRIM return -0.0 from an empty sum.
  for (int n : {4, 3, 0}) {
    SCOPED_TRACE(n);
    // For N = 4 a sort would bring 3 into slot 3, so finding 10 there shows that the refusal comes
    // before the sort.
    ARRAYOFSCAN W = windowOf(SPIKE);
    expectRunError(201, "A-tr", [&] { FLTSCAN::ALFA_TR(W, static_cast<std::uint8_t>(n), 2); });
    EXPECT_TRUE(same(W[1], 1) && same(W[3], 10)) << "window touched before the refusal";
  }
}

TEST(FltscanOrder, WindowLimitsStopWithRangeError) {
  // 22 samples make 22 * 23 / 2 = 253 pairwise means and still fit, as the largest WIL case shows.
  ARRAYOFSCAN W = windowOf(ramp(1, 23));
  // 23 samples make 276 pairwise means, more than a window holds.
  expectRunError(201, "index", [&] { FLTSCAN::WIL(W, 23); });
  // 254 samples and the centre twice more need 256 slots.
  expectRunError(201, "index", [&] { FLTSCAN::APER_FOR_CWM(W, 254, 3); });
  // A window wider than the signal reaches before its first sample at the end.
  ARRAYOFSIGNAL X;
  // At the last index the window would start at LSIGNAL - 5 + 1, which is -1 for 3 and 0 for 4,
  // the nearest start before the first sample.
  for (int lsignal : {3, 4}) {
    SCOPED_TRACE(lsignal);
    expectRunError(201, "index", [&] {
      FLTSCAN::APER(W, X, 5, static_cast<std::int16_t>(lsignal), static_cast<std::int16_t>(lsignal));
    });
  }
}

}  // namespace
