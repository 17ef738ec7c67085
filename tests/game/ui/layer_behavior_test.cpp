#include "game/ui/layer_behavior.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/node.h"
#include "game/ui/image_layer.h"
#include "game/ui/movie_frame_source.h"
#include "game/ui/node_behavior.h"
#include "game/ui/ui_layers_service.h"

namespace {

class LayerBehaviorTest : public ::testing::Test {
protected:
    void SetUp() override { layer_ = makeRef<LImageLayer>(0, 1); }
    void TearDown() override {
        deleteAllLayerBehaviors();
        setDefaultStepMask(0xFFFFFFFFu);
    }
    // Runs the step pass n times, recording the tint alpha after each.
    std::vector<float> alphas(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            stepLayerBehaviors();
            out.push_back(layer_->tint()[3]);
        }
        return out;
    }
    RRef<LImageLayer> layer_;
};

}  // namespace

// Four frames from 0 to 1: 0.25, 0.5, 0.75, 1, deleted at the fifth step.
TEST_F(LayerBehaviorTest, ChangeAlphaTimings) {
    addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(layer_, 4, 0.0f, 1.0f));
    layer_->setTint(1, 1, 1, 0.9f);
    EXPECT_EQ(alphas(4), (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(layerBehaviorCount(), 1u);
    stepLayerBehaviors();
    EXPECT_EQ(layerBehaviorCount(), 0u);
}

// Delay 8: the first change comes at the ninth step in which the layer is active; masked-out
// steps count nothing.
TEST_F(LayerBehaviorTest, DelayCountsOnlyActiveSteps) {
    addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(layer_, 1, 0.0f, 0.0f))->delay =
        8;
    setDefaultStepMask(0);
    for (int i = 0; i < 5; ++i) stepLayerBehaviors();
    setDefaultStepMask(0xFFFFFFFFu);
    const std::vector<float> seen = alphas(9);
    EXPECT_EQ(seen[7], 1.0f);
    EXPECT_EQ(seen[8], 0.0f);
}

// Ten frames toward (100, 50): (10, 5) per step from wherever the layer is, ten times.
TEST_F(LayerBehaviorTest, MovePosStepsFromTheCurrentPosition) {
    layer_->setPosition(7, 3, 2);
    addLayerBehavior(std::make_unique<LLayerBehavior_movePos>(layer_, 10, 0, 0, 100, 50));
    for (int i = 0; i < 12; ++i) stepLayerBehaviors();
    EXPECT_EQ(layer_->position(), (LVec3{107, 53, 2}));
    EXPECT_EQ(layerBehaviorCount(), 0u);
}

// Periods 8 and 22: at b after 8 steps, held one step as the ramp turns, back at a 22 later.
TEST_F(LayerBehaviorTest, LoopMoveOffsetGoesAndComesBack) {
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(layer_, LVec3{-2, 0, 0},
                                                                     LVec3{2, 0, 0}, 8, 22));
    EXPECT_FLOAT_EQ(layer_->offset().x, -2.0f);  // at a at once
    std::vector<float> xs;
    for (int i = 0; i < 31; ++i) {
        stepLayerBehaviors();
        xs.push_back(layer_->offset().x);
    }
    EXPECT_FLOAT_EQ(xs[0], -1.5f);
    EXPECT_FLOAT_EQ(xs[7], 2.0f);
    EXPECT_FLOAT_EQ(xs[8], 2.0f);
    EXPECT_LT(xs[29], -1.5f);
    EXPECT_FLOAT_EQ(xs[30], -2.0f);
}

// Period 60 between 1.0 and 0.2: 0.2 at the 60th run and still at the 61st, 1.0 at the 121st.
TEST_F(LayerBehaviorTest, BlinkAlphaTimings) {
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(layer_, 60, 1.0f, 0.2f));
    const std::vector<float> seen = alphas(121);
    EXPECT_NEAR(seen[0], 1.0f - 0.8f / 60.0f, 1e-6);
    EXPECT_FLOAT_EQ(seen[59], 0.2f);
    EXPECT_FLOAT_EQ(seen[60], 0.2f);
    EXPECT_FLOAT_EQ(seen[120], 1.0f);
}

TEST_F(LayerBehaviorTest, ScaleAndOffsetNeverWriteTheirStart) {
    addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(layer_, 2, 0.0f, 4.0f));
    addLayerBehavior(
        std::make_unique<LLayerBehavior_moveOffset>(layer_, LVec3{0, 0, 0}, LVec3{0, 10, 4}, 2));
    stepLayerBehaviors();
    EXPECT_EQ(layer_->scale(), (LVec2{2, 2}));
    EXPECT_EQ(layer_->offset(), (LVec3{0, 5, 2}));
    stepLayerBehaviors();
    EXPECT_EQ(layer_->scale(), (LVec2{4, 4}));
    stepLayerBehaviors();
    EXPECT_EQ(layerBehaviorCount(), 0u);
}

// A dead layer's behaviours stay listed until the next step pass deletes them.
TEST_F(LayerBehaviorTest, DeadLayerAndRemoval) {
    RRef<LImageLayer> other = makeRef<LImageLayer>(0, 1);
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(layer_, 10, 1.0f, 0.0f));
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(other, 10, 1.0f, 0.0f));
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(other, 10, 1.0f, 0.0f));
    layer_ = nullptr;
    EXPECT_EQ(layerBehaviorCount(), 3u);
    stepLayerBehaviors();
    EXPECT_EQ(layerBehaviorCount(), 2u);
    removeLayerBehaviors(other.get());
    EXPECT_EQ(layerBehaviorCount(), 0u);
}

namespace {
class FakeMovie final : public LMovieFrameSource {
public:
    bool isMoviePlaying() const override { return playing; }
    RRef<RTexture> movieTexture() const override { return frame; }
    void clearWorldHiddenForMovie() override { ++cleared; }
    bool playing = true;
    RRef<RTexture> frame;
    int cleared = 0;
};
}  // namespace

TEST_F(LayerBehaviorTest, MovieTextureFollowsThePlayer) {
    FakeMovie movie;
    setMovieFrameSource(&movie);
    movie.frame = makeRef<RTexture>();
    addLayerBehavior(std::make_unique<LLayerBehavior_movieTexture>(layer_));
    stepLayerBehaviors();
    EXPECT_EQ(layer_->sprite()->texture(), movie.frame);
    movie.playing = false;
    stepLayerBehaviors();
    EXPECT_EQ(layerBehaviorCount(), 0u);
    EXPECT_EQ(movie.cleared, 1);
    setMovieFrameSource(nullptr);
}

// The application's service: background pictures are image layers, and its passes run the
// behaviours and the layers.
TEST_F(LayerBehaviorTest, ApplicationServiceRunsThePasses) {
    LUiLayersService ui;
    RRef<RTexture> texture = makeRef<RTexture>();
    RRef<RRefCounted> background = ui.createImageLayer(1, 500, texture, 2.0f, 3.0f);
    auto* image = dynamic_cast<LImageLayer*>(background.get());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->screenId(), 1);
    EXPECT_EQ(image->scale(), (LVec2{2, 3}));
    EXPECT_EQ(image->sprite()->texture(), texture);

    addLayerBehavior(std::make_unique<LLayerBehavior_changeAlpha>(layer_, 2, 0.0f, 1.0f));
    ui.layerBehaviourStep();
    EXPECT_FLOAT_EQ(layer_->tint()[3], 0.5f);
    ui.deleteBehaviours();
    EXPECT_EQ(layerBehaviorCount(), 0u);
}

namespace {

// Counts its runs and animates into a shared log (newest behaviour first); finishes after
// `lifetime` runs (0: never).
class CountingNodeBehavior final : public LNodeBehavior {
public:
    CountingNodeBehavior(const RRef<RNode>& node, int name, std::vector<int>& log, int lifetime)
        : LNodeBehavior(node), name_(name), log_(log), lifetime_(lifetime) {}
    bool run(const RRef<RNode>&) override {
        log_.push_back(name_);
        return ++runs == lifetime_;
    }
    void animate(const RRef<RNode>&) override { ++animates; }
    int runs = 0, animates = 0;

private:
    int name_;
    std::vector<int>& log_;
    int lifetime_;
};

class NodeBehaviorTest : public ::testing::Test {
protected:
    void TearDown() override {
        deleteAllNodeBehaviors();
        setOverrideStepMask(0);
        setDefaultStepMask(0xFFFFFFFFu);
    }
    CountingNodeBehavior* add(const RRef<RNode>& node, int name, int lifetime = 0) {
        return static_cast<CountingNodeBehavior*>(
            addNodeBehavior(std::make_unique<CountingNodeBehavior>(node, name, log, lifetime)));
    }
    std::vector<int> log;
};

}  // namespace

// The passes run the newest behaviour first, only while the node and every parent share a bit
// with the step mask (the override mask when set), without a delay; a finished behaviour or
// one whose node has gone is deleted by the step pass.
TEST_F(NodeBehaviorTest, PassesFollowTheMaskTheParentsAndTheNodesLife) {
    RRef<RNode> parent = makeRef<RNode>(), child = makeRef<RNode>(), loose = makeRef<RNode>();
    parent->addChild(child);
    CountingNodeBehavior* onChild = add(child, 1);
    add(loose, 2, 2);
    stepNodeBehaviors();
    EXPECT_EQ(log, (std::vector<int>{2, 1}));
    parent->stepMask = 2;
    setDefaultStepMask(1);
    stepNodeBehaviors();
    animateNodeBehaviors();
    EXPECT_EQ(onChild->runs, 1) << "the parent is masked out";
    EXPECT_EQ(onChild->animates, 0);
    EXPECT_EQ(nodeBehaviorCount(), 1u) << "the loose node's behaviour finished at its 2nd run";
    setOverrideStepMask(3);  // the override mask rules while it is set
    stepNodeBehaviors();
    animateNodeBehaviors();
    EXPECT_EQ(onChild->runs, 2);
    EXPECT_EQ(onChild->animates, 1);
    setOverrideStepMask(0);
    setDefaultStepMask(0xFFFFFFFFu);

    add(loose, 3);
    add(parent, 4);
    removeNodeBehaviors(loose.get());
    EXPECT_EQ(nodeBehaviorCount(), 2u);
    parent->removeChild(child);
    child = nullptr;  // gone: skipped by animate, deleted by the next step
    animateNodeBehaviors();
    EXPECT_EQ(nodeBehaviorCount(), 2u);
    log.clear();
    stepNodeBehaviors();
    EXPECT_EQ(log, std::vector<int>{4});
    EXPECT_EQ(nodeBehaviorCount(), 1u);
    parent = nullptr;
    removeNodeBehaviors(nullptr);  // null: those whose node has gone
    EXPECT_EQ(nodeBehaviorCount(), 0u);
}
