// The skeleton in the fight harness: both power-ups at their MP edges (the
// group's reaching a team-mate, its aura ended by a hit), the armoured lunges, the dive that
// bounces off a hit into the air combo, the feint's limit and the think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/iruda.h"
#include "game/enemies/skeleton.h"
#include "game/enemies/skeleton_local.h"
#include "game/objects/object_classes.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace skeleton_test {
namespace {

// The flat field with an enemy group, whom the group power-up searches.
struct GroupField : FlatField {
    std::vector<ObjectHandle> enemies;
    std::span<const ObjectHandle> groupList(LStageList list) const override {
        if (list == LStageList::Enemies) return enemies;
        return {};
    }
};

// Windows shut where presses must reach the updates; the power-ups long enough for their frames.
const std::vector<FightClip> kClips = {
    {2510, 46, false, false, 46, 0}, {2820, 20, true, false, 20, 0},
    {4020, 20, true, true, 20, 0},   {4030, 16, false, false, 16, 0},
    {4010, 16, false, true, 16, 0},  {2610, 16, false, false, 16, 0},
};

class Skeleton : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), kClips};
    LCharacter& me = h.spawn(kSkeletonTypeId, 0, 1, 0, 1, false);

    void ready(int mp) {
        h.run(2);
        me.maxMp = 999;
        me.mp = std::int16_t(mp);
    }
    // The command handler with a command record and a button.
    bool command(int record, KeyBits button) {
        me.commands[record].done = 1;
        me.pad = {0, button, 0};
        return skeleton_handleCommand(me);
    }
};

// With 300 MP the group power-up plays its sound, raises the Attack of a team-mate within 6
// and its own, and leaves 0 MP (once, at time rate 2 too); with 299 it goes to 188 at once,
// silent and free.
TEST_F(Skeleton, GroupPowerUpAtItsEdge) {
    for (float rate : {1.0f, 2.0f}) {
        for (int mp : {300, 299}) {
            SCOPED_TRACE(::testing::Message() << "rate " << rate << " mp " << mp);
            FightHarness f{enemyTypeRows(), kClips};
            LCharacter& c = f.spawn(kSkeletonTypeId, 0, 1, 0, 1, false);
            LCharacter& mate = f.spawn(kIrudaTypeId, kControllerNone, 1, 3, 1, false);
            LCharacter& far = f.spawn(kIrudaTypeId, kControllerNone, 1, 9, 1, false);
            GroupField field;
            field.enemies = {c.handle, mate.handle, far.handle};
            f.world.setView(&field);
            f.run(2);
            c.maxMp = 999;
            c.mp = std::int16_t(mp);
            c.timeScale = rate;
            c.commands[kCmdDownRight].done = 1;
            c.pad = {0, KEY_B, 0};
            ASSERT_TRUE(skeleton_handleCommand(c));
            ASSERT_EQ(c.actionNumber, 186);
            ASSERT_TRUE(f.runUntil([&] { return c.actionNumber == 187; }, 200));
            int steps = 0;
            while (c.actionNumber == 187 && steps < 200) {
                f.step();
                ++steps;
            }
            const bool paid = mp >= kSkeletonGroupPowerUpMp;
            EXPECT_EQ(c.actionNumber, 188);
            if (paid)
                EXPECT_GE(steps, kSkeletonGroupPowerUpEnd) << "ends at action frame 112";
            else
                EXPECT_LE(steps, 2) << "188 at once when short";
            f.run(30);

            EXPECT_EQ(c.mp, paid ? 0 : mp);
            EXPECT_EQ(f.recordCount("sound 89"), paid ? 1 : 0);
            EXPECT_EQ(mate.modifierKind, paid ? 1 : 0);
            EXPECT_EQ(c.modifierKind, paid ? 1 : 0);
            EXPECT_EQ(far.modifierKind, 0);
            f.world.setView(&f.stage);
        }
    }
}

// A hit during the group power-up ends its aura at once.
TEST_F(Skeleton, HitEndsTheGroupAura) {
    ready(300);
    ASSERT_TRUE(command(kCmdDownLeft, KEY_A));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 187 && me.actionFrame > 5; }, 100));
    const ObjectHandle aura = me.typeWork.handles[0];
    const LObject* o = lookupObject(aura);
    ASSERT_TRUE(o && o->isKindOf(ObjectKind::Effect));
    setFlinchHighAction(me, 10, 0, 0, 1);
    h.run(3);
    o = lookupObject(aura);
    EXPECT_TRUE(!o || o->dead || o->state == 3);
}

// The self power-up pays 100 once at animation frame 26 and raises the Attack (at time rate 2,
// and at 0.5 where the frame is held); with 99 it plays out free and without the boost.
TEST_F(Skeleton, PowerUpAtItsEdge) {
    for (float rate : {1.0f, 2.0f, 0.5f}) {
        for (int mp : {100, 99}) {
            SCOPED_TRACE(::testing::Message() << "rate " << rate << " mp " << mp);
            setIdleAction(me);
            me.modifierKind = 0;
            me.timeScale = rate;
            ready(mp);
            ASSERT_TRUE(command(kCmdDownDown, KEY_A));
            ASSERT_EQ(me.actionNumber, 147);
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }, 200));
            EXPECT_EQ(me.mp, mp >= kSkeletonPowerUpMp ? 0 : mp);
            EXPECT_EQ(me.modifierKind, mp >= kSkeletonPowerUpMp ? 1 : 0);
        }
    }
}

// The price is taken from the MP of the paying frame: a gauge drained since the first frame (where
// the power-up remembered 100) ends empty, never below.
TEST_F(Skeleton, PowerUpNeverTakesTheGaugeBelowEmpty) {
    ready(100);
    ASSERT_TRUE(command(kCmdDownDown, KEY_A));
    ASSERT_TRUE(h.runUntil([&] { return me.actionFrame >= 3; }, 10));
    me.mp = 40;
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }, 100));
    EXPECT_EQ(me.mp, 0);
    EXPECT_EQ(me.modifierKind, 1);
}

struct LungeCase {
    KeyBits held;
    float from, to;  // the distance covered through 142, 143 and 144
};

// The lunges carry super armour in every step of the wind-up and the lunge; the fast one (an
// arrow with A) covers 0.15 a step, the slow one 0.06.
TEST_F(Skeleton, ArmouredLungesAsATable) {
    const LungeCase cases[] = {{0, 0.9f, 1.0f}, {KEY_RIGHT, 2.35f, 2.45f}};
    for (const LungeCase& t : cases) {
        SCOPED_TRACE(t.held);
        setIdleAction(me);
        me.position.x = 0;
        h.run(1);
        me.pad = {t.held, KEY_A, 0};
        ASSERT_TRUE(skeleton_handleCommand(me) || skeleton_handleButtonA(me));
        ASSERT_EQ(me.actionNumber, 142);
        me.pad = {};
        int armoured = 0, steps = 0;
        while (steps < 100 && me.actionNumber != 144) {
            h.step();
            ++steps;
            if (me.actionNumber == 142 || me.actionNumber == 143)
                armoured += (me.statusGuards & kGuardSuperArmour) ? 1 : 0;
            else if (me.actionNumber != 144)
                ++armoured;  // counted as a miss below
        }
        EXPECT_EQ(armoured, steps - 1);
        EXPECT_GE(me.position.x, t.from);
        EXPECT_LE(me.position.x, t.to);
    }
}

// The air slash ends in the dive; a dive that hits bounces up and opens the air combo (B starts
// the slash again from 80); a dive that only lands ends in 80, 81, 82 and the get-up, and B
// in 80 does nothing.
TEST_F(Skeleton, DiveBouncesOffAHitIntoTheAirCombo) {
    for (bool dummy : {true, false}) {
        SCOPED_TRACE(dummy);
        FightHarness f{enemyTypeRows(), kClips};
        LCharacter& c = f.spawn(kSkeletonTypeId, 0, 1, 6.0f, 1, false);
        if (dummy) f.spawn(kIrudaTypeId, kControllerNone, 2, 6.9f, 1, true);
        f.run(2);
        c.position.y = 1.2f;
        c.velocity = {};
        leaveGround(c);
        setFallAction(c);
        c.pad = {0, KEY_B, 0};
        ASSERT_TRUE(skeleton_handleButtonB(c));
        ASSERT_EQ(c.actionNumber, 78);
        c.pad = {};
        ASSERT_TRUE(f.runUntil([&] { return c.actionNumber == 80; }, 120));
        if (dummy) {
            EXPECT_EQ(c.connectLatch, 2);
            EXPECT_GT(c.velocity.y, 0.0f);  // bounced
        }
        f.press(0, KEY_B);
        f.run(3);
        const std::vector<int> seen = f.actions(0);
        if (dummy) {
            EXPECT_TRUE(containsRun(seen, {78, 79, 80, 78})) << ::testing::PrintToString(seen);
        } else {
            EXPECT_EQ(c.actionNumber, 80);
            ASSERT_TRUE(f.runUntil(
                [&] {
                    return c.actionNumber != 80 && c.actionNumber != 81 && c.actionNumber != 82;
                },
                200));
            EXPECT_TRUE(containsRun(f.actions(0), {78, 79, 80, 81, 82}))
                << ::testing::PrintToString(f.actions(0));
        }
    }
}

// The feint ends by itself after 300 steps; a button after its animation ends it at once.
TEST_F(Skeleton, FeintLastsAtMostThreeHundredSteps) {
    h.run(2);
    me.pad = {KEY_DOWN, KEY_B, 0};
    ASSERT_TRUE(skeleton_handleButtonB(me));
    ASSERT_EQ(me.actionNumber, 156);
    me.pad = {};
    int steps = 0;
    while (me.actionNumber == 156 && steps < 400) {
        h.step();
        ++steps;
    }
    EXPECT_GE(steps, kSkeletonLieDownSteps);
    EXPECT_LE(steps, kSkeletonLieDownSteps + 1);
    setIdleAction(me);
    h.run(1);
    me.pad = {KEY_DOWN, KEY_A, 0};
    ASSERT_TRUE(skeleton_handleButtonA(me));
    me.pad = {};
    h.run(20);
    ASSERT_EQ(me.actionNumber, 156);
    h.press(0, KEY_X);
    h.run(2);
    EXPECT_NE(me.actionNumber, 156);
}

struct ThinkCase {
    float ahead, dz;
    bool air, facingLeft;
    std::int16_t cooldown;
    std::uint16_t action;
    KeyBits held, pressed;
    int command;
};

TEST_F(Skeleton, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kIrudaTypeId, kControllerNone, 2, 1, 1, true);
    const ThinkCase cases[] = {
        {9, 0, false, false, 0, 65, 0, KEY_B, -1},         // continues the slash
        {4, 0, false, false, 0, 1, KEY_RIGHT, KEY_A, -1},  // the fast lunge
        {4, 0, false, true, 0, 1, KEY_LEFT, KEY_A, -1},
        {1.5f, 0, false, false, 0, 1, 0, KEY_A, -1},  // the slow lunge
        {2.5f, 0, false, false, 0, 1, 0, KEY_B, -1},
        {4, 3, false, false, 0, 1, KEY_DOWN, KEY_A, -1},  // the feint
        {5.5f, 3, false, false, 0, 1, KEY_UP, KEY_A, kCmdDownDown},
        {7, 3, false, true, 0, 1, KEY_UP, KEY_B, kCmdDownLeft},
        {7, 3, false, false, 0, 1, KEY_UP, KEY_B, kCmdDownRight},
        {7, 3, false, false, 40, 1, KEY_UP, 0, -1},
        {1, 0, true, false, 0, 1, 0, KEY_B, -1},
        {5, 3, true, false, 0, 1, 0, KEY_A, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "ahead " << t.ahead << " dz " << t.dz);
        setFacingLeft(me, t.facingLeft);
        me.actionNumber = t.action;
        me.position = {0, t.air ? 2.0f : 0.0f, -1.6f};
        target.position = {t.facingLeft ? -t.ahead : t.ahead, t.air ? 2.0f : 0.0f, -1.6f + t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.ai.aiTarget = target.handle;
        me.ai.aggressiveness = 101;
        me.ai.thinkCooldown = t.cooldown;
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        skeleton_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        for (int r : {kCmdDownLeft, kCmdDownRight, kCmdDownDown})
            EXPECT_EQ(me.commands[r].done, r == t.command ? 1 : 0) << r;
        if (t.command >= 0) EXPECT_EQ(me.ai.thinkCooldown, 600);
    }
}

}  // namespace

}  // namespace skeleton_test
