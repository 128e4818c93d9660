// The time of one sample as a benchmark counter.
#pragma once
#include <benchmark/benchmark.h>

// Sets the counter "per_sample" of `state` to its time per sample, with
// `samples` samples in each iteration: an inverted rate of samples is
// seconds per sample, printed with its SI prefix and unit ("85.3ns",
// "1.52us").
inline void setPerSample(benchmark::State& state, double samples) {
  state.counters["per_sample"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * samples,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
