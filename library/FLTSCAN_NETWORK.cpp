#include "library/FLTSCAN_NETWORK.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace FLTSCAN {

namespace {

// One compare-exchange: afterwards the lower wire holds the smaller value.
struct EXCHANGE {
  int lo = 0;
  int hi = 0;
};

// Room for the steps of the widest network: Batcher's network of 32 wires
// has 191.
constexpr std::size_t MAXSTEPS = 256;

struct STEPS {
  std::array<EXCHANGE, MAXSTEPS> step{};
  std::size_t count = 0;
};

// Batcher's odd-even merge sort of N wires (any N: the network of the next
// power of two without the wires from N on, whose exchanges would never
// move a value).
constexpr STEPS sortingNetwork(int N) {
  STEPS s;
  for (int p = 1; p < N; p *= 2)
    for (int k = p; k >= 1; k /= 2)
      for (int j = k % p; j + k < N; j += 2 * k)
        for (int i = 0; i < k && i + j + k < N; ++i)
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p)) s.step[s.count++] = {i + j, i + j + k};
  return s;
}

// The steps of the sorting network that the value on wire N / 2 depends on,
// in their order: walked back from the end, a step stays when it touches a
// wire that the middle still depends on, and then both its wires do.
constexpr STEPS medianNetwork(int N) {
  const STEPS all = sortingNetwork(N);
  std::array<bool, NETWORKMAX> needed{};
  needed[static_cast<std::size_t>(N / 2)] = true;
  std::array<bool, MAXSTEPS> kept{};
  for (std::size_t t = all.count; t-- > 0;) {
    const EXCHANGE e = all.step[t];
    if (!needed[static_cast<std::size_t>(e.lo)] && !needed[static_cast<std::size_t>(e.hi)]) continue;
    kept[t] = needed[static_cast<std::size_t>(e.lo)] = needed[static_cast<std::size_t>(e.hi)] = true;
  }
  STEPS s;
  for (std::size_t t = 0; t < all.count; ++t)
    if (kept[t]) s.step[s.count++] = all.step[t];
  return s;
}

template <int N>
constexpr STEPS MEDIANSTEPS = medianNetwork(N);

// The exchange as one minimum and one maximum, each its own comparison so
// that each becomes one instruction (minsd, maxsd), not a branch.
inline void exchange(double& a, double& b) {
  const double x = a;
  const double y = b;
  a = y < x ? y : x;
  b = x < y ? y : x;
}

template <int N, std::size_t... T>
inline double runMedian(double (&v)[N], std::index_sequence<T...>) {
  constexpr const STEPS& s = MEDIANSTEPS<N>;
  (exchange(v[s.step[T].lo], v[s.step[T].hi]), ...);
  return v[N / 2];
}

// The middle value of w[0..N - 1] by the network of N wires, every step
// unrolled on a copy held in registers.
template <int N>
double medianOf(const double* w) {
  double v[N];
  for (int i = 0; i < N; ++i) v[i] = w[i];
  return runMedian<N>(v, std::make_index_sequence<MEDIANSTEPS<N>.count>{});
}

// medianOf<N> for the N at run time, 1..NETWORKMAX.
template <std::size_t... I>
double medianBySize(const double* w, int N, std::index_sequence<I...>) {
  double m = 0.0;
  (void)((N == static_cast<int>(I) + 1 && (m = medianOf<static_cast<int>(I) + 1>(w), true)) || ...);
  return m;
}

}  // namespace

bool ALLFINITE(const double* w, int N) {
  bool finite = true;
  for (int i = 0; i < N; ++i) finite &= std::isfinite(w[i]);
  return finite;
}

bool NETMEDIAN(const double* w, int N, double& median) {
  if (N < 1 || N > NETWORKMAX || !ALLFINITE(w, N)) return false;
  median = medianBySize(w, N, std::make_index_sequence<NETWORKMAX>{});
  return true;
}

bool MIXEDZEROS(const double* w, int N) {
  bool positive = false;
  bool negative = false;
  for (int i = 0; i < N; ++i) {
    if (w[i] != 0.0) continue;
    (std::signbit(w[i]) ? negative : positive) = true;
  }
  return positive && negative;
}

}  // namespace FLTSCAN
