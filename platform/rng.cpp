#include "platform/rng.h"

#include <algorithm>
#include <random>

#include "platform/fastpath.h"

namespace platform {

namespace {

constexpr std::uint32_t SEED = 0u;
constexpr int M = 397;  // the recurrence's middle offset
constexpr std::uint32_t UPPER = 0x80000000u;
constexpr std::uint32_t LOWER = 0x7fffffffu;
constexpr std::uint32_t MATRIX = 0x9908b0dfu;
constexpr double SCALE = 1.0 / 4294967296.0;  // 2^-32, so the product is exact

// The reference initialisation; constexpr, so the source is ready before
// any code of the program runs.
constexpr MTBLOCK seeded(std::uint32_t seed) {
  MTBLOCK g;
  g.state[0] = seed;
  for (int i = 1; i < MTBLOCK::N; ++i)
    g.state[i] = 1812433253u * (g.state[i - 1] ^ (g.state[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
  return g;
}

constinit MTBLOCK block = seeded(SEED);
std::mt19937 plain(SEED);

// New state word from word i (a), word i + 1 (b) and word i + 397 (c).
inline std::uint32_t twist(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  const std::uint32_t y = (a & UPPER) | (b & LOWER);
  return c ^ (y >> 1) ^ ((0u - (y & 1u)) & MATRIX);
}

inline std::uint32_t temper(std::uint32_t y) {
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

}  // namespace

void seedBlock(MTBLOCK& g, std::uint32_t seed) { g = seeded(seed); }

void nextBlock(MTBLOCK& g) {
  constexpr int N = MTBLOCK::N;
  std::uint32_t* mt = g.state.data();
  // Three loops without a modulo, so that each one is a straight vector
  // loop: word i + 397 is still old in the first, already new in the second.
  for (int i = 0; i < N - M; ++i) mt[i] = twist(mt[i], mt[i + 1], mt[i + M]);
  for (int i = N - M; i < N - 1; ++i) mt[i] = twist(mt[i], mt[i + 1], mt[i + M - N]);
  mt[N - 1] = twist(mt[N - 1], mt[0], mt[M - 1]);
  for (int i = 0; i < N; ++i) g.draws[i] = static_cast<double>(temper(mt[i])) * SCALE;
  g.next = 0;
}

double uniform() {
  if (!fastPaths()) return static_cast<double>(plain()) * SCALE;
  if (block.next == MTBLOCK::N) nextBlock(block);
  return block.draws[block.next++];
}

void uniforms(double* out, std::size_t n) {
  if (!fastPaths()) {
    for (std::size_t k = 0; k < n; ++k) out[k] = static_cast<double>(plain()) * SCALE;
    return;
  }
  while (n > 0) {
    if (block.next == MTBLOCK::N) nextBlock(block);
    const std::size_t take = std::min<std::size_t>(n, MTBLOCK::N - block.next);
    std::copy_n(block.draws.data() + block.next, take, out);
    block.next += static_cast<int>(take);
    out += take;
    n -= take;
  }
}

void resetRng() {
  seedBlock(block, SEED);
  plain.seed(SEED);
}

}  // namespace platform
