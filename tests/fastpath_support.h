// For holding the fast paths against the straightforward ones: random test
// signals (smooth noise, ties, zeros of both signs, spikes) and comparison
// to the bit.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <type_traits>

#include "library/MAIN.h"

namespace fastpathtest {

using MAIN::ARRAYOFSIGNAL;

// The kinds of test signal, each made from its own seeded engine.
enum class SIGNALKIND { SMOOTH, TIES, ZEROS, SPIKES };
inline constexpr SIGNALKIND ALLKINDS[] = {SIGNALKIND::SMOOTH, SIGNALKIND::TIES, SIGNALKIND::ZEROS,
                                          SIGNALKIND::SPIKES};

inline const char* nameOf(SIGNALKIND k) {
  switch (k) {
    case SIGNALKIND::SMOOTH: return "smooth";
    case SIGNALKIND::TIES: return "ties";
    case SIGNALKIND::ZEROS: return "zeros";
    case SIGNALKIND::SPIKES: return "spikes";
  }
  return "?";
}

// L samples of the kind: a noisy wave; values from a few levels with +0 and
// -0 among them; mostly zeros of either sign; rare large spikes on zero.
inline std::unique_ptr<ARRAYOFSIGNAL> signalOf(SIGNALKIND kind, int L, unsigned seed) {
  auto X = std::make_unique<ARRAYOFSIGNAL>();
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  const double levels[] = {-1.0, -0.0, 0.0, 0.5, 1.0, 2.0, -0.0, 0.0};
  for (int i = 1; i <= L; ++i) {
    double x = 0.0;
    switch (kind) {
      case SIGNALKIND::SMOOTH: x = std::sin(i * 0.05) + 0.3 * (u(g) - 0.5); break;
      case SIGNALKIND::TIES: x = levels[g() % 8]; break;
      case SIGNALKIND::ZEROS: x = u(g) < 0.9 ? (g() % 2 ? 0.0 : -0.0) : (g() % 2 ? 1.0 : -1.0); break;
      case SIGNALKIND::SPIKES: x = u(g) < 0.1 ? (g() % 2 ? 1e6 : -3e5) : (g() % 3 ? 0.0 : -0.0); break;
    }
    (*X)[i] = x;
  }
  return X;
}

inline bool sameBits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Index of the first element that differs (doubles: in their bits), or 0.
template <class Array>
long firstDifference(const Array& a, const Array& b) {
  for (long i = Array::LOW; i <= Array::HIGH; ++i) {
    if constexpr (std::is_same_v<std::decay_t<decltype(a[i])>, double>) {
      if (!sameBits(a[i], b[i])) return i;
    } else if (!(a[i] == b[i])) {
      return i;
    }
  }
  return 0;
}

}  // namespace fastpathtest
