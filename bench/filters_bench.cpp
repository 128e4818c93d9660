// Cost of whole-signal filtering per output sample, for every built filter
// type at the windows 5, 21, 101 and 255 that it takes (and its own widest
// window when smaller), over the longest signal. The counter per_sample is the time of one output sample.
// Filters with a sliding form also run on the straightforward path
// ("FILTERING-plain/..."), which the fast path is proven against.
// A new filter type is one more row of BENCHED_FILTERS.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "adaptive/DISPATCH.h"
#include "bench/per_sample.h"
#include "library/MAIN.h"
#include "platform/fastpath.h"
#include "platform/rng.h"

namespace {

using ADAPTIVE::CONSOLEVARIANT;

struct BenchedFilter {
  std::int16_t type;
  std::int16_t trim;  // TRIM of the record (trim count, centre weight)
  double p;           // P of the record (threshold, FOSH shape, myriad K or B)
  int maxScan;        // the largest window the filter takes with these values
  bool sliding;       // FILTERING has a sliding form of it
};

const BenchedFilter BENCHED_FILTERS[] = {
    {0, 0, 0.0, MAIN::SIZEOFSCAN, false},
    {1, 0, 0.0, MAIN::SIZEOFSCAN, true},
    {2, 0, 0.0, MAIN::SIZEOFSCAN, true},
    {3, 0, 0.0, 22, false},  // the pairwise means must fit one window
    {4, 0, 0.0, MAIN::SIZEOFSCAN, true},
    {5, 2, 0.0, MAIN::SIZEOFSCAN, true},
    {6, 3, 0.0, MAIN::SIZEOFSCAN - 2, true},  // the centre takes WEIGHT - 1 extra slots
    {7, 0, 0.0, MAIN::SIZEOFSCAN, false},
    {8, 0, 0.0, MAIN::SIZEOFSCAN, false},
    {9, 0, 0.0, MAIN::SIZEOFSCAN, false},
    {10, 0, 0.0, MAIN::SIZEOFSCAN, false},
    {11, 2, 0.0, MAIN::SIZEOFSCAN, false},
    {12, 0, 0.4, MAIN::SIZEOFSCAN, false},
    // The myriads evaluate the cost at every sample, N^2 logarithms per
    // output sample: the wide windows would run for minutes.
    {13, 0, 0.5, 21, false},
    {14, 0, 0.5, 21, false},
    {15, 0, 1.0, 21, false},  // the quasi-range table holds 5 and 21
    {16, 0, 0.2, 21, false},
    {17, 0, 0.0, 83, true},  // the weight table's widest window
    {18, 0, 3.0, MAIN::SIZEOFSCAN, true},
    {19, 3, 0.5, 21, false},
};

const int BENCHED_SCANS[] = {5, 21, 101, 255};

// An ECG-like test load: a slow wave with additive noise and sparse spikes,
// the same in every run.
const MAIN::ARRAYOFSIGNAL& noisySignal() {
  static const std::unique_ptr<MAIN::ARRAYOFSIGNAL> X = [] {
    auto x = std::make_unique<MAIN::ARRAYOFSIGNAL>();
    platform::resetRng();
    for (int i = 1; i <= MAIN::MAXSIGNAL; ++i) {
      const double noise = platform::uniform() - 0.5;
      const double spike = platform::uniform() < 0.05 ? 5.0 : 0.0;
      (*x)[i] = std::sin(i * 0.01) + 0.3 * noise + spike;
    }
    return x;
  }();
  return *X;
}

// Times FILTERING of FLT over the longest signal, on the fast path or on
// the straightforward one.
void filteringPerSample(benchmark::State& state, MAIN::FILTERPARAM flt, bool fast) {
  const MAIN::ARRAYOFSIGNAL& X = noisySignal();
  auto Y = std::make_unique<MAIN::ARRAYOFSIGNAL>();
  platform::setFastPaths(fast);
  for (auto _ : state) {
    ADAPTIVE::FILTERING(X, *Y, flt, 1, MAIN::MAXSIGNAL, CONSOLEVARIANT::WORKBENCH);
    benchmark::DoNotOptimize((*Y)[MAIN::MAXSIGNAL / 2]);
    benchmark::ClobberMemory();
  }
  platform::setFastPaths(true);
  setPerSample(state, MAIN::MAXSIGNAL);
}

void registerRow(const char* family, MAIN::FILTERPARAM flt, bool fast) {
  const std::string name = std::string(family) + "/" +
                           std::string(MAIN::FILTERTYPESTR[flt.FLTTYPE]) + "/" +
                           std::to_string(flt.SCANSZ);
  benchmark::RegisterBenchmark(name.c_str(), filteringPerSample, flt, fast)
      ->Unit(benchmark::kMicrosecond);
}

// The benched windows a filter takes, and its own widest one when that is
// not among them (Wil 22, CWM 253, SG 83).
std::vector<int> scansOf(const BenchedFilter& f) {
  std::vector<int> scans;
  for (int scan : BENCHED_SCANS)
    if (scan <= f.maxScan) scans.push_back(scan);
  if (scans.back() != f.maxScan) scans.push_back(f.maxScan);
  return scans;
}

bool registerAll() {
  for (const BenchedFilter& f : BENCHED_FILTERS) {
    for (int scan : scansOf(f)) {
      MAIN::FILTERPARAM flt;
      flt.FLTTYPE = f.type;
      flt.SCANSZ = static_cast<std::int16_t>(scan);
      flt.TRIM = f.trim;
      flt.P = f.p;
      registerRow("FILTERING", flt, true);
      if (f.sliding) registerRow("FILTERING-plain", flt, false);
    }
  }
  return true;
}

const bool REGISTERED = registerAll();

}  // namespace
