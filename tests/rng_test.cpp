// The random source in block form against the standard engine: the same
// MT19937 sequence draw for draw, however the draws are split into calls.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/rng.h"
#include "tests/paths.h"

namespace {

constexpr double SCALE = 0x1p-32;
constexpr int MILLION = 1'000'000;

TEST(RandomSource, BlockEngineIsMt19937OverAMillionDraws) {
  for (std::uint32_t seed : {0u, 1u, 5489u, 0xffffffffu}) {
    SCOPED_TRACE(seed);
    platform::MTBLOCK g;
    platform::seedBlock(g, seed);
    std::mt19937 ref(seed);
    const int draws = seed == 0 ? MILLION : 3 * platform::MTBLOCK::N + 1;
    for (int n = 0; n < draws; ++n) {
      if (g.next == platform::MTBLOCK::N) platform::nextBlock(g);
      const double want = static_cast<double>(ref()) * SCALE;
      ASSERT_EQ(g.draws[g.next++], want) << "draw " << n;
    }
  }
}

// Calls of uniform() and uniforms() of every size, across block ends, on
// both paths: the same million draws as the engine one at a time.
TEST(RandomSource, SplitDrawsFollowTheEngine) {
  for (bool fast : {true, false}) {
    SCOPED_TRACE(fast ? "fast" : "plain");
    platform::setFastPaths(fast);
    platform::resetRng();
    std::mt19937 ref(0u);
    std::vector<double> got(5000);
    const std::size_t sizes[] = {1, 12, 623, 624, 625, 3072, 7, 4999, 0, 2};
    int n = 0;
    for (int call = 0; n < MILLION; ++call) {
      const std::size_t size = sizes[call % std::size(sizes)];
      if (call % 3 == 0) {
        ASSERT_EQ(platform::uniform(), static_cast<double>(ref()) * SCALE) << "draw " << n;
        ++n;
        continue;
      }
      platform::uniforms(got.data(), size);
      for (std::size_t k = 0; k < size; ++k, ++n)
        ASSERT_EQ(got[k], static_cast<double>(ref()) * SCALE) << "draw " << n;
    }
  }
  platform::setFastPaths(true);
  platform::resetRng();
}

}  // namespace
