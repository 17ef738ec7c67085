// The witch in the fight harness: her handlers as decision tables, her spells' MP gates (the
// exact price paid once, nothing when short, once at time rate 2), the damage that depends on who
// drives her, the blink, the counted air flares, the great circles' hold, her think rules, and
// her scene twin without a cane.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/littlewitch.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace littlewitch_test {
namespace {

class Littlewitch : public MemoryEffectTextures, public ::testing::Test {
protected:
    // The spells' animations last long enough for their key frames.
    FightHarness h{enemyTypeRows(), {{2210, 40}, {2510, 40}, {2610, 40}, {4110, 40}}};
    LCharacter& me = h.spawn(kLittlewitchTypeId, 0, 1, 0, 1, false);

    void standAgain() {
        setIdleAction(me);
        me.contactFlags = kContactCollision | kContactOnGround;
        me.velocity = {};
    }
};

struct HandlerCase {
    bool air;
    KeyBits held, pressed;
    int slot;  // 4 B, 5 A, 6 command
    int command;
    int action;  // 0: nothing started
    bool faceLeft;
};

TEST_F(Littlewitch, HandlersAsADecisionTable) {
    const HandlerCase cases[] = {
        {false, KEY_LEFT, KEY_B, 4, -1, 132, true},
        {false, KEY_RIGHT, KEY_B, 4, -1, 132, false},
        {false, KEY_DOWN | KEY_LEFT, KEY_B, 4, -1, 137, false},
        {false, 0, KEY_B, 4, -1, 65, false},
        {true, KEY_DOWN, KEY_B, 4, -1, 212, false},
        {true, 0, KEY_B, 4, -1, 78, false},
        {false, KEY_LEFT, KEY_A, 5, -1, 124, true},
        {false, KEY_DOWN, KEY_A, 5, -1, 156, false},
        {false, KEY_UP, KEY_A, 5, -1, 186, false},
        {false, 0, KEY_Y, 5, -1, 41, false},
        {true, KEY_RIGHT, KEY_A, 5, -1, 79, false},
        {true, 0, KEY_Y, 5, -1, 0, false},
        {false, 0, KEY_B, 6, kCmdDownLeft, 191, true},
        {false, 0, KEY_A, 6, kCmdDownRight, 199, false},
        {false, 0, KEY_B, 6, kCmdDownDown, 147, false},
        {false, 0, KEY_A, 6, kCmdDownDown, 204, false},
        {true, 0, KEY_A, 6, kCmdDownDown, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.slot << " " << t.pressed << " " << t.action);
        standAgain();
        me.typeWork.airCounters[2] = 0;
        if (t.air) me.contactFlags = kContactCollision;
        setFacingLeft(me, false);
        for (CommandRecord& r : me.commands) r.done = 0;
        if (t.command >= 0) me.commands[t.command].done = 1;
        me.pad = {t.held, t.pressed, 0};
        const bool started = me.typeOps->run(LCharaOpSlot(t.slot), me);
        EXPECT_EQ(started, t.action != 0);
        if (t.action == 0) continue;
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.faceLeft);
        if (t.command >= 0) EXPECT_EQ(me.commands[t.command].done, 0);
    }
}

// A ground command with nothing matched resets the air flare count.
TEST_F(Littlewitch, UnmatchedGroundCommandResetsTheFlareCount) {
    me.typeWork.airCounters[2] = 3;
    me.pad = {0, KEY_X, 0};
    EXPECT_FALSE(littlewitch_handleCommand(me));
    EXPECT_EQ(me.typeWork.airCounters[2], 0);
}

struct SpellCase {
    bool air;
    KeyBits held, pressed;
    int command;  // a command record set done, or -1
    int slot;     // 5 A, 6 command
    int action, price;
    int payAction, keyFrame;  // the action and animation frame that pay
};

// Each spell pays its exact price once when MP covers it twice over and spawns one shot; one MP
// short it pays and spawns nothing. Once also at time rate 2, which steps over frames, and when the
// paying frame is held for three steps.
TEST_F(Littlewitch, SpellsPayTheirPriceOnceAndNothingWhenShort) {
    const SpellCase spells[] = {
        {false, KEY_RIGHT, KEY_A, -1, 5, 124, kWitchHomingFlareMp, 124, 30},
        {false, KEY_DOWN, KEY_A, -1, 5, 156, kWitchYellowCircleMp, 156, 24},
        {true, KEY_RIGHT, KEY_A, -1, 5, 79, kWitchFlareMp, 79, 26},
        {false, 0, KEY_B, kCmdDownDown, 6, 147, kWitchTowerMp, 147, 18},
        {false, 0, KEY_A, kCmdDownRight, 6, 199, kWitchGreatCircleMp, 200, 0},
        {false, 0, KEY_A, kCmdDownDown, 6, 204, kWitchGreatCircleMp, 205, 0},
    };
    for (const SpellCase& s : spells) {
        for (int pace : {0, 1, 2}) {  // rate 1, rate 2, the key frame held
            for (int mp : {2 * s.price, s.price - 1}) {
                SCOPED_TRACE(::testing::Message() << s.action << " pace " << pace << " mp " << mp);
                standAgain();
                if (s.air) {
                    me.contactFlags = kContactCollision;
                    me.position.y = 3.0f;
                }
                me.typeWork.airCounters[2] = 0;
                me.maxMp = 1000;
                me.mp = std::int16_t(mp);
                me.timeScale = pace == 1 ? 2.0f : 1.0f;
                for (CommandRecord& r : me.commands) r.done = 0;
                if (s.command >= 0) me.commands[s.command].done = 1;
                const std::vector<ObjectHandle> before = liveShots(h.world);
                me.pad = {s.held, s.pressed, 0};
                ASSERT_TRUE(s.slot == 5 ? littlewitch_handleButtonA(me)
                                        : littlewitch_handleCommand(me));
                ASSERT_EQ(me.actionNumber, s.action);
                ASSERT_TRUE(h.runUntil([&] {
                    return me.actionNumber == s.payAction && me.frameInfo.frameIndex >= s.keyFrame;
                }));
                me.animePlayer.hold = pace == 2;
                h.run(3);
                me.animePlayer.hold = false;
                h.run(3);
                const bool paid = mp >= s.price;
                EXPECT_EQ(me.mp, paid ? mp - s.price : mp);
                // The great circles go on to cast their own bolts and streams.
                const std::size_t shots = liveShots(h.world, before).size();
                if (!paid || s.price < kWitchGreatCircleMp)
                    EXPECT_EQ(shots, paid ? 1u : 0u);
                else
                    EXPECT_GE(shots, 1u);
                me.timeScale = 1;
                h.run(400);  // every shot and circle of the case ends
                me.position = {0, 0, me.position.z};
            }
        }
    }
}

// The homing flare's base damage is 25 while a player drives the witch and 50 under computer
// control (the shot scales both by her Mind alike).
TEST_F(Littlewitch, SpellDamageDependsOnTheController) {
    std::vector<int> damage;
    for (std::uint8_t controller : {std::uint8_t(0), std::uint8_t(5)}) {
        standAgain();
        me.controller = controller;
        me.maxMp = me.mp = 50;
        me.pad = {KEY_RIGHT, KEY_A, 0};
        ASSERT_TRUE(littlewitch_handleButtonA(me));
        me.controller = controller;
        const std::vector<ObjectHandle> before = liveShots(h.world);
        h.run(33);
        me.controller = controller;
        const std::vector<ObjectHandle> shots = liveShots(h.world, before);
        ASSERT_EQ(shots.size(), 1u);
        damage.push_back(static_cast<const LShot*>(lookupObject(shots[0]))->damage);
    }
    ASSERT_EQ(damage.size(), 2u);
    EXPECT_NEAR(damage[1], 2 * damage[0], 2);
    EXPECT_EQ(witchDamage(me, 100, 200), 200);
}

// The double tap's dash moves her 3.0 ahead in one step when its animation ends, then she plays
// 640 and stands; A before the end starts the stream-circle stance instead.
TEST_F(Littlewitch, BlinkMovesThreeUnitsInOneStep) {
    setDashAction(me, 0);
    std::vector<float> xs;
    for (int i = 0; i < 40 && me.actionNumber == kActDash; ++i) {
        h.idle(0, 1);
        h.step();
        xs.push_back(me.position.x);
    }
    EXPECT_EQ(me.actionNumber, 1);
    bool jumped = false;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const float d = xs[i] - xs[i - 1];
        if (d > 2.9f && d < 3.1f)
            jumped = true;
        else
            EXPECT_LT(std::fabs(d), 0.2f) << i;
    }
    EXPECT_TRUE(jumped);

    standAgain();
    setDashAction(me, 0);
    h.press(0, KEY_A);
    h.step();
    EXPECT_EQ(me.actionNumber, 199);
}

// Four air flares in one jump: the fourth press does nothing.
TEST_F(Littlewitch, FourthAirFlareIsRefused) {
    me.contactFlags = kContactCollision;
    for (int i = 0; i < 4; ++i) {
        setFallAction(me);
        me.contactFlags = kContactCollision;
        me.pad = {0, KEY_A, 0};
        EXPECT_EQ(littlewitch_handleButtonA(me), i < kWitchAirFlares) << i;
    }
    EXPECT_EQ(me.typeWork.airCounters[2], kWitchAirFlares);
}

// The stream and thunder circles with too little MP hold the witch for at least 180 frames and
// cost nothing.
TEST_F(Littlewitch, GreatCirclesHoldWithoutMp) {
    for (int cmd : {kCmdDownRight, kCmdDownDown}) {
        standAgain();
        me.mp = 499;
        me.commands[cmd].done = 1;
        me.pad = {0, KEY_A, 0};
        ASSERT_TRUE(littlewitch_handleCommand(me));
        int held = 0;
        for (int i = 0; i < 400 && me.actionNumber != 201; ++i) {
            h.idle(0, 1);
            h.step();
            if (me.actionNumber == 200 || me.actionNumber == 205) ++held;
        }
        EXPECT_EQ(me.actionNumber, 201);
        EXPECT_GE(held, 180);
        EXPECT_EQ(me.mp, 499);
    }
}

// Type 74 runs the same table and comes without a cane; type 12 brings hers.
TEST_F(Littlewitch, SceneTwinHasTheSameTableAndNoCane) {
    LCharacter& twin = h.spawn(kLittlewitchevTypeId, 5, 2, 3, 1, true);
    EXPECT_EQ(twin.typeOps, me.typeOps);
    EXPECT_EQ(twin.companion, 0u);
    EXPECT_NE(asCharacter(lookupObject(me.companion)), nullptr);
}

struct ThinkCase {
    float forward, dy;
    bool air;
    int mp;
    KeyBits held, pressed;
    int command;
};

// The rules with every chance passing (aggressiveness 3): the first rule that holds writes the
// pad, facing directions mirrored for a witch facing left.
TEST_F(Littlewitch, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kLittlewitchevTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 3;
    setFacingLeft(me, true);
    const ThinkCase cases[] = {
        {1.0f, 0, false, 0, 0, KEY_Y, -1},
        {1.0f, 0.5f, false, 0, 0, KEY_B, -1},
        {2.5f, 0.5f, false, 0, 0, KEY_A, -1},
        {6.0f, 0, false, 500, 0, KEY_A, kCmdDownLeft},  // the stream circle's facing diagonal
        {6.0f, 0, false, 50, KEY_LEFT, KEY_A, -1},
        {10.0f, 0, false, 50, 0, 0, -1},
        {3.0f, 0, true, 0, KEY_DOWN, KEY_B, -1},
        {1.0f, 0, true, 0, 0, KEY_B, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.forward << " " << t.air);
        target.position = {me.position.x - t.forward, me.position.y + t.dy, me.position.z};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.mp = std::int16_t(t.mp);
        me.pad = {};
        for (auto& record : me.commands) record.done = 0;
        littlewitch_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        for (int r = 0; r < int(std::size(me.commands)); ++r)
            EXPECT_EQ(me.commands[r].done, r == t.command ? 1 : 0) << "record " << r;
    }
}

}  // namespace

}  // namespace littlewitch_test
