/*
 * Checks a cache of texture combiner settings for 16 units. Setters change the cached values and
 * mark a unit dirty, and flush() sends the dirty units to GL and clears the marks. The tests read
 * the mask for the first half and GL's own texture environment for the second.
 */
#include "engine/graphics/texture_combiner.h"

#include <gtest/gtest.h>

#include "gl_test_context.h"

class ShTextureCombinerGl : public GlTest {};

TEST_F(ShTextureCombinerGl, SettersMarkOnlyRealChanges) {
    ShTextureCombiner c;
    // A new combiner has all 16 bits set, so its first flush sends every unit.
    EXPECT_EQ(c.dirtyMask(), 0xFFFF);
    EXPECT_EQ(c.unit(0).colourSources[0], SOURCE_CONSTANT);
    EXPECT_EQ(c.unit(1).alphaSources[2], SOURCE_PREVIOUS);

    c.flush();
    EXPECT_EQ(c.dirtyMask(), 0);
    // These repeat the starting values, so they return false and mark nothing. The two calls after
    // them name units 16 and -1, outside 0 to 15, and are refused the same way.
    EXPECT_FALSE(c.setCombine(2, COMBINE_REPLACE, COMBINE_REPLACE));
    EXPECT_FALSE(c.setConstantColour(3, 1, 1, 1, 1));
    EXPECT_FALSE(c.setColourSources(16, 0, 0, 0));
    EXPECT_FALSE(c.setAlphaSources(-1, 0, 0, 0));
    EXPECT_EQ(c.dirtyMask(), 0);

    EXPECT_TRUE(c.setCombine(2, COMBINE_MODULATE, COMBINE_REPLACE));
    EXPECT_TRUE(c.setAlphaSources(5, SOURCE_TEXTURE0, SOURCE_CONSTANT, SOURCE_PREVIOUS));
    EXPECT_EQ(c.dirtyMask(), (1 << 2) | (1 << 5));
}

TEST_F(ShTextureCombinerGl, FlushSendsDirtyUnits) {
    ShTextureCombiner c;
    // The numbers 9 and 42 are passed on purpose as they are: flush() turns them into GL_ADD and
    // GL_PREVIOUS.
    c.setCombine(1, COMBINE_SUBTRACT, 9);
    c.setColourSources(1, SOURCE_TEXTURE1, SOURCE_PRIMARY_COLOR, 42);
    c.setConstantColour(1, 0.5f, 0.25f, 0.0f, 1.0f);
    c.flush();
    EXPECT_EQ(c.dirtyMask(), 0);
    EXPECT_EQ(getInt(GL_ACTIVE_TEXTURE), GL_TEXTURE0);

    // Texture environment queries answer for the active unit, and flush() has left unit 0 active.
    glActiveTexture(GL_TEXTURE1);
    auto env = [](GLenum name) {
        GLint v = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, name, &v);
        return v;
    };
    EXPECT_EQ(env(GL_TEXTURE_ENV_MODE), GL_COMBINE);
    EXPECT_EQ(env(GL_COMBINE_RGB), GL_SUBTRACT);
    EXPECT_EQ(env(GL_COMBINE_ALPHA), GL_ADD);
    EXPECT_EQ(env(GL_SOURCE0_RGB), GL_TEXTURE1);
    EXPECT_EQ(env(GL_SOURCE1_RGB), GL_PRIMARY_COLOR);
    EXPECT_EQ(env(GL_SOURCE2_RGB), GL_PREVIOUS);
    GLfloat colour[4] = {};
    glGetTexEnvfv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.25f);

    // A clean unit is not sent again: a change behind the cache's back stays.
    glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
    glActiveTexture(GL_TEXTURE0);
    // Marks unit 0 alone, so this flush has work to do and still must pass over unit 1.
    c.setCombine(0, COMBINE_MODULATE, COMBINE_MODULATE);
    c.flush();
    glActiveTexture(GL_TEXTURE1);
    EXPECT_EQ(env(GL_COMBINE_RGB), GL_REPLACE);
    glActiveTexture(GL_TEXTURE0);
    EXPECT_EQ(env(GL_COMBINE_RGB), GL_MODULATE);
}
