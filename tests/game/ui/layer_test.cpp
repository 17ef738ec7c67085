#include "game/ui/layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/node.h"
#include "game/ui/anime_layer.h"
#include "game/ui/image_layer.h"

namespace {

// Records every hook call, to show which setters reach the hooks.
class RecordingLayer final : public LLayer {
public:
    RecordingLayer() : LLayer(0, 10) {}
    void step() override { ++steps; }
    void animate(float) override { ++animates; }
    std::vector<int> hooks;
    int steps = 0, animates = 0;

protected:
    void onVisibleChanged(bool) override { hooks.push_back(5); }
    void onSortPassChanged(std::int32_t) override { hooks.push_back(6); }
    void onSortBandChanged(std::int32_t) override { hooks.push_back(7); }
    void onPriorityChanged(std::int32_t) override { hooks.push_back(8); }
    void onPositionChanged(float, float, float) override { hooks.push_back(9); }
    void onOffsetChanged(float, float, float) override { hooks.push_back(10); }
    void onScaleChanged(float, float) override { hooks.push_back(11); }
    void onRotationChanged(float) override { hooks.push_back(12); }
    void onColorChanged(float, float, float, float) override { hooks.push_back(13); }
    void onTintChanged(float, float, float, float) override { hooks.push_back(14); }
    void onBlendModeChanged(std::int32_t) override { hooks.push_back(15); }
};

std::uint64_t bits(std::uint64_t key, int shift, std::uint64_t mask) {
    return (key >> shift) & mask;
}

}  // namespace

TEST(LLayer, NewLayerDefaultsAndListTail) {
    RRef<RecordingLayer> first = makeRef<RecordingLayer>();
    RRef<RecordingLayer> layer = makeRef<RecordingLayer>();
    EXPECT_TRUE(layer->visible());
    EXPECT_EQ(layer->sortPass(), 1);
    EXPECT_EQ(layer->sortBand(), 7);
    EXPECT_EQ(layer->blendMode(), 1);
    EXPECT_EQ(layer->scale(), (LVec2{1, 1}));
    EXPECT_EQ(layer->color(), (LColor4{1, 1, 1, 1}));
    EXPECT_EQ(layer->tint(), (LColor4{1, 1, 1, 1}));
    EXPECT_EQ(layer->stepMask, 1u);
    EXPECT_EQ(first->nextLayer(), layer.get());
    EXPECT_EQ(layer->nextLayer(), nullptr);
    const std::size_t count = layerCount();
    first = nullptr;  // unlinked from the middle of the list on destruction
    EXPECT_EQ(layerCount(), count - 1);
}

// Each setter calls its own hook once, and again with the value it already holds never.
TEST(LLayer, SettersCallTheirHookOnlyOnChange) {
    RRef<RecordingLayer> layer = makeRef<RecordingLayer>();
    const auto all = [&] {
        layer->setVisible(false);
        layer->setSortPass(2);
        layer->setSortBand(3);
        layer->setPriority(4);
        layer->setPosition(1, 2, 3);
        layer->setOffset(4, 5, 6);
        layer->setScale(2, 2);
        layer->setRotation(0.5f);
        layer->setColor(1, 0, 0, 1);
        layer->setTint(1, 1, 1, 0.5f);
        layer->setBlendMode(2);
    };
    all();
    EXPECT_EQ(layer->hooks, (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    layer->hooks.clear();
    all();
    EXPECT_TRUE(layer->hooks.empty());
    layer->setColor(1, 0, 0, 0.9f);  // one component differs
    EXPECT_EQ(layer->hooks, (std::vector<int>{13}));
}

// The key fields a forwarding layer writes into its sprite, per setter, clamped.
TEST(LLayer, SortKeysPerSetterAndClamps) {
    struct Case {
        const char* name;
        void (*set)(LLayer&);
        int shift;
        std::uint64_t mask;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"priority 600", [](LLayer& l) { l.setPriority(600); }, 37, 0x1FF, 0},
        {"priority -5", [](LLayer& l) { l.setPriority(-5); }, 37, 0x1FF, 511},
        {"priority 100", [](LLayer& l) { l.setPriority(100); }, 37, 0x1FF, 411},
        {"band 20", [](LLayer& l) { l.setSortBand(20); }, 57, 0xF, 15},
        {"band -3", [](LLayer& l) { l.setSortBand(-3); }, 57, 0xF, 0},
        {"band 9", [](LLayer& l) { l.setSortBand(9); }, 57, 0xF, 9},
        {"pass -1", [](LLayer& l) { l.setSortPass(-1); }, 61, 0x3, 0},
        {"pass 7", [](LLayer& l) { l.setSortPass(7); }, 61, 0x3, 3},
        {"pass 2", [](LLayer& l) { l.setSortPass(2); }, 61, 0x3, 2},
        {"hidden", [](LLayer& l) { l.setVisible(false); }, 63, 0x1, 1},
    };
    for (const Case& c : cases) {
        RRef<LAnimeLayer> layer = makeRef<LAnimeLayer>(3, 50);
        const std::uint64_t before = layer->sprite()->sortKey();
        EXPECT_EQ(bits(before, 37, 0x1FF), 461u) << c.name;  // 511 - 50 from the constructor
        c.set(*layer);
        const std::uint64_t after = layer->sprite()->sortKey();
        EXPECT_EQ(bits(after, c.shift, c.mask), c.expected) << c.name;
        const std::uint64_t fieldMask = c.mask << c.shift;
        EXPECT_EQ(after & ~fieldMask, before & ~fieldMask) << c.name << ": other fields kept";
    }
}

TEST(LLayer, StepPassFollowsTheMaskAnimatePassDoesNot) {
    RRef<RecordingLayer> layer = makeRef<RecordingLayer>();
    const std::uint32_t saved = currentStepMask();
    pushDefaultStepMask();
    setDefaultStepMask(saved & ~1u);
    stepAllLayers();
    animateAllLayers(1.0f);
    EXPECT_EQ(layer->steps, 0);
    EXPECT_EQ(layer->animates, 1);
    EXPECT_FALSE(layer->isActive());
    popDefaultStepMask();
    EXPECT_EQ(currentStepMask(), saved);
    popDefaultStepMask();  // nothing saved: no change
    EXPECT_EQ(currentStepMask(), saved);
    stepAllLayers();
    EXPECT_EQ(layer->steps, 1);
}

// A layer's step that clears the mask stops the layers after it in the same pass.
TEST(LLayer, StepReadsTheMaskAfterEveryLayer) {
    struct Masking final : LLayer {
        Masking() : LLayer(0, 0) {}
        void step() override { setDefaultStepMask(0); }
    };
    pushDefaultStepMask();
    RRef<Masking> masking = makeRef<Masking>();
    RRef<RecordingLayer> after = makeRef<RecordingLayer>();
    stepAllLayers();
    EXPECT_EQ(after->steps, 0);
    popDefaultStepMask();
}

// offset (10, 0, 5) with scale 2 moves the sprite by 20 in x and its depth by 5.
TEST(LLayer, WorldValuesScaleTheOffsetButNotItsDepth) {
    RRef<LImageLayer> layer = makeRef<LImageLayer>(0, 1);
    layer->setPosition(100, 50, 1);
    layer->setScale(2, 2);
    layer->setOffset(10, 0, 5);
    EXPECT_FLOAT_EQ(layer->worldX(), 120.0f);
    EXPECT_FLOAT_EQ(layer->sprite()->x(), 120.0f);
    EXPECT_FLOAT_EQ(layer->sprite()->y(), 50.0f);
    EXPECT_FLOAT_EQ(layer->sprite()->depth(), 6.0f);
    EXPECT_FLOAT_EQ(layer->sprite()->scaleX(), 2.0f);

    // With a parent: positions add (unscaled by the parent), scales multiply.
    RRef<LImageLayer> parent = makeRef<LImageLayer>(0, 1);
    parent->setPosition(7, 8, 9);
    parent->setScale(3, 3);
    layer->setParent(parent);
    EXPECT_FLOAT_EQ(layer->worldX(), 127.0f);
    EXPECT_FLOAT_EQ(layer->worldZ(), 15.0f);
    EXPECT_FLOAT_EQ(layer->worldScaleY(), 6.0f);
    parent = nullptr;
    EXPECT_FLOAT_EQ(layer->worldX(), 120.0f);  // a parent that is gone counts as none
}

// A layer cannot become its own ancestor: the world values would walk the loop for ever.
TEST(LLayer, ParentCyclesAreRefused) {
    RRef<RecordingLayer> a = makeRef<RecordingLayer>(), b = makeRef<RecordingLayer>();
    RRef<RecordingLayer> c = makeRef<RecordingLayer>();
    EXPECT_TRUE(b->setParent(a));
    EXPECT_TRUE(c->setParent(b));
    EXPECT_FALSE(a->setParent(c));
    EXPECT_FALSE(a->setParent(a));
    EXPECT_FALSE(b->setParent(c));
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent().get(), a.get()) << "a refused parent leaves the old one";
    a->setPosition(1, 0, 0);
    EXPECT_FLOAT_EQ(c->worldX(), 1.0f);
    EXPECT_TRUE(a->setParent(nullptr));
    EXPECT_TRUE(b->setParent(nullptr));
    EXPECT_TRUE(a->setParent(c)) << "no longer a descendant";
}

// A child's sprite follows its world values: when it is given a parent, when the parent moves,
// scales or turns, and when the parent dies.
TEST(LLayer, ChildSpritesFollowTheParent) {
    RRef<LImageLayer> parent = makeRef<LImageLayer>(0, 1);
    RRef<LImageLayer> child = makeRef<LImageLayer>(0, 1), grandchild = makeRef<LImageLayer>(0, 1);
    parent->setPosition(100, 50, 1);
    child->setPosition(10, 0, 0);
    grandchild->setPosition(1, 2, 0);
    ASSERT_TRUE(child->setParent(parent));
    ASSERT_TRUE(grandchild->setParent(child));
    EXPECT_FLOAT_EQ(child->sprite()->x(), 110.0f);
    EXPECT_FLOAT_EQ(child->sprite()->depth(), 1.0f);
    EXPECT_FLOAT_EQ(grandchild->sprite()->x(), 111.0f);
    parent->setPosition(200, 50, 1);
    EXPECT_FLOAT_EQ(child->sprite()->x(), 210.0f);
    EXPECT_FLOAT_EQ(grandchild->sprite()->x(), 211.0f);
    parent->setOffset(5, 0, 0);
    EXPECT_FLOAT_EQ(grandchild->sprite()->x(), 216.0f);
    parent->setScale(2, 3);
    EXPECT_FLOAT_EQ(grandchild->sprite()->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(grandchild->sprite()->scaleY(), 3.0f);
    EXPECT_FLOAT_EQ(grandchild->sprite()->x(), 221.0f) << "the parent's scale widens its offset";
    parent = nullptr;
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FLOAT_EQ(child->sprite()->x(), 10.0f);
    EXPECT_FLOAT_EQ(grandchild->sprite()->x(), 11.0f);
    EXPECT_FLOAT_EQ(grandchild->sprite()->scaleX(), 1.0f);
    child = nullptr;  // the grandchild outlives its parent too
    EXPECT_FLOAT_EQ(grandchild->worldX(), 1.0f);
}

// The colour reaches the vertices clamped to 0..1; the tint multiplies the material colour.
TEST(LLayer, ColourAndTintReachTheSprite) {
    RRef<LImageLayer> layer = makeRef<LImageLayer>(0, 1);
    layer->setColor(1.5f, 0.5f, -1, 1);
    layer->setTint(1, 1, 1, 0.25f);
    EXPECT_EQ(layer->sprite()->vertexColor(), (std::array<float, 4>{1, 0.5f, 0, 1}));
    EXPECT_EQ(layer->sprite()->materialColor(), (std::array<float, 4>{1.5f, 1, 1, 0.25f}));
    layer->setBlendMode(2 + 64);
    EXPECT_EQ(layer->sprite()->blendMode(), 2u);
}

// A blend-mode change sets the sprite's depth again (its geometry is rebuilt) exactly when one
// of the two modes has nothing in its low three bits; at depth 0 there is nothing to set.
TEST(LLayer, BlendModeChangesSetTheDepthAgainAcrossTheOpaqueModes) {
    struct Case {
        std::int32_t from, to;
        float depth;
        bool again;
    };
    const Case cases[] = {
        {1, 2, 4, false}, {1, 0, 4, true},  {0, 1, 4, true},  {0, 8, 4, false},  {8, 9, 4, true},
        {1, 8, 4, true},  {3, 5, 4, false}, {1, 0, 0, false}, {9, 65, 4, false}, {2, 64, 4, true},
    };
    for (const Case& c : cases) {
        RRef<LImageLayer> layer = makeRef<LImageLayer>(0, 1);
        layer->setBlendMode(c.from);
        layer->setPosition(0, 0, c.depth);
        layer->sprite()->setFlags(R2D_DIRTY, false);
        layer->setBlendMode(c.to);
        EXPECT_EQ(layer->sprite()->blendMode(), std::uint32_t(c.to & 63)) << c.from << ">" << c.to;
        EXPECT_EQ((layer->sprite()->flags() & R2D_DIRTY) != 0, c.again) << c.from << ">" << c.to;
        EXPECT_FLOAT_EQ(layer->sprite()->depth(), c.depth);
    }
}

// A step that destroys a later layer: the pass skips it and the list stays whole.
TEST(LLayer, LayerDestroyedDuringThePass) {
    struct Dropping final : LLayer {
        Dropping() : LLayer(0, 0) {}
        void step() override { victim = nullptr; }
        RRef<RecordingLayer> victim;
    };
    RRef<Dropping> dropping = makeRef<Dropping>();
    dropping->victim = makeRef<RecordingLayer>();
    RRef<RecordingLayer> after = makeRef<RecordingLayer>();
    const std::size_t count = layerCount();
    stepAllLayers();
    EXPECT_EQ(after->steps, 1);
    EXPECT_EQ(layerCount(), count - 1);
    EXPECT_EQ(dropping->nextLayer(), after.get());
}
