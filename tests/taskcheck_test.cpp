// What a task checks before it writes anything: the window limits of its
// filter, which must refuse exactly the windows the filter itself cannot
// take, and the shortest signal its windows and its measures accept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "adaptive/DISPATCH.h"
#include "platform/rterror.h"
#include "tests/example_records.h"
#include "tests/expect_run_error.h"
#include "workbench/PROFILES.h"
#include "workbench/SETTINGS.h"
#include "workbench/TASKCHECK.h"

namespace {

using MAIN::FILTERPARAM;

FILTERPARAM filterOf(int type, int size, int trim, double p) {
  FILTERPARAM f;
  f.FLTTYPE = static_cast<std::int16_t>(type);
  f.SCANSZ = static_cast<std::int16_t>(size);
  f.TRIM = static_cast<std::int16_t>(trim);
  f.P = p;
  return f;
}

// Whether FILTER gives a finite value for a window of distinct samples.
bool filterComputes(const FILTERPARAM& f) {
  MAIN::ARRAYOFSCAN w;
  for (int i = 1; i <= MAIN::SIZEOFSCAN; ++i) w[i] = (i * 37) % 101 + 0.25 * i;
  try {
    return std::isfinite(ADAPTIVE::FILTER(w, f));
  } catch (const platform::RunError&) {
    return false;
  }
}

bool limitsAccept(const FILTERPARAM& f) {
  try {
    ADAPTIVE::CHECKFILTERLIMITS(f);
    return true;
  } catch (const platform::RunError&) {
    return false;
  }
}

bool myriadWithK(int type) {
  return type == static_cast<int>(ADAPTIVE::FILTERKIND::MYR1) ||
         type == static_cast<int>(ADAPTIVE::FILTERKIND::MYR2);
}

bool takesTrim(int type) {
  using ADAPTIVE::FILTERKIND;
  return type == static_cast<int>(FILTERKIND::A_TR) || type == static_cast<int>(FILTERKIND::CWM) ||
         type == static_cast<int>(FILTERKIND::FAH);
}

// The check at the task's start and the filter at its first sample agree on
// every window of 0..255 samples, the TRIMs at the limits, and a K of 0 for
// the myriads that always use it (HamMyr reaches its myriad only at an
// outlier, so its K is left to the data).
TEST(FilterLimits, RefuseExactlyWhatTheFilterCannotTake) {
  for (int type = 0; type <= 19; ++type) {
    for (const int trim : {0, 1, 3, 4, 255}) {
      for (const double p : {1.5, 0.0}) {
        if ((p == 0.0 && !myriadWithK(type)) || (trim != 0 && !takesTrim(type))) continue;
        for (int n = 0; n <= MAIN::SIZEOFSCAN; ++n) {
          const FILTERPARAM f = filterOf(type, n, trim, p);
          ASSERT_EQ(limitsAccept(f), filterComputes(f))
              << MAIN::FILTERTYPESTR[type] << " window " << n << " TRIM " << trim << " P " << p;
        }
      }
    }
  }
}

TEST(FilterLimits, RefuseSizesAndTrimsOutsideTheFiltersRange) {
  expectRunError(201, "filter Med of window 256: the window lies outside 0..255",
                 [] { ADAPTIVE::CHECKFILTERLIMITS(filterOf(2, 256, 0, 0)); });
  expectRunError(201, "window -1", [] { ADAPTIVE::CHECKFILTERLIMITS(filterOf(13, -1, 0, 1)); });
  expectRunError(201, "TRIM 256", [] { ADAPTIVE::CHECKFILTERLIMITS(filterOf(6, 5, 256, 0)); });
  expectRunError(201, "TRIM -1", [] { ADAPTIVE::CHECKFILTERLIMITS(filterOf(5, 5, -1, 0)); });
  expectRunError(201, "filter type 20", [] { ADAPTIVE::CHECKFILTERLIMITS(filterOf(20, 5, 0, 0)); });
  // K whose square underflows stops as K = 0 does.
  expectRunError(200, "MYR2: K*K = 0", [] { ADAPTIVE::CHECKFILTERLIMITS(filterOf(14, 5, 0, 1e-170)); });
  ADAPTIVE::CHECKFILTERLIMITS(filterOf(13, 5, 0, 1e200));  // a huge K the myriads deal with
}

WORKBENCH::TASKPARAMS withFilter(const FILTERPARAM& f) {
  WORKBENCH::TASKPARAMS P;
  P.FLT = f;
  return P;
}

// A window filter of N samples needs N of them (its window must fit between
// the frozen ends); type 0 copies and needs only its measures' margin, of
// which one sample must stay measured.
TEST(ShortestSignal, WindowFilterTaskAcceptsItsWindowLength) {
  const WORKBENCH::TASKPROFILE& profile = WORKBENCH::PROFILES::WINDOWFILTER;
  for (const int n : {1, 3, 9, 255}) {
    const auto P = withFilter(filterOf(2, n, 0, 0));
    WORKBENCH::CHECKTASKSTART(profile, P, static_cast<std::int16_t>(n));
    expectRunError(201,
                   "signal length " + std::to_string(n - 1) + " is below the shortest accepted length " +
                       std::to_string(n) + " (the window of filter Med)",
                   [&] { WORKBENCH::CHECKTASKSTART(profile, P, static_cast<std::int16_t>(n - 1)); });
  }
  // Type 0 with a window of 9: nothing filtered, 4 samples left out at each
  // end and one measured between them.
  const auto nil = withFilter(filterOf(0, 9, 0, 0));
  WORKBENCH::CHECKTASKSTART(profile, nil, 9);
  expectRunError(201, "shortest accepted length 9 (the edge margin 9 of the measures)",
                 [&] { WORKBENCH::CHECKTASKSTART(profile, nil, 8); });
}

// The number of samples the measures take: WIDTH div 2 + 1 .. LSIGNAL -
// WIDTH div 2, as GETCURRRESULTS and GETSNR walk them.
int measuredSamples(int WIDTH, int LSIGNAL) {
  int n = 0;
  for (int I = WIDTH / 2 + 1; I <= LSIGNAL - WIDTH / 2; ++I) ++n;
  return n;
}

// The measures leave out WIDTH div 2 samples at each end and must keep one:
// at the shortest accepted length they take exactly one sample, one sample
// shorter none. The Hampel chains' margin grows with PRF, PRF2 and NMAD, and
// a negative one is refused.
TEST(ShortestSignal, MeasuresKeepOneSampleInsideTheMargin) {
  const WORKBENCH::TASKPROFILE& list = WORKBENCH::PROFILES::WINDOWFILTER;
  for (const int width : {0, 1, 2, 9, 20, 120, 255}) {
    const auto P = withFilter(filterOf(0, width, 0, 0));
    const int need = WORKBENCH::MEASURENEED(list, P).LENGTH;
    EXPECT_EQ(measuredSamples(width, need), 1) << "margin " << width;
    EXPECT_EQ(measuredSamples(width, need - 1), 0) << "margin " << width;
  }
  WORKBENCH::TASKPARAMS P;
  P.ADHAMP1.PRF.SCANSZ = 5;
  P.ADHAMP1.PRF2.SCANSZ = 7;
  P.ADHAMP1.NMAD = 5;
  const WORKBENCH::TASKPROFILE& twoPass = *WORKBENCH::TRIVELMORAN.PROFILES[5];  // 2M - 3 = 21
  EXPECT_EQ(WORKBENCH::MEASURENEED(twoPass, P).LENGTH, 21);
  P.ADHAMP1.PRF.SCANSZ = 0;
  P.ADHAMP1.PRF2.SCANSZ = 0;
  P.ADHAMP1.NMAD = 0;
  expectRunError(201, "edge margin WIDTH -3", [&] { WORKBENCH::MEASURENEED(twoPass, P); });
}

// The approximation codes need their widest window: the example's PLA
// filters are at most 7 wide, its apertures NMAX 10 give 21 samples; a
// window grown past the signal or an aperture past the Savitzky-Golay limit
// names its cause.
TEST(ShortestSignal, ApproximationsNeedTheirWidestWindow) {
  using WORKBENCH::TASKPARAMS;
  TASKPARAMS example;
  example.AFLT = examplerec::plaDriven(0);
  example.ADAPPROX = examplerec::dynApprox();
  example.ADECG = examplerec::ecgApprox();
  TASKPARAMS wideFosh = example;
  wideFosh.AFLT = examplerec::plaDriven(1);
  wideFosh.AFLT.FLT().SCANSZ = 31;
  TASKPARAMS wideWings = example;
  wideWings.ADAPPROX.SCANWINGS = 25;
  // Spike detection repairs with a median of 5, wider than all else here.
  TASKPARAMS spikes = example;
  spikes.AFLT.PLA.SCANSZ = 3;
  spikes.AFLT.PLA.SPDET = 1;
  for (MAIN::FILTERPARAM* f : {&spikes.AFLT.PLA.PREL, &spikes.AFLT.NSF, &spikes.AFLT.DPF1})
    *f = examplerec::filter(2, 3);
  const struct {
    int code;
    const TASKPARAMS& P;
    int length;
    const char* what;
  } cases[] = {
      {1, example, 7, "the window of filter Med"},
      {1, wideFosh, 31, "the window of filter FOSH"},
      {1, spikes, 5, "the window 5 of the spike repair median"},
      {2, example, 21, "the window 21 of the largest aperture NMAX"},
      {2, wideWings, 25, "the window 25 of the wing measure"},
      {3, example, 21, "the window 21 of the aperture NMAX"},
  };
  for (const auto& c : cases) {
    const auto& profile = *WORKBENCH::TRIVELMORAN.PROFILES[c.code];
    const auto need = WORKBENCH::ALGORITHMNEED(profile, c.P);
    EXPECT_EQ(need.LENGTH, c.length) << c.code << " " << c.what;
    EXPECT_EQ(need.WHAT, c.what) << c.code;
  }
  TASKPARAMS wideAperture = example;
  wideAperture.ADECG.NMIN2 = 42;
  expectRunError(201, "the first QRS aperture 42 is above the largest Savitzky-Golay half-width 41",
                 [&] { WORKBENCH::ALGORITHMNEED(*WORKBENCH::TRIVELMORAN.PROFILES[3], wideAperture); });
}

}  // namespace
