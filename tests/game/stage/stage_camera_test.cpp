/*
 * Drives a stage camera attached to a real camera node and checks its presets, framing, shake,
 * tracked points, screen projection and event operations. The fixture sets scroll limits of -20
 * and 20 on the shared stage field and lets a test add players whose handles can become the
 * camera's target. Framing tests step the camera a few hundred times so that the framing has
 * settled before it is read.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/memory/ref_counted.h"
#include "engine/core/util/random.h"
#include "engine/scene/camera_node.h"
#include "game/objects/character.h"
#include "game/stage/event_camera_ops.h"
#include "game/stage/stage_camera.h"
#include "stage_test_support.h"

namespace {

class StageCameraTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        node = makeRef<RCameraNode>();
        camera.attach(node.get());
        stageField().scrollLeft = -20;
        stageField().scrollRight = 20;
    }

    LCharacter& addPlayer(float x) {
        LCharacter* c =
            asCharacter(lookupObject(createCharacterById(1, 0, 0, 0, 0, x, 0, 0, false, 1)));
        EXPECT_NE(c, nullptr);
        stageGroups().add(LStageGroup::Players, c->handle);
        return *c;
    }

    // Declared before the camera because members are built in declaration order and the camera is
    // constructed from it. Reseeding it later changes the camera's shake.
    RRandomXor32 random;
    LStageCamera camera{random};
    RRef<RCameraNode> node;
};

TEST_F(StageCameraTest, PresetsAboveFourAreIgnored) {
    camera.setMode(2);
    EXPECT_EQ(camera.mode(), LCameraMode::Follow);
    for (int preset : {5, 255, -1, 1000}) {
        camera.setMode(preset);
        EXPECT_EQ(camera.preset(), 2) << preset;
    }
    camera.setMode(4);
    EXPECT_EQ(camera.mode(), LCameraMode::Target);
}

// A target standing at the left limit keeps the view's edge there.
TEST_F(StageCameraTest, FramingIsClampedToTheScrollLimits) {
    camera.setMode(2);
    LCharacter& player = addPlayer(-20);
    camera.setTarget(player.handle);
    for (int step = 0; step < 200; ++step) camera.update();
    const LCameraFraming& f = camera.framing();
    EXPECT_NEAR(f.zoom, 11 + 2 * 1.3f, 0.01f);  // the facing point widens by 2
    // The view reaches 0.27 of the zoom to either side: 13.6 * 0.27 = 3.672, so the centre stops
    // at -16.328 while the player stands at -20.
    EXPECT_FLOAT_EQ(f.centre.x, -20 + f.zoom * 0.27f);
    EXPECT_FLOAT_EQ(node->position.x, f.centre.x);
    EXPECT_GE(node->position.z, 7.0f);
    EXPECT_FLOAT_EQ(node->fieldOfView(), 0.30717796f);
    EXPECT_EQ(camera.framing().pointCount, 4);  // the target's points for the next framing

    // The reference f still names the camera's own framing, so the check below reads the new
    // state: the centre now stops at 16.328.
    player.position.x = 20;
    for (int step = 0; step < 200; ++step) camera.update();
    EXPECT_FLOAT_EQ(f.centre.x, 20 - f.zoom * 0.27f);
}

// Characters more than 10 units from the target do not widen the framing.
TEST_F(StageCameraTest, FarCharactersDoNotWidenTheFraming) {
    camera.setMode(2);
    LCharacter& player = addPlayer(0);
    addPlayer(30);
    addPlayer(-30);
    camera.setTarget(player.handle);
    for (int step = 0; step < 300; ++step) camera.update();
    EXPECT_NEAR(camera.framing().zoom, 11 + 2 * 1.3f, 0.01f);
    // A player at 8 lies within the 10 units, so this one does push the zoom up.
    addPlayer(8);
    for (int step = 0; step < 300; ++step) camera.update();
    EXPECT_GT(camera.framing().zoom, 15.0f);
}

TEST_F(StageCameraTest, ShakeIsTheSameForTheSameSeedAndDecays) {
    auto shakenEyes = [&](std::uint32_t seed) {
        random.seed(seed);
        // Clears what the previous run left, so that runs differ by their seed alone.
        camera.framing() = {};
        camera.raiseShake(0.5f, 0.1f);
        std::vector<float> eyes;
        for (int step = 0; step < 8; ++step) {
            camera.frame({0, 1, 0});
            eyes.push_back(node->position.x);
            eyes.push_back(node->position.y);
        }
        return eyes;
    };
    const std::vector<float> a = shakenEyes(7), b = shakenEyes(7), c = shakenEyes(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Eight steps are enough for an amplitude of 0.5 with decay 0.1 to reach exactly zero; the 0.3
    // shake raised next is therefore accepted.
    EXPECT_EQ(camera.framing().shakeAmplitude, 0.0f);
    camera.raiseShake(0.3f, 0.1f);
    camera.raiseShake(0.2f, 0.5f);  // weaker: ignored
    EXPECT_EQ(camera.framing().shakeDecay, 0.1f);
}

TEST_F(StageCameraTest, TrackingMoreThanAHundredPointsOverwritesTheLast) {
    // Points 0 to 98 keep their own entries. Points 99 to 149 all land in entry 99, and the count
    // stays at 99, so the last x is 149.
    for (int i = 0; i < 150; ++i) camera.addTrackedPoint({float(i), 0, 0});
    EXPECT_EQ(camera.framing().pointCount, 99);
    EXPECT_EQ(camera.framing().points[99].x, 149);
    EXPECT_EQ(camera.framing().points[98].x, 98);
}

TEST_F(StageCameraTest, WorldToScreenCentresTheLookAtPoint) {
    node->position = {3, 2, 14};
    node->markDirty();
    node->setTarget({3, 2, 0});
    const LScreenPoint centre = worldToScreen(*node, {3, 2, 0});
    EXPECT_NEAR(centre.x, 200, 0.01f);
    EXPECT_NEAR(centre.y, 120, 0.01f);
    EXPECT_GT(centre.inverseW, 0);
    const LScreenPoint above = worldToScreen(*node, {3, 3, 0});
    EXPECT_LT(above.y, 120);  // screen y runs down
    // The eye itself has no depth in front of the camera; the projection must still return finite
    // numbers instead of dividing by zero.
    const LScreenPoint atEye = worldToScreen(*node, {3, 2, 14});
    EXPECT_TRUE(std::isfinite(atEye.x) && std::isfinite(atEye.inverseW));
}

}  // namespace

namespace {

TEST_F(StageCameraTest, EventCameraOperationsMoveTheEye) {
    node->position = {1, 2, 3};
    auto run = [&](int op, int value) {
        LEventArgs a{};
        a[0] = value;
        runEventCameraOp(camera, op, a, 0);
    };
    // Values are hundredths of a unit. Operation 42 sets x to 12.5 and 43 adds -2.5, giving 10; 44
    // sets y to 3 and 45 sets z to 15, whatever the eye held before.
    run(42, 1250);
    run(43, -250);
    run(44, 300);
    run(45, 1500);
    EXPECT_FLOAT_EQ(node->position.x, 10.0f);
    EXPECT_FLOAT_EQ(node->position.y, 3.0f);
    EXPECT_FLOAT_EQ(node->position.z, 15.0f);
    run(39, 2);
    EXPECT_EQ(camera.preset(), 2);
    // The angle is given in degrees, while the node reports radians.
    run(47, 90);
    EXPECT_NEAR(node->fieldOfView(), 1.5707964f, 1e-5f);
}

}  // namespace
