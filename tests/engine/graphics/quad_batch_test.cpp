/*
 * Checks the vertices, indices and fill marks a 2D quad batch writes to its own memory, without an
 * OpenGL context. Each test allocates its own batch, and the batch fills its arrays from both ends
 * towards the middle. The corner order is the same throughout: top left, bottom left, top right,
 * bottom right, with y pointing up.
 */
#include "engine/graphics/quad_batch.h"

#include <gtest/gtest.h>

#include <array>

namespace {

constexpr float kWhite[4] = {1, 1, 1, 1};

R2dQuad quadAt(float x, float y, float w, float h, float angle = 0.0f) {
    // The texture rectangle starts at (0.25, 0.5) and measures 0.5 x 0.25, so u ends at 0.75 and v
    // at 0.75.
    return R2dQuad{x, y, w, h, 0.25f, 0.5f, 0.5f, 0.25f, kWhite, 3.0f, angle};
}

void expectCorners(const R2dQuadVertex* v, const std::array<std::array<float, 2>, 4>& corners) {
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, corners[i][0], 1e-5f) << "corner " << i;
        EXPECT_NEAR(v[i].y, corners[i][1], 1e-5f) << "corner " << i;
    }
}

}  // namespace

TEST(R2dQuadBatch, CapacityEdge) {
    R2dQuadBatch batch;
    EXPECT_FALSE(batch.allocate(16384, 6));
    EXPECT_FALSE(batch.isAllocated());
    EXPECT_TRUE(batch.allocate(16383, 6 * 4095));
    EXPECT_TRUE(batch.isAllocated());
    // The back end fills downwards, so its marks start at the capacity.
    EXPECT_EQ(batch.backVertexStart(), 16383u);
    EXPECT_EQ(batch.backIndexStart(), 6u * 4095);
    // The index array starts on an 8-byte boundary after the vertices.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(batch.indices()) % 8, 0u);
    // Rounding up to the boundary may leave a gap, hence at least rather than equal.
    EXPECT_GE(reinterpret_cast<const char*>(batch.indices()),
              reinterpret_cast<const char*>(batch.vertices() + 16383));
    batch.release();
    EXPECT_FALSE(batch.isAllocated());
}

TEST(R2dQuadBatch, CentredQuadCornersAndTextureCoordinates) {
    R2dQuadBatch batch;
    ASSERT_TRUE(batch.allocate(4, 6));
    R2dQuadVertex* v = batch.vertices();
    EXPECT_EQ(batch.writeCenteredQuad(v, quadAt(10, 20, 4, 2)), 4);
    expectCorners(v, {{{8, 21}, {8, 19}, {12, 21}, {12, 19}}});
    // v grows from the top corner to the bottom one while y falls.
    const float uv[4][2] = {{0.25f, 0.5f}, {0.25f, 0.75f}, {0.75f, 0.5f}, {0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].u, uv[i][0]);
        EXPECT_FLOAT_EQ(v[i].v, uv[i][1]);
        EXPECT_FLOAT_EQ(v[i].z, 3.0f);
        EXPECT_FLOAT_EQ(v[i].a, 1.0f);
    }
    EXPECT_TRUE(batch.verticesDirty());
}

TEST(R2dQuadBatch, RotationIsCounterClockwiseAboutThePosition) {
    R2dQuadBatch batch;
    ASSERT_TRUE(batch.allocate(4, 6));
    batch.writeCenteredQuad(batch.vertices(), quadAt(10, 20, 4, 2, 3.14159265f / 2));
    // (-2, 1) turns to (-1, -2), (-2, -1) to (1, -2), (2, 1) to (-1, 2), (2, -1) to (1, 2).
    expectCorners(batch.vertices(), {{{9, 18}, {11, 18}, {9, 22}, {11, 22}}});
}

TEST(R2dQuadBatch, PivotQuadHangsFromThePivot) {
    R2dQuadBatch batch;
    ASSERT_TRUE(batch.allocate(4, 6));
    batch.writePivotQuad(batch.vertices(), quadAt(10, 20, 4, 2), 0.0f, 0.0f);
    expectCorners(batch.vertices(), {{{10, 20}, {10, 18}, {14, 20}, {14, 18}}});
    // The pivot is a fraction of the size: left = 10 - 0.5 * 4 = 8 and top = 20 + 0.5 * 2 = 21,
    // the same corners as the centred quad.
    batch.writePivotQuad(batch.vertices(), quadAt(10, 20, 4, 2), 0.5f, 0.5f);
    expectCorners(batch.vertices(), {{{8, 21}, {8, 19}, {12, 21}, {12, 19}}});
}

TEST(R2dQuadBatch, IndicesAndMarksAtBothEnds) {
    R2dQuadBatch batch;
    ASSERT_TRUE(batch.allocate(12, 18));
    std::uint16_t* out = batch.indices();
    EXPECT_EQ(batch.writeQuadIndices(out, 8), 6);
    // The second triangle starts from the last corner, so both wind counter-clockwise.
    const std::uint16_t expected[6] = {8, 9, 10, 11, 10, 9};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(out[i], expected[i]);

    batch.markVertices(4, false);
    // Marking an earlier quad must not pull the front mark back: it stays at 4 + 4 = 8.
    batch.markVertices(0, false);
    batch.markVertices(8, true);
    EXPECT_EQ(batch.frontVertexEnd(), 8u);
    EXPECT_EQ(batch.backVertexStart(), 8u);

    EXPECT_TRUE(batch.reserveIndices(false));
    EXPECT_TRUE(batch.reserveIndices(true));
    EXPECT_EQ(batch.frontIndexEnd(), 6u);
    EXPECT_EQ(batch.backIndexStart(), 12u);
    // Of 18 indices the front holds 6 and the back now reaches down to 6, so neither end has room
    // for another quad.
    EXPECT_TRUE(batch.reserveIndices(true));
    EXPECT_FALSE(batch.reserveIndices(false));  // the ends met
    EXPECT_FALSE(batch.reserveIndices(true));

    // Only the marks return to their starting values; the capacities 12 and 18 remain.
    batch.resetMarks();
    EXPECT_EQ(batch.frontVertexEnd(), 0u);
    EXPECT_EQ(batch.backVertexStart(), 12u);
    EXPECT_EQ(batch.frontIndexEnd(), 0u);
    EXPECT_EQ(batch.backIndexStart(), 18u);
}
