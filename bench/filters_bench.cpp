// Cost of whole-signal filtering per output sample, for every built filter
// type at the window sizes the tasks use, over the longest signal.
// A new filter type is one more row of BENCHED_FILTERS.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "adaptive/DISPATCH.h"
#include "library/MAIN.h"
#include "platform/rng.h"

namespace {

struct BenchedFilter {
  std::int16_t type;
  std::int16_t trim;  // TRIM of the record (trim count, centre weight)
  double p;           // P of the record (threshold, FOSH shape, myriad K or B)
  int maxScan;        // the largest window the filter takes with these values
};

const BenchedFilter BENCHED_FILTERS[] = {
    {0, 0, 0.0, MAIN::SIZEOFSCAN},
    {1, 0, 0.0, MAIN::SIZEOFSCAN},
    {2, 0, 0.0, MAIN::SIZEOFSCAN},
    {3, 0, 0.0, 22},  // the pairwise means must fit one window
    {4, 0, 0.0, MAIN::SIZEOFSCAN},
    {5, 2, 0.0, MAIN::SIZEOFSCAN},
    {6, 3, 0.0, MAIN::SIZEOFSCAN - 2},  // the centre takes WEIGHT - 1 extra slots
    {7, 0, 0.0, MAIN::SIZEOFSCAN},
    {8, 0, 0.0, MAIN::SIZEOFSCAN},
    {9, 0, 0.0, MAIN::SIZEOFSCAN},
    {10, 0, 0.0, MAIN::SIZEOFSCAN},
    {11, 2, 0.0, MAIN::SIZEOFSCAN},
    {12, 0, 0.4, MAIN::SIZEOFSCAN},
    // The myriads evaluate the cost at every sample, N^2 logarithms per
    // output sample: the wide windows would run for minutes.
    {13, 0, 0.5, 21},
    {14, 0, 0.5, 21},
    {15, 0, 1.0, 21},  // the quasi-range table holds 5 and 21
    {16, 0, 0.2, 21},
    {17, 0, 0.0, 83},  // the weight table's widest window
    {18, 0, 3.0, MAIN::SIZEOFSCAN},
    {19, 3, 0.5, 21},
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

void filteringPerSample(benchmark::State& state, MAIN::FILTERPARAM flt) {
  const MAIN::ARRAYOFSIGNAL& X = noisySignal();
  auto Y = std::make_unique<MAIN::ARRAYOFSIGNAL>();
  for (auto _ : state) {
    ADAPTIVE::FILTERING(X, *Y, flt, 1, MAIN::MAXSIGNAL);
    benchmark::DoNotOptimize((*Y)[MAIN::MAXSIGNAL / 2]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * MAIN::MAXSIGNAL);
}

bool registerAll() {
  for (const BenchedFilter& f : BENCHED_FILTERS) {
    for (int scan : BENCHED_SCANS) {
      if (scan > f.maxScan) continue;
      MAIN::FILTERPARAM flt;
      flt.FLTTYPE = f.type;
      flt.SCANSZ = static_cast<std::int16_t>(scan);
      flt.TRIM = f.trim;
      flt.P = f.p;
      const std::string name = "FILTERING/" + std::string(MAIN::FILTERTYPESTR[f.type]) + "/" +
                               std::to_string(scan);
      benchmark::RegisterBenchmark(name.c_str(), filteringPerSample, flt)
          ->Unit(benchmark::kMicrosecond);
    }
  }
  return true;
}

const bool REGISTERED = registerAll();

}  // namespace
