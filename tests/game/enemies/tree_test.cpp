// The tree in the fight harness: the spin that a player ends by letting go of A
// and a computer holds while its timer runs, the spin's pull, the root bursting 3.8 or 5 ahead,
// the hold pose that KEY_START alone keeps, and its think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/tree.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace tree_test {
namespace {

class Tree : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows()};
    LCharacter& me = h.spawn(kTreeTypeId, 0, 1, 0, 1, false);
};

// A player's spin lasts while A is held and ends when it is let go; it pulls the lock-on target
// in while it lasts.
TEST_F(Tree, PlayerSpinEndsOnReleaseAndPullsTheTargetIn) {
    LCharacter& target = h.spawn(kTreeTypeId, kControllerNone, 2, 4, 1, true);
    h.run(2);
    me.lockOnTarget = target.handle;
    h.hold(0, KEY_A, 60);
    h.idle(0, 4);
    h.run(60);
    EXPECT_EQ(me.actionNumber, 148);
    EXPECT_LT(target.position.x, 3.0f);
    h.run(4);
    EXPECT_TRUE(containsRun(h.actions(0), {147, 148, 149}));
}

// A computer tree spins while its special-move timer runs.
TEST_F(Tree, ComputerSpinLastsWhileItsTimerRuns) {
    LCharacter& cpu = h.spawn(kTreeTypeId, 5, 2, 6, 1, true);
    cpu.ai.aggressiveness = 0;
    h.run(2);
    start(cpu, startAction148Anim2520);
    cpu.ai.thinkCooldown = 200;
    h.run(40);
    EXPECT_EQ(cpu.actionNumber, 148);
    cpu.ai.thinkCooldown = 0;
    h.run(3);
    EXPECT_NE(cpu.actionNumber, 148);
}

// Without a lock-on target the root bursts 3.8 ahead (down with B) or 5 ahead (down with A), at
// height 0, and the tree grips until 188.
TEST_F(Tree, RootBurstsAheadWithoutATarget) {
    for (KeyBits button : {KEY_B, KEY_A}) {
        for (bool left : {false, true}) {
            SCOPED_TRACE(::testing::Message() << button << " " << left);
            FightHarness local{enemyTypeRows()};
            LCharacter& c = local.spawn(kTreeTypeId, 0, 1, 0, 1, left);
            local.run(2);
            local.press(0, KEY_DOWN | button);
            ASSERT_TRUE(local.runUntil([&] { return c.actionNumber == 187; }, 60));
            local.run(2);
            const LObject* shot = nullptr;
            for (LObject* o = local.world.objects.head; o; o = o->next)
                if (!o->dead && o->isKindOf(ObjectKind::Shot) && o->owner == c.handle) shot = o;
            ASSERT_NE(shot, nullptr);
            const float ahead = button == KEY_A ? 5.0f : 3.8f;
            EXPECT_NEAR(static_cast<const LMove*>(shot)->position.x, left ? -ahead : ahead, 0.01f);
            EXPECT_NEAR(static_cast<const LMove*>(shot)->position.y, 0, 0.01f);
            ASSERT_TRUE(local.runUntil([&] { return c.actionNumber != 187; }, 80));
            EXPECT_EQ(c.actionNumber, 188);
        }
    }
}

// The hold of 138 keeps through no input and KEY_START alone; anything else ends it.
TEST_F(Tree, HoldPoseKeepsThroughStartAlone) {
    h.run(2);
    start(me, startAction138Anim2420);
    h.hold(0, KEY_START, 10);
    h.run(10);
    EXPECT_EQ(me.actionNumber, 138);
    h.idle(0, 5);
    h.run(5);
    EXPECT_EQ(me.actionNumber, 138);
    h.press(0, KEY_X);
    h.run(2);
    EXPECT_NE(me.actionNumber, 138);
}

struct ThinkCase {
    bool air;
    float forward, dy;
    std::int16_t cooldown;
    KeyBits pressed, held;
    bool downDown;
};

// The rules with every chance passing (aggressiveness 11 passes the 10% rules too).
TEST_F(Tree, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kTreeTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {false, 1, 0, 0, KEY_B, 0, false},
        {false, 6, 0, 0, KEY_A, 0, false},
        {false, 2.5f, 1.5f, 0, KEY_A, KEY_RIGHT, false},
        {false, 2.5f, 0, 0, KEY_A, KEY_DOWN, false},
        {false, 6, 0, 50, 0, KEY_UP, false},
        {false, 13, 0, 0, 0, KEY_UP, false},
        {true, 2.5f, 5, 0, KEY_A, 0, false},
        {true, 2.5f, 11, 0, 0, KEY_UP, false},
        {true, 1, 11, 0, 0, KEY_UP, false},
        {true, -1, 0, 0, 0, KEY_UP, false},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.air << " " << t.forward << " " << t.dy);
        me.position = {0, 0, 0};
        target.position = {t.forward, t.dy, 0};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.ai.thinkCooldown = t.cooldown;
        me.pad = {KEY_UP, 0, 0};
        me.commands[kCmdDownDown].done = 0;
        tree_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.commands[kCmdDownDown].done, t.downDown ? 1 : 0);
        if (t.pressed == KEY_A && t.forward >= 4) {
            EXPECT_GE(me.ai.thinkCooldown, 300);
            EXPECT_LE(me.ai.thinkCooldown, 600);
        }
    }
}

}  // namespace

}  // namespace tree_test
