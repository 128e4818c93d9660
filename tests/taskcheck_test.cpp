// What a task checks before it writes anything: the window limits of its
// filter, which must refuse exactly the windows the filter itself cannot
// take, and the shortest signal its windows and its measures accept.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "adaptive/DISPATCH.h"
#include "platform/rterror.h"
#include "tests/acceptance.h"
#include "tests/chain_support.h"
#include "tests/example_records.h"
#include "tests/expect_run_error.h"
#include "tests/pass_support.h"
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

// Each refusal names the limit it applies, with the numbers of that limit.
TEST(FilterLimits, NameTheLimitTheyRefuse) {
  const struct {
    FILTERPARAM filter;
    const char* reason;
  } cases[] = {
      {filterOf(5, 9, 256, 0), "filter A-tr of window 9 and TRIM 256: TRIM lies outside 0..255"},
      {filterOf(3, 23, 0, 0), "filter Wil of window 23: the window must hold 1 to 22 samples"},
      {filterOf(3, 0, 0, 0), "filter Wil of window 0: the window must hold 1 to 22 samples"},
      {filterOf(6, 200, 57, 0), "filter CWM of window 200 and TRIM 57: window + weight must lie "
                                "within 2..256"},
      {filterOf(8, 3, 0, 0), "filter FMH of window 3: the predictions need at least 4 samples"},
      {filterOf(17, 84, 0, 0), "filter SG of window 84: the window is wider than 83"},
  };
  for (const auto& c : cases) {
    try {
      ADAPTIVE::CHECKFILTERLIMITS(c.filter);
      ADD_FAILURE() << "no refusal: " << c.reason;
    } catch (const platform::RunError& e) {
      EXPECT_EQ(e.code, 201) << c.reason;
      EXPECT_EQ(std::string(e.what()), c.reason);
    }
  }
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

// ---------------------------------------------------- the records' windows

bool recordRefused(const WORKBENCH::TASKPROFILE& profile, const WORKBENCH::TASKPARAMS& P) {
  try {
    WORKBENCH::CHECKRECORDWINDOWS(profile, P);
    return false;
  } catch (const platform::RunError&) {
    return true;
  }
}

// Whether a whole run of the driver D over a noisy signal stops, every pass
// on record r, behind the prefilter prel where D has one. The arrays are
// reused from run to run, as a task's are from realization to realization.
bool chainStops(const ADAPTIVE::CHAINDESC& d, const MAIN::AHPARAM& r, const FILTERPARAM& prel,
                int L) {
  static chaintest::ChainRig rig;
  passtest::noisySignal(*rig.X, L, 7);
  try {
    rig.run(d, r, L, prel);
    return false;
  } catch (const platform::RunError&) {
    return true;
  }
}

// The check at a task's start refuses exactly the smoothers, level filters
// and prefilters with which the driver's run stops: every filter type (and
// one past them) at windows around the limits of the types, the uint8 and
// the smoothers' sliding windows (the widest uint8 window, on a longer
// signal, for the cheap types). Every level filter is the same filter here,
// so the noisy signal, which visits every class, reaches it.
TEST(RecordWindows, RefuseExactlyWhatTheDriverStopsOn) {
  passtest::ScratchDir dir;
  const WORKBENCH::TASKPROFILE& onePass = *WORKBENCH::TRIVELMORAN.PROFILES[4];
  const WORKBENCH::TASKPROFILE& robust = *WORKBENCH::TRIVELMORAN.PROFILES[7];
  const MAIN::AHPARAM base =
      passtest::record(5, filterOf(2, 5, 0, 0), filterOf(1, 5, 0, 0), filterOf(2, 3, 0, 0));
  const FILTERPARAM basePrel = filterOf(2, 5, 0, 0);
  enum FIELD { PRF, PRF2, LEVEL, PRELFLT };
  for (int type = 0; type <= 20; ++type) {
    for (const int trim : {0, 4}) {
      if (trim != 0 && !takesTrim(type)) continue;
      for (const int n : {-1, 0, 1, 3, 4, 22, 23, 84, 255, 256}) {
        if (n == 255 && type > 2) continue;
        const int L = n == 255 ? 300 : 120;
        const FILTERPARAM f = filterOf(type, n, trim, 1.5);
        for (const FIELD field : {PRF, PRF2, LEVEL, PRELFLT}) {
          WORKBENCH::TASKPARAMS P;
          MAIN::AHPARAM r = base;
          FILTERPARAM prel = basePrel;
          switch (field) {
            case PRF: r.PRF = f; break;
            case PRF2: r.PRF2 = f; break;
            case LEVEL:
              for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = f;
              break;
            case PRELFLT: prel = f; break;
          }
          P.ADHAMP1 = P.ADHAMP2 = P.ADHAMP3 = r;
          P.PRELFLT = prel;
          const auto& profile = field == PRELFLT ? robust : onePass;
          ASSERT_EQ(recordRefused(profile, P), chainStops(*profile.CHAIN, r, prel, L))
              << "field " << field << " type " << type << " window " << n << " TRIM " << trim;
        }
      }
    }
  }
}

// The lines of the example file's record windows, and pass 2's and 3's
// records as if read 1000 and 2000 lines further on.
WORKBENCH::RECORDLINES exampleLines() {
  WORKBENCH::RECORDLINES L;
  L.AFLT = {14, 16, 18, 21, 25, 27};
  L.ADAPPROX = {32, 33, 36};
  for (int k = 1; k <= 30; ++k) L.ADHAMP1.LEVEL[k - 1] = 47 + 2 * k;
  L.ADHAMP1.PRF = 113;
  L.ADHAMP1.PRF2 = 115;
  auto shifted = [](WORKBENCH::HAMPELLINES h, int by) {
    for (int& line : h.LEVEL) line += by;
    h.PRF += by;
    h.PRF2 += by;
    return h;
  };
  L.ADHAMP2 = shifted(L.ADHAMP1, 1000);
  L.ADHAMP3 = shifted(L.ADHAMP1, 2000);
  L.PRELFLT = 118;
  return L;
}

WORKBENCH::TASKPARAMS exampleParams(int flag) {
  WORKBENCH::TASKPARAMS P;
  P.AFLT = examplerec::plaDriven(flag);
  P.ADAPPROX = examplerec::dynApprox();
  P.ADECG = examplerec::ecgApprox();
  P.ADHAMP1 = P.ADHAMP2 = P.ADHAMP3 =
      passtest::record(5, filterOf(2, 5, 0, 0), filterOf(1, 5, 0, 0), filterOf(2, 3, 0, 0));
  P.PRELFLT = filterOf(2, 5, 0, 0);
  P.LINES = exampleLines();
  return P;
}

// Every level filter that a class may apply is checked, whether or not the
// noise ever chooses it, and named as the shipped file's caption above its
// line names it ("Class VHN2: noise suppression filter NSF42:"); DPF01,
// which no class applies, is not.
TEST(RecordWindows, CheckEveryLevelFilterAClassMayApply) {
  const std::string file = acceptance::exampleFilters();
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < file.size();) {
    const std::size_t end = file.find('\n', at);
    lines.push_back(file.substr(at, end - at));
    at = end == std::string::npos ? file.size() : end + 1;
  }
  for (int k = 1; k <= 30; ++k) {
    WORKBENCH::TASKPARAMS P = exampleParams(0);
    MAIN::LEVELFILTER(P.ADHAMP1, k) = filterOf(2, 300, 0, 0);
    const int line = P.LINES.ADHAMP1.LEVEL[k - 1];
    // "Class VHN2: noise suppression filter NSF42:" -> "NSF42 of class VHN2"
    const std::string caption = lines.at(line - 2);
    ASSERT_EQ(caption.rfind("Class ", 0), 0u) << caption;
    const std::string cls = caption.substr(6, caption.find(':') - 6);
    const std::size_t nameAt = caption.rfind(' ', caption.find(':', caption.find(':') + 1)) + 1;
    const std::string name = caption.substr(nameAt, caption.find(':', nameAt) - nameAt);
    const auto& onePass = *WORKBENCH::TRIVELMORAN.PROFILES[4];
    SCOPED_TRACE(caption);
    if (name == "DPF01") {
      EXPECT_NO_THROW(WORKBENCH::CHECKRECORDWINDOWS(onePass, P));
      continue;
    }
    expectRunError(201,
                   name + " of class " + cls + ", filters.txt line " + std::to_string(line) + ":",
                   [&] { WORKBENCH::CHECKRECORDWINDOWS(onePass, P); });
  }
}

// A refusal keeps the filter's own number and reason, with the field and
// the line it was read from in front; a window that no routine of the task
// takes is let through, whatever it holds.
TEST(RecordWindows, NameTheFieldAndItsLine) {
  using WORKBENCH::TASKPARAMS;
  const struct {
    int code;  // the workbench's task code
    int flag;  // the PLA-driven filter's FLAG
    void (*edit)(TASKPARAMS&);
    int error;           // 0: accepted
    const char* reason;  // what the refusal says
  } cases[] = {
      {4, 0, [](TASKPARAMS& P) { P.ADHAMP1.PRF = filterOf(2, 300, 0, 0); }, 201,
       "smoother of the Hampel residuals PRF, filters.txt line 113: filter Med of window 300: "
       "the window lies outside 0..255"},
      {4, 0, [](TASKPARAMS& P) { P.ADHAMP1.NSF42 = filterOf(0, 300, 0, 0); }, 201,
       "noise suppression filter NSF42 of class VHN2, filters.txt line 103: filter Nil of window "
       "300"},
      {4, 0, [](TASKPARAMS& P) { P.ADHAMP1.DPF01 = filterOf(2, 300, 0, 0); }, 0, ""},
      {4, 0, [](TASKPARAMS& P) { P.PRELFLT = filterOf(2, 300, 0, 0); }, 0, ""},
      {4, 0, [](TASKPARAMS& P) { P.ADHAMP2.PRF = filterOf(2, 300, 0, 0); }, 0, ""},
      {7, 0, [](TASKPARAMS& P) { P.PRELFLT = filterOf(11, 3, 0, 0); }, 201,
       "robust prefilter, filters.txt line 118: filter FAH of window 3 and TRIM 0: the "
       "predictions need at least 4 samples"},
      {7, 0, [](TASKPARAMS& P) { P.PRELFLT = filterOf(6, 1, 0, 0); }, 201,
       "robust prefilter, filters.txt line 118: filter CWM of window 1 and TRIM 0: window + "
       "weight must lie within 2..256"},
      {7, 0, [](TASKPARAMS& P) { P.PRELFLT = filterOf(0, 256, 0, 0); }, 201,
       "robust prefilter, filters.txt line 118: filter Nil of window 256"},
      {5, 0, [](TASKPARAMS& P) { P.ADHAMP2.PRF2 = filterOf(2, 0, 0, 0); }, 201,
       "smoother of the thresholds PRF2 (pass 2), filters.txt line 1115: filter Med of window 0: "
       "a smoother's window holds at least 1 sample"},
      {8, 0, [](TASKPARAMS& P) { P.ADHAMP3.IF42 = filterOf(13, 5, 0, 0); }, 200,
       "filter with intermediate properties IF42 of class VHN2 (pass 3), filters.txt line 2107: "
       "filter MYR1: K*K = 0"},
      {1, 0, [](TASKPARAMS& P) { P.AFLT.DPF1 = filterOf(0, 300, 0, 0); }, 201,
       "second detail preserving filter DPF1 of the PLA-driven filter, filters.txt line 18: "
       "filter Nil of window 300"},
      {1, 0, [](TASKPARAMS& P) { P.AFLT.PLA.SCANSZ = 300; }, 201,
       "window of the Z-parameter SCANSZ, filters.txt line 21: window 300 outside 0..255"},
      {1, 0, [](TASKPARAMS& P) { P.AFLT.PLA.PREL = filterOf(0, 300, 0, 0); }, 0, ""},
      {1, 1, [](TASKPARAMS& P) { P.AFLT.FLT() = filterOf(2, 3, 0, 0); }, 201,
       "adaptive FOSH window of the PLA-driven filter, filters.txt line 16: filter FOSH of window "
       "3: the predictions need at least 4 samples"},
      {1, 1, [](TASKPARAMS& P) { P.AFLT.NSF = filterOf(2, 300, 0, 0); }, 0, ""},
      {2, 0, [](TASKPARAMS& P) { P.ADAPPROX.FLTWINGS = filterOf(2, 300, 0, 0); }, 201,
       "smoother of the wing series FLTWINGS, filters.txt line 36: filter Med of window 300"},
      {2, 0, [](TASKPARAMS& P) { P.ADAPPROX.PRELFLT2 = filterOf(0, 300, 0, 0); }, 0, ""},
      {3, 0, [](TASKPARAMS& P) { P.ADHAMP1.PRF = filterOf(2, 300, 0, 0); }, 0, ""},
      {0, 0, [](TASKPARAMS& P) { P.ADHAMP1.PRF = P.PRELFLT = filterOf(2, 300, 0, 0); }, 0, ""},
  };
  for (const auto& c : cases) {
    TASKPARAMS P = exampleParams(c.flag);
    c.edit(P);
    const WORKBENCH::TASKPROFILE& profile = *WORKBENCH::TRIVELMORAN.PROFILES[c.code];
    SCOPED_TRACE(std::string("code ") + std::to_string(c.code) + ": " + c.reason);
    if (c.error == 0) {
      EXPECT_NO_THROW(WORKBENCH::CHECKRECORDWINDOWS(profile, P));
    } else {
      expectRunError(c.error, c.reason, [&] { WORKBENCH::CHECKRECORDWINDOWS(profile, P); });
    }
  }
  // A record the file did not fill names its field alone.
  TASKPARAMS P = exampleParams(0);
  P.LINES = {};
  P.ADHAMP1.PRF2 = filterOf(2, 300, 0, 0);
  try {
    WORKBENCH::CHECKRECORDWINDOWS(*WORKBENCH::TRIVELMORAN.PROFILES[4], P);
    ADD_FAILURE() << "PRF2 of 300 accepted";
  } catch (const platform::RunError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("smoother of the thresholds PRF2: filter Med of window 300", 0), 0u)
        << e.what();
  }
}

}  // namespace
