#include "platform/rng.h"

namespace platform {

namespace {
std::mt19937 generator(0u);
}

std::mt19937& rng() { return generator; }

double uniform() { return static_cast<double>(generator()) * (1.0 / 4294967296.0); }

void resetRng() { generator.seed(0u); }

}  // namespace platform
