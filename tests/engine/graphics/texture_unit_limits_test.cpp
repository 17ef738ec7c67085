#include "engine/graphics/texture_unit_limits.h"

#include <gtest/gtest.h>

TEST(TextureUnitLimits, DerivedFromDriverAnswers) {
    // A driver with 32 combined units still uses 16; the stage counts are capped by it.
    TextureUnitLimits big = textureUnitLimitsFrom(4.5f, 0, 32, 32, 32, 32, 8);
    EXPECT_EQ(big.unitsInUse, 16);
    EXPECT_EQ(big.fragmentUnits, 32);
    EXPECT_EQ(big.geometryUnits, 32);

    TextureUnitLimits capped = textureUnitLimitsFrom(3.0f, 0, 16, 32, 16, 8, 8);
    EXPECT_EQ(capped.unitsInUse, 8);
    EXPECT_EQ(capped.fragmentUnits, 8);
    EXPECT_EQ(capped.vertexUnits, 8);
    EXPECT_EQ(capped.geometryUnits, 0);  // no geometry stage before 3.2

    // Below 2.0 the fixed-function unit count rules; an error gives a single unit.
    EXPECT_EQ(textureUnitLimitsFrom(1.5f, 4, 0, 0, 0, 0, 0).unitsInUse, 4);
    EXPECT_EQ(textureUnitLimitsFrom(1.5f, -1, 0, 0, 0, 0, 0).unitsInUse, 1);
    // A failed query counts as 0.
    EXPECT_EQ(textureUnitLimitsFrom(2.1f, 0, -1, -1, -1, 4, -1).fragmentUnits, 0);
}
