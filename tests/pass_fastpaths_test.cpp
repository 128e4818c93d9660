// The fast paths of the adaptive Hampel passes against the straightforward
// ones, bit for bit: the median network on every window it takes, the
// statistics of one index (CALCHAMPPARAM) and the filter of a window filled
// from a buffer (FILTERAT) over odd and even windows 1..255 at every index,
// frozen ends included, and whole chains of every kind of driver over two
// realizations: every array, every class and every log byte the same.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "adaptive/CHAIN.h"
#include "adaptive/DISPATCH.h"
#include "adaptive/HAMPPASS.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_NETWORK.h"
#include "tests/chain_support.h"
#include "tests/fastpath_support.h"
#include "tests/filter_fixture.h"
#include "tests/paths.h"

namespace {

using namespace fastpathtest;
using MAIN::AHPARAM;
using MAIN::ARRAYOFSCAN;
using MAIN::ARRAYOFSIGNAL;
using MAIN::FILTERPARAM;

// Windows 1..40 each (the networks end at 32), then odd and even ones up to
// the widest.
std::vector<int> testedWindows() {
  std::vector<int> n;
  for (int N = 1; N <= 40; ++N) n.push_back(N);
  for (int N : {63, 64, 100, 127, 128, 254, 255}) n.push_back(N);
  return n;
}

TEST(MedianNetwork, ValueOfTheSelection) {
  unsigned seed = 1;
  for (SIGNALKIND kind : ALLKINDS) {
    SCOPED_TRACE(nameOf(kind));
    for (int N = 1; N <= FLTSCAN::NETWORKMAX + 2; ++N) {
      const auto X = signalOf(kind, N + 60, seed++);
      for (int b = 0; b <= 60; ++b) {
        const double* w = X->data.data() + b;
        ARRAYOFSCAN W;
        for (int k = 1; k <= N; ++k) W[k] = w[k - 1];
        const double selected = FLTSCAN::MED(W, static_cast<std::uint8_t>(N));
        double m = 1234.5;
        const bool taken = FLTSCAN::NETMEDIAN(w, N, m);
        if (N > FLTSCAN::NETWORKMAX) {
          ASSERT_FALSE(taken) << N;
          ASSERT_EQ(m, 1234.5);
          continue;
        }
        ASSERT_TRUE(taken) << N;
        ASSERT_EQ(m, selected) << "N " << N << " window at " << b;
        // Only a zero out of a window with zeros of both signs may differ.
        if (m != 0.0 || !FLTSCAN::MIXEDZEROS(w, N)) {
          ASSERT_TRUE(sameBits(m, selected)) << "N " << N << " window at " << b;
        }
      }
    }
  }
}

TEST(MedianNetwork, RefusesWhatTheSelectionOrdersOtherwise) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (double odd : {inf, -inf, nan}) {
    for (int at = 0; at < 5; ++at) {
      double w[5] = {1, 2, 3, 4, 5};
      w[at] = odd;
      double m = 0.0;
      EXPECT_FALSE(FLTSCAN::NETMEDIAN(w, 5, m)) << odd << " at " << at;
    }
  }
  double m = 0.0;
  const double one[1] = {-0.0};
  EXPECT_FALSE(FLTSCAN::NETMEDIAN(one, 0, m));
  EXPECT_TRUE(FLTSCAN::NETMEDIAN(one, 1, m));
  EXPECT_TRUE(std::signbit(m));
  const double mixed[3] = {0.0, 1.0, -0.0};
  const double plus[3] = {0.0, 1.0, 0.0};
  EXPECT_TRUE(FLTSCAN::MIXEDZEROS(mixed, 3));
  EXPECT_FALSE(FLTSCAN::MIXEDZEROS(plus, 3));
  EXPECT_FALSE(FLTSCAN::MIXEDZEROS(mixed, 2));
}

// Residual and threshold of every index of signals a little longer than the
// MAD window, so that both frozen ends and the centred windows are met.
TEST(HampelStatistics, SameBitsAsTheWindowByWindowPath) {
  unsigned seed = 100;
  for (SIGNALKIND kind : ALLKINDS) {
    SCOPED_TRACE(nameOf(kind));
    for (int N : testedWindows()) {
      const int L = N + 30;
      const auto X = signalOf(kind, L, seed++);
      for (double factor : {3.0, 0.0, 2.5}) {
        for (int I = 1; I <= L; ++I) {
          double y = 0.0, t = 0.0, py = 0.0, pt = 0.0;
          const auto n = static_cast<std::uint8_t>(N);
          const auto i = static_cast<std::int16_t>(I);
          const auto l = static_cast<std::int16_t>(L);
          ADAPTIVE::CALCHAMPPARAM(*X, n, i, l, factor, y, t);
          onPlainPaths([&] {
            ADAPTIVE::CALCHAMPPARAM(*X, n, i, l, factor, py, pt);
            return 0;
          });
          ASSERT_TRUE(sameBits(y, py) && sameBits(t, pt))
              << "N " << N << " index " << I << ": " << y << " " << t << " against " << py << " "
              << pt;
        }
      }
    }
  }
}

// The filter of a window filled from a signal at every index: the medians
// the networks take and those they leave, and other filters beside them.
TEST(LevelFilterWindow, SameBitsAsFillingAndFiltering) {
  std::vector<FILTERPARAM> filters;
  for (int N : testedWindows()) filters.push_back(makeFilter(2, N));
  for (const FILTERPARAM& f : {makeFilter(1, 5), makeFilter(18, 7, 0, 3.0), makeFilter(6, 5, 3),
                               makeFilter(0, 5), makeFilter(2, 0)})
    filters.push_back(f);
  unsigned seed = 300;
  for (SIGNALKIND kind : ALLKINDS) {
    SCOPED_TRACE(nameOf(kind));
    for (const FILTERPARAM& f : filters) {
      const int L = std::max<int>(f.SCANSZ, 1) + 30;
      const auto X = signalOf(kind, L, seed++);
      ARRAYOFSCAN W, PW;
      for (int I = 1; I <= L; ++I) {
        const auto i = static_cast<std::int16_t>(I);
        const auto l = static_cast<std::int16_t>(L);
        const double fast = ADAPTIVE::FILTERAT(*X, W, f, i, l);
        const double plain = onPlainPaths([&] { return ADAPTIVE::FILTERAT(*X, PW, f, i, l); });
        ASSERT_TRUE(sameBits(fast, plain))
            << "type " << f.FLTTYPE << " N " << f.SCANSZ << " index " << I << ": " << fast
            << " against " << plain;
      }
    }
  }
}

// A median over finite samples inside the signal may be skipped; anything
// that could stop the program may not.
TEST(LevelFilterWindow, QuietWhereNothingCanStopTheProgram) {
  auto X = signalOf(SIGNALKIND::SMOOTH, 40, 9);
  EXPECT_TRUE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 5), 1, 40));
  EXPECT_TRUE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 40), 20, 40));
  EXPECT_TRUE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 4), 40, 40));
  EXPECT_FALSE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 0), 20, 40)) << "empty window";
  EXPECT_FALSE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 256), 20, 40)) << "window above 255";
  EXPECT_FALSE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 41), 40, 40)) << "reaches before X[1]";
  EXPECT_FALSE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 5), 0, 40)) << "index outside";
  EXPECT_FALSE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(1, 5), 20, 40)) << "a mean";
  EXPECT_FALSE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(18, 5, 0, 3.0), 20, 40)) << "Hampel";
  (*X)[22] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 5), 20, 40)) << "NaN in the window";
  EXPECT_TRUE(ADAPTIVE::FILTERATQUIET(*X, makeFilter(2, 3), 20, 40)) << "NaN outside it";
}

// Chains over a table of drivers and sizes: odd and even MAD windows,
// smoothers and prefilters, NMAD 1, level filters the networks take and
// leave.
struct ChainCase {
  const ADAPTIVE::CHAINDESC* desc;
  int nmad;
  FILTERPARAM prf, prf2;
  FILTERPARAM prel;
};

void PrintTo(const ChainCase& c, std::ostream* os) {
  *os << c.desc->NAME << " NMAD " << c.nmad << " PRF " << c.prf.FLTTYPE << "/" << c.prf.SCANSZ
      << " PRF2 " << c.prf2.FLTTYPE << "/" << c.prf2.SCANSZ << " prefilter " << c.prel.FLTTYPE
      << "/" << c.prel.SCANSZ;
}

namespace CH = ADAPTIVE::CHAINS;

const ChainCase CHAIN_CASES[] = {
    {&CH::ADHAMP, 5, makeFilter(2, 3), makeFilter(2, 7), {}},
    {&CH::ADHAMP, 4, makeFilter(2, 4), makeFilter(1, 6), {}},
    {&CH::ADHAMP, 1, makeFilter(2, 5), makeFilter(2, 5), {}},
    {&CH::ADHAMP, 33, makeFilter(2, 9), makeFilter(18, 5, 0, 3.0), {}},
    {&CH::ADHAMPTP, 6, makeFilter(1, 4), makeFilter(2, 6), {}},
    {&CH::ADHAMPMODTP, 5, makeFilter(2, 5), makeFilter(1, 5), {}},
    {&CH::LOMQUIL_ADHAMPMODTP, 1, makeFilter(2, 3), makeFilter(1, 5), {}},
    {&CH::ROBADHAMPMOD, 5, makeFilter(2, 3), makeFilter(2, 7), makeFilter(2, 5)},
    {&CH::ROBADHAMPMOD, 4, makeFilter(1, 4), makeFilter(2, 6), makeFilter(2, 6)},
    {&CH::SIVORN_ROBADHAMPMOD, 1, makeFilter(2, 3), makeFilter(1, 5), makeFilter(2, 3)},
    {&CH::ADHAMPMODTHP, 5, makeFilter(2, 3), makeFilter(2, 7), {}},
    {&CH::DUNVAKE_ADHAMPMODTHP, 2, makeFilter(1, 4), makeFilter(2, 6), {}},
    {&CH::PELZOR_ADHAMPMODTHP, 5, makeFilter(2, 6), makeFilter(1, 2), {}},
    {&CH::ROBADHAMPMODTHP, 5, makeFilter(2, 5), makeFilter(1, 5), makeFilter(2, 5)},
    {&CH::ROBADHAMPMODTHP, 1, makeFilter(1, 4), makeFilter(2, 3), makeFilter(18, 7, 0, 2.0)},
};

// Level filters of every class from a small table: medians of odd and even
// sizes up to 35, a mean, a Hampel filter and a centre-weighted median.
AHPARAM recordOf(const ChainCase& c) {
  const FILTERPARAM levels[] = {makeFilter(2, 3),  makeFilter(2, 5),  makeFilter(2, 4),
                                makeFilter(1, 5),  makeFilter(2, 9),  makeFilter(2, 35),
                                makeFilter(2, 8),  makeFilter(18, 7, 0, 3.0), makeFilter(6, 5, 3),
                                makeFilter(2, 15), makeFilter(2, 1)};
  AHPARAM r = passtest::record(c.nmad, c.prf, c.prf2, makeFilter(2, 3));
  for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = levels[(k * 7) % 11];
  return r;
}

// The log files of a description, by name, as the chain left them.
std::map<std::string, std::string> logsOf(const ADAPTIVE::CHAINDESC& d) {
  std::map<std::string, std::string> logs;
  for (int k = 0; k < d.PASSES; ++k) {
    const std::string flags = chaintest::resultFile(d.FLAGLOG[k].NAME);
    logs[flags] = passtest::readFile(flags);
    if (k == 0 || d.LINK[k - 1] == ADAPTIVE::FALLBACK::NONE) continue;
    const std::string choices = chaintest::resultFile(d.CHOICELOG[k - 1].NAME);
    logs[choices] = passtest::readFile(choices);
  }
  return logs;
}

class ChainFastPaths : public ::testing::TestWithParam<ChainCase> {
 protected:
  // Pass k's array of each kind, on both rigs, the same to the bit.
  void expectSameArrays(const chaintest::ChainRig& fast, const chaintest::ChainRig& plain,
                        int passes) {
    for (int k = 0; k < passes; ++k) {
      SCOPED_TRACE("pass " + std::to_string(k + 1));
      const chaintest::PassRig& f = fast.P[k];
      const chaintest::PassRig& p = plain.P[k];
      EXPECT_EQ(firstDifference(*f.SIG, *p.SIG), 0) << "SIG";
      EXPECT_EQ(firstDifference(*f.YRES, *p.YRES), 0) << "YRES";
      EXPECT_EQ(firstDifference(*f.YRESF, *p.YRESF), 0) << "YRESF";
      EXPECT_EQ(firstDifference(*f.TH, *p.TH), 0) << "TH";
      EXPECT_EQ(firstDifference(*f.THF, *p.THF), 0) << "THF";
      EXPECT_EQ(firstDifference(*f.YF, *p.YF), 0) << "YF";
      EXPECT_EQ(firstDifference(*f.K, *p.K), 0) << "K";
      for (int i = 1; i <= MAIN::MAXSIGNAL; ++i)
        ASSERT_EQ((*f.FLAGS)[i].data, (*p.FLAGS)[i].data) << "classes at " << i;
    }
    EXPECT_EQ(firstDifference(*fast.RAW, *plain.RAW), 0) << "RAW";
  }
};

// Two realizations on the same arrays, as a task runs them: the second
// reads what the first left where a window reaches past the stored input.
TEST_P(ChainFastPaths, SameArraysAndLogsAsTheStraightforwardPaths) {
  const ChainCase& c = GetParam();
  const AHPARAM r = recordOf(c);
  const int L = 300;
  unsigned seed = 500;
  long givenBack = 0;  // outputs a fallback gave back, whose values the fast path skipped
  for (SIGNALKIND kind : ALLKINDS) {
    SCOPED_TRACE(nameOf(kind));
    passtest::ScratchDir dir;
    chaintest::ChainRig fast, plain;
    for (int realization = 1; realization <= 2; ++realization) {
      const auto X = signalOf(kind, L, seed++);
      *fast.X = *X;
      *plain.X = *X;
      fast.run(*c.desc, r, L, c.prel);
      const auto fastLogs = logsOf(*c.desc);
      onPlainPaths([&] {
        plain.run(*c.desc, r, L, c.prel);
        return 0;
      });
      const auto plainLogs = logsOf(*c.desc);
      expectSameArrays(fast, plain, c.desc->PASSES);
      for (const auto& [name, text] : plainLogs) {
        EXPECT_FALSE(text.empty()) << name;
        EXPECT_TRUE(fastLogs.at(name) == text) << name << " differs";
        if (name.find("Pass") != std::string::npos)
          for (std::size_t at = text.find("FALSE"); at != std::string::npos;
               at = text.find("FALSE", at + 1))
            ++givenBack;
      }
      if (HasFailure()) return;
    }
  }
  if (c.desc->LINK[0] != ADAPTIVE::FALLBACK::NONE) {
    EXPECT_GT(givenBack, 0) << "no output given back: the skipped values went untested";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ChainFastPaths, ::testing::ValuesIn(CHAIN_CASES));

}  // namespace
