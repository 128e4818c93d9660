// The PLA-driven filter: edge marking, the two threshold rules, the PLA
// against a reference built from the formulas, both switching modes, spike
// detection and the console rows of each program family.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "adaptive/DISPATCH.h"
#include "adaptive/PLA.h"
#include "library/FLTSCAN.h"
#include "library/FLTSCAN_HYBRID.h"
#include "tests/approx_support.h"
#include "tests/example_records.h"
#include "tests/filter_fixture.h"

namespace {

using namespace approxtest;
using ADAPTIVE::CONSOLEVARIANT;
using ADAPTIVE::PLACHOICE;
using MAIN::ADFILTERPARAM;

// Edge marking with SCAN 5 (N = 5) and TH 0.5 of a PLA of 21 samples that
// holds `left` at 6..10, `centre` at 11 and `right` at 12..16, 0 elsewhere.
struct MarkCase {
  // Label put into the failure messages, since the cases share one loop.
  const char* name;
  double left, centre, right;
  // A crossing gives half the swing between the two sides: for the rising edge (0.8 - (-0.8)) / 2
  // = 0.8. Without one the magnitude stays, |-0.3| = 0.3.
  double marked;  // sample 11 afterwards
};

TEST(EdgeMarking, HalfTheSwingAcrossAnEdgeOrTheMagnitude) {
  const MarkCase cases[] = {
      {"rising edge", -0.8, 0.0, 0.8, 0.8},
      {"falling edge", 0.8, 0.0, -0.8, 0.8},
      {"no edge reaches the threshold", -0.3, -0.3, -0.3, 0.3},
  };
  for (const MarkCase& c : cases) {
    auto z = signal();
    for (int i = 6; i <= 10; ++i) (*z)[i] = c.left;
    (*z)[11] = c.centre;
    for (int i = 12; i <= 16; ++i) (*z)[i] = c.right;
    (*z)[3] = -0.7;
    (*z)[19] = -0.9;
    // The marking works in place. With a reach of N = 5 on each side it can rewrite only samples
    // 6..16 of 21, so the negative values put at 3 and 19 lie outside it.
    ADAPTIVE::INDEDGEZPAR(*z, 21, 5, 0.5);
    // Samples 6..10 were rewritten before 11 was reached: 11 still sees
    // the signed values on its left.
    EXPECT_NEAR((*z)[11], c.marked, 1e-15) << c.name;
    EXPECT_EQ((*z)[3], -0.7) << c.name << ": the first 5 samples keep their sign";
    EXPECT_EQ((*z)[19], -0.9) << c.name << ": the last 5 samples keep their sign";
    // Inside the marked range a result is either a magnitude or a swing value built on top of the
    // threshold, so no sign may survive there.
    for (int i = 6; i <= 16; ++i) EXPECT_GE((*z)[i], 0.0) << c.name << " " << i;
  }
}

TEST(EdgeMarking, ASignalOfAtMostTwiceTheReachStaysAsItWas) {
  auto z = signal();
  // With 10 samples and a reach of 5 the range 6..5 is empty. The alternating signs would betray
  // any sample that was touched, because marking removes the minus.
  for (int i = 1; i <= 10; ++i) (*z)[i] = i % 2 ? -0.8 : 0.8;
  const ARRAYOFSIGNAL before = *z;
  ADAPTIVE::INDEDGEZPAR(*z, 10, 5, 0.5);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ((*z)[i], before[i]) << i;
}

// Thresholds TH 0.3 and TH1 0.6, then a pair with TH above TH1, where the
// tests run in their fixed order.
TEST(PlaThresholds, HardSwitchingAndFoshShapeAtTheirBoundaries) {
  // The two rules part at the upper threshold: a value equal to th1 = 0.6 already selects DPF1,
  // yet its shape is still 0.4 and becomes 1.0 only above 0.6. With the pair swapped, 0.5 lies
  // below th = 0.6 and above th1 = 0.3: the choice lets the th test win and gives NSF, the shape
  // lets the th1 test win and gives 1.0.
  const struct {
    double absz, th, th1;
    PLACHOICE choice;
    double p;
  } cases[] = {
      {0.0, 0.3, 0.6, PLACHOICE::NSF, 0.0},  {0.29, 0.3, 0.6, PLACHOICE::NSF, 0.0},
      {0.3, 0.3, 0.6, PLACHOICE::DPF, 0.4},  {0.45, 0.3, 0.6, PLACHOICE::DPF, 0.4},
      {0.6, 0.3, 0.6, PLACHOICE::DPF1, 0.4}, {0.61, 0.3, 0.6, PLACHOICE::DPF1, 1.0},
      {0.5, 0.6, 0.3, PLACHOICE::NSF, 1.0},  {0.2, 0.6, 0.3, PLACHOICE::NSF, 0.0},
      {0.6, 0.6, 0.3, PLACHOICE::DPF1, 1.0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ADAPTIVE::HARDSWITCHCHOICE(c.absz, c.th, c.th1), c.choice)
        << c.absz << " " << c.th << " " << c.th1;
    EXPECT_EQ(ADAPTIVE::FOSHSHAPE(c.absz, c.th, c.th1), c.p) << c.absz << " " << c.th << " " << c.th1;
  }
}

// A noisy step with impulses, as the filter sees it in a task.
void noisyStep(ARRAYOFSIGNAL& t, ARRAYOFSIGNAL& x, int L) {
  // The fixed seed gives each test that asks for the same length the same signal.
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> u(-0.3, 0.3);
  for (int i = 1; i <= L; ++i) {
    t[i] = i;
    // The level changes after L / 2, so with 160 samples the step starts at 81. About one sample
    // in seventeen gets an impulse of 2, well above the noise of 0.3.
    x[i] = (i > L / 2 ? 1.0 : 0.0) + u(gen) + (gen() % 17 == 0 ? 2.0 : 0.0);
  }
}

// The flag picks the mode: 0 switches between three fixed filters, 1 shapes a FOSH filter for each
// sample, and the tests use 2 as a value that selects neither.
ADFILTERPARAM exampleRecord(int flag) { return examplerec::plaDriven(flag); }

// Takes its own copy because nth_element reorders the values. The window must not be empty; for 5
// values the element at index 2 is the median.
double median(std::vector<double> w) {
  std::nth_element(w.begin(), w.begin() + w.size() / 2, w.end());
  return w[w.size() / 2];
}

// The PLA from its definition: the 5-sample median as pre-filter, the
// Z-parameter of every frozen window, then the edge marking against TH1.
std::vector<double> referencePla(const ARRAYOFSIGNAL& x, int L, double TH) {
  const int S = 5;
  auto yprel = signal();
  // The whole pre-filtered signal has to exist before the next loop, whose windows also read it at
  // samples after i.
  for (int i = 1; i <= L; ++i) (*yprel)[i] = median(frozenWindow(x, L, S, i));
  std::vector<double> z(L + 1, 0.0);
  for (int i = 1; i <= L; ++i) {
    const auto w = frozenWindow(x, L, S, i);
    const auto wp = frozenWindow(*yprel, L, S, i);
    double ms = 0.0, sm = 0.0;
    for (int k = 0; k < S; ++k) {
      sm = std::fabs(w[k] - wp[k]) + sm;
      // The signed differences add up in ms and their magnitudes in sm, so the quotient stays
      // within -1..1. For a window 1 1 6 1 1 whose pre-filtered values are all 1, ms is -5 and sm
      // is 5, giving -1.
      ms = (ms + wp[k]) - w[k];
    }
    // A window that equals its pre-filtered copy has sm = 0; it counts as 0 instead of dividing 0
    // by 0.
    z[i] = sm == 0.0 ? 0.0 : ms / sm;
  }
  // Integer divisions: 5 / 2 + 5 / 4 + 2 = 2 + 1 + 2 = 5 samples on each side.
  const int N = S / 2 + S / 4 + 2;
  // Results go into a copy so that the extremes below are always taken from the signed, unmarked
  // values. The first and last N samples keep what the copy gave them.
  std::vector<double> marked = z;
  for (int i = N + 1; i <= L - N; ++i) {
    // The end iterators are exclusive: this side covers i - N .. i - 1 and the other i + 1 .. i +
    // N, so sample i itself takes no part.
    const double max1 = *std::max_element(z.begin() + i - N, z.begin() + i);
    const double min1 = *std::min_element(z.begin() + i - N, z.begin() + i);
    const double max2 = *std::max_element(z.begin() + i + 1, z.begin() + i + N + 1);
    const double min2 = *std::min_element(z.begin() + i + 1, z.begin() + i + N + 1);
    marked[i] = std::fabs(z[i]);
    // With TH = 0.6, a minimum of -0.8 before and a maximum of 0.8 after, this is (0.2 + 0.2) *
    // 0.5 + 0.6 = 0.8. If the falling test below holds as well, it overwrites this value, so the
    // order of the two lines matters.
    if (max2 - TH >= 0 && TH + min1 <= 0) marked[i] = (max2 - TH - (TH + min1)) * 0.5 + TH;
    if (max1 - TH >= 0 && TH + min2 <= 0) marked[i] = (max1 - TH - (TH + min2)) * 0.5 + TH;
  }
  return marked;
}

// Owns the arrays of one filter run, indexed from 1. A test fills X, and T where it checks the
// dumps, then calls run and reads the results from the same members.
struct PlaRig {
  std::unique_ptr<ARRAYOFSIGNAL> T = signal(), X = signal(), YN = signal(), YD = signal(),
                                 YPREL = signal(), Z = signal(), Z1 = signal(), YF = signal();
  std::unique_ptr<MAIN::ARRAYOFAPERT> K = std::make_unique<MAIN::ARRAYOFAPERT>();
  void run(const ADFILTERPARAM& a, int L, CONSOLEVARIANT console) {
    ADAPTIVE::ADFILTERING(*T, *X, *YN, *YD, *YPREL, *Z, *Z1, *YF, *K, a,
                          static_cast<std::int16_t>(L), console);
  }
};

TEST(PlaDrivenFilter, PlaDumpAgreesWithTheReferenceAndTheSecondaryTypeZeroCopiesIt) {
  Workplace place;
  const int L = 160;
  PlaRig rig;
  noisyStep(*rig.T, *rig.X, L);
  ADFILTERPARAM a = exampleRecord(0);
  // Type 0 turns the secondary filter into a copy, which is why both dumps and Z1 can be held
  // against the same reference.
  a.PLA.SECD = makeFilter(0, 3);
  rig.run(a, L, CONSOLEVARIANT::WORKBENCH);
  // 0.6 has to equal the record's TH1, the threshold used for the edge marking.
  const std::vector<double> ref = referencePla(*rig.X, L, 0.6);
  auto expected = signal();
  for (int i = 1; i <= L; ++i) (*expected)[i] = ref[i];
  const std::string pl = readFile("RESULT/tst.pl");
  // Compares the text of the dump, so its number format and line ends count as well as the values.
  EXPECT_EQ(pl, signalDump(*rig.T, *expected, L));
  for (int i = 1; i <= L; ++i) EXPECT_NEAR((*rig.Z1)[i], ref[i], 1e-15) << i;
  EXPECT_EQ(readFile("RESULT/tst.pls"), pl);
  EXPECT_EQ(readFile("RESULT/tst.pq"), pl) << "PLA type 0 with edge marking";
}

TEST(PlaDrivenFilter, HardSwitchingTakesTheFilterOfEachSamplesPla) {
  Workplace place;
  const int L = 160;
  PlaRig rig;
  noisyStep(*rig.T, *rig.X, L);
  const ADFILTERPARAM a = exampleRecord(0);
  rig.run(a, L, CONSOLEVARIANT::WORKBENCH);
  // The rig keeps the outputs of the noise suppression and detail filters in YN and YD but has no
  // array for the third filter, so its output is computed again here.
  auto dpf1 = signal();
  ADAPTIVE::FILTERING(*rig.X, *dpf1, a.DPF1, 1, L, CONSOLEVARIANT::WORKBENCH);
  int taken[3] = {0, 0, 0};
  for (int i = 1; i <= L; ++i) {
    // The magnitude is needed because marking leaves the samples at both ends signed.
    const double absz = std::fabs((*rig.Z)[i]);
    switch (ADAPTIVE::HARDSWITCHCHOICE(absz, a.TH, a.TH1)) {
      case PLACHOICE::NSF:
        EXPECT_EQ((*rig.YF)[i], (*rig.YN)[i]) << i;
        // K holds the window size of the filter taken: 7, 3 or 5 for the three choices.
        EXPECT_EQ((*rig.K)[i], 7) << i;
        ++taken[0];
        break;
      case PLACHOICE::DPF:
        EXPECT_EQ((*rig.YF)[i], (*rig.YD)[i]) << i;
        EXPECT_EQ((*rig.K)[i], 3) << i;
        ++taken[1];
        break;
      case PLACHOICE::DPF1:
        EXPECT_EQ((*rig.YF)[i], (*dpf1)[i]) << i;
        EXPECT_EQ((*rig.K)[i], 5) << i;
        ++taken[2];
        break;
    }
  }
  // Without this check a signal that never reaches one of the branches would let the test pass
  // without having tried it.
  for (int c = 0; c < 3; ++c) EXPECT_GT(taken[c], 0) << "choice " << c << " never taken";
  EXPECT_NE(readFile("RESULT/tst.pls"), readFile("RESULT/tst.pl")) << "a median smooths the PLA";
}

TEST(PlaDrivenFilter, AdaptiveFoshShapesEachSampleAndRecordsItsWindow) {
  Workplace place;
  const int L = 160;
  PlaRig rig;
  noisyStep(*rig.T, *rig.X, L);
  // A mark that no filter of this signal would leave on every sample; finding it intact afterwards
  // shows that YN and YD were not written.
  for (int i = 1; i <= L; ++i) (*rig.YN)[i] = (*rig.YD)[i] = -7.0;
  const ADFILTERPARAM a = exampleRecord(1);
  rig.run(a, L, CONSOLEVARIANT::WORKBENCH);
  MAIN::ARRAYOFSCAN W;
  for (int i = 1; i <= L; ++i) {
    FLTSCAN::APER(W, *rig.X, 5, static_cast<std::int16_t>(i), L);
    // The shape is worked out anew for each sample as 0, 0.4 or 1, while the window stays 5 long,
    // so K is the same throughout.
    const double p = ADAPTIVE::FOSHSHAPE(std::fabs((*rig.Z)[i]), a.TH, a.TH1);
    EXPECT_EQ((*rig.YF)[i], FLTSCAN::FOSHF(W, 5, p)) << i;
    EXPECT_EQ((*rig.K)[i], 5) << i;
    EXPECT_EQ((*rig.YN)[i], -7.0) << "the fixed filters do not run";
  }
}

// On a constant the pre-filter changes nothing, so the PLA is 0 everywhere. That lies below the
// lower threshold, which means the noise suppression filter in mode 0 and shape 0 in mode 1.
TEST(PlaDrivenFilter, AConstantComesThroughUnchangedInBothModes) {
  for (int flag : {0, 1}) {
    Workplace place;
    const int L = 60;
    PlaRig rig;
    for (int i = 1; i <= L; ++i) (*rig.X)[i] = 1.0;
    rig.run(exampleRecord(flag), L, CONSOLEVARIANT::WORKBENCH);
    for (int i = 1; i <= L; ++i) {
      EXPECT_EQ((*rig.Z1)[i], 0.0) << flag << " " << i;
      EXPECT_EQ((*rig.YF)[i], 1.0) << flag << " " << i;
      EXPECT_EQ((*rig.K)[i], flag == 0 ? 7 : 5) << "the noise suppression filter, or FOSH's window";
    }
  }
}

TEST(PlaDrivenFilter, AnotherFlagStopsAfterTheDumps) {
  Workplace place;
  const int L = 40;
  PlaRig rig;
  noisyStep(*rig.T, *rig.X, L);
  for (int i = 1; i <= L; ++i) {
    (*rig.YF)[i] = -3.0;
    (*rig.K)[i] = 9;
  }
  rig.run(exampleRecord(2), L, CONSOLEVARIANT::WORKBENCH);
  // The dump holds one line more than there are samples, 41 here. Its full length shows that the
  // run got as far as the secondary PLA before it stopped.
  EXPECT_EQ(crlfLines(readFile("RESULT/tst.pls")).size(), L + 1u);
  for (int i = 1; i <= L; ++i) {
    EXPECT_EQ((*rig.YF)[i], -3.0);
    EXPECT_EQ((*rig.K)[i], 9);
  }
}

struct ConsoleCase {
  CONSOLEVARIANT variant;
  int flag;
  std::vector<std::string> lines;
};

TEST(PlaDrivenFilter, ShowsTheProgressRowsOfItsProgramFamily) {
  // Shared by the two real-time variants, which print a "Filtering... " row after each filter's
  // heading where the workbench prints the heading alone.
  const std::vector<std::string> realTimeHard = {
      "<<<<< Preliminary (for Z-parameter)", "Filtering... ", "Calculating PLA... ",
      "<<<<< Secondary filtering of PLA", "Filtering... ", "Noise suppression", "Filtering... ",
      "procesing by filter with immediate properties", "Filtering... ",
      "Detail preservation filtering", "Filtering... ", "Hard-switching..."};
  const ConsoleCase cases[] = {
      {CONSOLEVARIANT::WORKBENCH, 0,
       {"<<<<< Preliminary filtering (for Z-parameter)", "<<<<< Calculating PLA ...",
        "<<<<< Secondary filtering of PLA", "Noise suppression",
        "procesing by filter with immediate properties", "Detail preservation filtering",
        "Hard-switching..."}},
      {CONSOLEVARIANT::WORKBENCH, 1,
       {"<<<<< Preliminary filtering (for Z-parameter)", "<<<<< Calculating PLA ...",
        "<<<<< Secondary filtering of PLA", "Adaptive FOSH-filtering..."}},
      {CONSOLEVARIANT::THREEPASS, 0, realTimeHard},
      {CONSOLEVARIANT::TWOPASS, 0, realTimeHard},
      {CONSOLEVARIANT::TWOPASS, 1,
       {"<<<<< Preliminary (for Z-parameter)", "Filtering... ", "Calculating PLA... ",
        "<<<<< Secondary filtering of PLA", "Filtering... ", "Adaptive FOSH-filtering..."}},
  };
  for (const ConsoleCase& c : cases) {
    // A new workplace for each case, as the captured rows are compared as a whole and in order.
    Workplace place;
    PlaRig rig;
    noisyStep(*rig.T, *rig.X, 30);
    rig.run(exampleRecord(c.flag), 30, c.variant);
    EXPECT_EQ(place.consoleLines(), c.lines) << int(c.variant) << " flag " << c.flag;
  }
}

// Spike detection on a constant 1 of 40 samples with one impulse at 20.
struct SpikeRig {
  std::unique_ptr<ARRAYOFSIGNAL> T = signal(), XNS = signal(), YPREL = signal(), Z = signal(),
                                 Z1 = signal();
  std::unique_ptr<MAIN::ARROFSP> POS = std::make_unique<MAIN::ARROFSP>(),
                                 NEG = std::make_unique<MAIN::ARROFSP>();
  static constexpr int L = 40;
  explicit SpikeRig(double impulse) {
    for (int i = 1; i <= L; ++i) (*XNS)[i] = 1.0;
    (*XNS)[20] = 1.0 + impulse;
  }
  void run(const ADFILTERPARAM& a, CONSOLEVARIANT console) {
    ADAPTIVE::INDSPIKE(*T, *XNS, *YPREL, *Z, *Z1, *POS, *NEG, a, L, console);
  }
};

ADFILTERPARAM spikeRecord() {
  ADFILTERPARAM a = exampleRecord(0);
  a.PLA.SPDET = 1;
  a.TH = 0.3;
  a.TH1 = 0.5;
  return a;
}

TEST(SpikeDetection, FindsAnImpulseFromBothPlaSignalsAndRepairsIt) {
  const struct {
    double impulse;
    bool upward;
    // The report line of sample 18, the first whose 5-sample window reaches the impulse at 20.
    const char* line18;
  } cases[] = {
      {5.0, true, "i:   18 Pos: 1 ip:  20 Neg: 0 in:  19"},
      {-5.0, false, "i:   18 Pos: 0 ip:  19 Neg: 1 in:  20"},
  };
  for (const auto& c : cases) {
    Workplace place;
    SpikeRig rig(c.impulse);
    rig.run(spikeRecord(), CONSOLEVARIANT::WORKBENCH);
    // The PLA takes the opposite sign of the impulse, because the signal is subtracted from its
    // pre-filtered value: (1 - 6) / 5 = -1 for an upward one.
    const double sign = c.upward ? -1.0 : 1.0;
    for (int i = 1; i <= SpikeRig::L; ++i) {
      // A window of 5 reaches two samples to each side, so the impulse at 20 shows at 18..22, and
      // all five samples get the flag, not just the impulse itself.
      const bool near = i >= 18 && i <= 22;
      EXPECT_EQ((*rig.Z)[i], near ? sign : 0.0) << i;
      EXPECT_EQ((*rig.Z1)[i], near ? sign * 0.2 : 0.0) << i;
      EXPECT_EQ((*rig.POS)[i], near && c.upward ? 1 : 0) << i;
      EXPECT_EQ((*rig.NEG)[i], near && !c.upward ? 1 : 0) << i;
      EXPECT_EQ((*rig.XNS)[i], 1.0) << i << ": the 5-sample median";
    }
    const auto report = crlfLines(readFile("RESULT/tst.sd"));
    // Stops the test here on a wrong count, since the lines below index into the report. Index 0
    // belongs to sample 1, so report[17] is sample 18.
    ASSERT_EQ(report.size(), 40u);
    EXPECT_EQ(report[0], "i:    1 Pos: 0 ip:   0 Neg: 0 in:   0");
    EXPECT_EQ(report[16], "i:   17 Pos: 0 ip:   0 Neg: 0 in:   0");
    EXPECT_EQ(report[17], c.line18);
  }
}

TEST(SpikeDetection, ReportGrowsByOneLinePerSampleAndCall) {
  Workplace place;
  SpikeRig rig(5.0);
  rig.run(spikeRecord(), CONSOLEVARIANT::WORKBENCH);
  // The signal is already repaired by now; the report still gains its 40 lines, so they do not
  // depend on a spike being found.
  rig.run(spikeRecord(), CONSOLEVARIANT::WORKBENCH);
  EXPECT_EQ(crlfLines(readFile("RESULT/tst.sd")).size(), 80u);
}

TEST(SpikeDetection, OffWritesNoFileAndChangesNothing) {
  Workplace place;
  SpikeRig rig(5.0);
  ADFILTERPARAM a = spikeRecord();
  a.PLA.SPDET = 0;
  (*rig.POS)[3] = 1;
  // The impulse is still present, so with detection on this run would repair sample 20 and set its
  // PLA to -1.
  rig.run(a, CONSOLEVARIANT::WORKBENCH);
  EXPECT_EQ((*rig.XNS)[20], 6.0);
  EXPECT_EQ((*rig.POS)[3], 1);
  EXPECT_EQ((*rig.Z)[20], 0.0);
  EXPECT_FALSE(std::filesystem::exists("RESULT/tst.sd"));
}

TEST(SpikeDetection, RealTimeRowsComeAfterTheReportIsOpened) {
  Workplace place;
  SpikeRig rig(5.0);
  rig.run(spikeRecord(), CONSOLEVARIANT::THREEPASS);
  // The PLA row appears twice because detection works with two PLA signals, Z and Z1.
  EXPECT_EQ(place.consoleLines(),
            (std::vector<std::string>{"<<<<< Spike Detecting", "<<<<< Preliminary (for Z-parameter)",
                                      "Filtering... ", "Calculating PLA... ", "Calculating PLA... ",
                                      "Filtering... "}));
}

}  // namespace
