// The ghost in the fight harness: its handlers, each spell's MP gate, the player's
// beam ending on release, the computer's beam held exactly while its special-move timer runs, and
// its think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/common_actions.h"
#include "game/enemies/empty_ghost_starts.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/ghost.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace ghost_test {
namespace {

// The flame's clip reaches frame 67.
std::vector<FightClip> ghostClips() {
    return {{2530, 80}, {2820, 20, true}};
}

class Ghost : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), ghostClips()};
    LCharacter& me = spawnGhost(0);

    LCharacter& spawnGhost(std::uint8_t controller) {
        LCharacter& c = h.spawn(kGhostTypeId, controller, 1, 0, 1, false);
        c.maxMp = 999;
        c.mp = 500;
        return c;
    }
    int soundCount(const char* what) const {
        const auto& r = h.records();
        return int(std::count_if(r.begin(), r.end(),
                                 [&](const FightRecord& x) { return x.what == what; }));
    }
};

struct HandlerCase {
    bool air;
    KeyBits held, pressed;
    bool downDown;
    int action;
};

TEST_F(Ghost, HandlersOnTheGroundAndInTheAir) {
    const HandlerCase cases[] = {
        {false, 0, KEY_B, false, 142},        {true, 0, KEY_B, false, 142},
        {false, 0, KEY_A, false, 186},        {true, 0, KEY_A, false, 186},
        {false, 0, KEY_A | KEY_Y, false, 41}, {false, 0, KEY_B, true, 147},
        {true, 0, KEY_A, true, 147},          {false, KEY_LEFT, KEY_B, false, 142},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.pressed << (t.air ? " air" : "") << t.downDown);
        LCharacter& c = spawnGhost(0);
        c.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        c.pad = {t.held, t.pressed, 0};
        c.commands[kCmdDownDown].done = t.downDown ? 1 : 0;
        // The command, A and B handlers in the order the input windows offer them.
        const bool started = c.typeOps->run(kOpButtonY, c) || c.typeOps->run(kOpButtonA, c) ||
                             c.typeOps->run(kOpButtonB, c);
        EXPECT_TRUE(started);
        EXPECT_EQ(c.actionNumber, t.action);
        EXPECT_EQ(c.facingLeft(), t.held == KEY_LEFT);
        EXPECT_EQ(c.commands[kCmdDownDown].done, 0);
    }
}

struct SpellCase {
    KeyBits held;
    bool command;
    int mp;
    std::vector<int> chain;
    int mpAfter;
};

// Each spell plays out; it is paid once when MP suffices and skipped when short.
TEST_F(Ghost, SpellsPayTheirPriceOrAreSkipped) {
    const SpellCase cases[] = {
        {0, false, 100, {142, 143, 144, 1}, 50},     {0, false, 49, {142, 143, 144, 1}, 49},
        {0, true, 100, {147, 148, 149, 150, 1}, 20}, {0, true, 79, {147, 148, 149, 150, 1}, 79},
        {KEY_A, false, 10, {186, 187, 1}, 10},
    };
    int slot = 0;
    for (const SpellCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.mp << (t.command ? " command" : ""));
        me.mp = std::int16_t(t.mp);
        me.position = {0, 0, me.position.z};
        h.idle(slot, 2);
        if (t.command) {
            h.press(slot, KEY_DOWN);
            h.idle(slot, 1);
            h.press(slot, KEY_DOWN);
        }
        h.hold(slot, t.held ? t.held : KEY_B, 1);
        const std::size_t before = h.actions(0).size();
        h.run(160);
        const std::vector<int> all = h.actions(0);
        const std::vector<int> seen(all.begin() + std::ptrdiff_t(before ? before - 1 : 0),
                                    all.end());
        EXPECT_TRUE(containsRun(seen, t.chain)) << testing::PrintToString(seen);
        EXPECT_EQ(me.mp, t.mpAfter);
    }
}

// A player's beam lasts while A is held and ends on the step it is released; it is paid once.
TEST_F(Ghost, PlayerBeamEndsOnRelease) {
    me.mp = 100;
    h.idle(0, 2);
    h.hold(0, KEY_A, 30);
    h.run(32);
    EXPECT_EQ(me.actionNumber, 186);
    EXPECT_EQ(me.mp, 80);
    h.run(1);
    EXPECT_EQ(me.actionNumber, 187);
    EXPECT_EQ(soundCount("sound 100"), 1);
}

// A computer ghost holds its beam exactly while its special-move timer is not 0 (the computer
// behaviour counts it down each step; here the test does).
TEST_F(Ghost, ComputerBeamLastsExactlyAsLongAsItsTimer) {
    LCharacter& cpu = spawnGhost(5);
    cpu.position.x = 5;
    h.run(2);
    startAction186Anim2820StopVariantTurnAfter(cpu);
    cpu.ai.thinkCooldown = 40;
    int beamSteps = 0;
    for (int i = 0; i < 60; ++i) {
        h.step();
        if (cpu.actionNumber == 186) ++beamSteps;
        if (cpu.ai.thinkCooldown > 0) --cpu.ai.thinkCooldown;
    }
    EXPECT_EQ(beamSteps, 40);
    EXPECT_TRUE(containsRun(h.actions(1), {186, 187})) << testing::PrintToString(h.actions(1));
    EXPECT_EQ(cpu.mp, 480);
}

struct ThinkCase {
    float ahead;
    bool air;
    int mp;
    std::int16_t timer;
    KeyBits pressed;
    bool downDown;
};

// Every chance forced (aggressiveness 11): flare, flame, beam, by MP and distance.
TEST_F(Ghost, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kGhostTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {8, false, 60, 0, KEY_B, false}, {3, false, 40, 0, KEY_A, false},
        {3, false, 40, 5, 0, false},     {3, false, 10, 0, 0, false},
        {11, false, 500, 0, 0, false},   {-1, false, 500, 0, 0, false},
        {8, true, 60, 0, KEY_B, false},  {8, true, 40, 0, 0, false},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(testing::Message() << t.ahead << " mp " << t.mp << (t.air ? " air" : ""));
        target.position = {t.ahead, 0, me.position.z};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.mp = std::int16_t(t.mp);
        me.pad = {};
        me.ai.thinkCooldown = t.timer;
        ghost_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        if (t.pressed == KEY_A) {
            EXPECT_GE(me.ai.thinkCooldown, 300);
            EXPECT_LE(me.ai.thinkCooldown, 600);
        }
    }
    // The flame's command rule is reached when the flare's chance fails.
    const LThinkRules rules = ghostThinkRules();
    EXPECT_EQ(rules[1].command, kCmdDownDown);
    EXPECT_EQ(rules[1].chance, 20);
}

}  // namespace

}  // namespace ghost_test
