// The killer bee in the fight harness: its handler tables, the facing its starts
// take last, the fall steering, the sting chain, the flare attack's price, the three dashes (what
// the command handler writes, the MP they drain, their early ends) with the dash paid only when it
// really starts, and the think rules as a table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/killerbee.h"
#include "game/enemies/killerbee_local.h"
#include "game/objects/game_object.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace killerbee_test {
namespace {

// The bee's animations with their windows shut (its chain reads B itself).
std::vector<FightClip> killerbeeClips() {
    std::vector<FightClip> clips;
    const std::pair<std::uint16_t, int> all[] = {
        {2010, 20}, {2020, 14}, {2210, 10}, {2220, 16}, {2230, 14}, {2240, 10}, {2610, 16},
        {2620, 10}, {2630, 10}, {2640, 8},  {3610, 32}, {3620, 24}, {3630, 42}, {3640, 10},
        {4410, 8},  {4420, 40}, {4430, 12}, {4510, 8},  {4520, 40}, {4530, 12}};
    for (const auto& [id, frames] : all) clips.push_back({id, frames, false, false, frames, 0});
    return clips;
}

class Killerbee : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), killerbeeClips()};
    LCharacter& me = h.spawn(kKillerbeeTypeId, 0, 1, 0, 1, false);

    void standAt(float x) {
        me.position = {x, 0, me.position.z};
        me.velocity = {};
        me.gravity = 0.01f;
        me.maxMp = 999;
        setFacingLeft(me, false);
        setIdleAction(me);
        h.idle(0, 4);
        h.run(4);
    }
    void hangAt(float y) {
        me.position = {0, y, me.position.z};
        me.velocity = {};
        me.gravity = 0;
        me.maxMp = 999;
        setFacingLeft(me, false);
        setFallAction(me);
        h.idle(0, 1);
        h.run(1);
    }
    void setGround(bool ground) {
        me.contactFlags = ground ? kContactCollision | kContactOnGround : kContactCollision;
    }
    int ownedShots() const {
        int n = 0;
        for (LObject* o = h.world.objects.head; o; o = o->next)
            n += o->isKindOf(ObjectKind::Shot) && !o->dead && o->owner == me.handle;
        return n;
    }
};

struct ButtonCase {
    bool (*handler)(LCharacter&);
    bool air;
    std::uint8_t controller;
    int airAttacks;
    KeyBits held, pressed;
    int action;  // 0: nothing
    bool facingLeft;
};

// B stings anywhere; A shoots on the ground, and in the air for a player or while the computer
// has not shot in this flight; Y locks on. Every start faces the held direction last, right
// winning when both are held.
TEST_F(Killerbee, ButtonHandlersAsDecisionTables) {
    const auto B = killerbee_handleButtonB, A = killerbee_handleButtonA;
    const ButtonCase cases[] = {
        {B, false, 0, 0, 0, KEY_B, 199, false},
        {B, true, 5, 3, KEY_LEFT, KEY_B, 199, true},
        {B, false, 0, 0, KEY_LEFT | KEY_RIGHT, KEY_B, 199, false},
        {A, false, 5, 2, 0, KEY_A, 142, false},
        {A, true, 0, 2, KEY_LEFT, KEY_A, 142, true},
        {A, true, 5, 0, 0, KEY_A, 142, false},
        {A, true, 5, 1, 0, KEY_A, 0, false},
        {A, true, 4, 1, 0, KEY_A, 142, false},
        {A, false, 0, 0, 0, KEY_Y, 41, false},
        {A, true, 5, 1, 0, KEY_A | KEY_Y, 41, false},
        {A, false, 0, 0, 0, KEY_B, 0, false},
    };
    for (const ButtonCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << (t.handler == B ? "B" : "A") << (t.air ? " air" : "")
                                          << " controller " << int(t.controller) << " attacks "
                                          << t.airAttacks << " pressed " << t.pressed);
        me.position = {0, t.air ? 3.0f : 0, me.position.z};
        setFacingLeft(me, false);
        if (t.air)
            setFallAction(me);
        else
            setIdleAction(me);
        setGround(!t.air);
        me.controller = t.controller;
        killerbeeAirAttacks(me) = std::int16_t(t.airAttacks);
        me.pad = {t.held, t.pressed, 0};
        EXPECT_EQ(t.handler(me), t.action != 0);
        if (t.action) EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        if (t.action == 142) EXPECT_EQ(killerbeeAirAttacks(me), t.airAttacks + 1);
    }
    me.controller = 0;
}

struct DashCase {
    bool air;
    bool facingLeft;
    int command;
    KeyBits pressed;
    int mp;
    int action;  // 0: nothing
    int dashLeft, strength;
};

// A done command and A or B with 10 MP: the dash, its direction and strength, 10 MP paid, the done
// byte left set; on the ground the air attacks' count is cleared first.
TEST_F(Killerbee, CommandStartsTheDashes) {
    const DashCase cases[] = {
        {false, false, kCmdDownLeft, KEY_B, 50, 187, 1, 4},
        {false, true, kCmdDownRight, KEY_A, 50, 187, 0, 2},
        {true, false, kCmdLeftLeft, KEY_A, 50, 212, 1, 2},
        {true, true, kCmdRightRight, KEY_B, 50, 212, 0, 4},
        {true, true, kCmdDownDown, KEY_B, 50, 217, 1, 4},
        {true, false, kCmdDownDown, KEY_A, 10, 217, 0, 2},
        {true, false, kCmdDownDown, KEY_A, 9, 0, 0, 0},
        {false, false, kCmdDownDown, KEY_A, 50, 0, 0, 0},
        {true, false, kCmdDownLeft, KEY_B, 50, 0, 0, 0},
        {false, false, kCmdDownLeft, 0, 50, 0, 0, 0},
    };
    for (const DashCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "command " << t.command << (t.air ? " air" : "")
                                          << " pressed " << t.pressed << " mp " << t.mp);
        me.position = {0, t.air ? 3.0f : 0, me.position.z};
        setFacingLeft(me, t.facingLeft);
        if (t.air)
            setFallAction(me);
        else
            setIdleAction(me);
        setGround(!t.air);
        for (CommandRecord& r : me.commands) r.done = 0;
        me.commands[std::size_t(t.command)].done = 1;
        me.mp = std::int16_t(t.mp);
        killerbeeAirAttacks(me) = 2;
        me.pad = {0, t.pressed, 0};
        EXPECT_EQ(killerbee_handleCommand(me), t.action != 0);
        EXPECT_EQ(me.commands[std::size_t(t.command)].done, 1);
        if (!t.air && t.pressed && t.mp >= 10) EXPECT_EQ(killerbeeAirAttacks(me), 0);
        if (t.action == 0) {
            EXPECT_EQ(me.mp, t.mp);
            continue;
        }
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.mp, t.mp - 10);
        EXPECT_EQ(killerbeeDashLeft(me), t.dashLeft);
        EXPECT_EQ(killerbeeDashStrength(me), t.strength);
        EXPECT_EQ(me.facingLeft(), t.dashLeft == 1);
    }
}

// A second press inside the command's window while the dash runs: the dash's start refuses to
// restart it, so nothing is paid and the running dash keeps its direction; with the re-entry flag
// set it restarts and pays again.
TEST_F(Killerbee, DashIsPaidOnlyWhenItReallyStarts) {
    standAt(0);
    me.mp = 100;
    me.commands[kCmdDownLeft].done = 1;
    me.pad = {0, KEY_B, 0};
    ASSERT_TRUE(killerbee_handleCommand(me));
    ASSERT_EQ(me.actionNumber, 187);
    EXPECT_EQ(me.mp, 90);
    me.commands[kCmdDownRight].done = 1;  // now down-right, the other way
    me.commands[kCmdDownLeft].done = 0;
    me.pad = {0, KEY_A, 0};
    EXPECT_FALSE(killerbee_handleCommand(me));
    EXPECT_EQ(me.mp, 90);
    EXPECT_EQ(killerbeeDashLeft(me), 1);
    EXPECT_EQ(killerbeeDashStrength(me), 4);
    EXPECT_TRUE(me.facingLeft());
    me.charaFlags |= kCharaReentry;
    EXPECT_TRUE(killerbee_handleCommand(me));
    EXPECT_EQ(me.mp, 80);
    EXPECT_EQ(killerbeeDashLeft(me), 0);
    me.charaFlags &= std::uint8_t(~kCharaReentry);
}

// In the fall a held direction sets vx to three walk speeds (and the falling pose); letting go
// stops only that speed: a knock-back's keeps going.
TEST_F(Killerbee, FallSteering) {
    hangAt(5);
    const float s = 3 * me.typeParam->walkSpeed * speedFactor(me);
    me.animId = 110;
    me.pad = {KEY_LEFT, 0, 0};
    killerbee_steerFall(me);
    EXPECT_FLOAT_EQ(me.velocity.x, -s);
    EXPECT_TRUE(me.facingLeft());
    EXPECT_EQ(me.animId, 1040);
    me.pad = {KEY_LEFT | KEY_RIGHT, 0, 0};
    killerbee_steerFall(me);
    EXPECT_FLOAT_EQ(me.velocity.x, -s);  // left wins in the fall
    me.pad = {};
    killerbee_steerFall(me);
    EXPECT_EQ(me.velocity.x, 0);
    EXPECT_EQ(me.animId, 110);
    me.velocity.x = 0.3f;  // a knock-back
    killerbee_steerFall(me);
    EXPECT_FLOAT_EQ(me.velocity.x, 0.3f);
    me.pad = {KEY_RIGHT, 0, 0};
    killerbee_steerFall(me);
    EXPECT_FLOAT_EQ(me.velocity.x, s);
    EXPECT_FALSE(me.facingLeft());
}

// The sting: B on frames 20-29 of 199 goes on to 200, B before frame 18 of 200 repeats it, A
// shoots (and wins over B); the shot's flare leaves on frame 36 for 100 MP, once at time rate 2
// too, and nothing when short.
TEST_F(Killerbee, StingChain) {
    standAt(0);
    me.pad = {0, KEY_B, 0};
    ASSERT_TRUE(killerbee_handleButtonB(me));
    for (int f : {19, 20}) {
        me.frameInfo.frameIndex = me.frameInfo.frameIndex2 = std::uint16_t(f);
        me.pad = {0, KEY_B, 0};
        killerbee_dispatchAction(me);
        EXPECT_EQ(me.actionNumber, f < 20 ? 199 : 200) << f;
    }
    me.frameInfo.frameIndex = me.frameInfo.frameIndex2 = 5;
    me.actionFrame = 5;
    me.pad = {0, KEY_B, 0};
    killerbee_dispatchAction(me);
    EXPECT_EQ(me.actionNumber, 200);
    EXPECT_EQ(me.actionFrame, 0);  // begun again
    me.frameInfo.frameIndex = me.frameInfo.frameIndex2 = 17;
    me.pad = {0, KEY_A | KEY_B, 0};
    killerbee_dispatchAction(me);
    EXPECT_EQ(me.actionNumber, 201);
    for (float rate : {1.0f, 2.0f}) {
        for (int mp : {105, 99}) {
            SCOPED_TRACE(::testing::Message() << "rate " << rate << " mp " << mp);
            standAt(0);
            me.mp = std::int16_t(mp);
            me.timeScale = rate;
            start(me, startAction201Anim3630TurnAfter);
            const int before = ownedShots();
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 201; }, 80));
            EXPECT_EQ(me.mp, mp >= 100 ? mp - 100 : mp);
            EXPECT_EQ(ownedShots() - before, mp >= 100 ? 1 : 0);
            me.timeScale = 1;
        }
    }
}

// A's flare attack: 142, 143 (the flash), 144 (the flare for 100 MP), 145, idle.
TEST_F(Killerbee, FlareAttackPaysOnce) {
    for (int mp : {150, 50}) {
        standAt(0);
        me.mp = std::int16_t(mp);
        me.pad = {0, KEY_A, 0};
        ASSERT_TRUE(killerbee_handleButtonA(me));
        const int before = ownedShots();
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }, 120));
        EXPECT_EQ(me.mp, mp >= 100 ? mp - 100 : mp);
        EXPECT_EQ(ownedShots() - before, mp >= 100 ? 1 : 0);
        const std::vector<int> actions = h.actions(0);
        const int chain[] = {142, 143, 144, 145, 1};
        EXPECT_NE(std::search(actions.begin(), actions.end(), std::begin(chain), std::end(chain)),
                  actions.end())
            << ::testing::PrintToString(actions);
    }
}

// The fast dash costs 1 MP every tenth action frame and ends early when MP runs out, or when a
// wall blocks it after action frame 6.
TEST_F(Killerbee, DashesDrainMpAndEndEarly) {
    hangAt(20);
    me.mp = 12;
    me.commands[kCmdDownDown].done = 1;
    me.pad = {0, KEY_A, 0};
    ASSERT_TRUE(killerbee_handleCommand(me));
    ASSERT_EQ(me.mp, 2);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 218; }, 30));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 218; }, 60));
    EXPECT_EQ(me.actionNumber, 219);
    EXPECT_EQ(me.mp, 0);
    EXPECT_LE(me.actionFrame, 1);
    // Blocked: a wall from the start ends it on action frame 7.
    hangAt(20);
    me.mp = 100;
    me.commands[kCmdDownDown].done = 1;
    me.pad = {0, KEY_A, 0};
    ASSERT_TRUE(killerbee_handleCommand(me));
    start(me, startAction218Anim4520TurnAfter);
    me.pad = {};
    int steps = 0;
    while (me.actionNumber == 218 && steps < 40) {
        me.contactFlags = kContactCollision | kContactWall;
        me.frameInfo.frameIndex = 1;
        me.actionFrame = std::int16_t(steps);
        killerbee_dispatchAction(me);
        ++steps;
    }
    EXPECT_EQ(steps, 8);  // frames 0-6 go on, 7 ends
    EXPECT_EQ(me.actionNumber, 219);
}

// The two rules with every chance passing: B near, A with 100 MP further out; nothing beyond.
TEST_F(Killerbee, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kKillerbeeTypeId, kControllerNone, 2, 5, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 10;
    struct Case {
        float d, dz;
        int mp;
        KeyBits pressed;
    };
    const Case cases[] = {{1, 0, 0, KEY_B}, {5, 0, 100, KEY_A}, {5, 0, 99, 0},
                          {13, 0, 100, 0},  {-1, 0, 100, 0},    {1, 1.5f, 100, 0}};
    for (const Case& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.d << " " << t.dz << " " << t.mp);
        me.position = {0, 0, 0};
        setFacingLeft(me, false);
        me.mp = std::int16_t(t.mp);
        target.position = {t.d, 0, t.dz};
        me.pad = {KEY_UP, 0, 0};
        killerbee_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.pressed ? 0u : KEY_UP);
    }
}

}  // namespace

}  // namespace killerbee_test
