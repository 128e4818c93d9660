/*
 * Checks the buffer, window and index helpers of ADAPTIVE on small inputs worked by hand. Slots
 * count from 1, and several tests read a slot just past the written range to show it was left
 * alone. Each test builds its own data, but later calls within a test start from what earlier ones
 * left, so their order matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "adaptive/BUFFERS.h"
#include "platform/rterror.h"

namespace {

using MAIN::ARRAYOFSIGNAL;
using MAIN::ARRAYOFSCAN;

// Gives 0 when f returns normally; an exception other than RunError passes through and fails the
// test.
int errorCode(auto&& f) {
  try {
    f();
  } catch (const platform::RunError& e) {
    return e.code;
  }
  return 0;
}

TEST(SignalBuffer, StoresTheSampleAndYieldsTheCompleteWindowIndex) {
  struct Case {
    std::uint8_t size;
    std::int16_t index;
    std::int16_t scan;
  };
  // The expected scan is index - size / 2 in integer division: sizes 5 and 4 both give 20 - 2 =
  // 18, and 7 at index 2 gives 2 - 3 = -1, which is no error.
  const Case cases[] = {{5, 20, 18}, {4, 20, 18}, {1, 20, 20}, {7, 2, -1}};
  auto sig = std::make_unique<ARRAYOFSIGNAL>();
  for (const Case& c : cases) {
    std::int16_t scan = 0;
    ADAPTIVE::SIGNALBUFER(*sig, c.size, 0.25 * c.index, scan, c.index);
    EXPECT_EQ(scan, c.scan) << int(c.size);
    EXPECT_EQ((*sig)[c.index], 0.25 * c.index);
  }
  std::int16_t scan = 0;
  EXPECT_EQ(errorCode([&] { ADAPTIVE::SIGNALBUFER(*sig, 5, 1.0, scan, 27001); }), 201);
}

TEST(SlidingBuffer, DropsSlotOneWhateverItHoldsAndLeavesHigherSlots) {
  ARRAYOFSCAN w;
  const double before[] = {9, 1, 5, 3, 7};
  for (int k = 1; k <= 5; ++k) w[k] = before[k - 1];
  w[6] = 42;
  std::int16_t centre = 0;
  ADAPTIVE::SLIDINGBUFER(w, 5, 2, centre, 30);
  const double after[] = {1, 5, 3, 7, 2};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(w[k], after[k - 1]) << k;
  EXPECT_EQ(w[6], 42);
  EXPECT_EQ(centre, 28);

  // With one slot nothing shifts: the new value replaces slot 1 and the centre is the index
  // itself.
  ADAPTIVE::SLIDINGBUFER(w, 1, 8, centre, 30);
  EXPECT_EQ(w[1], 8);
  EXPECT_EQ(centre, 30);
  EXPECT_EQ(errorCode([&] { ADAPTIVE::SLIDINGBUFER(w, 0, 1, centre, 30); }), 201);
}

TEST(ShiftIndex, IsTheIndexStepWithoutAStore) {
  std::int16_t s = 0;
  ADAPTIVE::SHIFTINDEX(12, 5, s);
  EXPECT_EQ(s, 10);
  ADAPTIVE::SHIFTINDEX(12, 4, s);
  EXPECT_EQ(s, 10);
  // -32700 - 127 = -32827 does not fit in 16 bits.
  EXPECT_EQ(errorCode([&] { ADAPTIVE::SHIFTINDEX(-32700, 255, s); }), 201);
}

TEST(IntegerHelpers, MaxOfFourWhateverTheOrder) {
  // The four calls put the maximum in second, fourth, first and third place.
  EXPECT_EQ(ADAPTIVE::MAXINT2(3, 9, 5, 7), 9);
  EXPECT_EQ(ADAPTIVE::MAXINT2(3, 1, 5, 7), 7);
  EXPECT_EQ(ADAPTIVE::MAXINT2(7, 5, 1, 3), 7);
  EXPECT_EQ(ADAPTIVE::MAXINT2(1, 3, 9, 5), 9);
  EXPECT_EQ(ADAPTIVE::MININTINDEX(4, -2), -2);
  EXPECT_EQ(ADAPTIVE::MININT(4, 4), 4);
}

TEST(FillingSigEnd, MirrorsAboutTheLastComputedIndex) {
  auto sig = std::make_unique<ARRAYOFSIGNAL>();
  for (int k = 1; k <= 11; ++k) (*sig)[k] = k;
  // Slot 8 + k takes slot 8 - k, so 9 and 10 receive 7 and 6.
  ADAPTIVE::FILLINGSIGEND(*sig, 8, 10);
  EXPECT_EQ((*sig)[8], 8);
  EXPECT_EQ((*sig)[9], 7);
  EXPECT_EQ((*sig)[10], 6);
  EXPECT_EQ((*sig)[11], 11);

  ADAPTIVE::FILLINGSIGEND(*sig, 10, 10);
  EXPECT_EQ((*sig)[10], 6);
  // Mirroring about 3 runs out of slots: index 6 would already need slot 0.
  EXPECT_EQ(errorCode([&] { ADAPTIVE::FILLINGSIGEND(*sig, 3, 10); }), 201);
}

TEST(BufferInit, WritesOneToLengthOnly) {
  auto sig = std::make_unique<ARRAYOFSIGNAL>();
  auto apert = std::make_unique<MAIN::ARRAYOFAPERT>();
  auto ints = std::make_unique<MAIN::ARRAYOFINT>();
  auto flags = std::make_unique<MAIN::ARRAYOFFLAGS>();
  ADAPTIVE::SIGNALBUFERINIT(*sig, 2.5, 0);
  EXPECT_EQ((*sig)[1], 0.0);
  ADAPTIVE::SIGNALBUFERINIT(*sig, 2.5, 3);
  ADAPTIVE::APERTBUFERINIT(*apert, 7, 3);
  ADAPTIVE::INTVALBUFERINIT(*ints, -4, 3);
  ADAPTIVE::FLAGSBUFERINIT(*flags, true, 3);
  EXPECT_EQ((*sig)[3], 2.5);
  EXPECT_EQ((*sig)[4], 0.0);
  EXPECT_EQ((*apert)[3], 7);
  EXPECT_EQ((*apert)[4], 0);
  EXPECT_EQ((*ints)[3], -4);
  EXPECT_EQ((*ints)[4], 0);
  for (int c = 1; c <= 10; ++c) EXPECT_TRUE((*flags)[3][c]);
  EXPECT_FALSE((*flags)[4][1]);
  EXPECT_EQ(errorCode([&] { ADAPTIVE::SIGNALBUFERINIT(*sig, 0, 27001); }), 201);
}

}  // namespace
