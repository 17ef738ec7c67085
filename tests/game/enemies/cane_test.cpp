// The cane in the fight harness: its tenth-of-the-gap follow, the copies it takes from the witch,
// its defeat with her, its jab chain driven by her pad, its own think once she is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_descriptor.h"
#include "game/enemies/cane.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/littlewitch.h"
#include "game/objects/object_factory.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace cane_test {
namespace {

class Cane : public MemoryEffectTextures, public ::testing::Test {
protected:
    // The jab's recovery is long enough for a press within it, the sweep and the flourish for
    // their effects' frames.
    FightHarness h{enemyTypeRows(), {{2010, 20}, {2020, 20}, {2410, 40}, {3410, 40}}};
    LCharacter& witch = h.spawn(kLittlewitchTypeId, 0, 1, 0, 1, false);
    LCharacter& cane = *asCharacter(lookupObject(witch.companion));

    // The cane's actions over n steps, each begun action once (a restart counts again; the
    // harness traces only its own spawns).
    std::vector<int> caneActions(int steps) {
        std::vector<int> out;
        std::uint16_t serial = cane.actionSerial;
        for (int i = 0; i < steps; ++i) {
            h.step();
            if (cane.actionSerial == serial) continue;
            serial = cane.actionSerial;
            if (out.empty() || out.back() != cane.actionNumber || cane.actionNumber == 65)
                out.push_back(cane.actionNumber);
        }
        return out;
    }
};

// The witch stands at x = 0 facing right with the cane at 2.0: one step takes the cane to
// 2.0 + (-0.5 - 2.0) / 10 = 1.75; it keeps closing a tenth of the gap.
TEST_F(Cane, FollowsATenthOfTheGapBehindTheWitch) {
    EXPECT_EQ(cane.owner, witch.handle);
    cane.position.x = 2.0f;
    caneFollowOwner(cane);
    EXPECT_FLOAT_EQ(cane.position.x, 1.75f);
    EXPECT_TRUE(cane.charaFlags & kCharaFreeMotion);
    setFacingLeft(witch, true);
    cane.position = {0, 1.0f, witch.position.z + 1.0f};
    caneFollowOwner(cane);
    EXPECT_FLOAT_EQ(cane.position.x, 0.05f);
    EXPECT_FLOAT_EQ(cane.position.y, 0.9f);
    EXPECT_FLOAT_EQ(cane.position.z, witch.position.z + 0.9f);
}

// Pad, commands, lock-on target, two box-kind bits and stats come from the witch every step; her
// facing only while she plays a scripted animation.
TEST_F(Cane, CopiesTheWitchsInputStatsAndTarget) {
    witch.pad = {KEY_LEFT, KEY_B, KEY_A};
    witch.commands[kCmdDownDown].done = 1;
    witch.commands[kCmdDownLeft].done = 1;
    witch.lockOnTarget = 1234;
    witch.boxKinds = 0x1F | kIntangible | kDealsDouble;
    witch.stats[kStatMind] = 77;
    setFacingLeft(witch, true);
    setFacingLeft(cane, false);
    caneFollowOwner(cane);
    EXPECT_EQ(cane.pad.held, KEY_LEFT);
    EXPECT_EQ(cane.pad.pressed, KEY_B);
    EXPECT_EQ(cane.pad.released, KEY_A);
    EXPECT_EQ(cane.commands[kCmdDownDown].done, 1);
    EXPECT_EQ(cane.commands[kCmdDownLeft].done, 0);
    EXPECT_EQ(cane.lockOnTarget, 1234u);
    EXPECT_EQ(cane.boxKinds & (kIntangible | kDealsDouble), kIntangible | kDealsDouble);
    EXPECT_EQ(cane.stats, witch.stats);
    EXPECT_FALSE(cane.facingLeft());
    witch.actionNumber = 243;
    caneFollowOwner(cane);
    EXPECT_TRUE(cane.facingLeft());
}

// When the witch's HP drops to 0 the cane is defeated the next time its dispatcher runs.
TEST_F(Cane, DiesWithTheWitch) {
    h.run(2);
    witch.hp = 0;
    cane_dispatchAction(cane);
    EXPECT_LE(cane.hp, 0);
    EXPECT_EQ(cane.actionNumber, kActCollapse);
}

// One B press drives both: the witch's aimed jab and the cane's jab; with down-down done only
// the witch acts.
TEST_F(Cane, OnePressDrivesBoth) {
    h.idle(0, 2);
    h.press(0, KEY_B);
    h.run(3);
    EXPECT_EQ(witch.actionNumber, 65);
    EXPECT_EQ(cane.actionNumber, 65);
    h.run(40);
    setIdleAction(cane);
    setIdleAction(witch);
    witch.commands[kCmdDownDown].done = 1;
    witch.pad = {0, KEY_B, 0};
    caneFollowOwner(cane);
    EXPECT_FALSE(cane_handleButtonB(cane));
}

// Presses during the jabs: none ends in 66; one gives a second jab; two give jab, jab, 96.
TEST_F(Cane, JabChainCountsThePresses) {
    h.idle(0, 2);
    h.press(0, KEY_B);
    const std::vector<int> single = caneActions(60);
    EXPECT_TRUE(containsRun(single, {65, 66, 1}) && !containsRun(single, {65, 65}))
        << ::testing::PrintToString(single);

    h.idle(0, 2);
    h.press(0, KEY_B);
    h.idle(0, 5);
    h.press(0, KEY_B);
    h.idle(0, 20);
    h.press(0, KEY_B);
    const std::vector<int> three = caneActions(100);
    EXPECT_TRUE(containsRun(three, {65, 65, 96, 1})) << ::testing::PrintToString(three);
}

// The sweep (137) spins one effect 3 ahead and shakes the camera on frame 24; the flourish (186)
// throws five sparkles on frame 30. Each once, also at time rate 2.
TEST_F(Cane, SweepAndSparklesSpawnTheirEffectsOnce) {
    struct Case {
        int action, effects;
        float shake;
    };
    for (const Case& t : {Case{137, 1, 0.2f}, Case{186, 5, 0}}) {
        for (float rate : {1.0f, 2.0f}) {
            SCOPED_TRACE(::testing::Message() << t.action << " rate " << rate);
            h.stage.shake = 0;
            setIdleAction(cane);
            cane.timeScale = rate;
            const int before = h.liveOfKind(ObjectKind::Effect);
            start(cane, t.action == 137 ? startAction137Anim2410 : startAction186Anim3410);
            int most = before;
            for (int i = 0; i < 40 && cane.actionNumber == t.action; ++i) {
                h.step();
                most = std::max(most, h.liveOfKind(ObjectKind::Effect));
            }
            EXPECT_EQ(most - before, t.effects);
            EXPECT_FLOAT_EQ(h.stage.shake, t.shake);
            cane.timeScale = 1;
            h.run(60);
        }
    }
}

// A witch removed without a defeat leaves the cane alive on its own think.
TEST_F(Cane, LivesOnItsOwnThinkWithoutTheWitch) {
    LCharacter& target = h.spawn(kLittlewitchevTypeId, kControllerNone, 2, 1.0f, 1, true);
    killObject(&witch);
    h.run(1);
    ASSERT_EQ(lookupObject(cane.owner), nullptr);
    EXPECT_GT(cane.hp, 0);
    cane.ai.aiTarget = target.handle;
    cane.ai.aggressiveness = 10;
    cane.contactFlags = kContactCollision | kContactOnGround;
    cane.position = {0.5f, 0, target.position.z};
    setFacingLeft(cane, false);
    cane.pad = {};
    cane_think(cane);
    EXPECT_EQ(cane.pad.pressed, KEY_B);
}

}  // namespace

}  // namespace cane_test
