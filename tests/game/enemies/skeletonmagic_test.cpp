// The skeleton mage in the fight harness: its handlers as a table, the MP-priced
// spells at their price edges (paying once, at time rate 2 and on held frames too; a cast short of
// its price fizzles and costs nothing), the volley's flares, the beam held by its button, the air
// moves once per jump until a ground step clears them, the stomp, and its think bands.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/skeletonmagic.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace skeletonmagic_test {
namespace {

// The casting poses loop, as the sample art's do (the code ends them by time or by the button),
// and the charges keep their input windows shut, so a chain runs to its spell.
std::vector<FightClip> mageClips() {
    std::vector<FightClip> clips;
    for (std::uint16_t id : {2010, 2020, 2030, 2210, 2220, 3410, 3420, 3430, 3510, 3520,
                             3530, 3610, 3620, 3630, 3710, 3720, 3730, 4110, 4120, 4130}) {
        FightClip c = defaultFightClip(id);
        c.loop = (id / 1000 == 3 && id % 100 == 30) || id == 2220;
        c.windowFrom = 99;
        clips.push_back(c);
    }
    return clips;
}

class Skeletonmagic : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), mageClips()};
    LCharacter& me = h.spawn(kSkeletonmagicTypeId, 0, 1, 0, 1, false);
    std::set<ObjectHandle> seenShots;

    void standAgain(bool air = false) {
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot)) killObject(o);
        setIdleAction(me);
        me.contactFlags = air ? kContactCollision : kContactCollision | kContactOnGround;
        me.position = {0, air ? 3.0f : 0.0f, me.position.z};
        me.velocity = {};
        me.timeScale = 1;
        me.maxMp = 999;
        for (CommandRecord& r : me.commands) r.done = 0;
        noteShots();
    }
    int noteShots() {
        int added = 0;
        for (const LObject* o = h.world.objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot) && seenShots.insert(o->handle).second)
                ++added;
        return added;
    }
    // Steps while the mage stays in the action; the shots made meanwhile.
    int runWhileIn(int action, int max = 300) {
        int shots = 0;
        for (int i = 0; i < max && me.actionNumber == action; ++i) {
            h.step();
            shots += noteShots();
        }
        return shots;
    }
};

struct HandlerCase {
    bool air;
    bool faceLeft;
    std::int16_t counters[3];
    KeyBits held, pressed;
    int slot;  // 4 B, 5 A, 6 command
    int command;
    int action;  // 0: nothing started
    bool faceLeftAfter;
};

// Ground and air moves of B and A, the air ones gated by their counters (a blocked dash lets the
// later checks run), and the commands on the ground only, each turning the way it was entered.
TEST_F(Skeletonmagic, HandlersAsADecisionTable) {
    const HandlerCase cases[] = {
        {false, false, {}, 0, KEY_B, 4, -1, 65, false},
        {false, false, {}, KEY_LEFT, KEY_B, 4, -1, 65, true},
        {true, false, {}, KEY_LEFT, KEY_B, 4, -1, 78, true},
        {true, false, {1, 0, 0}, 0, KEY_B, 4, -1, 0, false},
        {false, false, {}, 0, KEY_A, 5, -1, 142, false},
        {false, false, {}, 0, KEY_Y, 5, -1, 41, false},
        {true, false, {}, KEY_UP, KEY_A, 5, -1, 232, false},
        {true, false, {}, KEY_RIGHT, KEY_A, 5, -1, 212, false},
        {true, true, {}, KEY_LEFT, KEY_A, 5, -1, 212, true},
        {true, false, {}, KEY_LEFT, KEY_A, 5, -1, 234, false},
        {true, true, {}, KEY_RIGHT, KEY_A, 5, -1, 234, true},
        {true, false, {0, 1, 0}, KEY_RIGHT, KEY_A, 5, -1, 162, false},
        {true, false, {0, 0, 1}, KEY_LEFT | KEY_DOWN, KEY_A, 5, -1, 221, false},
        {true, false, {}, KEY_DOWN, KEY_A, 5, -1, 221, false},
        {true, false, {}, 0, KEY_A, 5, -1, 162, false},
        {true, false, {1, 1, 1}, KEY_RIGHT, KEY_A, 5, -1, 0, false},
        {true, false, {}, 0, KEY_Y, 5, -1, 0, false},
        {false, false, {}, 0, KEY_A, 6, kCmdDownLeft, 199, true},
        {false, true, {}, 0, KEY_A, 6, kCmdDownRight, 199, false},
        {false, false, {}, 0, KEY_B, 6, kCmdDownLeft, 191, true},
        {false, true, {}, 0, KEY_B, 6, kCmdDownRight, 191, false},
        {false, false, {}, 0, KEY_A, 6, kCmdDownDown, 204, false},
        {false, false, {}, 0, KEY_B, 6, kCmdDownDown, 186, false},
        {true, false, {}, 0, KEY_B, 6, kCmdDownDown, 0, false},
        {false, false, {}, 0, KEY_Y, 6, kCmdDownDown, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.slot << " " << t.held << " " << t.pressed << " "
                                          << t.command << " air " << t.air);
        standAgain(t.air);
        setFacingLeft(me, t.faceLeft);
        for (int i = 0; i < 3; ++i) me.typeWork.airCounters[std::size_t(i)] = t.counters[i];
        if (t.command >= 0) me.commands[t.command].done = 1;
        me.pad = {t.held, t.pressed, 0};
        const bool started = t.slot == 4   ? skeletonmagic_handleButtonB(me)
                             : t.slot == 5 ? skeletonmagic_handleButtonA(me)
                                           : skeletonmagic_handleCommand(me);
        EXPECT_EQ(started, t.action != 0);
        if (t.action == 0) continue;
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.faceLeftAfter);
        if (t.command >= 0) {
            EXPECT_EQ(me.commands[t.command].done, 0);
        }
    }
}

// Each air move once per jump: the dashes (forward at half the rise speed toward the facing, back
// away from it), the air attack and the air cast set their counters; a second try does nothing;
// landing and a ground step of the command handler without a command re-enable them all, while
// a step with a command or in the air keeps them.
TEST_F(Skeletonmagic, AirMovesWorkOncePerJump) {
    standAgain(true);
    const float half = 0.5f * me.typeParam->jumpSpeed;
    me.pad = {KEY_RIGHT, KEY_A, 0};
    ASSERT_TRUE(skeletonmagic_handleButtonA(me));
    EXPECT_EQ(me.actionNumber, 212);
    EXPECT_FLOAT_EQ(me.velocity.x, half);
    me.pad = {KEY_LEFT, KEY_A, 0};
    ASSERT_TRUE(skeletonmagic_handleButtonA(me));
    EXPECT_EQ(me.actionNumber, 234);
    EXPECT_FLOAT_EQ(me.velocity.x, -half);
    me.pad = {0, KEY_B, 0};
    ASSERT_TRUE(skeletonmagic_handleButtonB(me));
    EXPECT_EQ(me.actionNumber, 78);
    for (KeyBits dir : {KEY_RIGHT, KEY_LEFT, KeyBits(0)}) {
        me.pad = {dir, KEY_A, 0};
        EXPECT_FALSE(skeletonmagic_handleButtonA(me)) << dir;
    }
    me.pad = {0, KEY_B, 0};
    EXPECT_FALSE(skeletonmagic_handleButtonB(me));
    me.pad = {};
    EXPECT_FALSE(skeletonmagic_handleCommand(me));  // in the air: kept
    EXPECT_EQ(me.typeWork.airCounters[1], 1);

    // The dash ends in the fall, which lands; a ground step with a command keeps the counters,
    // one without clears them.
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == kActIdle; }, 400));
    me.typeWork.airCounters = {1, 1, 1};
    me.commands[kCmdDownDown].done = 1;
    me.pad = {0, KEY_B, 0};
    ASSERT_TRUE(skeletonmagic_handleCommand(me));
    EXPECT_EQ(me.typeWork.airCounters[0], 1);
    setIdleAction(me);
    me.pad = {};
    EXPECT_FALSE(skeletonmagic_handleCommand(me));
    EXPECT_EQ(me.typeWork.airCounters, (std::array<std::int16_t, 3>{0, 0, 0}));
    standAgain(true);
    me.pad = {KEY_RIGHT, KEY_A, 0};
    ASSERT_TRUE(skeletonmagic_handleButtonA(me));
    EXPECT_EQ(me.actionNumber, 212);
}

// The stomp puts the mage at height 0 at once, whatever its height.
TEST_F(Skeletonmagic, StompDropsToHeightZeroAtOnce) {
    for (float y : {0.4f, 3.0f, 12.0f}) {
        standAgain(true);
        me.position.y = y;
        me.velocity = {0.1f, 0.2f, 0.1f};
        skeletonmagic_startStomp221(me);
        EXPECT_EQ(me.actionNumber, 221);
        EXPECT_EQ(me.position.y, 0.0f);
        EXPECT_EQ(me.velocity.x, 0.0f);
    }
}

enum Spell { kCircle, kStream, kLongStream, kBeamB, kBeamA, kBlueFlare };

struct SpellStart {
    const LStart& first;
    int action;
};
const SpellStart kSpellStarts[] = {{skeletonmagic_startAction143Anim2220, 143},
                                   {startAction193Anim3530, 193},
                                   {startAction201Anim3630, 201},
                                   {startAction187Anim3420, 188},
                                   {startAction205Anim3720, 206},
                                   {skeletonmagic_startAction163Anim4120, 164}};

struct SpellCase {
    Spell spell;
    int mp;
    float rate;
    int mpAfter;
    bool fizzled;
};

// Each spell at its price edge and at time rates 1, 2 and 0.75 (a frame held over two steps):
// at the price it pays exactly once; one short it spends nothing, and the streams and beams
// fizzle (207) while the circle and the blue flare are left out.
TEST_F(Skeletonmagic, SpellsPayTheirPriceOnceAtTheEdge) {
    const SpellCase cases[] = {
        {kCircle, 200, 1, 0, false},       {kCircle, 199, 1, 199, false},
        {kCircle, 500, 2, 300, false},     {kCircle, 500, 0.75f, 300, false},
        {kStream, 100, 1, 0, false},       {kStream, 99, 1, 99, true},
        {kStream, 300, 2, 200, false},     {kStream, 300, 0.75f, 200, false},
        {kLongStream, 200, 1, 0, false},   {kLongStream, 199, 1, 199, true},
        {kLongStream, 450, 2, 250, false}, {kBeamB, 50, 1, 0, false},
        {kBeamB, 49, 1, 49, true},         {kBeamB, 120, 2, 70, false},
        {kBeamA, 50, 0.75f, 0, false},     {kBeamA, 49, 2, 49, true},
        {kBlueFlare, 100, 1, 0, false},    {kBlueFlare, 99, 1, 99, false},
        {kBlueFlare, 300, 2, 200, false},  {kBlueFlare, 300, 0.75f, 200, false},
    };
    for (const SpellCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.spell << " mp " << t.mp << " at " << t.rate);
        standAgain(t.spell == kBlueFlare);
        me.mp = std::int16_t(t.mp);
        me.timeScale = t.rate;
        me.controller = kControllerNone;  // the pad below stays as set
        // The beams and the blue flare begin from their charges, as in a fight.
        const SpellStart& go = kSpellStarts[t.spell];
        start(me, go.first);
        me.pad = {t.spell == kBeamA ? KEY_A : KEY_B, 0, 0};
        if (go.first.action != go.action) runWhileIn(go.first.action);
        ASSERT_EQ(me.actionNumber, go.action);
        const int action = go.action;
        const int shots = runWhileIn(action);
        EXPECT_EQ(me.mp, t.mpAfter);
        if (t.spell != kBeamA) {  // 206 ends in 207 either way; the MP tells
            EXPECT_EQ(me.actionNumber == 207, t.fizzled) << me.actionNumber;
        }
        if (t.mpAfter == t.mp) {
            EXPECT_EQ(shots, 0);
        }
        if (t.spell == kCircle || t.spell == kBlueFlare) {
            EXPECT_EQ(shots, t.mpAfter == t.mp ? 0 : 1);
        }
    }
}

// The volley: a flare on action frames 1, 4 and 8 while 5 MP remain (5 each), with no fizzle
// when short; the air volley on 1, 3 and 6; every one once at time rates 2 and 0.75.
TEST_F(Skeletonmagic, FlareVolleysPayPerFlare) {
    struct Case {
        bool air;
        int mp;
        float rate;
        int flares;
    };
    for (const Case k : {Case{false, 15, 1, 3}, Case{false, 14, 1, 2}, Case{false, 4, 1, 0},
                         Case{false, 100, 2, 3}, Case{false, 100, 0.75f, 3}, Case{true, 15, 1, 3},
                         Case{true, 9, 2, 1}, Case{true, 100, 0.75f, 3}}) {
        SCOPED_TRACE(::testing::Message() << k.mp << " air " << k.air << " at " << k.rate);
        standAgain(k.air);
        me.mp = std::int16_t(k.mp);
        me.timeScale = k.rate;
        start(me, k.air ? startAction80Anim4030 : startAction67Anim2030);
        const int action = me.actionNumber;
        const int shots = runWhileIn(action);
        EXPECT_EQ(shots, k.flares);
        EXPECT_EQ(me.mp, k.mp - 5 * k.flares);
        EXPECT_EQ(me.actionNumber, k.air ? 81 : 68);
    }
}

// The beam lasts while its button is held after the cast and ends as soon as it is let go.
TEST_F(Skeletonmagic, BeamLastsWhileItsButtonIsHeld) {
    standAgain();
    me.mp = 200;
    skeletonmagic_startAction188Anim3430(me);
    h.hold(0, KEY_B, 4);
    h.run(4);
    EXPECT_EQ(me.actionNumber, 188);
    h.run(1);
    EXPECT_EQ(me.actionNumber, 189);
    EXPECT_EQ(me.mp, 150);
}

struct ThinkCase {
    bool air;
    float ahead, dy, dz;
    int mp;
    KeyBits held, pressed;
    int command;  // -1: none
};

// The bands with every chance passing (aggressiveness 11): the circle's strike at the same
// height, B a little off it, the short stream close by and the long stream far off with their MP,
// the air bands; nothing behind. The held bits: 0 for the first two bands of each list, kept by
// the ground commands, forward or down for the air dash and the stomp.
TEST_F(Skeletonmagic, ThinkBandsAsATable) {
    LCharacter& target = h.spawn(kSkeletonmagicTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.maxMp = 999;
    const float z = me.position.z;
    const ThinkCase cases[] = {
        {false, 2, 0, 0, 0, 0, KEY_A, -1},
        {false, 3.9f, 0, 4.5f, 0, 0, KEY_A, -1},
        {false, 2, 0.5f, 0, 0, 0, KEY_B, -1},
        {false, 0.5f, 0.5f, 0, 100, KEY_UP, KEY_B, kCmdDownRight},
        {false, 0.5f, 0.5f, 0, 99, KEY_UP, 0, -1},
        {false, 5, 0, 0, 200, KEY_UP, KEY_A, kCmdDownRight},
        {false, 5, 0, 0, 199, KEY_UP, 0, -1},
        {false, 2, 0.5f, 2, 500, KEY_UP, 0, -1},
        {false, -1, 0, 0, 500, KEY_UP, 0, -1},
        {true, 2, 0, 0, 100, 0, KEY_A, -1},
        {true, 2, 0, 0, 99, 0, KEY_B, -1},
        {true, 0.5f, 0, 0, 0, KEY_RIGHT, KEY_A, -1},
        {true, 3, 0, 7, 0, KEY_RIGHT, KEY_A, -1},
        {true, 5, 0, 0, 500, KEY_UP, 0, -1},
    };
    for (float aggressiveness : {11.0f, 0.0f}) {
        me.ai.aggressiveness = aggressiveness;
        for (const ThinkCase& t : cases) {
            SCOPED_TRACE(::testing::Message()
                         << t.ahead << " dy " << t.dy << " dz " << t.dz << " air " << t.air
                         << " mp " << t.mp << " agg " << aggressiveness);
            target.position = {t.ahead, t.dy, z + t.dz};
            me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
            me.mp = std::int16_t(t.mp);
            me.ai.thinkCooldown = 0;
            for (CommandRecord& r : me.commands) r.done = 0;
            me.pad = {KEY_UP, 0, 0};
            skeletonmagic_think(me);
            if (aggressiveness == 0) {
                EXPECT_EQ(me.pad.pressed, 0u);
                EXPECT_EQ(me.pad.held, KEY_UP);
                continue;
            }
            EXPECT_EQ(me.pad.pressed, t.pressed);
            EXPECT_EQ(me.pad.held, t.held);
            for (int r : {kCmdDownLeft, kCmdDownRight, kCmdDownDown})
                EXPECT_EQ(me.commands[r].done, r == t.command ? 1 : 0) << r;
        }
    }
}

// Bands 3 (the beam) and 9 (the stomp) lie inside earlier bands, so only a failed earlier chance
// reaches them: at aggressiveness 1 under the harness's seed both come up, the beam with down-down
// and a cooldown of 300 to 600 steps (and never again while it runs), the stomp with KEY_DOWN.
TEST_F(Skeletonmagic, ThinkReachesItsInnerBandsByChance) {
    LCharacter& target = h.spawn(kSkeletonmagicTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 1;
    me.maxMp = 999;
    int beams = 0, stomps = 0;
    for (int i = 0; i < 400; ++i) {
        const bool air = i % 2 == 1;
        target.position = {air ? 1.5f : 3.0f, 0.5f, me.position.z};
        me.contactFlags = air ? kContactCollision : kContactCollision | kContactOnGround;
        me.mp = 50;
        me.ai.thinkCooldown = 0;
        for (CommandRecord& r : me.commands) r.done = 0;
        me.pad = {KEY_UP, 0, 0};
        skeletonmagic_think(me);
        if (me.commands[kCmdDownDown].done) {
            ++beams;
            EXPECT_EQ(me.pad.pressed, KEY_B);
            EXPECT_EQ(me.pad.held, KEY_UP);
            EXPECT_GE(me.ai.thinkCooldown, kSkelBeamCooldownBase);
            EXPECT_LE(me.ai.thinkCooldown, kSkelBeamCooldownBase + kSkelBeamCooldownSpread);
            me.pad = {KEY_UP, 0, 0};
            me.commands[kCmdDownDown].done = 0;
            for (int j = 0; j < 20; ++j) skeletonmagic_think(me);
            EXPECT_EQ(me.commands[kCmdDownDown].done, 0);
        }
        if (air && me.pad.held == KEY_DOWN) {
            ++stomps;
            EXPECT_EQ(me.pad.pressed, KEY_A);
        }
    }
    EXPECT_GT(beams, 0);
    EXPECT_GT(stomps, 0);
}

// A computer mage under the harness's seed fights a dummy with its own actions, casts and hurts
// it.
TEST_F(Skeletonmagic, ComputerMageFightsADummy) {
    me.position.x = -6;
    LCharacter& dummy = h.spawn(kSkeletonmagicTypeId, kControllerNone, 2, 2.5f, 1, true);
    LCharacter& cpu = h.spawn(kSkeletonmagicTypeId, 5, 3, 1, 1, false);
    cpu.ai.aiTarget = dummy.handle;
    cpu.ai.aggressiveness = 1;
    cpu.maxMp = cpu.mp = 600;
    h.run(600);
    const std::vector<int> actions = h.actions(2);
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](int a) { return a >= 142; }))
        << ::testing::PrintToString(actions);
    EXPECT_LT(cpu.mp, 600) << ::testing::PrintToString(actions);
    EXPECT_LT(dummy.hp, dummy.maxHp);
}

}  // namespace

}  // namespace skeletonmagic_test
