// Properties of one adaptive Hampel pass: index arithmetic of the steps and
// drain stages, a whole-signal reference, identity, causality, coverage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "adaptive/HAMPPASS.h"
#include "pass_support.h"
#include "platform/rterror.h"

namespace {

using namespace passtest;
using ADAPTIVE::AHPASS;

// ---- index arithmetic on the unit itself --------------------------------

// Warm-up as the one-pass driver does it: the buffer's start holds the input.
void startPass(AHPASS& P, Rig& rig, const AHPARAM& r, std::int16_t L, int copy) {
  for (int i = 1; i <= copy; ++i) (*rig.SIG)[i] = (*rig.X)[i];
  ADAPTIVE::PASSOPEN(P, rig.arrays(), r, L);
  ADAPTIVE::PASSWARMUP(P, r.TH);
}

void prefillSeries(Rig& rig) {
  for (int i = 1; i <= 40; ++i) (*rig.YRES)[i] = (*rig.TH)[i] = (*rig.YRESF)[i] = (*rig.THF)[i] = SENTINEL;
  rig.prefillOutputs();
}

TEST(PassIndices, WorkedExampleOfUnequalSmoothers) {
  Rig rig;
  noisySignal(*rig.X, 10, 1);
  prefillSeries(rig);
  const AHPARAM r = record(5, filt(1, 3), filt(1, 7), filt(2, 3));
  EXPECT_EQ(ADAPTIVE::PASSDELAY(r), 5);
  EXPECT_EQ(ADAPTIVE::STARTFLT(r, 0), 6);
  EXPECT_EQ(ADAPTIVE::STARTFLT(r, 1), 7);
  AHPASS P;
  startPass(P, rig, r, 10, 9);
  EXPECT_NE((*rig.YRES)[7], SENTINEL);
  EXPECT_EQ((*rig.YRES)[8], SENTINEL);
  EXPECT_EQ((*rig.YRESF)[1], (*rig.YRES)[1]);  // the alignment copy
  EXPECT_EQ((*rig.YRESF)[2], (*rig.YRES)[2]);
  EXPECT_EQ((*rig.YRESF)[3], SENTINEL);
  EXPECT_EQ((*rig.THF)[1], SENTINEL);

  (*rig.YRES)[4] = (*rig.TH)[4] = SENTINEL;
  EXPECT_EQ(ADAPTIVE::PASSINPUT(P, (*rig.X)[6], 6), 1);
  EXPECT_EQ(P.SCANINDEX, 4);
  EXPECT_NE((*rig.YRES)[4], SENTINEL);
  EXPECT_NE((*rig.TH)[4], SENTINEL);
  EXPECT_NE((*rig.YRESF)[3], SENTINEL);
  EXPECT_EQ((*rig.YRESF)[4], SENTINEL);
  EXPECT_NE((*rig.THF)[1], SENTINEL);
  EXPECT_EQ((*rig.THF)[2], SENTINEL);
  EXPECT_NE((*rig.YF)[1], SENTINEL);
  EXPECT_EQ((*rig.YF)[2], SENTINEL);

  EXPECT_EQ(ADAPTIVE::PASSINPUT(P, (*rig.X)[7], 7), 2);
  EXPECT_NE((*rig.YRESF)[4], SENTINEL);
  EXPECT_NE((*rig.THF)[2], SENTINEL);
  for (int i = 8; i <= 10; ++i) EXPECT_EQ(ADAPTIVE::PASSINPUT(P, (*rig.X)[i], i), i - 5);

  EXPECT_EQ(ADAPTIVE::PASSMADEND(P), 8);
  EXPECT_EQ((*rig.YRES)[9], (*rig.YRES)[7]);
  EXPECT_EQ((*rig.YRES)[10], (*rig.YRES)[6]);
  EXPECT_EQ(ADAPTIVE::PASSMADENDSTEP(P, 9), 6);
  EXPECT_EQ(ADAPTIVE::PASSMADENDSTEP(P, 10), 7);
  EXPECT_EQ(ADAPTIVE::PASSSMOOTHEND(P), 8);
  EXPECT_EQ((*rig.YRESF)[10], (*rig.YRESF)[8]);  // mirrored about 9
  EXPECT_EQ((*rig.THF)[8], (*rig.THF)[6]);       // mirrored about 7
  EXPECT_EQ((*rig.THF)[10], (*rig.THF)[4]);
  for (int o = 8; o <= 10; ++o) ADAPTIVE::PASSSMOOTHENDSTEP(P, o);
  for (int o = 1; o <= 10; ++o) EXPECT_NE((*rig.YF)[o], SENTINEL) << o;
  EXPECT_EQ((*rig.YF)[11], SENTINEL);
}

// A MAD window of 1 gives the MAD-end stage no step and so no index of its
// own: the smoothing-end stage continues after the last output produced.
// Behind a prefilter of 3 the last real-time scan index is LSIGNAL - 1, so
// that output is not LSIGNAL - max(h1, h2).
TEST(PassIndices, SmoothingEndFollowsTheLastOutputWhenTheMadEndIsEmpty) {
  Rig rig;
  noisySignal(*rig.X, 10, 2);
  const AHPARAM r = record(1, filt(1, 3), filt(2, 7), filt(2, 3));
  for (int prelhalf : {0, 1}) {
    AHPASS P;
    startPass(P, rig, r, 10, 10);
    for (int i = ADAPTIVE::STARTFLT(r, prelhalf); i <= 10; ++i) ADAPTIVE::PASSSCAN(P, i - prelhalf);
    EXPECT_EQ(P.OUTSIGINDEX, 7 - prelhalf);
    EXPECT_EQ(ADAPTIVE::PASSMADEND(P), 10);
    EXPECT_EQ(ADAPTIVE::PASSSMOOTHEND(P), 8 - prelhalf);
  }
}

// A median smoother selects in place: the next slide drops what the
// selection left in slot 1, not the oldest value.
TEST(PassSmoothing, MedianSmootherKeepsItsReorderedWindow) {
  Rig rig;
  AHPARAM r = record(3, filt(2, 5), filt(1, 3), filt(2, 3));
  MAIN::ARRAYOFSCAN w1, w2;
  const double start[] = {9, 5, 1, 4, 2};
  for (int k = 1; k <= 5; ++k) w1[k] = start[k - 1];
  (*rig.YRES)[20] = 3, (*rig.TH)[20] = 3;
  (*rig.YRES)[21] = 10, (*rig.TH)[21] = 6;
  std::int16_t o = 0;
  ADAPTIVE::FLTHAMPPARAM(*rig.YRES, *rig.YRESF, *rig.TH, *rig.THF, w1, w2, r, 20, o);
  EXPECT_EQ(o, 18);
  EXPECT_EQ((*rig.YRESF)[18], 3);  // median of 5 1 4 2 3, window left 2 1 3 4 5
  EXPECT_EQ((*rig.THF)[19], 1);
  ADAPTIVE::FLTHAMPPARAM(*rig.YRES, *rig.YRESF, *rig.TH, *rig.THF, w1, w2, r, 21, o);
  EXPECT_EQ(o, 19);
  EXPECT_EQ((*rig.YRESF)[19], 4);  // median of 1 3 4 5 10; a time-ordered window gives 3
  EXPECT_EQ((*rig.THF)[20], 3);
}

// ---- an independent whole-signal reference ------------------------------

using Series = std::vector<double>;  // 1-based, element 0 unused

double mean(const Series& w) {
  double s = 0.0;
  for (double v : w) s = v / double(w.size()) + s;
  return s;
}

double orderStat(Series w, std::size_t m) {
  std::sort(w.begin(), w.end());
  return w[m - 1];
}

// The N samples of x a filter sees at o: centred, or frozen at either end.
Series edgeWindow(const ARRAYOFSIGNAL& x, int N, int o, int L) {
  const int h = N / 2;
  const int first = o <= h ? 1 : (o >= L - h + 1 ? L - N + 1 : o - h);
  Series w;
  for (int j = 0; j < N; ++j) w.push_back(x[first + j]);
  return w;
}

struct Reference {
  Series yres, th, yresf, thf, yf;
  std::vector<int> k;
};

int firstBelow(const AHPARAM& r, double e) {
  for (int c = 1; c <= 9; ++c)
    if (e < MAIN::CLASSTHRESHOLD(r, c)) return c;
  return 10;
}

// The pass over the complete signal x[1..L] with mean smoothers and mean
// level filters, from the definitions: statistics on the edge-frozen MAD
// window, the smoothers' windows as the queue the slides make of them
// (warm-up values first), mirrored tails, and the class machine.
Reference reference(const ARRAYOFSIGNAL& x, const AHPARAM& r, int L) {
  const int N = r.NMAD, B1 = r.PRF.SCANSZ, B2 = r.PRF2.SCANSZ;
  const int hM = N / 2, h1 = B1 / 2, h2 = B2 / 2, hF = std::max(h1, h2);
  Reference R;
  Series raw1(L + 1), raw2(L + 1);
  for (int k = 1; k <= L; ++k) {
    const Series w = edgeWindow(x, N, k, L);
    const double med = orderStat(w, N / 2 + 1);
    Series dev;
    for (double v : w) dev.push_back(std::fabs(v - med));
    raw1[k] = std::fabs(x[k] - med);
    raw2[k] = orderStat(dev, N / 2 + 1) * 1.483 * r.TH;
  }
  R.yres = raw1, R.th = raw2;
  for (int j = 1; j <= hM; ++j) {
    R.yres[L - hM + j] = R.yres[L - hM - j];
    R.th[L - hM + j] = R.th[L - hM - j];
  }
  auto smooth = [&](const Series& warm, const Series& fin, int B, int h, Series& out) {
    out.assign(L + 1, 0.0);
    Series queue(warm.begin() + 1, warm.begin() + 1 + B);
    for (int s = hF + 1; s <= L; ++s) queue.push_back(fin[s]);
    for (int s = hF + 1; s <= L; ++s) {
      const std::size_t t = s - hF - 1;
      out[s - h] = mean(Series(queue.begin() + t + 1, queue.begin() + t + 1 + B));
    }
  };
  smooth(raw1, R.yres, B1, h1, R.yresf);
  smooth(raw2, R.th, B2, h2, R.thf);
  for (int i = 1; i <= std::abs(h1 - h2); ++i) {
    if (B1 < B2)
      R.yresf[i] = raw1[i];
    else
      R.thf[i] = raw2[i];
  }
  for (int j = 1; j <= h1; ++j) R.yresf[L - h1 + j] = R.yresf[L - h1 - j];
  for (int j = 1; j <= h2; ++j) R.thf[L - h2 + j] = R.thf[L - h2 - j];

  R.yf.assign(L + 1, 0.0);
  R.k.assign(L + 1, 0);
  int cls = 1;
  for (int o = 1; o <= L; ++o) {
    const MAIN::FILTERPARAM* f = nullptr;
    if (R.yresf[o] > R.thf[o]) {
      cls = firstBelow(r, R.yresf[o]);
      f = &MAIN::LEVELFILTER(r, 3 * cls - 2);
    } else if (R.thf[o] < MAIN::SWITCHCONST(r, cls)) {
      f = &MAIN::LEVELFILTER(r, 3 * cls);
    } else if (cls > 1) {
      f = &MAIN::LEVELFILTER(r, 3 * cls - 1);
    }
    R.yf[o] = f ? mean(edgeWindow(x, f->SCANSZ, o, L)) : x[o];
    R.k[o] = f ? f->SCANSZ : 0;
  }
  return R;
}

struct Sizes {
  int nmad, b1, b2;
};
const Sizes SIZE_TABLE[] = {
    {5, 3, 7}, {5, 7, 3}, {3, 5, 5}, {1, 3, 5}, {4, 4, 6}, {6, 1, 2}, {2, 9, 3},
};

// Mean level filters of every odd size up to the pass's reach 2D + 1, the
// widest among the noise suppression filters, so that no window reaches
// past what the buffer holds when the output is made.
AHPARAM referenceRecord(const Sizes& s) {
  AHPARAM r = record(s.nmad, filt(1, s.b1), filt(1, s.b2), filt(1, 1));
  const int reach = 2 * ADAPTIVE::PASSDELAY(r) + 1;
  for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = filt(1, 1 + (2 * k) % (reach + 1));
  r.NSF42 = filt(1, reach);
  return r;
}

TEST(PassReference, BitwiseEqualToTheWholeSignalDefinition) {
  for (const Sizes& s : SIZE_TABLE) {
    for (int L : {31, 1000}) {
      ScratchDir dir;
      Rig rig;
      noisySignal(*rig.X, L, 7u + L + s.b1);
      const AHPARAM r = referenceRecord(s);
      rig.run(r, std::int16_t(L));
      const Reference R = reference(*rig.X, r, L);
      int mismatches = 0;
      std::vector<bool> seen(11, false);
      for (int i = 1; i <= L && mismatches < 5; ++i) {
        const bool same = (*rig.YRES)[i] == R.yres[i] && (*rig.TH)[i] == R.th[i] &&
                          (*rig.YRESF)[i] == R.yresf[i] && (*rig.THF)[i] == R.thf[i] &&
                          (*rig.YF)[i] == R.yf[i] && (*rig.K)[i] == R.k[i];
        if (!same) {
          ++mismatches;
          ADD_FAILURE() << "sizes " << s.nmad << "/" << s.b1 << "/" << s.b2 << " L " << L
                        << " index " << i << ": yres " << (*rig.YRES)[i] << " vs " << R.yres[i]
                        << ", th " << (*rig.TH)[i] << " vs " << R.th[i] << ", yresf "
                        << (*rig.YRESF)[i] << " vs " << R.yresf[i] << ", thf " << (*rig.THF)[i]
                        << " vs " << R.thf[i] << ", yf " << (*rig.YF)[i] << " vs " << R.yf[i]
                        << ", k " << int((*rig.K)[i]) << " vs " << R.k[i];
        }
      }
      if (L == 1000 && s.nmad > 1) {  // a MAD window of 1 never sees an outlier
        int apertures = 0;
        for (int i = 1; i <= L; ++i) apertures |= 1 << std::min<int>((*rig.K)[i], 30);
        EXPECT_GT(__builtin_popcount(apertures), 3)
            << "too few filters exercised, sizes " << s.nmad << "/" << s.b1 << "/" << s.b2;
      }
    }
  }
}

// ---- identity and causality ---------------------------------------------

TEST(PassIdentity, LevelWindowsOfOneReturnTheInput) {
  const MAIN::FILTERPARAM ones[] = {filt(0, 1), filt(1, 1), filt(2, 1), {18, 1, 0, 2.0, 0}};
  const Sizes smoothers[] = {{5, 3, 7}, {3, 6, 5}, {1, 5, 5}};
  const int types[] = {2, 1, 18};
  for (const Sizes& s : smoothers) {
    ScratchDir dir;
    Rig rig;
    const int L = 2000;
    noisySignal(*rig.X, L, 11u + s.b1);
    AHPARAM r = record(s.nmad, filt(types[s.b1 % 3], s.b1), filt(types[s.b2 % 3], s.b2), ones[0]);
    r.PRF.P = r.PRF2.P = 2.0;
    for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = ones[k % 4];
    rig.run(r, L);
    int passed = 0;
    for (int i = 1; i <= L; ++i) {
      ASSERT_EQ((*rig.YF)[i], (*rig.X)[i]) << "index " << i;
      ASSERT_LE((*rig.K)[i], 1);
      passed += (*rig.K)[i] == 0;
    }
    EXPECT_LT(passed, L);
  }
}

TEST(PassCausality, OutputsBeforeTheDelayIgnoreLaterInput) {
  const int L = 1000, m = 300;
  for (const Sizes& s : {Sizes{5, 3, 7}, Sizes{3, 5, 5}, Sizes{4, 6, 2}}) {
    AHPARAM r = record(s.nmad, filt(2, s.b1), filt(2, s.b2), filt(1, 1));
    const int D = ADAPTIVE::PASSDELAY(r);
    for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = filt(1, 2 * D + 1);
    r.T11 = 1e300;  // the lowest class filters too, so every output reaches D ahead
    ScratchDir dir;
    Rig a, b;
    noisySignal(*a.X, L, 5);
    noisySignal(*b.X, L, 5);
    for (int i = m + 1; i <= L; ++i) (*b.X)[i] += 0.7;
    a.run(r, L);
    b.run(r, L);
    for (int o = 1; o <= m - D; ++o) ASSERT_EQ((*a.YF)[o], (*b.YF)[o]) << "output " << o;
    EXPECT_NE((*a.YF)[m - D + 1], (*b.YF)[m - D + 1]);
  }
}

// Filters reaching past the newest stored sample read what the array holds:
// zero in a fresh task, the previous realization's sample afterwards.
TEST(PassBuffer, WindowsAheadOfTheInputReadThePreviousRealization) {
  ScratchDir dir;
  Rig rig;
  const int L = 50;
  AHPARAM r = record(3, filt(1, 3), filt(1, 3), filt(2, 3));
  r.IF01 = filt(1, 7);  // reaches 3 ahead, the delay is 2
  r.T11 = 1.0;
  auto lin = [](double a, double last) { return mean(Series{a, a, a, a, a, a, last}); };
  for (int i = 1; i <= L; ++i) (*rig.X)[i] = 1.0;
  rig.run(r, L);
  for (int o = 10; o <= 40; ++o) ASSERT_EQ((*rig.YF)[o], lin(1.0, 0.0)) << o;
  for (int i = 1; i <= L; ++i) (*rig.X)[i] = 2.0;
  rig.run(r, L);
  for (int o = 10; o <= 40; ++o) ASSERT_EQ((*rig.YF)[o], lin(2.0, 1.0)) << o;
  EXPECT_EQ((*rig.YF)[L], mean(Series(7, 2.0)));
}

// ---- coverage through the driver ----------------------------------------

struct CoverageCase {
  int nmad;
  MAIN::FILTERPARAM prf, prf2;
};

int oddUp(int n) { return n / 2 * 2 + 1; }

TEST(PassCoverage, EveryOutputOnceAndInOrder) {
  const CoverageCase cases[] = {
      {5, filt(2, 3), filt(2, 7)}, {5, filt(1, 7), filt(2, 3)}, {3, filt(2, 5), filt(1, 5)},
      {1, filt(2, 3), filt(2, 5)}, {4, filt(2, 4), filt(1, 6)}, {7, filt(2, 1), filt(2, 1)},
      {2, filt(1, 2), filt(2, 3)}, {1, filt(1, 1), filt(1, 1)},
  };
  for (const CoverageCase& c : cases) {
    AHPARAM r = record(c.nmad, c.prf, c.prf2, filt(2, 3));
    r.NSF42 = filt(1, 5);
    const int shortest =
        std::max({oddUp(c.nmad), oddUp(c.prf.SCANSZ), oddUp(c.prf2.SCANSZ), 5});
    for (int L : {shortest, shortest + 1, 2 * shortest + 3, 1000, 27000}) {
      ScratchDir dir;
      Rig rig;
      rig.prefillOutputs();
      noisySignal(*rig.X, L, 3u + L);
      rig.run(r, std::int16_t(L));
      const auto lines = crlfLines(readFile("RESULT/flag1.txt"));
      ASSERT_EQ(int(lines.size()), L + 1) << "NMAD " << c.nmad << " L " << L;
      for (int o = 1; o <= L; ++o) {
        ASSERT_EQ(std::stoi(lines[o].substr(0, 6)), o) << "NMAD " << c.nmad << " L " << L;
        ASSERT_NE((*rig.YF)[o], SENTINEL) << o;
        ASSERT_NE((*rig.K)[o], APERT_SENTINEL) << o;
      }
      if (L < MAIN::MAXSIGNAL) {
        EXPECT_EQ((*rig.YF)[L + 1], SENTINEL);
        EXPECT_EQ((*rig.K)[L + 1], APERT_SENTINEL);
      }
    }
  }
}

TEST(PassCoverage, ShorterThanTheMirrorsReachStops) {
  const AHPARAM r = record(5, filt(2, 3), filt(2, 7), filt(2, 3));
  ScratchDir dir;
  Rig rig;
  noisySignal(*rig.X, 6, 1);
  try {
    rig.run(r, 6);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 201);
  }
}

}  // namespace
