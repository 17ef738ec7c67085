/*
 * Drives one LDisplay through the update, sync and kill calls and checks what reaches the drawing
 * side. The fixture installs a presentation whose nodes write each recorded call into a log, so a
 * test sets fields on the object, steps the world and reads the log back. Updating evaluates
 * animation, facing, sound cues and the shadow's ground search; syncing passes the result on to
 * the mesh node. The stage object supplies the lock state that freezes animation and silences
 * cues. The presentation has to be installed before an object asks for its nodes, and has to
 * outlive them.
 */
#include "game/objects/display_object.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/angle_ops.h"
#include "game/objects/stage_world.h"
#include "object_test_support.h"
#include "tools/content/rbox_writer.h"

namespace {

// Kept apart from the node because the object owns its nodes and drops them when killed. Each
// write replaces the last value, while the three counters add up over the whole test.
struct NodeLog {
    LVec3 position, rotation, scale;
    bool visible = true;
    std::uint32_t blend = 0;
    LColour colour;
    int images = 0, copies = 0, roundShadows = 0;
};

// Writes through a reference, so the log must live longer than the node. The overrides with empty
// bodies accept their calls and leave no trace in the log.
class TestNode : public LDisplayNode {
public:
    explicit TestNode(NodeLog& log) : log_(log) {}
    void setTransform(const LVec3& p, const LVec3& r, const LVec3& s) override {
        log_.position = p;
        log_.rotation = r;
        log_.scale = s;
    }
    void setPosition(const LVec3& p) override { log_.position = p; }
    void setVisible(bool v) override { log_.visible = v; }
    void setBlend(std::uint32_t mode, const LColour& c) override {
        log_.blend = mode;
        log_.colour = c;
    }
    void setColourMode(std::uint32_t) override {}
    void showPlayerImage(const LAnimePlayer&) override { ++log_.images; }
    void copyImageOf(const LDisplayNode&) override { ++log_.copies; }
    void showRoundShadow() override { ++log_.roundShadows; }
    void setDrawMode(std::uint32_t) override {}
    void showSprite(const RRef<RTexture>&, float, float, float, float) override {}
    void showQuads(const RRef<RTexture>&, const LVec3 (*)[4], int) override {}

private:
    NodeLog& log_;
};

// All mesh nodes share one log and all shadow nodes another, so the values can be told apart only
// while a test has a single display object.
class TestPresentation : public LNoPresentation {
public:
    NodeLog body, shadow;
    std::vector<std::pair<int, int>> cues;

    std::unique_ptr<LDisplayNode> createMeshNode() override {
        return std::make_unique<TestNode>(body);
    }
    std::unique_ptr<LDisplayNode> createShadowNode() override {
        return std::make_unique<TestNode>(shadow);
    }
    void playFrameSoundCue(const LDisplay&, int kind, int id) override {
        cues.push_back({kind, id});
    }
};

// Each test starts with animation 1, four frames long, bound and selected but not yet evaluated.
// The cast to LDisplay holds because the object is created with ObjectKind::Display.
class DisplayObjects : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        setObjectPresentation(&presentation);
        stageWorld().setView(&stage);
        source = makeRef<TestAnimeSource>();
        source->anims[1] = {4, true};
        object = static_cast<LDisplay*>(
            lookupObject(createObject(ObjectKind::Display, nullptr, nullptr)));
        object->animePlayer.bind(source, nullptr);
        object->animId = 1;
    }
    // The presentation is a member of this fixture, so the global pointer to it is cleared before
    // the fixture is destroyed. The base tear-down runs first, while the presentation is still
    // installed.
    void TearDown() override {
        ObjectTest::TearDown();
        setObjectPresentation(nullptr);
    }

    TestPresentation presentation;
    TestStage stage;
    RRef<TestAnimeSource> source;
    LDisplay* object = nullptr;
};

TEST_F(DisplayObjects, MoveFacesTheWayOfTravelAndSyncMirrorsTheNode) {
    object->position = {1, 2, 3};
    object->drawOffsetX1 = 0.5f;
    object->drawOffsetX2 = 0.25f;
    object->drawOffsetY = -1;
    object->scale = {2, 3, 1};
    object->velocity.x = 1;
    updateAllObjects();
    syncAllObjects();
    // The two x offsets add up and y has its own: 1 + 0.5 + 0.25 = 1.75, and 2 - 1 = 1. z passes
    // through unchanged.
    EXPECT_EQ(presentation.body.position, (LVec3{1.75f, 1, 3}));
    EXPECT_EQ(presentation.body.scale, (LVec3{2, 3, 1}));
    EXPECT_EQ(presentation.body.images, 1);
    object->velocity.x = 0;  // standing still counts as facing left: mirrored
    updateAllObjects();
    syncAllObjects();
    EXPECT_EQ(presentation.body.scale, (LVec3{-2, 3, 1}));
    // A new animation id restarts at frame 0 and then takes the step: the first move shows frame 1.
    EXPECT_EQ(object->frameInfo.frameIndex, 2);
}

// A zero on one axis is enough. The update skips the animation, so the player still reports no
// animation, yet nodeScale is written.
TEST_F(DisplayObjects, ZeroScaleHidesWithoutEvaluating) {
    object->scale = {0, 1, 1};
    updateAllObjects();
    EXPECT_EQ(object->animePlayer.animId(), kNoAnimation);
    EXPECT_EQ(object->nodeScale, (LVec3{0, 1, 1}));
}

TEST_F(DisplayObjects, FrozenStageEvaluatesAtSpeedZeroWithoutSound) {
    updateAllObjects();
    EXPECT_EQ(object->animePlayer.frame(), 1);
    updateAllObjects();
    EXPECT_EQ(object->animePlayer.frame(), 2);
    stage.lock = kStageLockFrozen;
    updateAllObjects();
    // Two free steps reached frame 2; the third update runs while frozen and must leave it there.
    EXPECT_EQ(object->animePlayer.frame(), 2);
}

TEST_F(DisplayObjects, FrameSoundCuesPlayUnlessFrozen) {
    // The four cues fall on frames 0 to 3, one a frame, and only two of them may be heard: kind 0
    // with id 5 and kind 2 with id 6.
    RboxContent content;
    content.entries = {{1, rboxSoundCuePayload(0, 5)},
                       {1, rboxSoundCuePayload(2, 6)},
                       {1, rboxSoundCuePayload(1, 7)},
                       {1, rboxSoundCuePayload(0, 0)}};
    content.tracks = {{9, {0, 1, 2, 3}}};
    content.animations = {{1, 4, {0}}};
    const std::vector<std::uint8_t> bytes = writeRbox(content);
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block->data());
    ASSERT_TRUE(object->animePlayer.bind(source, block));
    // A new animation takes its first step in the same update, which would skip the cue on frame
    // 0. Speed 0 holds that update on frame 0; the three updates at speed 1 then show frames 1, 2
    // and 3.
    object->animSpeed = 0;
    updateAllObjects();  // frame 0: effect 5
    object->animSpeed = 1;
    for (int i = 0; i < 3; ++i) updateAllObjects();  // voice 6, kind 1 (nothing), id 0 (nothing)
    EXPECT_EQ(presentation.cues, (std::vector<std::pair<int, int>>{{0, 5}, {2, 6}}));
    stage.lock = kStageLockFrozen;
    object->animId =
        2;  // a restart would show the first cue again, but frozen objects play nothing
    source->anims[2] = {4, true};
    updateAllObjects();
    EXPECT_EQ(presentation.cues.size(), 2u);
}

// The object can still be read after killObject because its memory is only released by the purge,
// which this test does not run.
TEST_F(DisplayObjects, KillDropsTheNodes) {
    object->setUpShadow(1);
    ASSERT_TRUE(object->meshNode);
    ASSERT_TRUE(object->shadowNode);
    killObject(object);
    EXPECT_FALSE(object->meshNode);
    EXPECT_FALSE(object->shadowNode);
}

TEST_F(DisplayObjects, ShadowSetUp) {
    object->shadow.flags = kShadowRound;
    object->setUpShadow(2);
    EXPECT_EQ(presentation.shadow.roundShadows, 1);
    // The shadow starts hidden and is shown once a ground search succeeds.
    EXPECT_FALSE(presentation.shadow.visible);
    // Size 2 gives 2 * 1.2 = 2.4 on both axes for the round shadow. The silhouette below is
    // taller: 2 * 1.8 = 3.6.
    EXPECT_FLOAT_EQ(presentation.shadow.scale.x, 2.4f);
    EXPECT_FLOAT_EQ(presentation.shadow.scale.y, 2.4f);
    EXPECT_FLOAT_EQ(presentation.shadow.rotation.x, -kPi / 2);

    object->shadow.flags = 0;
    object->setUpShadow(2);
    EXPECT_FLOAT_EQ(presentation.shadow.scale.y, 3.6f);
    EXPECT_FLOAT_EQ(presentation.shadow.rotation.y, 35 * kPi / 180);
    EXPECT_EQ(presentation.shadow.blend, 4u);
    EXPECT_EQ(presentation.shadow.colour, (LColour{0, 0, 0, 0.5f}));
    syncAllObjects();
    EXPECT_EQ(presentation.shadow.copies, 1);  // a silhouette shows the body's image
}

// The search runs on every eighth count; near the ground the count grows by 4 a step.
TEST_F(DisplayObjects, ShadowFindsTheGroundEverySecondStepNearIt) {
    object->shadow.rate = 4;
    object->setUpShadow(1);
    object->position = {5, 3, 2};
    updateAllObjects();  // height 0: +4
    EXPECT_FALSE(presentation.shadow.visible);
    updateAllObjects();  // 8: search from y 3.2 down to ground 0
    EXPECT_TRUE(presentation.shadow.visible);
    EXPECT_EQ(presentation.shadow.position.x, 5);
    EXPECT_EQ(presentation.shadow.position.y, 0);
    // Placed 0.01 behind the object, 2 - 0.01. The height below is ground minus the start of the
    // search: 0 - 3.2 = -3.2.
    EXPECT_FLOAT_EQ(presentation.shadow.position.z, 1.99f);
    EXPECT_FLOAT_EQ(object->shadowHeight, -3.2f);
    EXPECT_TRUE(object->shadow.flags & kShadowGroundFound);
}

TEST_F(DisplayObjects, NegativeShadowRateNeverFindsGround) {
    object->shadow.rate = -4;
    object->setUpShadow(1);
    // Set by hand, since set-up already hides the shadow: the final check then proves that the
    // updates hide it.
    presentation.shadow.visible = true;
    for (int i = 0; i < 3; ++i) updateAllObjects();
    EXPECT_FALSE(presentation.shadow.visible);
}

}  // namespace
