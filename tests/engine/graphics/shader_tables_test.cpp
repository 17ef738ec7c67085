/*
 * Pins the tables that map shader ids to names and sources, uniform indices to names and slices,
 * and format ids to vertex layouts. Shader and uniform rows are read without any setup, while the
 * vertex formats have to be built first and are gone after release, so their fixture does both
 * around each test.
 */
#include "engine/graphics/shader_tables.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/graphics/shader_library.h"
#include "engine/graphics/vertex_format.h"

TEST(ShaderTable, RowsAndNames) {
    for (int id = 0; id < kShaderCount; ++id) {
        const ShaderRow* row = shaderRow(id);
        ASSERT_TRUE(row && row->name) << id;
        bool glsl = id >= 1 && id <= 22;
        // Wrapping the source in a view compares the text; comparing the bare pointers would
        // depend on where the strings are stored.
        EXPECT_EQ(std::u16string_view(row->vertexSource) != kFixedPipelineSource, glsl) << id;
        EXPECT_EQ(row->fragmentSource != nullptr, glsl) << id;
        EXPECT_EQ(findShaderId(row->name), id);
    }
    EXPECT_EQ(shaderRow(90), nullptr);
    EXPECT_EQ(shaderRow(-1), nullptr);
    EXPECT_EQ(findShaderId(u"SIMPLE_PC"), 2);
    // Names match by exact case. A name that is not found gives 0, which is also the id of row 0.
    EXPECT_EQ(findShaderId(u"simple_pc"), 0);
    EXPECT_EQ(findShaderId(u"QX7_SKY_SPHERE_PS4"), 89);
    EXPECT_EQ(std::u16string_view(shaderRow(18)->vertexSource),
              u"/spec_pc/shader_glsl/sprite_pc.vert");
}

TEST(ShaderUniformTable, NamesAndSlices) {
    auto u = shaderUniforms();
    EXPECT_STREQ(u[U_PROJECTION].name, "projection");
    EXPECT_STREQ(u[U_MUL_COLOR].name, "mulColor");
    // GL looks uniforms up by exact name, so a spelling like this one has to agree with the shader
    // text letter for letter.
    EXPECT_STREQ(u[U_RIPPLE_FREQENCY].name, "rippleFreqency");
    EXPECT_STREQ(u[U_LAMP_SUPECULAR1].name, "lampSupecular1");
    EXPECT_STREQ(u[U_SCREEN_SIZE2].name, "screenSize");
    EXPECT_EQ(u[28].offset, 96);
    EXPECT_EQ(u[U_BONE_MTX_ALL].count, 288);
    EXPECT_EQ(u[U_TEX_CLIP3].type, kTypeInt32);
    EXPECT_EQ(u[U_LAMP_SPOT_PARAM].count, 24);
}

class VertexFormatTable : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }
};

TEST_F(VertexFormatTable, LayoutsFollowTheLists) {
    const VertexFormat* sprite = vertexFormat(2);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->stride, 36u);
    // The offsets follow from the sizes before them: 12 bytes, then 16 up to 28, then 8 up to the
    // stride of 36.
    EXPECT_EQ(sprite->attributes[1].offset, 12u);
    EXPECT_EQ(sprite->attributes[2].offset, 28u);

    const VertexFormat* boneRim = vertexFormat(6);
    ASSERT_TRUE(boneRim);
    EXPECT_EQ(boneRim->count, 8u);
    // The 36 bytes of the sprite layout, one attribute of 12 and four of 16 make 112.
    EXPECT_EQ(boneRim->stride, 36u + 12 + 4 * 16);
    EXPECT_STREQ(boneRim->attributes[6].name, "aBlendIndex");
    EXPECT_EQ(boneRim->attributes[6].componentSize, 4u);

    EXPECT_EQ(vertexFormat(29)->stride, 8u);
    EXPECT_EQ(vertexFormat(0), nullptr);
    EXPECT_EQ(vertexFormat(90), nullptr);
    EXPECT_EQ(vertexFormat(256), nullptr);

    // TearDown() releases once more after this, so a second release must be allowed.
    releaseVertexFormats();
    EXPECT_EQ(vertexFormat(2), nullptr);
}
