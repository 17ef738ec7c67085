// The bat in the fight harness: the bite's drain heal, the counted up-dashes and
// up-blinks, the blinks in screen directions, the dive's hit and miss, the computer's held whirl
// and its think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/vbat.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace vbat_test {
namespace {

// The dive carries an attack box.
std::vector<FightClip> vbatClips() {
    FightClip dive{2620, 30, true, true};
    return {dive};
}

class Vbat : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), vbatClips()};
    LCharacter& me = h.spawn(kVbatTypeId, 0, 1, 0, 1, false);

    void lift(float y) {
        me.position.y = y;
        me.contactFlags &= std::uint8_t(~kContactOnGround);
    }
    // One command through the handler, from idle: true when it started an action.
    bool command(int record, KeyBits button) {
        me.actionNumber = 1;
        me.commands[record].done = 1;
        me.pad = {0, button, 0};
        const bool started = vbat_handleCommand(me);
        me.commands[record].done = 0;
        return started;
    }
};

struct HealCase {
    int hp, lowerHp, maxHp;
    int hpAfter, lowerAfter;
};

// The bite's follow-up heals (3 x Attack + 9) / 8 (here 8) whether or not the bite hit: HP stops
// at max HP, the lower value rises with it but never above the HP before the heal.
TEST_F(Vbat, BiteDrainHealsEvenAfterAMiss) {
    const HealCase cases[] = {{50, 50, 100, 58, 50},
                              {50, 30, 100, 58, 38},
                              {97, 97, 100, 100, 97},
                              {100, 100, 100, 100, 100}};
    for (const HealCase& t : cases) {
        SCOPED_TRACE(t.hp);
        FightHarness local{enemyTypeRows(), vbatClips()};
        LCharacter& c = local.spawn(kVbatTypeId, 0, 1, 0, 1, false);
        local.run(2);
        c.stats[kStatAttack] = 20;
        ASSERT_EQ(vbatDrainHeal(c), 8);
        c.maxHp = std::int16_t(t.maxHp);
        c.hp = std::int16_t(t.hp);
        c.lowerHp = std::int16_t(t.lowerHp);
        local.press(0, KEY_B);
        ASSERT_TRUE(local.runUntil([&] { return c.actionNumber == 75; }, 60));
        ASSERT_TRUE(local.runUntil([&] { return c.actionNumber != 75; }, 60));
        EXPECT_TRUE(containsRun(local.actions(0), {65, 75, 1}));
        EXPECT_EQ(c.hp, t.hpAfter);
        EXPECT_EQ(c.lowerHp, t.lowerAfter);
    }
}

// Three dashes in the air, whatever their directions, close the up-dash until the command handler
// runs on the ground; the other dashes still go. Up-blinks have their own count of three.
TEST_F(Vbat, CountedDashesAndBlinksOpenAgainOnTheGround) {
    h.run(2);
    lift(4);
    EXPECT_TRUE(command(kCmdDownRight, KEY_B));
    EXPECT_EQ(me.work.word, kVbatTowardPlusX);
    EXPECT_TRUE(command(kCmdDownLeft, KEY_B));
    EXPECT_TRUE(command(kCmdDownDown, KEY_B));
    EXPECT_EQ(me.actionNumber, 132);
    EXPECT_EQ(me.typeWork.airCounters[kVbatDashCounter], 3);
    EXPECT_FALSE(command(kCmdDownUp, KEY_B));
    EXPECT_TRUE(command(kCmdDownRight, KEY_B));
    EXPECT_EQ(me.typeWork.airCounters[kVbatDashCounter], 3);  // stops at 3
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(command(kCmdDownUp, KEY_A)) << i;
    EXPECT_EQ(me.actionNumber, 199);
    EXPECT_FALSE(command(kCmdDownUp, KEY_A));
    EXPECT_TRUE(command(kCmdDownLeft, KEY_A));
    EXPECT_EQ(me.actionNumber, 191);
    me.contactFlags |= kContactOnGround;
    EXPECT_TRUE(command(kCmdDownUp, KEY_B));
    EXPECT_EQ(me.work.word, kVbatUp);
    EXPECT_TRUE(command(kCmdDownUp, KEY_A));
}

// Down-right with A always blinks toward +x, down-left toward -x, whatever the facing.
TEST_F(Vbat, BlinksMoveInScreenDirections) {
    for (bool facingLeft : {false, true}) {
        for (int record : {kCmdDownRight, kCmdDownLeft}) {
            SCOPED_TRACE(::testing::Message() << facingLeft << " " << record);
            FightHarness local{enemyTypeRows(), vbatClips()};
            LCharacter& c = local.spawn(kVbatTypeId, 0, 1, 0, 1, facingLeft);
            local.run(2);
            c.commands[record].done = 1;
            local.press(0, KEY_A);
            local.run(40);
            const int blink = record == kCmdDownRight ? 187 : 192;
            EXPECT_TRUE(containsRun(local.actions(0), {blink - 1, blink, blink + 1}));
            EXPECT_EQ(c.position.x > 1.0f, record == kCmdDownRight) << c.position.x;
            EXPECT_EQ(c.position.x < -1.0f, record == kCmdDownLeft) << c.position.x;
        }
    }
}

// A dive that misses skids on landing; one that hits recoils up and back.
TEST_F(Vbat, DiveRecoilsOnAHitAndSkidsOnAMiss) {
    for (bool dummy : {false, true}) {
        SCOPED_TRACE(dummy);
        FightHarness local{enemyTypeRows(), vbatClips()};
        LCharacter& c = local.spawn(kVbatTypeId, 0, 1, 0, 1, false);
        if (dummy) local.spawn(kVbatTypeId, kControllerNone, 2, 1.2f, 1, true);
        local.run(2);
        c.position.y = 1.0f;
        c.contactFlags &= std::uint8_t(~kContactOnGround);
        local.hold(0, KEY_DOWN | KEY_B, 1);
        local.run(80);
        const std::vector<int> seen = local.actions(0);
        EXPECT_TRUE(containsRun(seen, {156, 157, dummy ? 159 : 158}))
            << ::testing::PrintToString(seen);
    }
}

// A computer bat keeps whirling while its special-move timer runs, and stops when it is out.
TEST_F(Vbat, ComputerWhirlLastsWhileItsTimerRuns) {
    LCharacter& cpu = h.spawn(kVbatTypeId, 5, 2, 3, 1, true);
    cpu.ai.aggressiveness = 0;
    h.run(2);
    start(cpu, startAction148Anim2520StopZ);
    cpu.ai.thinkCooldown = 200;
    h.run(40);
    EXPECT_EQ(cpu.actionNumber, 148);
    cpu.ai.thinkCooldown = 0;
    h.run(3);
    EXPECT_NE(cpu.actionNumber, 148);
}

struct ThinkCase {
    float forward, dy, dz;
    std::int16_t cooldown;
    KeyBits pressed, held;
    bool command;  // one of the four commands set
};

// The rules with every chance passing: the bite near, the dash a little further (held toward the
// facing), the whirl far off while the timer is out (which sets it to 300-600), the random
// commands with B when the height rules out the first two, with A anywhere within 12.
TEST_F(Vbat, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kVbatTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 6;  // 6 x 20 passes every chance
    const ThinkCase cases[] = {
        {1, 0, 0, 0, KEY_B, 0, false},         {1, 2, 0, 0, KEY_B, 0, false},
        {3, 0, 0, 0, KEY_B, KEY_RIGHT, false}, {6, 0, 5, 0, KEY_A, 0, false},
        {6, 0, 0, 9, KEY_A, KEY_UP, true},     {3, 3, 0, 9, KEY_B, KEY_UP, true},
        {3, 0, 2, 0, KEY_A, KEY_UP, true},     {13, 0, 0, 0, 0, KEY_UP, false},
        {-1, 0, 0, 0, 0, KEY_UP, false},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.forward << " " << t.dy << " " << t.dz);
        me.position = {0, 0, 0};
        target.position = {t.forward, t.dy, t.dz};
        me.ai.thinkCooldown = t.cooldown;
        me.pad = {KEY_UP, 0, 0};
        for (int record : {kCmdDownLeft, kCmdDownRight, kCmdDownUp, kCmdDownDown})
            me.commands[record].done = 0;
        vbat_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        int set = 0;
        for (int record : {kCmdDownLeft, kCmdDownRight, kCmdDownUp, kCmdDownDown})
            set += me.commands[record].done;
        EXPECT_EQ(set, t.command ? 1 : 0);
        if (t.pressed == KEY_A && !t.command) {
            EXPECT_GE(me.ai.thinkCooldown, 300);
            EXPECT_LE(me.ai.thinkCooldown, 600);
        }
    }
}

}  // namespace

}  // namespace vbat_test
