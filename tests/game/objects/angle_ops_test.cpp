/*
 * Checks the angle, motion and random helpers against values worked out by hand. Angles are in
 * radians and are expected in the range from 0 up to a full turn, so a negative result shows up as
 * a large positive one. The motion helpers change their arguments in place, which is why the tests
 * set a point or yaw again before reusing it. The random tests seed the shared generator first,
 * then compare draws with a second generator or check their bounds.
 */
#include "game/objects/angle_ops.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/util/random.h"
#include "game/objects/game_random.h"
#include "game/objects/motion_ops.h"
#include "game/objects/stage_world.h"

TEST(AngleOps, AngleOfVectorIsInZeroToTwoPi) {
    EXPECT_FLOAT_EQ(angleOfVector(1, 0), 0);
    EXPECT_FLOAT_EQ(angleOfVector(0, 1), kPi / 2);
    // A plain arctangent gives -pi/2 here; a full turn must be added to bring it into range.
    EXPECT_FLOAT_EQ(angleOfVector(0, -1), 3 * kPi / 2);
    // Just below the negative x axis: just above pi, never negative.
    EXPECT_GT(angleOfVector(-1, -1e-3f), kPi);
    EXPECT_LT(angleOfVector(-1, -1e-3f), kTwoPi);
}

TEST(AngleOps, VectorToAnglesGivesYawAndPitch) {
    const LAngles straightUpAhead = vectorToAngles(1, 1, 0);
    EXPECT_FLOAT_EQ(straightUpAhead.yaw, 0);
    EXPECT_FLOAT_EQ(straightUpAhead.pitch, kPi / 4);
    const LAngles down = vectorToAngles(0, -1, 1);  // toward +z, looking down
    EXPECT_FLOAT_EQ(down.yaw, kPi / 2);
    // A drop of 1 over a horizontal distance of 1 is -pi/4, returned as 7 pi/4 because pitch wraps
    // like yaw.
    EXPECT_FLOAT_EQ(down.pitch, 2 * kPi - kPi / 4);
}

TEST(AngleOps, RotateXZUsesTheOldX) {
    float x = 1, z = 0;
    // Both results must come from the starting pair. If z were computed from the already rotated
    // x, which is about 0, it would come out near 0 instead of 1.
    rotateXZ(x, z, kPi / 2);
    EXPECT_NEAR(x, 0, 1e-6f);
    EXPECT_NEAR(z, 1, 1e-6f);
    x = 1, z = 0;
    rotateXZ(x, z, -kPi / 2);  // brought to 3 pi / 2 first
    EXPECT_NEAR(x, 0, 1e-6f);
    EXPECT_NEAR(z, -1, 1e-6f);
}

TEST(AngleOps, WrapAngle) {
    EXPECT_FLOAT_EQ(wrapAngle(-kPi / 2), 3 * kPi / 2);
    // Two whole turns come off: 5 pi - 4 pi leaves pi.
    EXPECT_FLOAT_EQ(wrapAngle(5 * kPi), 5 * kPi - 2 * kTwoPi);
    EXPECT_FLOAT_EQ(wrapAngle(1), 1);
    // Huge and infinite angles end (the plain loops would not).
    EXPECT_GE(wrapAngle(1e30f), 0);
    EXPECT_EQ(wrapAngle(INFINITY), 0);
}

TEST(AngleOps, DirectionBitsToAngle) {
    const struct {
        KeyBits keys;
        float angle;
    } cases[] = {
        {KEY_RIGHT, 0},
        {KEY_UP | KEY_RIGHT, kPi / 4},
        {KEY_UP, kPi / 2},
        {KEY_UP | KEY_LEFT, 3 * kPi / 4},
        {KEY_LEFT, kPi},
        {KEY_DOWN | KEY_LEFT, 5 * kPi / 4},
        {KEY_DOWN, 3 * kPi / 2},
        {KEY_DOWN | KEY_RIGHT, 7 * kPi / 4},
        {KEY_RIGHT | KEY_A | KEY_START, 0},  // other buttons do not count
        {0, kNoDirection},
        {KEY_LEFT | KEY_RIGHT, kNoDirection},
        {KEY_UP | KEY_DOWN, kNoDirection},
        {KEY_UP | KEY_LEFT | KEY_RIGHT, kNoDirection},
    };
    // The comparison is exact, so the function has to return these very floats, and kNoDirection
    // is matched without tolerance.
    for (const auto& c : cases)
        EXPECT_EQ(directionBitsToAngle(c.keys), c.angle) << std::hex << c.keys;
}

TEST(MotionOps, GravityFromWeight) {
    // Weight 50 gives 0.0036, while the huge weight below stops at the ceiling of 0.1.
    EXPECT_FLOAT_EQ(gravityFromWeight(50), 500 * 0.0036f / 500);
    EXPECT_FLOAT_EQ(gravityFromWeight(1e6f), 0.1f);
}

TEST(MotionOps, MoveTowardPointArrivesInOneCallWithoutLimits) {
    LVec3 point{0, 0, 0};
    const LVec3 target{3, 4, 0};
    // The result tells whether the point was already there before the call. This call moves it the
    // whole way and still returns false; only the next one returns true.
    EXPECT_FALSE(moveTowardPoint(point, 1, 0, 0, target));
    EXPECT_EQ(point, target);
    EXPECT_TRUE(moveTowardPoint(point, 1, 0, 0, target));
}

TEST(MotionOps, MoveTowardPointDividesThenLimits) {
    LVec3 point{0, 0, 0};
    EXPECT_FALSE(moveTowardPoint(point, 2, 0, 0, {10, 0, 0}));
    EXPECT_FLOAT_EQ(point.x, 5);
    point = {0, 0, 0};
    EXPECT_FALSE(moveTowardPoint(point, 2, 1, 0, {10, 0, 0}));  // half is 5, limited to 1
    EXPECT_FLOAT_EQ(point.x, 1);
    point = {0, 0, 0};
    // The distance is exactly 2, equal to the radius, so the boundary itself counts as arrived.
    EXPECT_TRUE(moveTowardPoint(point, 1, 0, 2, {2, 0, 0}));  // within the radius: nothing moves
    EXPECT_EQ(point.x, 0);
}

TEST(MotionOps, TurnTowardPointTakesTheShortWay) {
    // The wanted yaw is 0; from 3 pi / 2 the difference is -pi/2 the short way, so the yaw grows.
    float pitch = 0, yaw = 3 * kPi / 2;
    turnTowardPoint(pitch, yaw, 1, 0.1f, {1, 0, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(yaw, 3 * kPi / 2 + 0.1f);
    // Rate 2 turns as rate 1: all the way when the step allows it.
    float pitch2 = 0, yaw2 = 1.0f, pitch1 = 0, yaw1 = 1.0f;
    turnTowardPoint(pitch2, yaw2, 2, 10, {1, 0, 0}, {0, 0, 0});
    turnTowardPoint(pitch1, yaw1, 1, 10, {1, 0, 0}, {0, 0, 0});
    EXPECT_EQ(yaw2, yaw1);
    EXPECT_NEAR(yaw1, 0, 1e-6f);
    // Half the rate turns half the way; pitch follows the height.
    float p = 0, y = 1.0f;
    // The target lies at yaw 0 and pitch pi/4. Half the rate takes yaw from 1 to 0.5 and pitch
    // from 0 to pi/8.
    turnTowardPoint(p, y, 0.5f, 10, {1, 1, 0}, {0, 0, 0});
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(p, kPi / 8);
}

TEST(GameRandom, DrawsFromTheObjectGenerator) {
    LStageWorld world;
    gameRandom().seed(7);
    // The copy runs in step with the shared generator, so each helper must take exactly one draw,
    // in this order. An extra draw in one helper would break the comparisons after it.
    RRandomXor32 copy;
    copy.seed(7);
    const int n = randomInt(10);
    // Scaling by 11 and truncating makes the upper bound 10 a possible result.
    EXPECT_EQ(n, int(copy.nextFloat() * 11));
    const float s = randomSpread(-4);
    // The sign of the width is dropped: a draw of 0.75 gives 0.75 * 4 - 2 = 1.
    EXPECT_EQ(s, copy.nextFloatClosed() * 4 - 2);
    // The draw is a whole number from 0 to 100 and the test is strict, so 50 succeeds on 0 to 49.
    EXPECT_EQ(randomPercent(50), int(copy.nextFloat() * 101) < 50);
}

TEST(GameRandom, Ranges) {
    LStageWorld world;
    gameRandom().seed(3);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_EQ(randomInt(0), 0);
        ASSERT_FALSE(randomPercent(0));
        // Certain success needs 101, because a draw of 100 is not below 100.
        ASSERT_TRUE(randomPercent(101));
        const int n = randomInt(0x10005);  // read as 16 bits: 0..5
        ASSERT_TRUE(n >= 0 && n <= 5);
        const float s = randomSpread(-4);
        ASSERT_TRUE(s >= -2 && s <= 2);
    }
}
