// Task codes 1, 2 and 3 over a noisy signal of the longest length, with the
// example parameter file's settings, reported as the time per sample
// (the dumps the PLA-driven filter writes in every call included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "adaptive/DYNAPPROX.h"
#include "adaptive/ECGAPPROX.h"
#include "adaptive/PLA.h"
#include "bench/per_sample.h"
#include "library/MAIN.h"
#include "platform/console.h"
#include "tests/example_records.h"

namespace {

using ADAPTIVE::CONSOLEVARIANT;
using MAIN::ARRAYOFSIGNAL;

std::unique_ptr<ARRAYOFSIGNAL> sig() { return std::make_unique<ARRAYOFSIGNAL>(); }

// A results folder as the current directory, the console swallowed; the
// previous state comes back at the end.
class BenchPlace {
 public:
  BenchPlace() : old_(std::filesystem::current_path()) {
    std::filesystem::create_directories(dir_ / "RESULT");
    std::filesystem::current_path(dir_);
    MAIN::MASKA = "bench";
    platform::console::useStrings("");
  }
  ~BenchPlace() {
    platform::console::useStdio();
    MAIN::MASKA.clear();
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  // Drops what the routines wrote on the console.
  static void drain() { platform::console::takeOutput(); }

 private:
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / "approx_bench";
  std::filesystem::path old_;
};

// Slow waves with a steep QRS-like peak every 350 samples (the example's
// QRS region 100..120 holds the rise of the first), noise and impulses.
void fillNoisy(ARRAYOFSIGNAL& t, ARRAYOFSIGNAL& x, int L) {
  std::mt19937 gen(1);
  std::normal_distribution<double> noise(0.0, 0.1);
  for (int i = 1; i <= L; ++i) {
    const int d = i % 350 - 120;
    t[i] = i;
    x[i] = 3.0 / (1.0 + d * d / 4.0) + ((i / 90) % 2 ? 0.3 : 0.0) + noise(gen) +
           (gen() % 25 == 0 ? 2.0 : 0.0);
  }
}

void BM_PlaDrivenFilter(benchmark::State& state) {
  BenchPlace place;
  const int L = MAIN::MAXSIGNAL;
  auto T = sig(), X = sig(), YN = sig(), YD = sig(), YPREL = sig(), Z = sig(), Z1 = sig(),
       YF = sig();
  auto K = std::make_unique<MAIN::ARRAYOFAPERT>();
  fillNoisy(*T, *X, L);
  const MAIN::ADFILTERPARAM a = examplerec::plaDriven(0);
  for (auto _ : state) {
    ADAPTIVE::ADFILTERING(*T, *X, *YN, *YD, *YPREL, *Z, *Z1, *YF, *K, a, L,
                          CONSOLEVARIANT::WORKBENCH);
    benchmark::DoNotOptimize((*YF)[L]);
    BenchPlace::drain();
  }
  setPerSample(state, L);
}
BENCHMARK(BM_PlaDrivenFilter)->Unit(benchmark::kMillisecond);

void BM_DynamicApproximation(benchmark::State& state) {
  BenchPlace place;
  const int L = MAIN::MAXSIGNAL;
  auto T = sig(), X = sig(), P1 = sig(), P2 = sig(), YAPPREL = sig(), YAPP = sig(), WING = sig(),
       SM1 = sig(), SM2 = sig(), SUM = sig();
  auto KDYN = std::make_unique<MAIN::ARRAYOFAPERT>();
  auto K1 = std::make_unique<MAIN::ARRAYOFINT>(), KMIN = std::make_unique<MAIN::ARRAYOFINT>();
  fillNoisy(*T, *X, L);
  const MAIN::DYNAPPROXPARAM p = examplerec::dynApprox();
  for (auto _ : state) {
    ADAPTIVE::DYNAPPROXIMATION(*T, *X, *P1, *P2, *YAPPREL, *YAPP, *WING, *SM1, *SM2, *SUM, *KDYN,
                               *K1, *KMIN, p, L, CONSOLEVARIANT::WORKBENCH);
    benchmark::DoNotOptimize((*YAPP)[L]);
    BenchPlace::drain();
  }
  setPerSample(state, L);
}
BENCHMARK(BM_DynamicApproximation)->Unit(benchmark::kMillisecond);

void BM_EcgApproximation(benchmark::State& state) {
  BenchPlace place;
  const int L = MAIN::MAXSIGNAL;
  auto T = sig(), X = sig(), YAP = sig(), YRES = sig();
  auto K = std::make_unique<MAIN::ARRAYOFAPERT>();
  fillNoisy(*T, *X, L);
  const MAIN::ADAPRECG e = examplerec::ecgApprox();
  for (auto _ : state) {
    ADAPTIVE::ADAPROXECG(*T, *X, *YAP, *YRES, *K, e, L, CONSOLEVARIANT::WORKBENCH);
    benchmark::DoNotOptimize((*YAP)[L]);
  }
  setPerSample(state, L);
}
BENCHMARK(BM_EcgApproximation)->Unit(benchmark::kMillisecond);

}  // namespace
