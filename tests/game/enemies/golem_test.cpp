// The golem in the fight harness: its handlers as a table, the roll held by B (and
// by the computer's hold timer), the mud-spray cadence and its cuts, the explosion's MP branch at
// its edge and its owner, the streak-flare burst paying once per flare, the hanging air move, and
// its think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_shared_starts.h"
#include "game/enemies/enemy_shared_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/golem.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace golem_test {
namespace {

// The roll runs 40 frames (moving from 16), the spray 30, the burst 60 (its last flare on 55).
std::vector<FightClip> golemClips() {
    return {{2030, 40, false, true}, {2220, 30}, {2810, 40}, {2820, 60}, {2520, 20}};
}

class Golem : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), golemClips()};
    LCharacter& me = h.spawn(kGolemTypeId, 0, 1, 0, 1, false);
    std::set<ObjectHandle> seenShots;
    std::vector<const LShot*> newShots;

    void standAgain() {
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot)) killObject(o);
        seenShots.clear();
        setIdleAction(me);
        me.contactFlags = kContactCollision | kContactOnGround;
        me.position = {0, 0, me.position.z};
        me.velocity = {};
        me.comboStep = 0;
        for (CommandRecord& r : me.commands) r.done = 0;
    }
    // Shots alive now that were not seen before (kept as pointers only until the next step).
    int noteShots() {
        int added = 0;
        newShots.clear();
        for (const LObject* o = h.world.objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot) && seenShots.insert(o->handle).second) {
                newShots.push_back(static_cast<const LShot*>(o));
                ++added;
            }
        return added;
    }
    // Steps while the golem is in action; the new shots made meanwhile.
    int runWhileIn(int action, int max = 300) {
        noteShots();
        int shots = 0;
        for (int i = 0; i < max && me.actionNumber == action; ++i) {
            h.step();
            shots += noteShots();
        }
        return shots;
    }
};

// Exact directions for B's moves and the stab, a direction among others for the explosion; B's
// first blow only at combo step 0; the air has its own two moves; the burst on the ground only.
TEST_F(Golem, HandlersAsADecisionTable) {
    const HandlerCase cases[] = {
        {kOpButtonB, KEY_LEFT, KEY_B, false, -1, 132, true},
        {kOpButtonB, KEY_RIGHT, KEY_B, false, -1, 132, false},
        {kOpButtonB, KEY_DOWN, KEY_B, false, -1, 137, false},
        {kOpButtonB, KEY_DOWN | KEY_RIGHT, KEY_B, false, -1, 65, false},
        {kOpButtonB, KEY_LEFT, KEY_B, true, -1, 78, true},
        {kOpButtonA, KEY_LEFT | KEY_UP, KEY_A, false, -1, 147, true},
        {kOpButtonA, KEY_RIGHT | KEY_DOWN, KEY_A, false, -1, 147, false},
        {kOpButtonA, KEY_DOWN, KEY_A, false, -1, 186, false},
        {kOpButtonA, KEY_UP, KEY_A, false, -1, 124, false},
        {kOpButtonA, 0, KEY_Y, false, -1, 41, false},
        {kOpButtonA, 0, KEY_A, true, -1, 174, false},
        {kOpButtonA, 0, KEY_Y, true, -1, 0, false},
        {kOpButtonY, 0, KEY_B, false, kCmdDownDown, 162, false},
        {kOpButtonY, 0, KEY_A, false, kCmdDownDown, 162, false},
        {kOpButtonY, 0, KEY_A, true, kCmdDownDown, 0, false},
        {kOpButtonY, 0, KEY_Y, false, kCmdDownDown, 0, false},
    };
    expectHandlerCases(cases, [&]() -> LCharacter& {
        standAgain();
        return me;
    });
    standAgain();
    me.comboStep = 1;
    me.pad = {0, KEY_B, 0};
    EXPECT_FALSE(golem_handleButtonB(me)) << "B's first blow past combo step 0";
}

// Holding B through the first blow rolls (0.15 a step from frame 16) until the roll's animation
// runs out; letting go ends the roll at once in 98; without B the blow recovers in 66.
TEST_F(Golem, RollLastsWhileBIsHeld) {
    h.idle(0, 2);
    h.hold(0, KEY_B, 70);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 98; }, 70));
    EXPECT_TRUE(containsRun(h.actions(0), {65, 96, 98})) << ::testing::PrintToString(h.actions(0));
    EXPECT_GT(me.position.x, 0.15f * 20);  // frames 16 to 39 of the 40-frame roll
    EXPECT_LT(h.stepCount(), 72);          // it ended by itself while B was still held
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == kActIdle && h.stepCount() >= 72; }));

    standAgain();
    const int from = h.stepCount();
    h.hold(0, KEY_B, 30);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 98; }, 40));
    EXPECT_LE(h.stepCount() - from, 32);  // the release ended the roll at once
    EXPECT_LT(me.position.x, 2.5f);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == kActIdle; }));

    standAgain();
    const int third = h.stepCount();
    h.press(0, KEY_B);
    ASSERT_TRUE(
        h.runUntil([&] { return me.actionNumber == kActIdle && h.stepCount() > third + 5; }));
    const std::vector<int> all = h.actions(0);
    EXPECT_TRUE(containsRun(all, {1, 65, 66, 1})) << ::testing::PrintToString(all);
}

struct HoldCase {
    std::uint8_t controller;
    int action;
    std::int16_t timer;
    KeyBits heldAfter;
    std::int16_t timerAfter;
};

// A computer golem's dispatcher holds B in 65 and 96 while its timer runs; any other action
// clears the timer; a player's golem (and controller 4) is left alone.
TEST_F(Golem, ComputerRollHoldAsATable) {
    const HoldCase cases[] = {
        {5, 65, 100, KEY_B, 100}, {5, 96, 100, KEY_B, 100},  {5, 96, 0, KEY_UP, 0},
        {5, 124, 100, KEY_UP, 0}, {4, 96, 100, KEY_UP, 100}, {0, 65, 100, KEY_UP, 100},
    };
    for (const HoldCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << int(t.controller) << " " << t.action);
        standAgain();
        start(me, t.action == 65   ? startAction65Anim2010TurnStopStep1
                  : t.action == 96 ? startAction96Anim2030TurnStep1
                                   : startAction124Anim2210TurnStop);
        me.controller = t.controller;
        me.ai.thinkCooldown = t.timer;
        me.pad = {KEY_UP, 0, 0};
        golem_dispatchAction(me);
        EXPECT_EQ(me.pad.held, t.heldAfter);
        EXPECT_EQ(me.ai.thinkCooldown, t.timerAfter);
        me.controller = 0;
    }
}

// The spray fires on action frames 1, 2, 4, 5, 7, 8: two shots in every three steps; a direct
// input cuts it short.
TEST_F(Golem, MudSprayFiresTwoInEveryThreeFrames) {
    start(me, startAction125Anim2220);
    int shots = 0;
    for (int i = 0; i < 10; ++i) {  // action frames 0 to 9
        h.step();
        shots += noteShots();
    }
    EXPECT_EQ(shots, 6);
    EXPECT_EQ(me.actionNumber, 125);
    h.hold(0, KEY_DOWN | KEY_B, 1);
    h.step();
    EXPECT_EQ(me.actionNumber, 137);
}

struct ExplosionCase {
    int mp;
    float rate;
    std::int16_t damage;
    int mpAfter;
};

// Frame 2 of the explosion: with 50 MP or more the full blast (damage 30) for 50 MP, below it
// the weak one (damage 20) that empties the MP; one blast at time rates 1, 2 and 0.75 (where a
// frame is held over two updates). A placed golem's blast has no owner, so its damage is as
// given.
TEST_F(Golem, ExplosionTakesItsBranchAtTheMpEdge) {
    const ExplosionCase cases[] = {{50, 1, 30, 0},     {49, 1, 20, 0},     {120, 2, 30, 70},
                                   {49, 2, 20, 0},     {50, 0.75f, 30, 0}, {0, 1, 20, 0},
                                   {80, 0.75f, 30, 30}};
    for (const ExplosionCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.mp << " at " << t.rate);
        standAgain();
        me.maxMp = 500;
        me.mp = std::int16_t(t.mp);
        me.timeScale = t.rate;
        me.pad = {KEY_RIGHT, KEY_A, 0};
        ASSERT_TRUE(golem_handleButtonA(me));
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 148; }, 60));
        std::vector<std::int16_t> damage;
        noteShots();
        for (int i = 0; i < 60 && me.actionNumber == 148; ++i) {
            h.step();
            noteShots();
            for (const LShot* s : newShots) {
                damage.push_back(s->damage);
                EXPECT_EQ(s->owner, 0u);
            }
        }
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0], t.damage);
        EXPECT_EQ(me.mp, t.mpAfter);
        me.timeScale = 1;
    }
}

// The blast belongs to the golem's owner, kept as the golem's owner handle: one made by another
// character is that character's.
TEST_F(Golem, ExplosionBelongsToTheGolemsOwner) {
    LCharacter& maker = h.spawn(kGolemTypeId, kControllerNone, 1, -3, 1, false);
    me.owner = maker.handle;
    me.mp = 100;
    me.pad = {KEY_RIGHT, KEY_A, 0};
    ASSERT_TRUE(golem_handleButtonA(me));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 148; }, 60));
    noteShots();
    const LShot* blast = nullptr;
    for (int i = 0; i < 20 && !blast; ++i) {
        h.step();
        noteShots();
        if (!newShots.empty()) blast = newShots[0];
    }
    ASSERT_TRUE(blast);
    EXPECT_EQ(blast->owner, maker.handle);
    EXPECT_EQ(blast->target, maker.handle);
}

// The burst fires on action frames 1, 5, 10, ..., 55 while 20 MP remain, 20 MP a flare: twelve
// with MP to spare, two with 45. At time rate 2 the animation ends by action frame 30, and every
// burst frame reached fires once.
TEST_F(Golem, StreakFlareBurstPaysPerFlare) {
    struct Case {
        int mp;
        float rate;
        int flares;
    };
    for (const Case k :
         {Case{500, 1.0f, 12}, Case{500, 2.0f, 0}, Case{500, 0.75f, 12}, Case{45, 1.0f, 2}}) {
        SCOPED_TRACE(::testing::Message() << k.mp << " at " << k.rate);
        standAgain();
        me.maxMp = 500;
        me.mp = std::int16_t(k.mp);
        me.timeScale = k.rate;
        me.commands[kCmdDownDown].done = 1;
        me.pad = {0, KEY_B, 0};
        ASSERT_TRUE(golem_handleCommand(me));
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 163; }, 100));
        noteShots();
        int shots = 0, lastFrame = 0;
        while (me.actionNumber == 163) {
            lastFrame = me.actionFrame;
            h.step();
            shots += noteShots();
        }
        // Frames 1, 5, ..., 55 up to the last one the burst reached.
        const int reached = lastFrame < 1 ? 0 : 1 + std::min(lastFrame, 55) / 5;
        EXPECT_EQ(shots, k.flares ? k.flares : reached);
        EXPECT_GT(shots, 0);
        EXPECT_EQ(me.mp, k.mp - 20 * shots);
        me.timeScale = 1;
    }
}

// In the air B strikes (78), then the golem hangs in 79 (no fall, no probe) and falls after 80.
TEST_F(Golem, AirStrikeHangsThenFalls) {
    standAgain();
    me.position.y = 3;
    me.contactFlags = kContactCollision;
    me.pad = {0, KEY_B, 0};
    ASSERT_TRUE(golem_handleButtonB(me));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 79; }, 40));
    const float height = me.position.y;
    runWhileIn(79);
    EXPECT_FLOAT_EQ(me.position.y, height);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == kActIdle; }, 200));
    EXPECT_TRUE(containsRun(h.actions(0), {78, 79, 80, kActAirborne}))
        << ::testing::PrintToString(h.actions(0));
}

struct ThinkCase {
    bool air;
    float targetX, targetY, targetZ;
    int mp;
    std::int16_t timer;
    KeyBits held, pressed;
};

// The rules with every chance passing (aggressiveness 11): the explosion (with 50 MP) and the
// stab for a target off level within 3, the swipe at 2 to 5, the roll at 0 to 5 with its timer
// free (drawing a new one of 180 to 480), the air strikes; nothing behind or across lanes.
TEST_F(Golem, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kGolemTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const float z = target.position.z;
    const ThinkCase cases[] = {
        {false, 1, 1.5f, z, 50, 0, KEY_RIGHT, KEY_A},
        {false, 1, 1.5f, z, 49, 0, KEY_RIGHT, KEY_B},
        {false, 3, 0, z, 0, 0, 0, KEY_A},
        {false, 1, 0, z, 0, 0, 0, KEY_B},
        {false, 1, 0, z, 0, 5, KEY_UP, 0},
        {true, 1, 0, z, 0, 0, 0, KEY_B},
        {true, 3, 0, z, 0, 0, 0, KEY_A},
        {true, 6, 0, z, 0, 0, KEY_UP, 0},
        {false, -1, 0, z, 0, 0, KEY_UP, 0},
        {false, 1, 0, z + 1.6f, 0, 0, KEY_UP, 0},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.targetX << " air " << t.air << " mp " << t.mp);
        target.position = {t.targetX, t.targetY, t.targetZ};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.mp = std::int16_t(t.mp);
        me.maxMp = 500;
        me.ai.thinkCooldown = t.timer;
        me.pad = {KEY_UP, 0, 0};
        golem_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        const bool roll = !t.air && t.pressed == KEY_B && t.held == 0;
        if (roll) {
            EXPECT_GE(me.ai.thinkCooldown, kGolemRollHoldBase);
            EXPECT_LE(me.ai.thinkCooldown, kGolemRollHoldBase + kGolemRollHoldSpread);
        } else {
            EXPECT_EQ(me.ai.thinkCooldown, t.timer);
        }
    }
}

// A computer golem under a fixed seed fights a dummy with its own actions and hurts it.
TEST_F(Golem, ComputerGolemAttacksADummy) {
    me.position.x = -6;
    LCharacter& dummy = h.spawn(kGolemTypeId, kControllerNone, 2, 2.5f, 1, true);
    LCharacter& cpu = h.spawn(kGolemTypeId, 5, 3, 1, 1, false);
    cpu.ai.aiTarget = dummy.handle;
    cpu.ai.aggressiveness = 1;
    h.run(400);
    const std::vector<int> actions = h.actions(2);
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](int a) { return a >= 65; }))
        << ::testing::PrintToString(actions);
    EXPECT_LT(dummy.hp, dummy.maxHp);
}

}  // namespace

}  // namespace golem_test
