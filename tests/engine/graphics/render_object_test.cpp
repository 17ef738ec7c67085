/*
 * Checks how a 2D render object packs visibility, priority, group and depth into one 64-bit sort
 * key, and which setters mark its geometry with R2D_DIRTY. The fixture switches depth sorting on
 * through the shared default flags and sets them back to 0 afterwards; a test that needs other
 * defaults changes them before it makes its object. Fields are read straight out of the key, so
 * the tests pin the bit layout as well as the clamping.
 */
#include "engine/graphics/render_object.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class RenderObjectQuad final : public R2dRenderObject {
public:
    RenderObjectQuad() : R2dRenderObject(0) {}
    int kind() const override { return R2D_KIND_QUAD; }
};

// Moves the depth field down to bit 0. The field must hold 65536, the value for depth -48, so 16
// bits would be too few.
std::uint32_t depthValueOf(const R2dRenderObject& o) {
    return std::uint32_t((o.sortKey() & sort_key::kDepthMask) >> sort_key::kDepthShift);
}

std::uint32_t field9(const R2dRenderObject& o, int shift) {
    return std::uint32_t((o.sortKey() >> shift) & sort_key::kFieldMask9);
}

// Every 2D object sorts with depth, as the application sets it up.
class R2dRenderObjectTest : public ::testing::Test {
protected:
    void SetUp() override { setDefault2dFlags(R2D_DEPTH_SORT); }
    void TearDown() override { setDefault2dFlags(0); }
};

}  // namespace

TEST_F(R2dRenderObjectTest, NewObjectIsHiddenInGroup128AtDepthZero) {
    RRef<RenderObjectQuad> o = makeRef<RenderObjectQuad>();
    EXPECT_FALSE(o->isVisible());
    EXPECT_EQ(o->sortKey() >> 32, 0xAE200000u);
    EXPECT_EQ(depthValueOf(*o), 53248u);
    EXPECT_EQ(o->slot(), kNoSlot);
    EXPECT_EQ(o->screen(), nullptr);

    // The object above was made with depth sorting on; this one is made after the default is
    // cleared, so its key is the bare initial one.
    setDefault2dFlags(0);
    RRef<RenderObjectQuad> unsorted = makeRef<RenderObjectQuad>();
    EXPECT_EQ(unsorted->sortKey(), sort_key::kInitial2d);
}

TEST_F(R2dRenderObjectTest, DepthIsClampedAndWrittenIntoTheKey) {
    struct Case {
        float z, stored;
        std::uint32_t value;
    };
    // Depth is clamped to -48..208 and stored reversed as (208 - z) * 256: 10.5 gives 197.5 * 256
    // = 50560, and 300 is clamped to 208 and gives 0.
    const Case cases[] = {
        {-100.0f, -48.0f, 65536}, {208.0f, 208.0f, 0},   {300.0f, 208.0f, 0},
        {0.0f, 0.0f, 53248},      {10.5f, 10.5f, 50560},
    };
    for (const Case& c : cases) {
        RRef<RenderObjectQuad> o = makeRef<RenderObjectQuad>();
        // Moves the object off its starting depth 0 first, so that the z = 0 row is a real change
        // and not a repeat that the setter ignores.
        o->setDepth(50.0f);
        o->setDepth(c.z);
        EXPECT_EQ(o->depth(), c.stored) << c.z;
        EXPECT_EQ(depthValueOf(*o), c.value) << c.z;
    }
}

// Storing the same depth again is no change: not even the geometry is marked.
TEST_F(R2dRenderObjectTest, SameDepthAgainChangesNothing) {
    RRef<RenderObjectQuad> o = makeRef<RenderObjectQuad>();
    o->setDepth(12.0f);
    o->setFlags(R2D_DIRTY, false);
    const std::uint64_t key = o->sortKey();
    o->setDepth(12.0f);
    EXPECT_FALSE(o->flags() & R2D_DIRTY);
    EXPECT_EQ(o->sortKey(), key);
    // NaN is unequal even to itself, so a plain "is it different" test would let it through; the
    // old depth must stay.
    o->setDepth(std::nanf(""));
    EXPECT_EQ(o->depth(), 12.0f);
    EXPECT_FALSE(o->flags() & R2D_DIRTY);
    o->setDepth(13.0f);
    EXPECT_TRUE(o->flags() & R2D_DIRTY);
}

TEST_F(R2dRenderObjectTest, WithoutDepthSortingTheKeyKeepsNoDepth) {
    setDefault2dFlags(0);
    RRef<RenderObjectQuad> o = makeRef<RenderObjectQuad>();
    // With sorting on, depth 100 would store (208 - 100) * 256 = 27648; here the object keeps the
    // depth but the key field stays 0.
    o->setDepth(100.0f);
    EXPECT_EQ(o->depth(), 100.0f);
    EXPECT_EQ(depthValueOf(*o), 0u);
}

TEST_F(R2dRenderObjectTest, PriorityAndGroupAreClamped) {
    struct Case {
        int value;
        std::uint32_t priorityField, groupField;
    };
    // Both values are clamped to 0..511, but priority is stored as 511 minus the value while the
    // group is stored directly: 7 gives 504 and 7.
    const Case cases[] = {{600, 0, 511}, {-5, 511, 0}, {7, 504, 7}, {511, 0, 511}, {700, 0, 511}};
    for (const Case& c : cases) {
        RRef<RenderObjectQuad> o = makeRef<RenderObjectQuad>();
        const std::uint64_t before = o->sortKey();
        o->setPriority(c.value);
        o->setSortGroup(c.value);
        EXPECT_EQ(field9(*o, sort_key::kPriorityShift), c.priorityField) << c.value;
        EXPECT_EQ(field9(*o, sort_key::kGroupShift), c.groupField) << c.value;
        // Neither field spills into its neighbours.
        const std::uint64_t fields = (sort_key::kFieldMask9 << sort_key::kPriorityShift) |
                                     (sort_key::kFieldMask9 << sort_key::kGroupShift);
        EXPECT_EQ(o->sortKey() & ~fields, before & ~fields) << c.value;
    }
}

TEST_F(R2dRenderObjectTest, VisibilityIsTheTopBit) {
    RRef<RenderObjectQuad> o = makeRef<RenderObjectQuad>();
    // The bit is set for a hidden object, which makes its key larger, as an unsigned number, than
    // that of any visible one.
    o->setVisible(true);
    EXPECT_EQ(o->sortKey() >> 63, 0u);
    o->setVisible(false);
    EXPECT_EQ(o->sortKey() >> 63, 1u);
}

// Crossing between the opaque mode 0 (or 8, 16, ...) and a blending mode with a depth set marks
// the geometry; other blend changes do not.
TEST_F(R2dRenderObjectTest, BlendModeReplacesFlagBits6To11) {
    RRef<RenderObjectQuad> o = makeRef<RenderObjectQuad>();
    o->setDepth(5.0f);
    o->setFlags(R2D_DIRTY, false);
    o->setSortFlags(2);
    EXPECT_EQ(o->blendMode(), 2u);
    EXPECT_TRUE(o->flags() & R2D_DIRTY);
    o->setFlags(R2D_DIRTY, false);
    o->setSortFlags(1);
    EXPECT_FALSE(o->flags() & R2D_DIRTY);
    // 0x48 is 72; its six low bits give 8, which counts as opaque, so coming from mode 1 this is a
    // crossing and marks the geometry.
    o->setSortFlags(0x48);  // only the six low bits count
    EXPECT_EQ(o->blendMode(), 8u);
    EXPECT_TRUE(o->flags() & R2D_DIRTY);
}
