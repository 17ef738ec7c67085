// The bomb insect in the fight harness: its handlers, the explosion's radius bands
// with the self-damage computed wide and saturated, the knock-down and the defeat, the charge's MP
// gate (once per even action frame, also at time rate 2), the fireball's gate, the rise, hover
// and dive, and its two think tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/bominsect.h"
#include "game/enemies/bominsect_local.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace bominsect_test {
namespace {

std::vector<const LShot*> shotsNamed(const LStageWorld& world, const char* name) {
    std::vector<const LShot*> shots;
    for (const LObject* o = world.objects.head; o; o = o->next)
        if (!o->dead && o->kind() == ObjectKind::Shot && std::string_view(o->name) == name)
            shots.push_back(static_cast<const LShot*>(o));
    return shots;
}

// The stance, walks, charge and flight read their buttons themselves: no input windows.
std::vector<FightClip> insectClips() {
    std::vector<FightClip> clips;
    for (std::uint16_t id : {3410, 3510, 3610, 3710, 2820, 2860})
        clips.push_back({id, 16, true, false, 0, 0});
    clips.push_back({2810, 16, false, false, 0, 0});
    clips.push_back({2830, 40, false, false, 0, 0});
    clips.push_back({3810, 30, false, false, 0, 0});
    return clips;
}

class Bominsect : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), insectClips()};
    LCharacter& me = spawnInsect(0, 0);

    LCharacter& spawnInsect(std::uint8_t controller, float x) {
        LCharacter& c = h.spawn(kBominsectTypeId, controller, 1, x, 1, false);
        c.maxHp = 30000;
        c.hp = 30000;
        c.maxMp = 999;
        c.mp = 500;
        return c;
    }
    // Into the armed stance through A.
    void arm() {
        h.idle(0, 2);
        h.press(0, KEY_A);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 186; }, 80));
    }
    // Straight into the armed stance.
    void stance() {
        start(me, startAction186Anim3410StopTurnAfter);
        h.idle(0, 1);
        h.run(1);
    }
};

TEST_F(Bominsect, SetUpChargesTheBombTo100) {
    EXPECT_EQ(bominsectCharge(me), kBominsectFirstCharge);
    EXPECT_EQ(me.laneFramesBack, 16.0f);
}

struct HandlerCase {
    bool air;
    KeyBits pressed;
    bool downDown;
    int action;
};

TEST_F(Bominsect, HandlersOnTheGroundAndInTheAir) {
    const HandlerCase cases[] = {
        {false, KEY_B, false, 65}, {false, KEY_A, false, 147}, {false, KEY_Y, false, 41},
        {false, KEY_B, true, 191}, {true, KEY_A, true, 191},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.pressed << (t.air ? " air" : "") << t.downDown);
        LCharacter& c = spawnInsect(kControllerNone, 3);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.pad = {0, t.pressed, 0};
        c.commands[kCmdDownDown].done = t.downDown ? 1 : 0;
        const bool started = c.typeOps->run(kOpButtonY, c) || c.typeOps->run(kOpButtonA, c) ||
                             c.typeOps->run(kOpButtonB, c);
        EXPECT_TRUE(started);
        EXPECT_EQ(c.actionNumber, t.action);
        EXPECT_EQ(c.commands[kCmdDownDown].done, 0);
    }
}

// In the air A and B quicken a fall fourfold, leave a rise alone, and start nothing.
TEST_F(Bominsect, AirButtonsQuickenAFallOnly) {
    for (float vy : {-0.1f, 0.2f}) {
        LCharacter& c = spawnInsect(kControllerNone, 3);
        c.contactFlags = kContactCollision;
        c.actionNumber = 15;
        c.velocity.y = vy;
        for (KeyBits key : {KEY_B, KEY_A}) {
            c.pad = {0, key, 0};
            EXPECT_TRUE(c.typeOps->run(key == KEY_B ? kOpButtonB : kOpButtonA, c));
        }
        EXPECT_FLOAT_EQ(c.velocity.y, vy < 0 ? vy * 16 : vy);
        EXPECT_EQ(c.actionNumber, 15);
    }
}

struct BlastCase {
    int charge;
    float radius;
};

// The radius bands, the blast's damage (the charge) and ten times the charge off the insect's
// hit points, then the charge at 1 and the insect knocked down.
TEST_F(Bominsect, ExplosionRadiusBandsAndSelfDamage) {
    const BlastCase cases[] = {{1, 2},   {99, 2},  {100, 3}, {199, 3},
                               {200, 4}, {299, 4}, {300, 5}, {2999, 5}};
    for (const BlastCase& t : cases) {
        SCOPED_TRACE(t.charge);
        LCharacter& c = spawnInsect(kControllerNone, 3);
        c.lowerHp = 0;
        bominsectCharge(c) = std::int16_t(t.charge);
        const std::size_t before = shotsNamed(h.world, "EXplosionShot").size();
        bominsectExplode(c, c.position.y + 1);
        const std::vector<const LShot*> blasts = shotsNamed(h.world, "EXplosionShot");
        ASSERT_EQ(blasts.size(), before + 1);
        EXPECT_FLOAT_EQ(blasts.back()->hitRadius, t.radius);
        EXPECT_FLOAT_EQ(blasts.back()->position.y, c.position.y + 1);
        EXPECT_EQ(c.hp, 30000 - 10 * t.charge);
        EXPECT_EQ(bominsectCharge(c), 1);
        EXPECT_EQ(c.actionNumber, kActDownB);
    }
}

// Ten times a charge above 3276 does not fit 16 bits: computed narrow it would wrap into a heal.
// Computed wide and saturated, even the largest charge lowers the hit points, and defeats.
TEST_F(Bominsect, SelfDamageAtTheLargestChargeStillLowersHitPoints) {
    for (int charge : {3277, 6554, int(kBominsectTopCharge)}) {
        SCOPED_TRACE(charge);
        LCharacter& c = spawnInsect(kControllerNone, 3);
        c.hp = c.maxHp = 30000;
        c.lowerHp = 200;
        bominsectCharge(c) = std::int16_t(charge);
        bominsectExplode(c, c.position.y);
        EXPECT_LE(c.hp, 0);
        EXPECT_LE(c.lowerHp, c.hp);
        EXPECT_NE(c.actionNumber, kActDownB);  // defeated, not knocked down
        EXPECT_EQ(bominsectCharge(c), 1);
    }
}

// In burst mode the insect survives its blast at 1 hit point, and is knocked down.
TEST_F(Bominsect, BurstModeSurvivesAtOneHitPoint) {
    me.skillActive = kSkillPlain;
    me.hp = 500;
    bominsectCharge(me) = kBominsectTopCharge;
    bominsectExplode(me, me.position.y);
    EXPECT_EQ(me.hp, 1);
    EXPECT_EQ(me.lowerHp, 1);
    EXPECT_EQ(me.actionNumber, kActDownB);
}

// A fresh insect armed and exploded at once: a radius-3 blast one unit up, 1000 hit points off,
// knocked down.
TEST_F(Bominsect, FreshInsectExplodesFromItsStance) {
    arm();
    h.press(0, KEY_DOWN);
    h.idle(0, 1);
    h.press(0, KEY_DOWN);
    h.press(0, KEY_DOWN | KEY_B);
    std::set<const LShot*> blasts;
    ASSERT_TRUE(h.runUntil(
        [&] {
            for (const LShot* s : shotsNamed(h.world, "EXplosionShot")) blasts.insert(s);
            return me.actionNumber == kActDownB;
        },
        120));
    EXPECT_TRUE(containsRun(h.actions(0), {147, 186, 162, kActDownB}))
        << ::testing::PrintToString(h.actions(0));
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_FLOAT_EQ((*blasts.begin())->hitRadius, 3);
    EXPECT_EQ(me.hp, 29000);
}

struct ChargeCase {
    float rate;
    int mp;
    bool burst;
};

// Holding B in the stance charges once per even action frame, each increment paid with 10 MP (at
// time rate 2 the frame held over two runs pays once); burst mode charges free; without 10 MP
// the insect stays in its stance.
TEST_F(Bominsect, ChargePaysTenMpPerIncrementOnce) {
    const ChargeCase cases[] = {{1, 500, false}, {2, 500, false}, {1, 500, true}, {1, 9, false}};
    for (const ChargeCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.rate << " " << t.mp << (t.burst ? " burst" : ""));
        stance();
        me.mp = std::int16_t(t.mp);
        me.skillActive = t.burst ? kSkillPlain : kSkillOff;
        me.timeScale = t.rate;
        const int charge = bominsectCharge(me);
        h.hold(0, KEY_B, 40);
        h.run(41);
        const int gained = bominsectCharge(me) - charge;
        if (t.mp < kBominsectChargeMp) {
            EXPECT_EQ(gained, 0);
            EXPECT_EQ(me.mp, t.mp);
        } else {
            EXPECT_GE(gained, 18);
            EXPECT_LE(gained, 21);
            EXPECT_EQ(me.mp, t.burst ? t.mp : t.mp - kBominsectChargeMp * gained);
        }
        h.run(4);
        EXPECT_EQ(me.actionNumber, 186);
        me.timeScale = 1;
        me.skillActive = kSkillOff;
    }
}

TEST_F(Bominsect, ChargeStopsAt10001) {
    stance();
    bominsectCharge(me) = kBominsectTopCharge - 2;
    h.hold(0, KEY_B, 20);
    h.run(20);
    EXPECT_EQ(bominsectCharge(me), kBominsectTopCharge);
}

// The bite's follow-up spits a fireball for 20 MP, once; with less it only recovers.
TEST_F(Bominsect, FireballPaysTwentyMpOnce) {
    for (int mp : {20, 19}) {
        SCOPED_TRACE(mp);
        me.mp = std::int16_t(mp);
        h.idle(0, 2);
        h.press(0, KEY_B);
        std::set<const LShot*> flares;
        ASSERT_TRUE(h.runUntil(
            [&] {
                for (const LObject* o = h.world.objects.head; o; o = o->next)
                    if (!o->dead && o->kind() == ObjectKind::Shot && o->owner == me.handle)
                        flares.insert(static_cast<const LShot*>(o));
                return me.actionNumber == 67;
            },
            120));
        EXPECT_EQ(flares.size(), mp >= 20 ? 1u : 0u);
        EXPECT_EQ(me.mp, mp >= 20 ? 0 : mp);
        h.run(40);
    }
}

// Down-down + B: the take-off, the rise above 7.5, the hover, the dive and the blast on landing;
// without a lock-on target the insect comes down where it rose.
TEST_F(Bominsect, RiseHoverAndDiveExplodeOnLanding) {
    h.idle(0, 2);
    h.press(0, KEY_DOWN);
    h.idle(0, 1);
    h.press(0, KEY_DOWN);
    h.press(0, KEY_DOWN | KEY_B);
    float highest = 0;
    ASSERT_TRUE(h.runUntil(
        [&] {
            highest = std::max(highest, me.position.y);
            return me.actionNumber == kActDownB;
        },
        300));
    EXPECT_TRUE(containsRun(h.actions(0), {191, 192, 193, 194, kActDownB}))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_GT(highest, 7.5f);
    EXPECT_FLOAT_EQ(me.position.x, 0);
    EXPECT_EQ(me.hp, 29000);
}

// The hover begins over a live lock-on target's spot.
TEST_F(Bominsect, HoverMovesOntoTheLockOnTarget) {
    LCharacter& target = h.spawn(kBominsectTypeId, kControllerNone, 2, 4, 2, true);
    me.position.y = 8;
    me.lockOnTarget = target.handle;
    bominsect_startAction193(me);
    EXPECT_EQ(me.actionNumber, 193);
    EXPECT_EQ(me.position.x, target.position.x);
    EXPECT_EQ(me.position.z, target.position.z);
    EXPECT_EQ(me.position.y, 8);
}

// The actions the dispatcher serves though nothing of the insect starts them: 190 drifts up while
// up is held and then becomes the stance in place (its animation kept); 174 and 199 to 201 wait
// for the ground, the first to stand armed, the others to explode.
TEST_F(Bominsect, ActionsNoStartReachesServeAsTheDispatcherRunsThem) {
    me.actionNumber = 190;
    me.animId = 3410;
    me.position.y = 2;
    me.velocity.y = 0.3f;
    me.contactFlags = kContactCollision;
    me.pad = {KEY_UP | KEY_LEFT, 0, 0};
    bominsect_dispatchAction(me);
    EXPECT_FLOAT_EQ(me.position.y, 2.015f);
    EXPECT_FLOAT_EQ(me.position.x, -0.03f);
    EXPECT_EQ(me.actionNumber, 190);
    me.pad = {};
    bominsect_dispatchAction(me);
    EXPECT_EQ(me.actionNumber, 186);
    EXPECT_EQ(me.animId, 3410);
    EXPECT_EQ(me.velocity.y, 0);
    for (int action : {174, 199, 200, 201}) {
        SCOPED_TRACE(action);
        LCharacter& c = spawnInsect(kControllerNone, 3);
        start(c, {std::uint16_t(action), 3410, 0});
        c.contactFlags = kContactCollision;
        bominsect_dispatchAction(c);
        EXPECT_EQ(c.actionNumber, action);
        c.contactFlags = kContactCollision | kContactOnGround;
        bominsect_dispatchAction(c);
        EXPECT_EQ(c.actionNumber, action == 174 ? 186 : kActDownB);
        EXPECT_EQ(c.hp, action == 174 ? 30000 : 29000);
    }
}

struct ThinkCase {
    bool armed;
    float ahead, dy, dz;
    int cooldown, mp, charge;
    KeyBits pressed;
    bool downDown;
};

// Both tables with the chance forced (aggressiveness 6 passes every rule), so the first rule
// whose distances hold answers; the explosion and flight rules, behind rules that always hold
// where they do, are read by their conditions.
TEST_F(Bominsect, ThinkRulesAsTables) {
    LCharacter& target = spawnInsect(kControllerNone, 3);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 6;
    const ThinkCase cases[] = {
        // armed: the charge (cooldown set), the disarm, the explosion
        {true, 5, 0, 0, 0, 100, 100, KEY_B, false},
        {true, 5, 0, 0, 3, 100, 100, KEY_A, false},
        {true, 5, 0, 0, 0, 40, 100, KEY_A, false},
        {true, 5, -1, 0, 0, 100, 100, KEY_A, false},
        {true, 11, 0, 0, 0, 100, 100, 0, false},
        {true, -1, 0, 0, 0, 100, 100, 0, false},
        // elsewhere: the bite, the arming, the flight
        {false, 1, 0, 0, 0, 100, 100, KEY_B, false},
        {false, 1, -1, 0, 0, 100, 100, KEY_A, false},
        {false, 5, 0, 0, 0, 100, 100, KEY_A, false},
        {false, 5, 0, 2, 0, 100, 100, 0, false},
        {false, -1, 0, 0, 0, 100, 100, 0, false},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.armed << " " << t.ahead << " " << t.dy);
        me.actionNumber = t.armed ? 186 : 1;
        me.contactFlags = kContactCollision | kContactOnGround;
        target.position = {me.position.x + t.ahead, me.position.y + t.dy, me.position.z + t.dz};
        me.ai.thinkCooldown = std::int16_t(t.cooldown);
        me.mp = std::int16_t(t.mp);
        bominsectCharge(me) = std::int16_t(t.charge);
        me.pad = {KEY_UP, 0, 0};
        me.commands[kCmdDownDown].done = 0;
        bominsect_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.commands[kCmdDownDown].done, t.downDown ? 1 : 0);
        if (t.armed && t.pressed == KEY_B && t.cooldown == 0) {
            EXPECT_GE(me.ai.thinkCooldown, 120);
            EXPECT_LE(me.ai.thinkCooldown, 420);
        }
    }
    LThinkView v{1, -1, 0, true};
    const LThinkRule& explode = bominsectArmedThinkRules()[2];
    const LThinkRule& fly = bominsectThinkRules()[2];
    for (int charge : {9, 10, 19, 20}) {
        bominsectCharge(me) = std::int16_t(charge);
        EXPECT_EQ(thinkRuleHolds(explode, v, me), charge >= 10) << charge;
        EXPECT_EQ(thinkRuleHolds(fly, v, me), charge >= 20) << charge;
    }
    EXPECT_EQ(explode.command, kCmdDownDown);
    EXPECT_EQ(fly.command, kCmdDownDown);
    v.forward = 2;
    EXPECT_FALSE(thinkRuleHolds(fly, v, me));
    // Nothing in the air.
    me.contactFlags = kContactCollision;
    me.pad = {};
    bominsect_think(me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

// A computer insect holds B in every action while its special-move timer runs.
TEST_F(Bominsect, ComputerInsectHoldsBWhileItsTimerRuns) {
    LCharacter& cpu = spawnInsect(5, 3);
    cpu.ai.thinkCooldown = 50;
    cpu.pad = {};
    bominsect_dispatchAction(cpu);
    EXPECT_EQ(cpu.pad.held, KEY_B);
    LCharacter& player = spawnInsect(3, 5);
    player.ai.thinkCooldown = 50;
    player.pad = {};
    bominsect_dispatchAction(player);
    EXPECT_EQ(player.pad.held, 0u);
}

}  // namespace

}  // namespace bominsect_test
