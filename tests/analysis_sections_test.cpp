// Measures over the nine Test signal sections and the three ECG regions:
// values against figures worked out from the signal's formulas, shared
// section ends, the running averages, the ECG regions' bounds, empty
// regions, and the check of the ECG line.
#include "library/ANALYSIS_SECTIONS.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "library/SIGNAL.h"
#include "tests/expect_run_error.h"

namespace {

using MAIN::ARRAYOFSIGNAL;
using MAIN::OUTPUTSTRING;

struct Signals {
  std::unique_ptr<ARRAYOFSIGNAL> x = std::make_unique<ARRAYOFSIGNAL>();
  std::unique_ptr<ARRAYOFSIGNAL> yf = std::make_unique<ARRAYOFSIGNAL>();
  ARRAYOFSIGNAL& X = *x;
  ARRAYOFSIGNAL& YF = *yf;
};

// X the clean Test signal, YF a copy of it.
struct TestSignal : Signals {
  TestSignal() {
    auto t = std::make_unique<ARRAYOFSIGNAL>();
    SIGNAL::GENERATETEST(*t, X, MAIN::TESTSIGLENGTH);
    YF = X;
  }
};

// The section averages of a task and the lines of its last realization.
struct SectionMeasures {
  ANALYSIS::TESTSECTIONS aver;
  OUTPUTSTRING errors, snr;
  std::int16_t nout = 0;
  void measure(std::int16_t NUMOFR, const Signals& s) {
    ANALYSIS::GETADDITIONAL(NUMOFR, aver, s.X, s.YF, errors, nout);
    ANALYSIS::GETADDSNR(NUMOFR, s.X, s.YF, aver, snr);
  }
};

std::string joined(const std::vector<std::string>& parts, const std::string& sep) {
  std::string s;
  for (std::size_t k = 0; k < parts.size(); ++k) s += (k ? sep : "") + parts[k];
  return s;
}

// ------------------------------------------------------ Test signal sections

// The Test signal delayed by one sample. Per section, worked out from the
// signal's formulas: flat parts have no error; the step at 51 gives one
// error of 1; the rising slope (0.04 per sample from 101 to 150) and the
// falling one (0.06 per sample from 151 to 200) give errors of their slope,
// so a section that lies on one slope has an SNR of 10 log10(80) (the power
// of 31 equally spaced samples is step^2 (31^2 - 1) / 12); the step section
// 40..60 has clean power 110/441 against error power 1/21. The round top's
// values come from its ellipse.
TEST(TestSections, SignalDelayedByOneSample) {
  TestSignal s;
  for (int i = 2; i <= MAIN::TESTSIGLENGTH; ++i) s.YF[i] = s.X[i - 1];
  struct Expected {
    const char* label;
    const char* mse;
    const char* mae;
    const char* snrLabel;
    const char* snr;
  };
  const Expected sections[9] = {
      {"Hom 10- 40: mse=", " 0.000000", " 0.000000", "Hom 10 - 40: SNR=", "0.00"},
      {"Edg 40- 60: mse=", " 0.047619", " 1.000000", "Edg 40 - 60: SNR=", "7.19"},
      {"H-S 90-110: mse=", " 0.000762", " 0.040000", "H-S 90 -110: SNR=", "13.82"},
      {"SLT110-140: mse=", " 0.001600", " 0.040000", "Slt 110-140: SNR=", "19.03"},
      {"Pik140-160: mse=", " 0.002552", " 0.060000", "Pik 140-160: SNR=", "10.20"},
      {"Slt160-190: mse=", " 0.003600", " 0.060000", "Slt 160-190: SNR=", "19.03"},
      {"S-H190-210: mse=", " 0.001886", " 0.060000", "S-H 190-210: SNR=", "13.41"},
      {"H-R240-260: mse=", " 0.048815", " 0.840000", "H-R 240-260: SNR=", "12.67"},
      {"Rnd265-285: mse=", " 0.000956", " 0.055552", "Rnd 265-285: SNR=", "8.43"},
  };

  SectionMeasures m;
  m.measure(1, s);
  const auto& errors = m.errors;
  const auto& snr = m.snr;

  EXPECT_EQ(m.nout, 11);
  std::vector<std::string> mse, mae, snrAverages;
  for (int k = 1; k <= 9; ++k) {
    const Expected& e = sections[k - 1];
    SCOPED_TRACE(e.label);
    EXPECT_EQ(errors[k], std::string(e.label) + e.mse + " mae=" + e.mae + " Aver mse=" + e.mse +
                             " Aver mae" + e.mae);
    EXPECT_EQ(snr[k], std::string(e.snrLabel) + e.snr + " AvSNR=" + e.snr);
    mse.push_back(e.mse);
    mae.push_back(e.mae);
    snrAverages.push_back(std::string(" ! ") + e.snr + " ! ");
  }
  EXPECT_EQ(errors[10], joined(mse, "  "));
  EXPECT_EQ(errors[11], joined(mae, "  "));
  EXPECT_EQ(snr[10], joined(snrAverages, ""));
  EXPECT_EQ(errors[12], "") << "line 12 is no line of the measure";
  EXPECT_EQ(snr[11], "");
  EXPECT_DOUBLE_EQ(m.aver[2].MSE, 1.0 / 21);
  EXPECT_NEAR(m.aver[4].SNR, 10 * std::log10(80.0), 1e-9);
}

// A sample at the shared end of two sections counts in both; every other
// sample in one section or none (210 ends section 7, and no section starts
// there). The MSE divides by the section's own count.
TEST(TestSections, SharedEndsCountInBothSections) {
  struct Case {
    int sample;
    std::vector<int> sections;
  };
  const Case cases[] = {
      {9, {}},   {10, {1}},     {40, {1, 2}},  {50, {2}},     {61, {}},      {89, {}},
      {90, {3}}, {110, {3, 4}}, {140, {4, 5}}, {160, {5, 6}}, {190, {6, 7}}, {210, {7}},
      {211, {}}, {240, {8}},    {261, {}},     {265, {9}},    {285, {9}},    {286, {}},
  };
  const int count[10] = {0, 31, 21, 21, 31, 21, 31, 21, 21, 21};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    TestSignal s;
    s.YF[c.sample] += 0.5;
    SectionMeasures m;
    m.measure(1, s);
    const auto& aver = m.aver;
    for (int k = 1; k <= 9; ++k) {
      const bool in = std::find(c.sections.begin(), c.sections.end(), k) != c.sections.end();
      EXPECT_NEAR(aver[k].MAE, in ? 0.5 : 0.0, 1e-12) << "section " << k;
      EXPECT_NEAR(aver[k].MSE, in ? 0.25 / count[k] : 0.0, 1e-12) << "section " << k;
    }
  }
}

// Every "Aver" is the mean over NUMOFR realizations, built as partial sums.
TEST(TestSections, AveragesAreMeansOverTheRealizations) {
  TestSignal a, b;
  a.YF[50] += 0.3;  // section 2: error 0.3, then 0.1
  b.YF[50] += 0.1;
  b.YF[270] -= 2.0;  // section 9 only in the second realization
  SectionMeasures m;
  m.measure(2, a);
  EXPECT_EQ(m.errors[2],
            "Edg 40- 60: mse= 0.004286 mae= 0.300000 Aver mse= 0.002143 Aver mae 0.150000");
  m.measure(2, b);
  const auto& aver = m.aver;
  EXPECT_DOUBLE_EQ(aver[2].MAE, 0.2);
  EXPECT_DOUBLE_EQ(aver[2].MSE, (0.09 + 0.01) / 21 / 2);
  EXPECT_DOUBLE_EQ(aver[9].MAE, 1.0);
  EXPECT_DOUBLE_EQ(aver[9].MSE, 4.0 / 21 / 2);
  // Section 2's clean power 110/441 against the error powers 0.09/21 and 0.01/21.
  const double snr1 = 10 * std::log10(110.0 / 441 / (0.09 / 21));
  const double snr2 = 10 * std::log10(110.0 / 441 / (0.01 / 21));
  EXPECT_NEAR(aver[2].SNR, (snr1 + snr2) / 2, 1e-9);
  EXPECT_EQ(m.snr[2], "Edg 40 - 60: SNR=27.19 AvSNR=22.42");
}

TEST(TestSections, UnchangedSignalGivesZerosAndAverageLineOfNinetyCharacters) {
  TestSignal s;
  SectionMeasures m;
  m.measure(1, s);
  EXPECT_EQ(m.errors[5],
            "Pik140-160: mse= 0.000000 mae= 0.000000 Aver mse= 0.000000 Aver mae 0.000000");
  EXPECT_EQ(m.snr[9], "Rnd 265-285: SNR=0.00 AvSNR=0.00");
  EXPECT_EQ(m.snr[10].size(), 90u);
}

// ----------------------------------------------------------------- ECG regions

// An ECG of 500 samples, clean 0, with regions 100..149, 150..180, 181..400.
struct Ecg : Signals {
  std::int16_t BEG = 100, Q = 150, S = 180, END = 400;
  ANALYSIS::ECGREGIONS aver;
  OUTPUTSTRING out, snr;
  std::int16_t nout = 0;
  void measure() {
    ANALYSIS::GETADDITIONALECG(1, BEG, Q, S, END, aver, X, YF, out, nout);
    ANALYSIS::GETADDSNRECG(1, BEG, Q, S, END, X, YF, aver, snr);
  }
};

TEST(EcgRegions, RegionsOfTheExampleLine) {
  struct Case {
    int sample;
    int region;  // 0: none
  };
  const Case cases[] = {{99, 0},  {100, 1}, {149, 1}, {150, 2},
                        {180, 2}, {181, 3}, {400, 3}, {401, 0}};
  const int count[4] = {0, 50, 31, 220};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sample);
    Ecg e;
    e.YF[c.sample] = 2.0;
    e.measure();
    EXPECT_EQ(e.nout, 5);
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(e.aver[r].MAE, r == c.region ? 2.0 : 0.0) << "region " << r;
      EXPECT_DOUBLE_EQ(e.aver[r].MSE, r == c.region ? 4.0 / count[r] : 0.0) << "region " << r;
    }
  }
}

TEST(EcgRegions, Lines) {
  Ecg e;
  // Clean signal alternating +1/-1 (power 1) but flat inside the complex;
  // errors of power 1/100 before the complex, 1 inside it and 1/10 after
  // it: SNR 20, 0 (a flat range) and 10.
  for (int i = 100; i <= 400; ++i) e.X[i] = (i % 2) ? 1.0 : -1.0;
  for (int i = 150; i <= 180; ++i) e.X[i] = 5.0;
  for (int i = 100; i <= 149; ++i) e.YF[i] = e.X[i] + 0.1;
  for (int i = 150; i <= 180; ++i) e.YF[i] = e.X[i] + 1.0;
  for (int i = 181; i <= 400; ++i) e.YF[i] = e.X[i] + std::sqrt(0.1);
  e.measure();
  EXPECT_EQ(e.out[1],
            "Beffore QRS: mse= 0.010000 mae= 0.100000 Aver mse= 0.010000 Aver mae 0.100000");
  EXPECT_EQ(e.out[2],
            "QRS-complex: mse= 1.000000 mae= 1.000000 Aver mse= 1.000000 Aver mae 1.000000");
  EXPECT_EQ(e.out[3],
            "after QRS: mse= 0.100000 mae= 0.316228 Aver mse= 0.100000 Aver mae 0.316228");
  EXPECT_EQ(e.out[4], " 0.010000   1.000000   0.100000");
  EXPECT_EQ(e.out[5], " 0.100000   1.000000   0.316228");
  EXPECT_EQ(e.snr[1], "Before QRS: SNR=20.00 AvSNR=20.00");
  EXPECT_EQ(e.snr[2], "QRS-complex: SNR=0.00 AvSNR=0.00");
  EXPECT_EQ(e.snr[3], "After QRS: SNR=10.00 AvSNR=10.00");
  // Each region "! " current "! " average "! ", so "! ! " between regions.
  EXPECT_EQ(e.snr[4], "! 20.00! 20.00! ! 0.00! 0.00! ! 10.00! 10.00! ");
}

// An empty region measures 0 for MSE, MAE and SNR, with no 0/0 on the way,
// inside the signal or emptied at its edges (a 200-sample file whose ECG
// line bounds a region one past it, which reads nothing past the signal);
// the other regions measure their samples.
TEST(EcgRegions, EmptyRegionsGiveZeros) {
  struct Case {
    std::int16_t LENGTH, BEG, Q, S, END;
    bool empty[4];  // by region 1..3
  };
  const Case cases[] = {
      {500, 100, 100, 180, 400, {false, true, false, false}},
      {500, 100, 150, 149, 400, {false, false, true, false}},
      {500, 100, 150, 180, 180, {false, false, false, true}},
      {200, 1, 1, 0, 200, {false, true, true, false}},
      {200, 1, 201, 200, 200, {false, false, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.BEG << ' ' << c.Q << ' ' << c.S << ' ' << c.END);
    Ecg e;
    e.BEG = c.BEG;
    e.Q = c.Q;
    e.S = c.S;
    e.END = c.END;
    for (int i = 1; i <= c.LENGTH; ++i) {
      e.X[i] = (i % 2) ? 1.0 : -1.0;
      e.YF[i] = e.X[i] + 0.1;
    }
    e.YF[c.LENGTH + 1] = 50.0;  // past the signal: no region may reach it
    std::feclearexcept(FE_ALL_EXCEPT);
    e.measure();
    EXPECT_EQ(std::fetestexcept(FE_INVALID | FE_DIVBYZERO), 0);
    for (int r = 1; r <= 3; ++r) {
      EXPECT_EQ(e.aver[r].MAE == 0.0, c.empty[r]) << "region " << r;
      EXPECT_EQ(e.aver[r].SNR == 0.0, c.empty[r]) << "region " << r;
      EXPECT_EQ(e.aver[r].MSE == 0.0, c.empty[r]) << "region " << r;
      EXPECT_LT(e.aver[r].MAE, 1.0) << "region " << r;
    }
    for (int r = 1; r <= 3; ++r) {
      if (!c.empty[r]) continue;
      EXPECT_NE(e.out[r].find("mse= 0.000000 mae= 0.000000"), std::string::npos) << r;
    }
  }
}

// ------------------------------------------------------------- the ECG line

TEST(EcgLine, RegionsWithinTheSignalPass) {
  const MAIN::SIGECGPARAM fine[] = {
      {400, 100, 400, 150, 180},  // the example
      {400, 1, 400, 1, 400},      // empty first and last region
      {400, 100, 400, 150, 149},  // empty complex
      {1, 1, 1, 1, 1},
      // Empty regions bounded one past the signal.
      {200, 1, 200, 1, 0},      // before and complex 1..0, after 1..200
      {200, 1, 200, 201, 200},  // before 1..200, complex 201..200, after 201..200
      {200, 201, 200, 201, 200},
      {200, 1, 0, 1, 0},
  };
  for (const auto& e : fine) EXPECT_NO_THROW(ANALYSIS::CHECKECGREGIONS(e));
}

TEST(EcgLine, IndexOutsideOrReversedRegionStopsNamingTheField) {
  struct Case {
    MAIN::SIGECGPARAM ecg;  // length, start, end, Q, S
    const char* field;
  };
  const Case cases[] = {
      {{400, 0, 400, 150, 180}, "start index 0"},
      {{400, 100, 401, 150, 180}, "end index 401"},
      {{400, 100, 400, -5, 180}, "Q index -5"},
      {{400, 100, 400, 150, 27001}, "S index 27001"},
      {{400, 100, 400, 99, 180}, "Q index 99 lies before the start index 100"},
      {{400, 100, 400, 150, 148}, "S index 148 lies more than one sample before the Q index 150"},
      {{400, 100, 179, 150, 180}, "end index 179 lies before the S index 180"},
      // One past the signal where a region holds samples there.
      {{200, 0, 200, 1, 0}, "start index 0 lies outside the signal 1..200"},
      {{200, 1, 200, 201, 201}, "S index 201 lies outside the signal 1..200"},
      {{200, 1, 201, 201, 200}, "end index 201 lies outside the signal 1..200"},
      {{200, 1, 200, 0, 0}, "Q index 0 lies outside the signal 1..200"},
      {{200, 201, 201, 201, 200}, "end index 201"},
      {{200, 1, 200, 1, -1}, "S index -1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    expectRunError(platform::E_RANGE, c.field, [&] { ANALYSIS::CHECKECGREGIONS(c.ecg); });
    expectRunError(platform::E_RANGE, "ECG line", [&] { ANALYSIS::CHECKECGREGIONS(c.ecg); });
  }
}

}  // namespace
