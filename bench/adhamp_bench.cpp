// The one-pass adaptive Hampel filter over a signal of the longest length,
// reported in nanoseconds per input sample (pass flag log included).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

#include "adaptive/ADHAMP.h"
#include "library/MAIN.h"

namespace {

MAIN::FILTERPARAM filt(int type, int size) {
  return MAIN::FILTERPARAM{std::int16_t(type), std::int16_t(size), 0, 0.0, 0.0};
}

// A record as the parameter files use it: MAD window 5, median smoothers of
// 3 and 7, medians and means of 3 to 9 as level filters.
MAIN::AHPARAM typicalRecord() {
  MAIN::AHPARAM r;
  for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = filt(k % 3 ? 2 : 1, 3 + 2 * (k % 4));
  r.PRF = filt(2, 3);
  r.PRF2 = filt(2, 7);
  r.NMAD = 5;
  r.TH = 3.0;
  const double limits[9] = {0.05, 0.1, 0.2, 0.3, 0.5, 0.8, 1.2, 2.0, 3.0};
  for (int c = 1; c <= 9; ++c) MAIN::CLASSTHRESHOLD(r, c) = limits[c - 1];
  for (int c = 1; c <= 10; ++c) MAIN::SWITCHCONST(r, c) = 0.3;
  return r;
}

void BM_OnePassFilter(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "adhamp_bench";
  std::filesystem::create_directories(dir / "RESULT");
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);

  auto make = [] { return std::make_unique<MAIN::ARRAYOFSIGNAL>(); };
  auto T = make(), X = make(), SIG = make(), YRES = make(), YRESF = make(), TH = make(),
       THF = make(), YF = make();
  auto K = std::make_unique<MAIN::ARRAYOFAPERT>();
  std::mt19937 gen(1);
  std::normal_distribution<double> noise(0.0, 0.3);
  const int L = MAIN::MAXSIGNAL;
  for (int i = 1; i <= L; ++i) (*X)[i] = ((i / 60) % 2 ? 1.0 : 0.0) + noise(gen) + (gen() % 25 == 0 ? 3.0 : 0.0);
  const MAIN::AHPARAM r = typicalRecord();

  for (auto _ : state) {
    ADAPTIVE::ADHAMP(*T, *X, *SIG, *YRES, *YRESF, *TH, *THF, *YF, *K, r, L);
    benchmark::DoNotOptimize((*YF)[L]);
  }
  state.counters["ns_per_sample"] = benchmark::Counter(
      double(state.iterations()) * L * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OnePassFilter)->Unit(benchmark::kMillisecond);

}  // namespace
