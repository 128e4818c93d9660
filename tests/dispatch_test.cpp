// The filter dispatch and whole-signal filtering: which routine a filter type
// reaches with which arguments, what FILTERING writes and leaves alone, and
// the refusals of types, sizes and indices out of range.
#include <gtest/gtest.h>

#include "tests/filter_fixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "adaptive/DISPATCH.h"
#include "expect_run_error.h"
#include "platform/console.h"

namespace {

using ADAPTIVE::CONSOLEVARIANT;
using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;

// Sentinel for output slots. No input or expected value in these tests equals -99, so an output
// element that still holds it after a call was not written.
constexpr double UNTOUCHED = -99.0;


// Shifts the zero-based list to the one-based scan window, so values[0] lands in W[1]. Elements
// past the end of the list are not assigned here.
ARRAYOFSCAN windowOf(const std::vector<double>& values) {
  ARRAYOFSCAN W;
  for (std::size_t i = 0; i < values.size(); ++i) W[static_cast<long>(i) + 1] = values[i];
  return W;
}

// Fills the whole array up to MAXSIGNAL, not just the range a test filters, so that writes before
// the start or after the end show up too.
ARRAYOFSIGNAL filled(double value) {
  ARRAYOFSIGNAL Y;
  for (long i = 1; i <= MAIN::MAXSIGNAL; ++i) Y[i] = value;
  return Y;
}

// One row of the table: the filter record, the window it runs on, and the result, which is
// compared for exact equality.
struct DispatchCase {
  const char* name;
  FILTERPARAM flt;
  std::vector<double> window;
  double expected;
};

// Each case tells its routine and arguments apart from the neighbours': the
// spike window 1 2 10 3 4 has median 3 and centre-weighted median 4 (weight
// 3), 5 0 10 5 0 mean 4 and median 5; in 1 2 4 3 5 the Hampel filter keeps the centre 4 only when it
// takes its threshold from P.
const DispatchCase DISPATCH_CASES[] = {
    {"nil gives the centre", makeFilter(0, 5), {1, 2, 10, 3, 4}, 10},
    {"nil even size", makeFilter(0, 4), {1, 2, 10, 3, 4}, 10},
    {"nil size 6", makeFilter(0, 6), {1, 2, 10, 3, 4, 6}, 3},
    {"lin", makeFilter(1, 5), {5, 0, 10, 5, 0}, 4},
    {"lin size from SCANSZ", makeFilter(1, 4), {1, 2, 10, 3, 4}, 4},
    {"med", makeFilter(2, 5), {1, 2, 10, 3, 4}, 3},
    {"wil", makeFilter(3, 3), {1, 2, 4}, 2},
    {"h-lm", makeFilter(4, 4), {10, 1, 3, 2}, 2.5},
    {"a-tr trim from TRIM", makeFilter(5, 5, 0), {1, 2, 10, 3, 4}, 4},
    {"a-tr trim 1", makeFilter(5, 5, 1), {1, 2, 10, 3, 4}, 3},
    {"cwm weight from TRIM", makeFilter(6, 5, 3), {1, 2, 10, 3, 4}, 4},
    {"cwm weight 1", makeFilter(6, 5, 1), {1, 2, 10, 3, 4}, 3},
    {"ham threshold from P", makeFilter(18, 5, 0, 1.0), {1, 2, 4, 3, 5}, 4},
    {"ham replaces outlier", makeFilter(18, 5, 100, 3.0), {1, 2, 10, 3, 4}, 3},
};

// The rows with unused or misleading fields matter most. With TRIM 1 the trimmed mean of 1 2 10 3
// 4 drops 1 and 10 and gives 9/3 = 3, while TRIM 0 gives 20/5 = 4. For nil, the centre is element
// SCANSZ/2 + 1: size 4 picks the third value, size 6 the fourth.
TEST(Dispatch, FilterTypeReachesItsRoutine) {
  for (const DispatchCase& c : DISPATCH_CASES) {
    SCOPED_TRACE(c.name);
    ARRAYOFSCAN W = windowOf(c.window);
    EXPECT_EQ(ADAPTIVE::FILTER(W, c.flt), c.expected);
  }
}

TEST(Dispatch, FilterRefusesWhatItCannotRun) {
  ARRAYOFSCAN W = windowOf({1, 2, 3, 4, 5});
  for (int type : {-1, 20, 32767}) {
    SCOPED_TRACE(type);
    expectRunError(201, "outside 0..19", [&] { ADAPTIVE::FILTER(W, makeFilter(type, 5)); });
    // The type check on its own must give the same error as the dispatch does.
    expectRunError(201, "outside 0..19", [&] { ADAPTIVE::CHECKFILTERTYPE(makeFilter(type, 5)); });
  }
  for (int scan : {256, -1}) {
    SCOPED_TRACE(scan);
    expectRunError(201, "SCANSZ", [&] { ADAPTIVE::FILTER(W, makeFilter(2, scan)); });
  }
  for (int type : {5, 6}) {
    SCOPED_TRACE(type);
    expectRunError(201, "TRIM", [&] { ADAPTIVE::FILTER(W, makeFilter(type, 5, 256)); });
  }
  // Trimming 2 from each end of a window of 4 leaves 4 - 2*2 = 0 values to average.
  expectRunError(201, "A-tr", [&] { ADAPTIVE::FILTER(W, makeFilter(5, 4, 2)); });
}

// Acceptance covers the type number only. The range 0..19 is wider than the list of built filters
// that the constant-signal test runs.
TEST(Dispatch, CheckFilterTypeAcceptsEveryKnownType) {
  for (int type = 0; type <= 19; ++type) EXPECT_NO_THROW(ADAPTIVE::CHECKFILTERTYPE(makeFilter(type, 5)));
}

TEST(Dispatch, NilFilteringCopiesFromTheStartIndexOn) {
  ARRAYOFSIGNAL X;
  for (int i = 1; i <= 30; ++i) X[i] = (i % 7) * 0.37 - 1.0;
  X[30] = -0.0;
  for (int start : {1, 5}) {
    SCOPED_TRACE(start);
    ARRAYOFSIGNAL Y = filled(UNTOUCHED);
    ADAPTIVE::FILTERING(X, Y, makeFilter(0, 5), static_cast<std::int16_t>(start), 30,
                        CONSOLEVARIANT::WORKBENCH);
    for (int i = 1; i < start; ++i) EXPECT_EQ(Y[i], UNTOUCHED) << i;
    for (int i = start; i <= 30; ++i) EXPECT_EQ(Y[i], X[i]) << i;
    EXPECT_TRUE(std::signbit(Y[30]));
    EXPECT_EQ(Y[31], UNTOUCHED);
  }
}

TEST(Dispatch, FilteringWritesNothingForAnEmptyRange) {
  ARRAYOFSIGNAL X = filled(1.0);
  ARRAYOFSIGNAL Y = filled(UNTOUCHED);
  ADAPTIVE::FILTERING(X, Y, makeFilter(2, 5), 11, 10, CONSOLEVARIANT::WORKBENCH);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(Y[i], UNTOUCHED) << i;
}

std::size_t countOf(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The console decides the row and nothing else: every call on a real-time
// console shows it anew, the workbench's shows nothing, and the values are
// the same on all of them. A workbench case after each real-time one shows
// that no call leaves its console behind for the next.
TEST(Dispatch, FilteringShowsItsRowOnARealTimeConsoleOnly) {
  const struct {
    CONSOLEVARIANT console;
    std::size_t rows;
  } cases[] = {{CONSOLEVARIANT::THREEPASS, 2},
               {CONSOLEVARIANT::WORKBENCH, 0},
               {CONSOLEVARIANT::TWOPASS, 2},
               {CONSOLEVARIANT::WORKBENCH, 0}};
  constexpr int L = 40;
  ARRAYOFSIGNAL X;
  for (int i = 1; i <= L; ++i) X[i] = (i * 7) % 5;
  std::vector<double> first;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.console));
    ARRAYOFSIGNAL Y = filled(UNTOUCHED);
    platform::console::useStrings("");
    for (int call = 0; call < 2; ++call)
      ADAPTIVE::FILTERING(X, Y, makeFilter(2, 5), 1, L, c.console);
    const std::string out = platform::console::takeOutput();
    platform::console::useStdio();
    EXPECT_EQ(countOf(out, "Filtering... "), c.rows) << out;
    const std::vector<double> y(Y.data.begin(), Y.data.begin() + L);
    if (first.empty()) first = y;
    EXPECT_EQ(y, first);
  }
}

TEST(Dispatch, MedianOverRampFreezesBothEnds) {
  constexpr int L = 20;
  ARRAYOFSIGNAL X;
  for (int i = 1; i <= L; ++i) X[i] = 0.5 * i;
  ARRAYOFSIGNAL Y = filled(UNTOUCHED);
  ADAPTIVE::FILTERING(X, Y, makeFilter(2, 5), 1, L, CONSOLEVARIANT::WORKBENCH);
  EXPECT_EQ(Y[1], X[3]);
  EXPECT_EQ(Y[2], X[3]);
  for (int i = 3; i <= L - 2; ++i) EXPECT_EQ(Y[i], X[i]) << i;
  EXPECT_EQ(Y[L - 1], X[L - 2]);
  EXPECT_EQ(Y[L], X[L - 2]);
  EXPECT_EQ(Y[L + 1], UNTOUCHED);
}

// Every built filter returns a constant signal unchanged, at odd, even and
// unit sizes. 105 divides exactly by each size, so the mean is exact too.
TEST(Dispatch, ConstantSignalPassesEveryBuiltFilter) {
  constexpr double C = 105.0;
  constexpr int L = 40;
  const ARRAYOFSIGNAL X = filled(C);
  for (int type : {0, 1, 2, 3, 4, 5, 6, 18}) {
    for (int scan : {1, 4, 5, 21}) {
      SCOPED_TRACE(std::to_string(type) + " at size " + std::to_string(scan));
      const int trim = type == 5 ? (scan - 1) / 2 : 3;  // widest trim; CWM weight 3
      ARRAYOFSIGNAL Y;
      ADAPTIVE::FILTERING(X, Y, makeFilter(type, scan, trim, 2.0), 1, L, CONSOLEVARIANT::WORKBENCH);
      for (int i = 1; i <= L; ++i) ASSERT_EQ(Y[i], C) << i;
    }
  }
}

TEST(Dispatch, FilteringStopsOnIndicesOutsideTheSignal) {
  const ARRAYOFSIGNAL X = filled(1.0);
  ARRAYOFSIGNAL Y;
  for (int type : {0, 2}) {
    SCOPED_TRACE(type);
    expectRunError(201, "index", [&] {
      ADAPTIVE::FILTERING(X, Y, makeFilter(type, 5), 0, 10, CONSOLEVARIANT::WORKBENCH);
    });
    expectRunError(201, "index", [&] {
      ADAPTIVE::FILTERING(X, Y, makeFilter(type, 5), 26990, 27001, CONSOLEVARIANT::WORKBENCH);
    });
  }
}

TEST(Dispatch, FilteringPassesFilterFaultsOn) {
  const ARRAYOFSIGNAL X = filled(1.0);
  ARRAYOFSIGNAL Y;
  expectRunError(201, "A-tr", [&] {
    ADAPTIVE::FILTERING(X, Y, makeFilter(5, 4, 2), 1, 10, CONSOLEVARIANT::WORKBENCH);
  });
  expectRunError(201, "outside 0..19", [&] {
    ADAPTIVE::FILTERING(X, Y, makeFilter(20, 5), 1, 10, CONSOLEVARIANT::WORKBENCH);
  });
}

TEST(Dispatch, PrelimFilteringWritesOnlyItsSample) {
  constexpr int L = 20;
  ARRAYOFSIGNAL X;
  for (int i = 1; i <= L; ++i) X[i] = 0.5 * i;
  struct Case {
    int type;
    int index;
    double expected;
  };
  // The median rows at both ends expect the frozen end values: index 1 gives X[3] = 1.5 and index
  // 20 gives X[18] = 9.0. Index 7 has a full window and gives its own 3.5.
  const Case cases[] = {{0, 7, 3.5}, {2, 1, 1.5}, {2, 7, 3.5}, {2, L, 9.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " at " + std::to_string(c.index));
    ARRAYOFSIGNAL OUT = filled(UNTOUCHED);
    ADAPTIVE::PRELROBFILTERING(X, OUT, makeFilter(c.type, 5), static_cast<std::int16_t>(c.index), L);
    // Runs to L + 1 so that a write just past the signal is caught as well.
    for (int i = 1; i <= L + 1; ++i) EXPECT_EQ(OUT[i], i == c.index ? c.expected : UNTOUCHED) << i;
  }
  ARRAYOFSIGNAL OUT;
  expectRunError(201, "index", [&] { ADAPTIVE::PRELROBFILTERING(X, OUT, makeFilter(0, 5), 0, L); });
}

}  // namespace
