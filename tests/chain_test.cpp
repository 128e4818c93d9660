// The chain driver against the drivers' worked examples: loop bounds and
// drain stages, the robust head and tail, a hand-checked short case of both
// fallbacks, the fallback invariants, the log files of every driver and the
// shortest signal each accepts.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "adaptive/CHAIN.h"
#include "chain_support.h"
#include "platform/console.h"
#include "platform/numfmt.h"
#include "platform/rterror.h"

namespace {

using namespace chaintest;
using namespace passtest;
namespace CH = ADAPTIVE::CHAINS;

// The output indices of a flag or choice log's data lines.
std::vector<int> loggedIndices(const std::string& file, int width) {
  std::vector<int> v;
  const auto lines = crlfLines(readFile(file));
  for (std::size_t i = 1; i < lines.size(); ++i) v.push_back(std::stoi(lines[i].substr(0, width)));
  return v;
}

// ---- worked examples: loop bounds and drain stages ------------------------

struct StageCase {
  const char* name;
  const CHAINDESC* desc;
  int prel;  // prefilter window (median), 0: none
  int L;
  // Per stage, in the order runByStages records them, the first and last
  // output of passes 1, 2, 3 (last < first: none).
  std::vector<std::vector<std::pair<int, int>>> stages;
};

const std::pair<int, int> NONE{1, 0};
using STAGERANGES = std::vector<std::vector<std::pair<int, int>>>;

// NMAD 5 and smoothers of 3 and 7 in every record (hM 2, hF 3, D 5).
// STARTFLT 6: loop A over inputs 6..10, loop B from 11 where pass 1's
// output 6 gives pass 2's output 1; the flush of a 20-sample signal.
const STAGERANGES TWOPASS20 = {{{1, 5}, NONE},     {{6, 15}, {1, 10}},  {NONE, NONE},
                               {{16, 17}, {11, 12}}, {{18, 20}, {13, 15}}, {NONE, {16, 17}},
                               {NONE, {18, 20}}};
// A prefilter of 3: STARTFLT 7, loop A over 7..12, loop B from 13; pass 2
// starts at index 2. The tail makes pass 1's output 15 and so pass 2's
// output 10, which the scan indices of the drain never reach.
const STAGERANGES ROBUSTTWOPASS20 = {{{1, 6}, NONE},       {{7, 14}, {2, 9}},    {{15, 15}, {10, 10}},
                                     {{16, 17}, {11, 12}}, {{18, 20}, {13, 15}}, {NONE, {16, 17}},
                                     {NONE, {18, 20}}};
// S 6: loops over 6..10, 11..15 and from 16, where pass 3 outputs 1; the
// six drain stages of a 100-sample signal.
const STAGERANGES THREEPASS100 = {
    {{1, 5}, NONE, NONE},          {{6, 10}, {1, 5}, NONE},         {{11, 95}, {6, 90}, {1, 85}},
    {NONE, NONE, NONE},            {{96, 97}, {91, 92}, {86, 87}},  {{98, 100}, {93, 95}, {88, 90}},
    {NONE, {96, 97}, {91, 92}},    {NONE, {98, 100}, {93, 95}},     {NONE, NONE, {96, 97}},
    {NONE, NONE, {98, 100}}};
// A prefilter of 5: S 8, hP 2; loops over 8..14, 15..21 and from 22, where
// passes 1, 2, 3 output 15, 10, 5; pass 2 never makes 1..2 and pass 3 never
// 1..4. The tail makes pass 1's 34 and 35.
const STAGERANGES ROBUSTTHREEPASS40 = {
    {{1, 7}, NONE, NONE},           {{8, 14}, {3, 9}, NONE},        {{15, 33}, {10, 28}, {5, 23}},
    {{34, 35}, {29, 30}, {24, 25}}, {{36, 37}, {31, 32}, {26, 27}}, {{38, 40}, {33, 35}, {28, 30}},
    {NONE, {36, 37}, {31, 32}},     {NONE, {38, 40}, {33, 35}},     {NONE, NONE, {36, 37}},
    {NONE, NONE, {38, 40}}};

const StageCase STAGECASES[] = {
    {"one pass, L 10", &CH::ADHAMP, 0, 10, {{{1, 5}}, {NONE}, {{6, 7}}, {{8, 10}}}},
    {"modified two-pass, L 20", &CH::ADHAMPMODTP, 0, 20, TWOPASS20},
    {"plain two-pass, L 20", &CH::ADHAMPTP, 0, 20, TWOPASS20},
    {"robust two-pass, prefilter 3, L 20", &CH::ROBADHAMPMOD, 3, 20, ROBUSTTWOPASS20},
    {"sivorn's robust two-pass, prefilter 3, L 20", &CH::SIVORN_ROBADHAMPMOD, 3, 20, ROBUSTTWOPASS20},
    {"modified three-pass, L 100", &CH::ADHAMPMODTHP, 0, 100, THREEPASS100},
    {"dunvake's three-pass, L 100", &CH::DUNVAKE_ADHAMPMODTHP, 0, 100, THREEPASS100},
    {"robust three-pass, prefilter 5, L 40", &CH::ROBADHAMPMODTHP, 5, 40, ROBUSTTHREEPASS40},
};

TEST(ChainWorkedExamples, EachStageProducesItsRangeOfOutputs) {
  for (const StageCase& c : STAGECASES) {
    ScratchDir dir;
    MAIN::MASKA = "Stages";
    ChainRig rig;
    noisySignal(*rig.X, c.L, 21);
    const AHPARAM r = record(5, filt(2, 3), filt(2, 7), filt(2, 3));
    const std::vector<STAGE> got = runByStages(rig, *c.desc, r, c.L, filt(2, c.prel));
    ASSERT_EQ(got.size(), c.stages.size()) << c.name;
    std::vector<int> all[3];
    for (std::size_t s = 0; s < got.size(); ++s)
      for (int k = 0; k < c.desc->PASSES; ++k) {
        const auto [first, last] = c.stages[s][k];
        EXPECT_EQ(got[s].produced[k], range(first, last))
            << c.name << ", " << got[s].name << ", pass " << k + 1;
        all[k].insert(all[k].end(), got[s].produced[k].begin(), got[s].produced[k].end());
      }
    // Every pass's log lists its outputs once each, in the order produced.
    for (int k = 0; k < c.desc->PASSES; ++k) {
      EXPECT_EQ(loggedIndices(resultFile(c.desc->FLAGLOG[k].NAME), 6), all[k]) << c.name << ", pass " << k + 1;
    }
    // Pass 2 starts at hP + 1 and pass 3 at 2 hP + 1: the head stays as it was.
    const int hP = c.prel / 2;
    for (int o = 1; o <= hP && c.desc->PASSES > 1; ++o) EXPECT_EQ(rig.out(2)[o], SENTINEL) << c.name;
    for (int o = 1; o <= 2 * hP && c.desc->PASSES > 2; ++o) EXPECT_EQ(rig.out(3)[o], SENTINEL) << c.name;
  }
}

// Each later pass reads what the earlier one handed on: pass 2's buffer is
// pass 1's output, pass 3's buffer pass 2's output after its fallback; the
// robust buffers hold the raw input and its median of 5.
TEST(ChainWorkedExamples, LaterBuffersHoldTheEarlierOutputs) {
  for (const CHAINDESC* d : {&CH::ADHAMPMODTHP, &CH::ROBADHAMPMODTHP, &CH::DUNVAKE_ADHAMPMODTHP}) {
    ScratchDir dir;
    ChainRig rig;
    const int L = 300;
    noisySignal(*rig.X, L, 8);
    rig.run(*d, record(5, filt(2, 3), filt(1, 7), filt(2, 5)), L, filt(2, 5));
    const int hP = d->PREFILTER ? 2 : 0;
    for (int i = 1; i <= L; ++i) {
      ASSERT_EQ((*rig.P[1].SIG)[i], rig.out(1)[i]) << d->NAME << " " << i;
      if (i <= hP) continue;  // pass 2 never made these
      ASSERT_EQ((*rig.P[2].SIG)[i], rig.out(2)[i]) << d->NAME << " " << i;
    }
    if (!d->PREFILTER) continue;
    for (int i = 1; i <= L; ++i) {
      ASSERT_EQ((*rig.RAW)[i], (*rig.X)[i]) << i;
      if (i < 3 || i > L - 2) continue;
      std::vector<double> w((*rig.X).data.begin() + i - 3, (*rig.X).data.begin() + i + 2);
      std::nth_element(w.begin(), w.begin() + 2, w.end());
      ASSERT_EQ((*rig.P[0].SIG)[i], w[2]) << i;
    }
  }
}

// The warm-ups of passes 2 and 3 read their buffers beyond the outputs
// made so far: what the task arrays hold there, zero in a fresh task, the
// previous realization's values afterwards.
TEST(ChainWorkedExamples, LaterWarmUpsReadWhatTheBuffersHold) {
  ScratchDir dir;
  const int L = 200;
  const AHPARAM r = record(5, filt(2, 3), filt(1, 7), filt(2, 3));
  ChainRig reused, primed, fresh;
  noisySignal(*reused.X, L, 1);
  reused.run(CH::ADHAMPMODTHP, r, L);
  for (int k = 1; k <= 2; ++k) *primed.P[k].SIG = *reused.P[k].SIG;  // what the first run left
  noisySignal(*reused.X, L, 2);
  *primed.X = *fresh.X = *reused.X;
  for (ChainRig* rig : {&reused, &primed, &fresh}) rig->run(CH::ADHAMPMODTHP, r, L);
  bool differs = false;
  for (int k = 1; k <= 3; ++k)
    for (int i = 1; i <= L; ++i) {
      ASSERT_EQ(primed.out(k)[i], reused.out(k)[i]) << "pass " << k << " index " << i;
      ASSERT_EQ((*primed.P[k - 1].THF)[i], (*reused.P[k - 1].THF)[i]) << "pass " << k << " " << i;
      if (k == 1) {
        ASSERT_EQ(fresh.out(1)[i], reused.out(1)[i]) << i;
      }
      differs |= (*fresh.P[k - 1].THF)[i] != (*reused.P[k - 1].THF)[i];
    }
  EXPECT_TRUE(differs) << "the later warm-ups read nothing beyond the outputs made";
}

// ---- a short case checked by hand -----------------------------------------

// The one-pass filter's hand-checked case (two spikes on a flat line, means
// of 3, class thresholds 1..9, switching constants 1) run through two
// passes. Pass 1 is that filter, its log the same file. Pass 2 sees
// 0 0 10/3 10/3 10/3 0 1.5 1.5 1.5 1.5: its residuals stay 0 but at 6
// (1.5, threshold 3 x 1.483 x 1.5), so it stays in VLN1, passing 5..7
// through where the smoothed threshold 2.2245 exceeds T11. Where pass 1
// stored VLN1 or VLN2 (1, 2, 7, 8, 10) the fallback gives the index back.
// The wide fallback at 8 hands pass 1's residual 4.5 and smoothed residual
// 1.5 to pass 2, and pass 2's end mirrors carry them to 10: its outputs 9
// and 10 become outliers of class VLN2 (median of 3 windows of 1.5). The
// narrow fallback keeps pass 2's own zeros, so 9 and 10 stay VLN1.
TEST(ChainGolden, TwoPassLogsOfAShortCaseMatchTheHandCheckedFiles) {
  const int L = 10;
  const double x[L] = {0, 0, 0, 10, 0, 0, 0, 4.5, 0, 0};
  AHPARAM r = record(3, filt(1, 3), filt(1, 3), filt(1, 1));
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(r, c) = c;
  for (int c = 1; c <= 10; ++c) MAIN::SWITCHCONST(r, c) = 1.0;
  for (int c = 1; c <= 10; ++c) MAIN::LEVELFILTER(r, 3 * c - 2) = filt(1, 3);
  const std::string data = KELVORIN_TEST_DATA;
  const std::string choices = readFile(data + "/chain_short_secpass.txt");
  const struct {
    const CHAINDESC* desc;
    const char* fl1;
    const char* fl2;
    const char* secpass;
    const char* fl2golden;
    const char* choiceHeader;
    int apert9;
  } cases[] = {
      {&CH::ADHAMPMODTP, "Gold_fl1.txt", "Gold_fl2.txt", "Gold_SecPass.txt",
       "/chain_short_fl2_wide.txt", "   indexTP  Sec pass", 3},
      // A prefilter of one sample changes nothing.
      {&CH::SIVORN_ROBADHAMPMOD, "Goldfl1.txt", "Goldfl2.txt", "GoldSecPass.txt",
       "/chain_short_fl2_narrow.txt", "     indexTP    Sec pass", 1},
  };
  for (const auto& c : cases) {
    ScratchDir dir;
    MAIN::MASKA = "Gold";
    ChainRig rig;
    for (int i = 1; i <= L; ++i) (*rig.X)[i] = x[i - 1];
    rig.run(*c.desc, r, L, filt(1, 1));
    EXPECT_EQ(readFile(std::string("RESULT/") + c.fl1), readFile(data + "/flag1_short.txt"));
    EXPECT_EQ(readFile(std::string("RESULT/") + c.fl2), readFile(data + c.fl2golden)) << c.desc->NAME;
    const std::string log = readFile(std::string("RESULT/") + c.secpass);
    EXPECT_EQ(log.substr(0, log.find("\r\n")), c.choiceHeader);
    EXPECT_EQ(log.substr(log.find("\r\n")), choices.substr(choices.find("\r\n")));
    const double yf2[L] = {0, 0, 10.0 / 3.0, 10.0 / 3.0, 10.0 / 3.0, 0, 1.5, 1.5, 1.5, 1.5};
    const int k2[L] = {1, 1, 1, 1, 0, 0, 3, 3, c.apert9, 3};
    for (int o = 1; o <= L; ++o) {
      EXPECT_EQ(rig.out(2)[o], yf2[o - 1]) << c.desc->NAME << " " << o;
      EXPECT_EQ((*rig.P[1].K)[o], k2[o - 1]) << c.desc->NAME << " " << o;
    }
  }
}

// ---- the fallback ----------------------------------------------------------

// A record whose noise classes all get visited on the noisy test signal.
AHPARAM noisyRecord() {
  AHPARAM r = record(5, filt(2, 3), filt(1, 7), filt(2, 3));
  for (int c = 1; c <= 10; ++c) {
    MAIN::LEVELFILTER(r, 3 * c - 2) = filt(2, 3 + 2 * (c % 3));
    MAIN::LEVELFILTER(r, 3 * c) = filt(1, 3 + 2 * (c % 2));
  }
  return r;
}

// Stretches of 150 samples, calm (spread 0.01) and noisy (the noisy test
// signal) by turns: every class and both fallback decisions occur.
void mixedSignal(ARRAYOFSIGNAL& x, int L, unsigned seed) {
  noisySignal(x, L, seed);
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-0.01, 0.01);
  for (int i = 1; i <= L; ++i)
    if ((i / 150) % 2 == 0) x[i] = 1.0 + u(gen);
}

bool veryLow(const MAIN::NOISELEVELS& f) { return f[1] || f[2]; }

// The choice-log decision per index (0: no line).
std::vector<int> choices(const std::string& file, int width, int L) {
  std::vector<int> v(L + 1, 0);
  const auto lines = crlfLines(readFile(file));
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const int o = std::stoi(lines[i].substr(0, width));
    EXPECT_EQ(v[o], 0) << file << " index " << o << " twice";
    v[o] = lines[i].substr(width) == std::string(width - 4, ' ') + "TRUE" ? 1 : 2;
  }
  return v;
}

// Where the earlier pass stored VLN1 or VLN2, the later pass's output and
// aperture (wide: also its four statistics) are the earlier pass's and the
// choice log says FALSE; elsewhere TRUE. Pass 3 is tested against pass 2's
// classes, and its input is pass 2's output after the fallback.
TEST(ChainFallback, VeryLowClassesGiveTheIndexBack) {
  for (const CHAINDESC* d : {&CH::ADHAMPMODTP, &CH::ROBADHAMPMOD, &CH::SIVORN_ROBADHAMPMOD,
                             &CH::ADHAMPMODTHP, &CH::ROBADHAMPMODTHP}) {
    ScratchDir dir;
    MAIN::MASKA = "Fb";
    ChainRig rig;
    const int L = 3000;
    mixedSignal(*rig.X, L, 17);
    rig.run(*d, noisyRecord(), L, filt(2, 3));
    // Every stored class is the one its pass logged for that output.
    for (int k = 0; k < d->PASSES; ++k) {
      if (!d->STORECLASSES[k]) continue;
      const auto lines = crlfLines(readFile(resultFile(d->FLAGLOG[k].NAME)));
      for (std::size_t n = 1; n < lines.size(); ++n) {
        const int o = std::stoi(lines[n].substr(0, 6));
        for (int c = 1; c <= 10; ++c)
          ASSERT_EQ((*rig.P[k].FLAGS)[o][c], lines[n].substr(6 * c, 6) == "  TRUE")
              << d->NAME << " pass " << k + 1 << " index " << o;
      }
    }
    for (int k = 1; k < d->PASSES; ++k) {
      const PassRig& early = rig.P[k - 1];
      const PassRig& late = rig.P[k];
      const auto& c = d->CHOICELOG[k - 1];
      const std::vector<int> said = choices(resultFile(c.NAME), c.DATAWIDTH, L);
      const bool wide = d->LINK[k - 1] == ADAPTIVE::FALLBACK::WIDE;
      const int first = 1 + k * (d->PREFILTER ? 1 : 0);  // the robust head: hP = 1 per pass
      int back = 0;
      for (int i = first; i <= L; ++i) {
        const bool low = veryLow((*early.FLAGS)[i]);
        ASSERT_EQ(said[i], low ? 2 : 1) << d->NAME << " link " << k << " index " << i;
        if (!low) continue;
        ++back;
        ASSERT_EQ((*late.YF)[i], (*early.YF)[i]) << d->NAME << " " << i;
        ASSERT_EQ((*late.K)[i], (*early.K)[i]) << d->NAME << " " << i;
        if (!wide) continue;
        ASSERT_EQ((*late.YRES)[i], (*early.YRES)[i]) << d->NAME << " " << i;
        ASSERT_EQ((*late.YRESF)[i], (*early.YRESF)[i]) << d->NAME << " " << i;
        ASSERT_EQ((*late.TH)[i], (*early.TH)[i]) << d->NAME << " " << i;
        ASSERT_EQ((*late.THF)[i], (*early.THF)[i]) << d->NAME << " " << i;
      }
      EXPECT_GT(back, 20) << d->NAME;
      EXPECT_LT(back, L - 100) << d->NAME;
      for (int i = 1; i < first; ++i) EXPECT_EQ(said[i], 0) << d->NAME;
    }
  }
}

// The narrow fallback hands back the output and the aperture only: pass 2's
// statistics everywhere, and its output wherever pass 1's class was above
// VLN2, are those of the same chain without a fallback.
TEST(ChainFallback, NarrowFallbackLeavesPassTwoItsOwnStatistics) {
  CHAINDESC bare = CH::SIVORN_ROBADHAMPMOD;
  bare.LINK[0] = ADAPTIVE::FALLBACK::NONE;
  ScratchDir dir;
  MAIN::MASKA = "Nw";
  const int L = 3000;
  ChainRig narrow, none;
  mixedSignal(*narrow.X, L, 23);
  *none.X = *narrow.X;
  narrow.run(CH::SIVORN_ROBADHAMPMOD, noisyRecord(), L, filt(2, 3));
  none.run(bare, noisyRecord(), L, filt(2, 3));
  const PassRig& p = narrow.P[1];
  const PassRig& q = none.P[1];
  int back = 0;
  for (int i = 2; i <= L; ++i) {
    ASSERT_TRUE((*p.YRES)[i] == (*q.YRES)[i] && (*p.YRESF)[i] == (*q.YRESF)[i] &&
                (*p.TH)[i] == (*q.TH)[i] && (*p.THF)[i] == (*q.THF)[i])
        << i;
    const bool low = veryLow((*narrow.P[0].FLAGS)[i]);
    back += low;
    ASSERT_EQ(narrow.out(2)[i], low ? narrow.out(1)[i] : none.out(2)[i]) << i;
    ASSERT_EQ((*p.K)[i], low ? (*narrow.P[0].K)[i] : (*q.K)[i]) << i;
  }
  EXPECT_GT(back, 20);
}

// Without a single very-low class no fallback acts (every output an outlier
// of a class above VLN2: threshold factor 0, the two lowest limits never
// met), and dunvake's filter then equals the modified three-pass filter in
// every array; with noise it still equals it in pass 1, and its pass 3 reads
// pass 2's own outputs.
TEST(ChainFallback, WithoutFallbackTheThreePassFiltersAgreeUntilOneActs) {
  const int L = 2000;
  auto runBoth = [&](const AHPARAM& r, ChainRig& modified, ChainRig& dunvake) {
    ScratchDir dir;
    MAIN::MASKA = "Dv";
    noisySignal(*modified.X, L, 5);
    *dunvake.X = *modified.X;
    modified.run(CH::PELZOR_ADHAMPMODTHP, r, L);
    dunvake.run(CH::DUNVAKE_ADHAMPMODTHP, r, L);
    std::set<std::string> files;
    for (const auto& e : std::filesystem::directory_iterator("RESULT")) files.insert(e.path().filename());
    EXPECT_EQ(files, (std::set<std::string>{"Dvfl1.txt", "Dvfl2.txt", "Dvfl3.txt", "DvSecPass.txt",
                                            "DvThreePass.txt"}));
    return std::make_pair(choices("RESULT/DvSecPass.txt", 12, L), choices("RESULT/DvThreePass.txt", 12, L));
  };
  {
    AHPARAM r = noisyRecord();
    r.PRF = r.PRF2 = filt(1, 3);
    r.TH = 0.0;
    r.TLN01 = r.TLN02 = -1.0;
    ChainRig a, b;
    const auto [sec, third] = runBoth(r, a, b);
    for (int i = 1; i <= L; ++i) ASSERT_TRUE(sec[i] == 1 && third[i] == 1) << "fallback at " << i;
    for (int k = 0; k < 3; ++k)
      for (int i = 1; i <= L; ++i) {
        const PassRig& p = a.P[k];
        const PassRig& q = b.P[k];
        ASSERT_TRUE((*p.SIG)[i] == (*q.SIG)[i] && (*p.YRES)[i] == (*q.YRES)[i] &&
                    (*p.YRESF)[i] == (*q.YRESF)[i] && (*p.TH)[i] == (*q.TH)[i] &&
                    (*p.THF)[i] == (*q.THF)[i] && (*p.YF)[i] == (*q.YF)[i] &&
                    (*p.K)[i] == (*q.K)[i] && (*p.FLAGS)[i].data == (*q.FLAGS)[i].data)
            << "pass " << k + 1 << " index " << i;
      }
  }
  {
    ChainRig a, b;
    const auto sec = runBoth(noisyRecord(), a, b).first;
    int differ = 0;
    for (int i = 1; i <= L; ++i) {
      ASSERT_EQ(a.out(1)[i], b.out(1)[i]) << i;
      ASSERT_EQ((*b.P[2].SIG)[i], b.out(2)[i]) << i;
      differ += sec[i] == 2 && a.out(2)[i] != b.out(2)[i];
    }
    EXPECT_GT(differ, 0) << "the fallback should change some of pass 2's outputs";
  }
}

// ---- the logs of every driver ---------------------------------------------

struct LogCase {
  const CHAINDESC* desc;
  // The files in the order created, with their header lines.
  std::vector<std::pair<std::string, std::string>> logs;
  int choiceWidth;  // of the data lines
};

std::string flagHeader(const std::string& first) {
  return platform::padLeft(first, 6) + " vln1  vln2   ln1   ln2   mn1   mn2   hn1   hn2  vhn1  vhn2 ";
}

TEST(ChainLogs, EachDriverWritesItsFilesWithTheirHeaders) {
  const std::string index = flagHeader("index "), indTP = flagHeader("indTP"),
                    indThP = flagHeader("indThP");
  // The label followed directly by the suffix: the robust three-pass
  // driver, the pelzor and quessinot programs.
  const std::vector<std::pair<std::string, std::string>> labelledThreePass = {
      {"Labfl1.txt", index},
      {"Labfl2.txt", indTP},
      {"LabSecPass.txt", "       indTP    Sec pass"},
      {"Labfl3.txt", indThP},
      {"LabThreePass.txt", "      indThP  Third pass"}};
  const LogCase cases[] = {
      {&CH::ADHAMP, {{"flag1.txt", index}}, 0},
      {&CH::ADHAMPTP, {{"Lab_fl1.txt", index}, {"Lab_fl2.txt", indTP}}, 0},
      {&CH::ADHAMPMODTP,
       {{"Lab_fl1.txt", index}, {"Lab_fl2.txt", indTP}, {"Lab_SecPass.txt", "   indexTP  Sec pass"}},
       10},
      {&CH::ROBADHAMPMOD,
       {{"Lab_fl1.txt", index},
        {"Lab_fl2.txt", indTP},
        {"Lab_SecPass.txt", "     indexTP    Sec pass"}},
       10},
      {&CH::ADHAMPMODTHP,
       {{"Lab_fl1.txt", index},
        {"Lab_fl2.txt", indTP},
        {"Lab_SecPass.txt", "       indTP   _Sec pass"},
        {"Lab_fl3.txt", indThP},
        {"Lab_ThrPass.txt", "      indThP  Third pass"}},
       12},
      {&CH::ROBADHAMPMODTHP, labelledThreePass, 12},
      {&CH::LOMQUIL_ADHAMPMODTP,
       {{"Lab.fl1", index}, {"Lab.fl2", indTP}, {"LabSecPass.txt", "   indexTP  Sec pass"}},
       10},
      {&CH::FENDRA_ADHAMPTP, {{"flags1.txt", index}, {"flags2.txt", indTP}}, 0},
      {&CH::SIVORN_ROBADHAMPMOD,
       {{"Labfl1.txt", index}, {"Labfl2.txt", indTP}, {"LabSecPass.txt", "     indexTP    Sec pass"}},
       10},
      {&CH::PELZOR_ADHAMPMODTHP, labelledThreePass, 12},
      {&CH::DUNVAKE_ADHAMPMODTHP, {{"Labfl1.txt", index}, {"Labfl2.txt", indTP}, {"Labfl3.txt", indThP}}, 0},
  };
  for (const LogCase& c : cases) {
    ScratchDir dir;
    MAIN::MASKA = "Lab";
    ChainRig rig;
    const int L = 60;
    noisySignal(*rig.X, L, 2);
    platform::console::useStrings("");
    rig.run(*c.desc, noisyRecord(), L, filt(2, 3));
    const std::string console = platform::console::takeOutput();
    platform::console::useStdio();
    EXPECT_EQ(console, c.desc == &CH::ADHAMPMODTP ? "The signal beginning processing ... \n"
                                                    "Processing in real time... \n"
                                                    "The signals ends processing ... \n"
                                                  : "")
        << c.desc->NAME;
    std::set<std::string> files, expected;
    for (const auto& e : std::filesystem::directory_iterator("RESULT")) files.insert(e.path().filename());
    for (const auto& [name, header] : c.logs) {
      expected.insert(name);
      const auto lines = crlfLines(readFile("RESULT/" + name));
      ASSERT_FALSE(lines.empty()) << name;
      EXPECT_EQ(lines[0], header) << name;
      const bool choice = header.find("pass") != std::string::npos;
      for (std::size_t i = 1; i < lines.size(); ++i)
        ASSERT_EQ(lines[i].size(), choice ? 2u * c.choiceWidth : 66u) << name << " line " << i;
    }
    EXPECT_EQ(files, expected) << c.desc->NAME;
  }
}

// Every run empties its logs first: the second, shorter run's lines remain.
TEST(ChainLogs, EveryCallRecreatesItsLogs) {
  ScratchDir dir;
  MAIN::MASKA = "Re";
  ChainRig rig;
  noisySignal(*rig.X, 200, 3);
  rig.run(CH::ROBADHAMPMODTHP, noisyRecord(), 200, filt(2, 3));
  rig.run(CH::ROBADHAMPMODTHP, noisyRecord(), 50, filt(2, 3));
  EXPECT_EQ(loggedIndices("RESULT/Refl1.txt", 6), range(1, 50));
  EXPECT_EQ(loggedIndices("RESULT/ReThreePass.txt", 12), range(3, 50));
}

// ---- the shortest signal ---------------------------------------------------

TEST(ChainLength, ShortestSignalOfEachKindOfChain) {
  const AHPARAM r = record(5, filt(2, 3), filt(2, 7), filt(2, 3));
  AHPARAM wideLevel = r;
  wideLevel.DPF22 = filt(2, 25);
  AHPARAM unusedWide = r;
  unusedWide.DPF01 = filt(2, 99);  // never applied
  const AHPARAM wideMad = record(9, filt(2, 1), filt(2, 1), filt(2, 3));
  const struct {
    const CHAINDESC* desc;
    const AHPARAM* rec;
    FILTERPARAM prel;
    int shortest;
  } cases[] = {
      {&CH::ADHAMP, &r, {}, 7},                        // the smoother of 7's mirror
      {&CH::ADHAMP, &wideMad, {}, 9},                  // the MAD window's mirror
      {&CH::ADHAMPTP, &r, {}, 11},                     // 2 (S - 1) + 1 with S 6
      {&CH::ADHAMPMODTP, &unusedWide, {}, 11},
      {&CH::ADHAMPMODTP, &wideLevel, {}, 25},          // a level filter of 25
      {&CH::ROBADHAMPMOD, &r, filt(2, 3), 13},         // S 7
      {&CH::ROBADHAMPMOD, &r, filt(2, 40), 51},        // S 26
      {&CH::SIVORN_ROBADHAMPMOD, &r, filt(0, 1), 11},  // a prefilter of one sample
      {&CH::ADHAMPMODTHP, &r, {}, 16},                 // 3 (S - 1) + 1
      {&CH::DUNVAKE_ADHAMPMODTHP, &wideLevel, {}, 25},
      {&CH::ROBADHAMPMODTHP, &r, filt(2, 5), 22},      // S 8
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ADAPTIVE::CHAINMINLENGTH(*c.desc, c.prel, *c.rec, *c.rec, *c.rec), c.shortest)
        << c.desc->NAME << " " << c.shortest;
    ScratchDir dir;
    MAIN::MASKA = "Short";
    ChainRig rig;
    noisySignal(*rig.X, c.shortest, 9);
    try {
      rig.run(*c.desc, *c.rec, c.shortest - 1, c.prel);
      ADD_FAILURE() << c.desc->NAME << ": no error";
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.code, 201);
      EXPECT_NE(std::string(e.what()).find("signal length " + std::to_string(c.shortest - 1) +
                                           " is below the shortest accepted length " +
                                           std::to_string(c.shortest)),
                std::string::npos)
          << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_empty("RESULT")) << c.desc->NAME << ": a log was created";
    rig.run(*c.desc, *c.rec, c.shortest, c.prel);
    const auto log = loggedIndices(resultFile(c.desc->FLAGLOG[c.desc->PASSES - 1].NAME), 6);
    ASSERT_FALSE(log.empty()) << c.desc->NAME;
    EXPECT_EQ(log.back(), c.shortest) << c.desc->NAME;
  }
}

}  // namespace
