/*
 * Checks how a new draw state is compared with the pending one, and how blend values and presets
 * fill the shared render state. compareAndMerge() is called on the newer state with the older as
 * argument: the newer one either absorbs the older index range or raises DRAW_FLUSH and keeps its
 * own. The colour test runs splitDrawColour() and shaderColoursOf() as a chain. The preset tests
 * write to the one renderCache(), so they clear it before and after use.
 */
#include "engine/graphics/draw_state.h"

#include <gtest/gtest.h>

#include "engine/graphics/quad_batch.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_presets.h"

namespace {

// Two compared states of one batch, past the fresh mark.
struct StatePair {
    R2dQuadBatch batch;
    RDrawState prev;
    RDrawState next;

    StatePair(std::uint32_t prevFirst, std::uint32_t first) {
        for (RDrawState* s : {&prev, &next}) {
            s->flags = 0;
            s->batch = &batch;
            s->indexCount = 6;
            s->blendValue = 1;
        }
        prev.firstIndex = prevFirst;
        next.firstIndex = first;
    }
};

}  // namespace

TEST(RDrawState, AdjacentRangesMergeInEitherOrderAndOthersFlush) {
    struct Case {
        std::uint32_t prevFirst, first;
        bool flush;
        std::uint32_t mergedFirst, mergedCount;
    };
    // With six indices each, {12, 6} means 12..17 pending and 6..11 new, which join to first 6,
    // count 12. A repeated range overlaps instead of adjoining, so it flushes.
    const Case cases[] = {
        {0, 6, false, 0, 12},                       // this one follows the pending range
        {12, 6, false, 6, 12},                      // this one precedes it (top-down placement)
        {0, 12, true, 12, 6},                       // a gap between them
        {12, 0, true, 0, 6},   {6, 6, true, 6, 6},  // the same range again
    };
    for (const Case& c : cases) {
        StatePair p(c.prevFirst, c.first);
        p.next.compareAndMerge(p.prev);
        EXPECT_EQ((p.next.flags & DRAW_FLUSH) != 0, c.flush) << c.prevFirst << "," << c.first;
        EXPECT_EQ(p.next.flags & DRAW_ALL_CHANGED, 0u);
        EXPECT_EQ(p.next.firstIndex, c.mergedFirst);
        EXPECT_EQ(p.next.indexCount, c.mergedCount);
        // A merge empties the older state, as its six indices now count in the newer one and must
        // not be drawn twice.
        EXPECT_EQ(p.prev.indexCount, c.flush ? 6u : 0u);
    }
}

TEST(RDrawState, EachDifferenceSetsItsFlagAndBreaksTheBatch) {
    R2dQuadBatch other;
    RRef<RTexture> texture = makeRef<RTexture>();
    struct Case {
        const char* name;
        void (*change)(RDrawState&, R2dQuadBatch&, const RRef<RTexture>&);
        std::uint32_t flags;
    };
    // StatePair leaves depthFlag at its default, which must be non-zero for the 0 here to count as
    // a difference. A texture put in an empty slot raises two flags; another batch raises no
    // change flag, only the flush.
    const Case cases[] = {
        {"blend", [](RDrawState& s, R2dQuadBatch&, const RRef<RTexture>&) { s.blendValue = 2; },
         DRAW_BLEND_CHANGED},
        {"colour", [](RDrawState& s, R2dQuadBatch&, const RRef<RTexture>&) { s.colour[2] = 0.5f; },
         DRAW_COLOUR_CHANGED},
        {"colour flag",
         [](RDrawState& s, R2dQuadBatch&, const RRef<RTexture>&) { s.colourFlag = 1; },
         DRAW_COLOUR_CHANGED},
        {"texture",
         [](RDrawState& s, R2dQuadBatch&, const RRef<RTexture>& t) { s.textures[1] = t; },
         DRAW_TEXTURE_CHANGED | DRAW_TEXTURE_PRESENCE_CHANGED},
        {"depth", [](RDrawState& s, R2dQuadBatch&, const RRef<RTexture>&) { s.depthFlag = 0; },
         DRAW_DEPTH_CHANGED},
        {"angle", [](RDrawState& s, R2dQuadBatch&, const RRef<RTexture>&) { s.angle = 0.5f; },
         DRAW_ROTATION_CHANGED},
        {"white vertices",
         [](RDrawState& s, R2dQuadBatch&, const RRef<RTexture>&) { s.whiteVertices = 1; },
         DRAW_PROGRAM_CHANGED},
        {"batch", [](RDrawState& s, R2dQuadBatch& b, const RRef<RTexture>&) { s.batch = &b; }, 0},
    };
    for (const Case& c : cases) {
        // The ranges 0..5 and 6..11 would merge to 12 indices, so a count of 6 below proves that
        // the difference stopped it.
        StatePair p(0, 6);
        c.change(p.next, other, texture);
        p.next.compareAndMerge(p.prev);
        EXPECT_EQ(p.next.flags, c.flags | DRAW_FLUSH) << c.name;
        EXPECT_EQ(p.next.indexCount, 6u) << c.name;
    }
    // Shader parameters alone keep the batch: the first parameters apply to the whole range.
    StatePair p(0, 6);
    p.next.params.setGaussianBlur(1, 2, 3);
    p.next.compareAndMerge(p.prev);
    EXPECT_EQ(p.next.flags, 0u);
    EXPECT_EQ(p.next.indexCount, 12u);
}

TEST(RDrawState, FirstComparisonAfterResetChangesEverythingWithoutFlush) {
    StatePair p(0, 6);
    p.next.reset();
    EXPECT_EQ(p.next.flags, 0x800007FCu);
    // Batch and range are set again so that 6..11 adjoins the 0..5 in prev, yet prev keeps its six
    // indices. The comparison takes 0x800007FC to 0x7F8: bits 31 and 2 go, bits 3 to 10 stay.
    p.next.batch = &p.batch;
    p.next.firstIndex = 6;
    p.next.indexCount = 6;
    p.next.compareAndMerge(p.prev);
    EXPECT_EQ(p.next.flags, 0x7F8u);
    EXPECT_EQ(p.prev.indexCount, 6u);
}

TEST(RDrawState, ColourSplitsIntoMultiplyAndAdd) {
    struct Case {
        std::array<float, 4> colour;
        std::array<float, 4> mul;
        std::array<float, 3> add;
    };
    // A channel above 1 leaves 1 in mul and its excess in add; one below 0 leaves 1 and a negative
    // add. In {3, -2, 0.5, -1} the red excess of 2 is cut to 1 and the green -2 is dropped. Alpha
    // is only clamped to 0..1.
    const Case cases[] = {
        {{1.5f, 1, 1, 1}, {1, 1, 1, 1}, {0.5f, 0, 0}},
        {{-0.25f, 1, 1, 0.5f}, {1, 1, 1, 0.5f}, {-0.25f, 0, 0}},
        {{0.5f, 0.25f, 1, 2}, {0.5f, 0.25f, 1, 1}, {0, 0, 0}},
        {{3, -2, 0.5f, -1}, {1, 1, 1, 0}, {1, 0, 0}},  // brightening wins; parts clamp to 1
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const RShaderColours out = shaderColoursOf(splitDrawColour(c.colour));
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(out.mul[i], c.mul[i]) << c.colour[0];
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(out.add[i], c.add[i]) << c.colour[0];
    }
    // The split still holds both directions, as positive amounts; the choice between them falls in
    // shaderColoursOf().
    const RColourSplit split = splitDrawColour({1.25f, -0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(split.over[0], 0.25f);
    EXPECT_FLOAT_EQ(split.under[1], 0.5f);
    EXPECT_FLOAT_EQ(split.mul[2], 0.5f);
}

TEST(RenderPresets, BlendValueDrivesDepthWritesAndAlphaTest) {
    struct Case {
        std::uint32_t value;
        std::uint8_t depthWritesOff, alphaTest;
    };
    // Compared with value 1, the extra bit in 0x11 leaves depth writes on, and the one in 0x9
    // turns the alpha test on.
    const Case cases[] = {{0, 0, 0}, {1, 1, 0}, {7, 1, 0}, {0x11, 0, 0}, {0x9, 1, 1}, {32, 0, 0}};
    for (const Case& c : cases) {
        renderCache().clear();
        // Dirty bits are zeroed after clear(), so those read below come from setBlendValue()
        // alone.
        renderCache().state.dirty = 0;
        setBlendValue(c.value);
        const RRenderState& s = renderCache().state;
        EXPECT_EQ(s.blendValue, c.value);
        EXPECT_EQ(s.depthWritesOff, c.depthWritesOff) << c.value;
        EXPECT_EQ(s.alphaTest, c.alphaTest) << c.value;
        // Blending is marked when the function changes, 32 included.
        EXPECT_EQ((s.dirty & RS_DIRTY_BLEND) != 0, blendFunctionOf(c.value) != 0) << c.value;
    }
    renderCache().clear();
}

TEST(RenderPresets, StatesAroundThe3dWorld) {
    renderCache().clear();
    renderCache().currentProgramId = 5;
    resetState3d();
    // This is a copy, not a reference, so it must be taken again after the next preset call.
    RRenderState s = renderCache().state;
    EXPECT_EQ(renderCache().currentProgramId, 0);
    EXPECT_EQ(s.alphaTest, 1);
    EXPECT_EQ(s.alphaReference, 127);
    EXPECT_EQ(s.depthTest, 1);
    EXPECT_EQ(s.depthWritesOff, 0);
    EXPECT_EQ(s.depthFunction, kDepthLessEqual);
    EXPECT_EQ(s.depthFunctionForced, 1);
    EXPECT_EQ(s.dirty, RS_DIRTY_ALL);

    overlayState3d();
    s = renderCache().state;
    EXPECT_EQ(s.alphaTest, 0);
    EXPECT_EQ(s.blendValue, 0u);
    EXPECT_EQ(s.depthTest, 1);
    EXPECT_EQ(s.depthWritesOff, 1);
    EXPECT_EQ(s.depthFunction, 0);
    EXPECT_EQ(s.depthFunctionForced, 1);

    disableDepthTest();
    EXPECT_EQ(renderCache().state.depthTest, 0);
    renderCache().clear();
}
