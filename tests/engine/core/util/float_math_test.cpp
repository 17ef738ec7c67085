/*
 * Pins the float helpers to exact results: halves round away from zero, floor goes toward minus
 * infinity, and square root, cosine and atan2 equal the double computation narrowed to float.
 */
#include "engine/core/util/float_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(FloatMath, RoundingAndClassification) {
    EXPECT_EQ(roundFloat(2.5f), 3.0f);
    EXPECT_EQ(roundFloat(-2.5f), -3.0f);
    EXPECT_EQ(roundFloat(-0.4f), -0.0f);
    EXPECT_EQ(floorFloat(-1.5f), -2.0f);
    EXPECT_TRUE(isNormalFloat(1.0f));
    for (float x : {0.0f, std::numeric_limits<float>::denorm_min(), INFINITY, NAN})
        EXPECT_FALSE(isNormalFloat(x)) << x;
    EXPECT_EQ(sqrtFloat(2.0f), float(std::sqrt(2.0)));
    EXPECT_EQ(cosFloat(1.0f), float(std::cos(1.0)));
    EXPECT_EQ(atan2Float(1.0f, -1.0f), float(std::atan2(1.0, -1.0)));
}
