// The one uniform source of all noise: MT19937 with the reference
// initialisation for seed 0, never reseeded during a run, each 32-bit output
// read as an unsigned number times 2^-32.
//
// The fast path makes the generator's outputs a whole state block at a time
// (624 words) and hands them out in draw order; the straightforward path
// draws from std::mt19937 one output per call. Both give the same sequence.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// MT19937 in block form. draws[next..N-1] are the outputs not yet handed
// out, already scaled by 2^-32.
struct MTBLOCK {
  static constexpr int N = 624;
  std::array<std::uint32_t, N> state{};
  std::array<double, N> draws{};
  int next = N;
};

// The reference initialisation for `seed`; the first block is made at the
// first draw.
void seedBlock(MTBLOCK& g, std::uint32_t seed);

// Advances the state by one block (624 outputs) and refills draws; next = 0.
void nextBlock(MTBLOCK& g);

// Next draw in [0, 1).
double uniform();

// The next n draws in draw order into out[0..n-1].
void uniforms(double* out, std::size_t n);

// Back to the state at program start (tests only).
void resetRng();

}  // namespace platform
