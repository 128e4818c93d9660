// The one uniform source of all noise: MT19937 with the reference
// initialisation for seed 0, never reseeded during a run.
#pragma once
#include <random>

namespace platform {

std::mt19937& rng();

// Next 32-bit output times 2^-32, in [0, 1).
double uniform();

// Back to the state at program start (tests only).
void resetRng();

}  // namespace platform
