/*
 * Pins the xorshift128 generator to known outputs and checks the ranges of its float draws and of
 * the integer helpers. The expected values depend on the order of the draws, since a draw advances
 * the state: adding or swapping one after a seed changes those that follow.
 */
#include "engine/core/util/random.h"

#include <gtest/gtest.h>

TEST(RRandomXor32, FirstValuesFromSeeds) {
    RRandomXor32 random;
    random.seed(0);                            // w = 1
    EXPECT_EQ(random.nextInt(), 1828006712u);  // xorshift128 word 0xD9EA5671 >> 1
    EXPECT_EQ(random.nextFloat(), 123264.0f / 1048576.0f);
    // The factor is 1 / 1048575, so a 20-bit value of 1048575 reaches 1, where nextFloat divides
    // by 1048576 and stays below it.
    EXPECT_EQ(random.nextFloatClosed(), 591253.0f * 9.536752259009518e-07f);
    random.seed(42);
    EXPECT_EQ(random.nextInt(), 1828006701u);
    RRandomXor32 fresh;  // a new generator is in the state seed (0) gives
    EXPECT_EQ(fresh.nextInt(), 1828006712u);
}

TEST(RRandomXor32, ZeroWordsBecomeOne) {
    RRandomXor32 random;
    random.setState(0, 5, 0, 7);
    const RRandom32::State s = random.getState();
    EXPECT_EQ(s.w, 1u);
    EXPECT_EQ(s.x, 5u);
    EXPECT_EQ(s.y, 1u);
    EXPECT_EQ(s.z, 7u);
}

TEST(RRandomXor32, FloatRanges) {
    RRandomXor32 random;
    for (int i = 0; i < 10000; ++i) {
        const float f = random.nextFloat(), upper = random.nextFloatUpperClosed();
        const float closed = random.nextFloatClosed(), open = random.nextFloatOpen();
        ASSERT_TRUE(f >= 0 && f < 1);
        ASSERT_TRUE(upper > 0 && upper <= 1);
        ASSERT_TRUE(closed >= 0 && closed <= 1);
        ASSERT_TRUE(open > 0 && open < 1);
    }
}

TEST(RandomHelpers, RangesIncludeBothBounds) {
    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        // Bounds given larger first must still mean 3 to 5.
        const std::int32_t v = randomIntInRange(5, 3);
        ASSERT_GE(v, 3);
        ASSERT_LE(v, 5);
        // The index stays within 0 to 2 because the ASSERTs above end the test on other values.
        seen[v - 3] = true;
        ASSERT_EQ(randomUpTo(0), 0u);
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // The widest ranges must not overflow (the sanitizers check the arithmetic).
    for (int i = 0; i < 1000; ++i) {
        randomIntInRange(INT32_MIN, INT32_MAX);
        randomUpTo(0xFFFFFFFFu);
    }
}
