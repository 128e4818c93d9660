// The one-pass filter as the statistic task calls it: its pass flag log,
// its warm-up copy and its file handling.
#include <gtest/gtest.h>

#include "adaptive/ADHAMP.h"
#include "pass_support.h"
#include "platform/rterror.h"

namespace {

using namespace passtest;

// Two spikes on a flat line, filtered with means of 3: the classes follow by
// hand from the smoothed residuals 10/3 (LN2), 1.5 (VLN2) and, where the
// mirrored residual tail meets the second spike, exactly 3 (not below TLN1,
// so LN2); the smoothed thresholds are all 0.
TEST(OnePassFilter, FlagLogOfAShortCaseMatchesTheHandCheckedFile) {
  ScratchDir dir;
  Rig rig;
  const int L = 10;
  const double x[L] = {0, 0, 0, 10, 0, 0, 0, 4.5, 0, 0};
  for (int i = 1; i <= L; ++i) (*rig.X)[i] = x[i - 1];
  AHPARAM r = record(3, filt(1, 3), filt(1, 3), filt(1, 1));
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(r, c) = c;
  for (int c = 1; c <= 10; ++c) MAIN::SWITCHCONST(r, c) = 1.0;
  for (int c = 1; c <= 10; ++c) MAIN::LEVELFILTER(r, 3 * c - 2) = filt(1, 3);
  r.LN01 = r.MN1 = true;  // the pass starts in VLN1 whatever the record says
  rig.run(r, L);

  EXPECT_EQ(readFile("RESULT/flag1.txt"), readFile(KELVORIN_TEST_DATA "/flag1_short.txt"));
  const int apert[L] = {1, 1, 3, 3, 3, 1, 3, 3, 3, 3};
  for (int o = 1; o <= L; ++o) EXPECT_EQ((*rig.K)[o], apert[o - 1]) << o;
  EXPECT_EQ((*rig.YF)[3], 10.0 / 3.0);
  EXPECT_EQ((*rig.YF)[7], 1.5);
  EXPECT_EQ((*rig.YF)[10], 1.5);  // frozen window 4.5, 0, 0 at the end
  EXPECT_EQ((*rig.THF)[10], 0.0);
  EXPECT_EQ((*rig.YRESF)[10], (*rig.YRESF)[8]);
}

// The copy reaches the widest of the noise suppression filters and both
// smoothers, plus the MAD half; each of the three is the widest once.
TEST(OnePassFilter, WarmUpCopyCoversTheWidestWindowAndTheMadHalf) {
  struct Case {
    int nsf, prf, prf2;
  };
  const Case cases[] = {{9, 3, 7}, {3, 9, 7}, {3, 5, 9}};
  for (const Case& c : cases) {
    ScratchDir dir;
    Rig rig;
    for (int i = 1; i <= 20; ++i) (*rig.X)[i] = i;
    for (int i = 1; i <= 20; ++i) (*rig.SIG)[i] = SENTINEL;
    AHPARAM r = record(5, filt(2, c.prf), filt(2, c.prf2), filt(2, 3));
    r.NSF31 = filt(2, c.nsf);
    rig.run(r, 10);
    EXPECT_EQ((*rig.SIG)[11], 11.0) << c.nsf << "/" << c.prf << "/" << c.prf2;  // 9 + 2, past the end
    EXPECT_EQ((*rig.SIG)[12], SENTINEL) << c.nsf << "/" << c.prf << "/" << c.prf2;
  }
}

TEST(OnePassFilter, EveryCallRecreatesTheLog) {
  ScratchDir dir;
  Rig rig;
  noisySignal(*rig.X, 100, 4);
  const AHPARAM r = record(5, filt(2, 3), filt(2, 7), filt(2, 3));
  rig.run(r, 100);
  rig.run(r, 40);
  const auto lines = crlfLines(readFile("RESULT/flag1.txt"));
  ASSERT_EQ(lines.size(), 41u);
  EXPECT_EQ(lines[40].substr(0, 6), "    40");
}

TEST(OnePassFilter, MissingResultFolderStopsAtTheLog) {
  ScratchDir dir;
  std::filesystem::remove("RESULT");
  Rig rig;
  try {
    rig.run(record(5, filt(2, 3), filt(2, 7), filt(2, 3)), 100);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 3);
  }
}

TEST(OnePassFilter, NoiseSuppressionWindowAbove255Stops) {
  ScratchDir dir;
  Rig rig;
  AHPARAM r = record(5, filt(2, 3), filt(2, 7), filt(2, 3));
  r.NSF22.SCANSZ = 256;
  try {
    rig.run(r, 100);
    FAIL() << "no error";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(e.code, 201);
  }
}

}  // namespace
