// Properties of the two- and three-pass chains over a table of drivers and
// window sizes: every output index of every pass produced exactly once (the
// robust head excepted), windows of one sample give back the input, and no
// output depends on input later than the chain's delay.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "adaptive/CHAIN.h"
#include "chain_support.h"

namespace {

using namespace chaintest;
using namespace passtest;
namespace CH = ADAPTIVE::CHAINS;

struct ChainCase {
  const CHAINDESC* desc;
  int nmad;
  FILTERPARAM prf, prf2;
  int prel;  // prefilter window (median)
};

std::string describe(const ChainCase& c) {
  return std::string(c.desc->NAME) + " NMAD " + std::to_string(c.nmad) + " PRF " +
         std::to_string(c.prf.SCANSZ) + " PRF2 " + std::to_string(c.prf2.SCANSZ) + " prefilter " +
         std::to_string(c.prel);
}

void PrintTo(const ChainCase& c, std::ostream* os) { *os << describe(c); }

// Odd and even smoothers, NMAD 1 and 5, prefilters of 1, 3 and 5.
const ChainCase CASES[] = {
    {&CH::ADHAMPMODTP, 5, filt(2, 3), filt(2, 7), 0},
    {&CH::ADHAMPTP, 5, filt(1, 4), filt(2, 6), 0},
    {&CH::LOMQUIL_ADHAMPMODTP, 1, filt(2, 3), filt(1, 5), 0},
    {&CH::ROBADHAMPMOD, 5, filt(2, 3), filt(2, 7), 1},
    {&CH::ROBADHAMPMOD, 5, filt(1, 4), filt(2, 6), 3},
    {&CH::SIVORN_ROBADHAMPMOD, 1, filt(2, 3), filt(1, 5), 5},
    {&CH::SIVORN_ROBADHAMPMOD, 5, filt(2, 5), filt(2, 5), 3},
    {&CH::ADHAMPMODTHP, 5, filt(2, 3), filt(2, 7), 0},
    {&CH::DUNVAKE_ADHAMPMODTHP, 1, filt(1, 4), filt(2, 6), 0},
    {&CH::PELZOR_ADHAMPMODTHP, 5, filt(2, 6), filt(1, 2), 0},
    {&CH::ROBADHAMPMODTHP, 5, filt(2, 3), filt(2, 7), 5},
    {&CH::ROBADHAMPMODTHP, 1, filt(1, 4), filt(2, 3), 3},
    {&CH::ROBADHAMPMODTHP, 5, filt(2, 5), filt(1, 5), 1},
};

// The first output index of pass k (1-based): the passes behind pass 1 do
// not read the prefilter, so each starts hP further on.
int firstOutput(const ChainCase& c, int k) { return 1 + (k - 1) * (c.prel / 2); }

bool oneClass(const MAIN::NOISELEVELS& f) {
  return std::count(f.data.begin(), f.data.end(), true) == 1;
}

class ChainCoverage : public ::testing::TestWithParam<ChainCase> {};

TEST_P(ChainCoverage, EveryOutputOfEveryPassOnceAndInOrder) {
  const ChainCase& c = GetParam();
  AHPARAM r = record(c.nmad, c.prf, c.prf2, filt(2, 3));
  r.NSF42 = filt(1, 5);
  const int shortest = ADAPTIVE::CHAINMINLENGTH(*c.desc, filt(2, c.prel), r, r, r);
  for (int L : {shortest, shortest + 1, 2 * shortest + 3, 1000, 27000}) {
    ScratchDir dir;
    MAIN::MASKA = "Cov";
    ChainRig rig;
    rig.fillOutputs();
    noisySignal(*rig.X, L, 3u + L);
    rig.run(*c.desc, r, L, filt(2, c.prel));
    const std::string what = describe(c) + " L " + std::to_string(L);
    for (int k = 1; k <= c.desc->PASSES; ++k) {
      const PassRig& p = rig.P[k - 1];
      const int first = firstOutput(c, k);
      const auto lines = crlfLines(readFile(resultFile(c.desc->FLAGLOG[k - 1].NAME)));
      ASSERT_EQ(int(lines.size()), L - first + 2) << what << " pass " << k;
      for (int o = first; o <= L; ++o) {
        ASSERT_EQ(std::stoi(lines[o - first + 1].substr(0, 6)), o) << what << " pass " << k;
        ASSERT_NE((*p.YF)[o], SENTINEL) << what << " pass " << k << " output " << o;
        ASSERT_NE((*p.K)[o], APERT_SENTINEL) << what << " pass " << k << " output " << o;
        if (c.desc->STORECLASSES[k - 1]) {
          ASSERT_TRUE(oneClass((*p.FLAGS)[o])) << what << " " << o;
        }
      }
      for (int o = 1; o < first; ++o) {
        EXPECT_EQ((*p.YF)[o], SENTINEL) << what << " pass " << k << " head " << o;
        EXPECT_EQ((*p.K)[o], APERT_SENTINEL) << what << " pass " << k << " head " << o;
        if (c.desc->STORECLASSES[k - 1]) {
          EXPECT_FALSE(oneClass((*p.FLAGS)[o])) << what;
        }
      }
      if (L < MAIN::MAXSIGNAL) {
        EXPECT_EQ((*p.YF)[L + 1], SENTINEL) << what << " pass " << k;
      }
      if (k == 1 || c.desc->LINK[k - 2] == ADAPTIVE::FALLBACK::NONE) continue;
      const auto& log = c.desc->CHOICELOG[k - 2];
      const auto choice = crlfLines(readFile(resultFile(log.NAME)));
      ASSERT_EQ(int(choice.size()), L - first + 2) << what << " choices of pass " << k;
      for (int o = first; o <= L; ++o)
        ASSERT_EQ(std::stoi(choice[o - first + 1].substr(0, log.DATAWIDTH)), o) << what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ChainCoverage, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<ChainCase>& info) {
                           return std::to_string(info.index) + "_" + info.param.desc->NAME;
                         });

// Level filters and the prefilter of one sample: every pass gives back its
// input, so the chain gives back the signal.
TEST(ChainIdentity, WindowsOfOneReturnTheInput) {
  const FILTERPARAM ones[] = {filt(0, 1), filt(1, 1), filt(2, 1), {18, 1, 0, 2.0, 0}};
  for (const ChainCase& c : CASES) {
    AHPARAM r = record(c.nmad, c.prf, c.prf2, ones[0]);
    for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = ones[k % 4];
    ScratchDir dir;
    ChainRig rig;
    const int L = 1500;
    noisySignal(*rig.X, L, 31);
    rig.run(*c.desc, r, L, filt(2, 1));
    int filtered = 0;
    for (int k = 1; k <= c.desc->PASSES; ++k)
      for (int i = 1; i <= L; ++i) {
        ASSERT_EQ(rig.out(k)[i], (*rig.X)[i]) << describe(c) << " pass " << k << " index " << i;
        filtered += (*rig.P[k - 1].K)[i] == 1;
      }
    EXPECT_GT(filtered, 0) << describe(c);
  }
}

// The last pass's output o reads no input after o + D1 + D2 (+ D3): D1
// with the prefilter's half, each pass's level filters reaching exactly
// its own delay ahead.
TEST(ChainCausality, OutputsIgnoreInputBeyondTheChainsDelay) {
  const int L = 1200, m = 600;
  for (const ChainCase& c : CASES) {
    AHPARAM r = record(c.nmad, c.prf, c.prf2, filt(1, 1));
    const int D = ADAPTIVE::PASSDELAY(r);
    for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = filt(1, 2 * D + 1);
    r.T11 = 1e300;  // the lowest class filters too
    const int total = c.desc->PASSES * D + c.prel / 2;
    ScratchDir dir;
    ChainRig a, b;
    noisySignal(*a.X, L, 6);
    *b.X = *a.X;
    for (int i = m + 1; i <= L; ++i) (*b.X)[i] += 0.7;
    a.run(*c.desc, r, L, filt(2, c.prel));
    b.run(*c.desc, r, L, filt(2, c.prel));
    const int n = c.desc->PASSES;
    for (int o = 1; o <= m - total; ++o) ASSERT_EQ(a.out(n)[o], b.out(n)[o]) << describe(c) << " " << o;
    bool differs = false;
    for (int o = m - total + 1; o <= m + total; ++o) differs |= a.out(n)[o] != b.out(n)[o];
    EXPECT_TRUE(differs) << describe(c);
  }
}

}  // namespace
