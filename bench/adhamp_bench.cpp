// The adaptive Hampel drivers over a signal of the longest length, reported
// as the time per input sample (logs included): the one-pass filter, the
// modified two-pass and the modified three-pass filter. A chain of n passes
// should cost about n times the one-pass filter. The one-pass filter runs on
// the straightforward paths too.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "adaptive/CHAIN.h"
#include "bench/per_sample.h"
#include "library/MAIN.h"
#include "platform/fastpath.h"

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

// The task arrays of three passes and a noisy input of the longest length,
// run in a scratch folder with RESULT in it.
struct BenchRig {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "adhamp_bench";
  std::filesystem::path old = std::filesystem::current_path();
  std::unique_ptr<MAIN::ARRAYOFSIGNAL> X = std::make_unique<MAIN::ARRAYOFSIGNAL>();
  std::vector<std::unique_ptr<MAIN::ARRAYOFSIGNAL>> signals;
  std::vector<std::unique_ptr<MAIN::ARRAYOFAPERT>> apertures;
  std::vector<std::unique_ptr<MAIN::ARRAYOFFLAGS>> classes;
  ADAPTIVE::CHAINARRAYS A;

  BenchRig() {
    std::filesystem::create_directories(dir / "RESULT");
    std::filesystem::current_path(dir);
    std::mt19937 gen(1);
    std::normal_distribution<double> noise(0.0, 0.3);
    for (int i = 1; i <= MAIN::MAXSIGNAL; ++i)
      (*X)[i] = ((i / 60) % 2 ? 1.0 : 0.0) + noise(gen) + (gen() % 25 == 0 ? 3.0 : 0.0);
    auto signal = [&] { return signals.emplace_back(std::make_unique<MAIN::ARRAYOFSIGNAL>()).get(); };
    for (int k = 0; k < ADAPTIVE::MAXPASSES; ++k) {
      A.PASS[k] = {signal(), signal(), signal(), signal(), signal(), signal(),
                   apertures.emplace_back(std::make_unique<MAIN::ARRAYOFAPERT>()).get()};
      A.FLAGS[k] = classes.emplace_back(std::make_unique<MAIN::ARRAYOFFLAGS>()).get();
    }
  }
  ~BenchRig() {
    std::filesystem::current_path(old);
    std::filesystem::remove_all(dir);
  }
};

// Runs the chain on the fast paths or on the straightforward ones.
void runChain(benchmark::State& state, const ADAPTIVE::CHAINDESC& chain, const MAIN::AHPARAM& r,
              bool fast = true) {
  BenchRig rig;
  const int L = MAIN::MAXSIGNAL;
  platform::setFastPaths(fast);
  for (auto _ : state) {
    ADAPTIVE::RUNCHAIN(chain, *rig.X, rig.A, MAIN::FILTERPARAM{}, r, r, r, L);
    benchmark::DoNotOptimize((*rig.A.PASS[chain.PASSES - 1].YF)[L]);
  }
  platform::setFastPaths(true);
  setPerSample(state, L);
}

void BM_OnePassFilter(benchmark::State& state) {
  runChain(state, ADAPTIVE::CHAINS::ADHAMP, typicalRecord());
}
BENCHMARK(BM_OnePassFilter)->Unit(benchmark::kMillisecond);

// The same on the straightforward paths, which the fast ones are proven
// against.
void BM_OnePassFilterPlain(benchmark::State& state) {
  runChain(state, ADAPTIVE::CHAINS::ADHAMP, typicalRecord(), false);
}
BENCHMARK(BM_OnePassFilterPlain)->Unit(benchmark::kMillisecond);

// The chains with one level filter, a median of 5, in every class and the
// lowest class never passing a sample through: every output of every pass
// then costs the same whatever class it is in, and the times of one, two
// and three passes compare the chain's own costs.
MAIN::AHPARAM evenRecord() {
  MAIN::AHPARAM r = typicalRecord();
  for (int k = 1; k <= 30; ++k) MAIN::LEVELFILTER(r, k) = filt(2, 5);
  r.T11 = 1e300;
  return r;
}

void BM_ChainOfOnePass(benchmark::State& state) {
  runChain(state, ADAPTIVE::CHAINS::ADHAMP, evenRecord());
}
BENCHMARK(BM_ChainOfOnePass)->Unit(benchmark::kMillisecond);

void BM_ModifiedTwoPassFilter(benchmark::State& state) {
  runChain(state, ADAPTIVE::CHAINS::ADHAMPMODTP, evenRecord());
}
BENCHMARK(BM_ModifiedTwoPassFilter)->Unit(benchmark::kMillisecond);

void BM_ModifiedThreePassFilter(benchmark::State& state) {
  runChain(state, ADAPTIVE::CHAINS::ADHAMPMODTHP, evenRecord());
}
BENCHMARK(BM_ModifiedThreePassFilter)->Unit(benchmark::kMillisecond);

}  // namespace
