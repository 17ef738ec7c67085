// The neko in the fight harness: her handlers as decision tables, the seven-step combo on misses
// (on hits it is in fighter_chains_test.cpp) and the air combo as traces on hits and misses, the
// lunges, the slide's decay, the wall-stopped dash, the hop, both dives with the rebound, the
// throw's MP gate and its table at the band edges, her think rules, and a computer neko fighting
// a computer neko.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/neko.h"
#include "game/fighters/neko_local.h"
#include "game/fighters/neko_starts.h"
#include "game/fighters/neko_throw.h"
#include "game/objects/game_random.h"
#include "game/objects/item_table.h"
#include "game/objects/object_factory.h"
#include "game/shots/effect_texture_cache.h"
#include "game/shots/shot_cleanup.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"
#include "support/think_cases.h"

namespace neko_test {

namespace {

// Her latching steps swing; the dives loop until they land.
std::vector<FightClip> nekoClips() {
    return {{2011, 16, false, true, 12, 0xe0}, {2031, 16, false, true, 12, 0xe0},
            {2071, 12, false, true, 12, 0xe0}, {2410, 20, false, true, 18, 0xe0},
            {2620, 7, false, true, 7, 0},      {4130, 12, true, true, 12, 0},
            {4420, 12, true, true, 12, 0},     {4410, 8, false, false, 8, 0},
            {4110, 8, false, false, 8, 0},     {3420, 20, false, false, 20, 0}};
}

class Neko : public ::testing::Test {
protected:
    FightHarness h{fighterTypeRows(), nekoClips()};
    LCharacter& me = h.spawn(kNekoTypeId, 0, 1, 6.6f, 1, false);

    // A dummy against the wall, in reach of every swing.
    LCharacter& spawnDummy() { return h.spawn(kNekoTypeId, kControllerNone, 2, 7.7f, 1, true); }

    // B pressed every third step until the action runs.
    void rest(float x = 0) {
        me.position = {x, 0, me.position.z};
        me.velocity = me.driftVelocity = {};
        me.hp = me.maxHp;
        setFacingLeft(me, false);
        setIdleAction(me);
        h.idle(0, 20);
        h.run(20);
    }
    // In the air at height y, falling.
    void lift(float y) {
        me.position = {0, y, me.position.z};
        me.velocity = me.driftVelocity = {};
        setFallAction(me);
        h.step();
    }
    // The last n lines of the harness's trace, for failure messages.
    std::string lastTrace(int n) const {
        std::string out;
        const auto& t = h.trace();
        for (std::size_t i = t.size() > std::size_t(n) ? t.size() - std::size_t(n) : 0;
             i < t.size(); ++i)
            out += t[i] + "\n";
        return out;
    }
};

struct HandlerCase {
    int slot;  // 4 B, 5 A, 6 command
    bool air;
    KeyBits held, pressed;
    int command;  // a done command record, or -1
    int step;     // the combo step
    int action;   // the action started, or 0 when the handler answers false
    bool facingLeft;
    int diveCode = -1;  // checked when not -1
    int variant = -1;   // the variant byte, checked when not -1
};

// The handlers as decision tables, called straight on an idle (or falling) neko facing right.
TEST_F(Neko, HandlersAsDecisionTables) {
    const HandlerCase cases[] = {
        {4, false, 0, KEY_B, -1, 0, 65, false},
        {4, false, 0, KEY_B, -1, 1, 0, false},
        {4, true, 0, KEY_B, -1, 0, 78, false},
        {4, false, 0, KEY_A, -1, 0, 0, false},
        {5, false, KEY_DOWN, KEY_A, -1, 0, 191, false},
        {5, false, KEY_DOWN | KEY_LEFT, KEY_A, -1, 0, 137, true},
        {5, false, KEY_LEFT, KEY_A, -1, 0, 137, true},
        {5, false, 0, KEY_A, -1, 0, 137, false},
        {5, false, 0, KEY_A | KEY_Y, -1, 0, 137, false},
        {5, false, 0, KEY_Y, -1, 0, 41, false},
        {5, true, KEY_LEFT, KEY_A, -1, 0, 212, true, 1},
        {5, true, KEY_RIGHT, KEY_A, -1, 0, 212, false, 2},
        {5, true, KEY_DOWN, KEY_A, -1, 0, 212, false, 0},
        {5, true, KEY_DOWN | KEY_LEFT, KEY_A, -1, 0, 162, true},
        {5, true, KEY_UP, KEY_A, -1, 0, 162, false},
        {5, true, 0, KEY_Y, -1, 0, 41, false},
        {5, false, 0, KEY_B, -1, 0, 0, false},
        {6, false, 0, KEY_B, kCmdDownLeft, 0, 142, true},
        {6, false, 0, KEY_B, kCmdDownRight, 0, 142, false},
        {6, false, 0, KEY_A, kCmdDownLeft, 0, 156, true},
        {6, false, 0, KEY_A, kCmdDownRight, 0, 156, false},
        {6, false, 0, KEY_A, kCmdDownDown, 0, 186, false, -1, 1},
        {6, false, 0, KEY_B, kCmdDownDown, 0, 186, false, -1, 0},
        {6, true, 0, KEY_B, kCmdDownLeft, 0, 0, false},
        {6, false, 0, KEY_Y, kCmdDownDown, 0, 0, false},
        {6, false, 0, KEY_B, -1, 0, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "slot " << t.slot << " held " << t.held << " pressed " << t.pressed
                     << " command " << t.command << (t.air ? " air" : " ground"));
        setFacingLeft(me, false);
        if (t.air)
            setFallAction(me);
        else
            setIdleAction(me);
        me.comboStep = std::uint8_t(t.step);
        me.work.word = 0x5a5a;
        me.typeWork.bytes[0] = 9;
        readyHandlerCall(me, t.air, t.held, t.pressed, t.command);
        const int before = me.actionNumber;
        const bool started = me.typeOps->ops[std::size_t(t.slot)](me);
        EXPECT_EQ(started, t.action != 0);
        EXPECT_EQ(me.actionNumber, t.action != 0 ? t.action : before);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        if (t.action != 0 && t.command >= 0) {
            EXPECT_EQ(me.commands[std::size_t(t.command)].done, 0) << "the command is used";
        }
        if (t.diveCode >= 0) EXPECT_EQ(nekoDiveCode(me), t.diveCode);
        if (t.variant >= 0) EXPECT_EQ(startVariant(me), t.variant);
    }
}

// Through the real pad and command matcher: down, down-right and A dashes; down, down and B hops.
TEST_F(Neko, CommandsReachTheirActionsThroughThePad) {
    for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A})
        h.pressStep(0, k);
    EXPECT_EQ(me.actionNumber, 156);
    rest();
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_B}) h.pressStep(0, k);
    EXPECT_EQ(me.actionNumber, 186);
}

struct MissCase {
    int attack, recovery;
};

// Reaching each latching step on hits, then missing: the step ends in its recovery with combo
// step 0, and the recovery idles.
TEST_F(Neko, EachStepEndsInItsRecoveryOnAMiss) {
    LCharacter& dummy = spawnDummy();
    for (const MissCase& t : {MissCase{66, 67}, MissCase{97, 98}, MissCase{99, 100}}) {
        SCOPED_TRACE(t.attack);
        dummy.position.x = 7.7f;
        dummy.hp = dummy.maxHp;
        rest(6.6f);
        ASSERT_TRUE(h.mashTo(me, t.attack)) << lastTrace(300);
        dummy.position.x = -7.0f;
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != t.attack; }));
        EXPECT_EQ(me.actionNumber, t.recovery);
        EXPECT_EQ(me.comboStep, 0);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != t.recovery; }));
        EXPECT_EQ(me.actionNumber, 1);
    }
}

// A hit in the latching step with no press ends in the recovery keeping the step; B there goes
// on at once.
TEST_F(Neko, RecoveryAfterAHitGoesOnWithB) {
    spawnDummy();
    h.idle(0, 2);
    h.press(0, KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 67; }));
    EXPECT_EQ(me.comboStep, 1);
    h.pressStep(0, KEY_B);
    EXPECT_EQ(me.actionNumber, 96) << lastTrace(40);
}

struct LungeCase {
    void (*startFn)(LCharacter& c);
    bool facingLeft;
    float dx;
};

// 96 and 99 lunge forward as they start, after the turn.
TEST_F(Neko, SecondAndThirdAttacksLungeForward) {
    const LungeCase cases[] = {{neko_start96, false, 0.5f},
                               {neko_start96, true, -0.5f},
                               {neko_start99, false, 0.3f},
                               {neko_start99, true, -0.3f}};
    for (const LungeCase& t : cases) {
        rest();
        me.pad = {KeyBits(t.facingLeft ? KEY_LEFT : 0), 0, 0};
        const float x = me.position.x;
        t.startFn(me);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        EXPECT_NEAR(me.position.x - x, t.dx, 1e-5f);
        EXPECT_EQ(me.connectLatch, 0);
    }
}

// The air combo: with its step earned (a contact latched, B pressed) 78, 80, 81 and the fall;
// without a contact 78, 79 and the fall. 78 takes variant 2 from a rightward jump and drifts
// +0.015 a step; its end adds 0.015 to velocity x.
TEST_F(Neko, AirComboEarnsItsStepOnlyAfterAContact) {
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit ? "hit" : "miss");
        lift(6);
        me.velocity.x = 0.05f;
        h.pressStep(0, KEY_B);
        ASSERT_EQ(me.actionNumber, 78);
        EXPECT_EQ(me.work.word & 0xffff, 2);
        EXPECT_EQ(me.velocity.x, 0.0f);
        const float x = me.position.x;
        h.step();
        EXPECT_NEAR(me.position.x - x, 0.015f, 1e-5f);
        if (hit) me.records[0].hitTarget = 1;
        h.step();
        h.pressStep(0, KEY_B);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 78; }));
        EXPECT_EQ(me.actionNumber, hit ? 80 : 79);
        EXPECT_FLOAT_EQ(me.velocity.x, 0.015f);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 15; }));
        const std::vector<int> chain =
            hit ? std::vector<int>{78, 80, 81, 15} : std::vector<int>{78, 79, 15};
        EXPECT_TRUE(containsRun(h.actions(0), chain)) << ::testing::PrintToString(h.actions(0));
    }
}

// 79 goes on to 80 on B while the latch is set.
TEST_F(Neko, AirRecoveryGoesOnWithTheLatch) {
    lift(6);
    start(me, startAction79Anim4020StopZComboIfHit1);
    me.connectLatch = 1;
    h.pressStep(0, KEY_B);
    EXPECT_EQ(me.actionNumber, 80);
}

// The slide keeps its charge of 12 until animation frame 9, then loses a sixteenth a step and
// moves charge x 0.03 forward; 138 goes on decaying from there.
TEST_F(Neko, SlideDecaysFromFrameNine) {
    rest();
    h.pressStep(0, KEY_A);
    ASSERT_EQ(me.actionNumber, 137);
    float expected = 12.0f;
    while (me.actionNumber == 137 || me.actionNumber == 138) {
        const float x = me.position.x;
        // The update of the coming step sees the frame shown now.
        const bool moves = me.actionNumber == 138 || me.frameInfo.frameIndex >= 9;
        h.step();
        if (me.actionNumber != 137 && me.actionNumber != 138) break;
        if (moves) {
            expected = expected - expected * 0.0625f;
            EXPECT_NEAR(me.position.x - x, expected * 0.03f, 1e-5f) << me.frameInfo.frameIndex;
        } else {
            EXPECT_EQ(me.position.x, x);
        }
        EXPECT_FLOAT_EQ(nekoCharge(me), expected);
    }
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_TRUE(containsRun(h.actions(0), {137, 138, 139, 1}))
        << ::testing::PrintToString(h.actions(0));
}

struct DashCase {
    float startX;
    int endsIn;  // idle (1) when a side wall stopped it on frames 2-4, else 158
};

// The dash moves 0.8 a step; a side wall on frames 2 to 4 stops it at once, one met later does
// not.
TEST_F(Neko, DashStopsAtASideWallOnlyOnFramesTwoToFour) {
    for (const DashCase& t : {DashCase{7.5f, 1}, DashCase{0, 158}, DashCase{4.0f, 158}}) {
        SCOPED_TRACE(t.startX);
        rest(t.startX);
        start(me, startAction157Anim2620StopZ);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 157; }));
        EXPECT_EQ(me.actionNumber, t.endsIn);
    }
}

// The uppercut lunges, rises and turns into 144 at action frame 12, which lands to idle.
TEST_F(Neko, UppercutRisesIntoTheAirAction) {
    rest();
    start(me, startAction142Anim2210TurnStop);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 143; }));
    EXPECT_FLOAT_EQ(nekoCharge(me), 12.0f);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 143; }));
    EXPECT_EQ(me.actionNumber, 144);
    EXPECT_GT(me.position.y, 1.0f);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_TRUE(containsRun(h.actions(0), {142, 143, 144}))
        << ::testing::PrintToString(h.actions(0));
}

// The uppercut's rise moves 0.09 forward on action frames 2 to 5 only, while the charge loses a
// sixteenth every step and lifts her by charge x 0.03.
TEST_F(Neko, RiseMovesForwardOnActionFramesTwoToFive) {
    rest();
    neko_start143(me);
    float charge = 12.0f;
    while (me.actionNumber == 143) {
        const int frame = me.actionFrame;  // what the coming update sees
        const LVec3 p = me.position;
        h.step();
        if (me.actionNumber != 143 && frame < 12) break;
        charge = charge - charge * 0.0625f;
        EXPECT_FLOAT_EQ(nekoCharge(me), charge) << frame;
        EXPECT_NEAR(me.position.x - p.x, frame >= 2 && frame <= 5 ? 0.09f : 0.0f, 1e-5f) << frame;
        EXPECT_NEAR(me.position.y - p.y, charge * 0.03f - 0.015f, 1e-5f) << frame;
    }
    EXPECT_EQ(me.actionNumber, 144);
}

// The combo's finishing dash (102) moves 0.03 x 10 forward a step.
TEST_F(Neko, FinishingDashMovesThreeTenthsAStep) {
    rest(-6.0f);
    start(me, startAction102Anim2071StopZStep4);
    const float x = me.position.x;
    h.run(5);
    ASSERT_EQ(me.actionNumber, 102);
    EXPECT_NEAR(me.position.x - x, 5 * (0.03f * 10), 1e-4f);
}

// The hop goes 0.2 forward after A and 0.1 after B, rising 0.1, then flashes and falls.
TEST_F(Neko, HopTakesItsReachFromTheButton) {
    for (KeyBits button : {KEY_A, KEY_B}) {
        rest();
        for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | button}) h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, 186);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 187; }));
        EXPECT_FLOAT_EQ(me.velocity.x, button == KEY_A ? 0.2f : 0.1f);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 187; }));
        EXPECT_EQ(me.actionNumber, 188);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 188; }));
        EXPECT_EQ(me.actionNumber, 15);
    }
}

// The steerable dive: 162 hangs, 163 flashes, 164 drops faster each step and a held left steers
// it 0.06 a step; it lands in 165 and idles.
TEST_F(Neko, SteerableDiveDropsFasterAndSteers) {
    lift(8);
    h.pressStep(0, KEY_A);
    ASSERT_EQ(me.actionNumber, 162);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 164; }));
    float lastDrop = 0;
    h.hold(0, KEY_LEFT, 400);
    while (me.actionNumber == 164) {
        const LVec3 p = me.position;
        h.step();
        if (me.actionNumber != 164 || onGround(me)) continue;
        EXPECT_NEAR(me.position.x - p.x, -0.06f, 1e-5f);
        const float drop = p.y - me.position.y;
        EXPECT_GT(drop, lastDrop);
        lastDrop = drop;
    }
    EXPECT_TRUE(containsRun(h.actions(0), {162, 163, 164, 165}))
        << ::testing::PrintToString(h.actions(0));
}

// The aimed dive: down goes straight down twice as fast as the diagonals (0.24 against 0.12 a
// step beside the shared acceleration), which also move 0.12 a step sideways.
TEST_F(Neko, StraightDiveDropsTwiceAsFastAsTheDiagonals) {
    struct Case {
        KeyBits dir;
        float dx, drop;
    };
    for (const Case t :
         {Case{KEY_DOWN, 0, 0.24f}, Case{KEY_RIGHT, 0.12f, 0.12f}, Case{KEY_LEFT, -0.12f, 0.12f}}) {
        SCOPED_TRACE(t.dir);
        lift(30);
        h.pressStep(0, t.dir | KEY_A);
        ASSERT_EQ(me.actionNumber, 212);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 213; }));
        h.step();
        const LVec3 p = me.position;
        const float charge = float(me.actionFrame) * 0.05f;
        h.step();
        EXPECT_NEAR(me.position.x - p.x, t.dx, 1e-5f);
        EXPECT_NEAR(p.y - me.position.y, t.drop + charge * 0.03f + 0.015f, 1e-5f);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 213; }));
        EXPECT_EQ(me.actionNumber, 216) << "landing";
    }
}

// A dive that hits something rebounds: 213, 214, 215, 216. At the end of 215 facing left
// velocity x loses 0.05, facing right it becomes exactly 0.05; velocity y is 0.05 either way.
TEST_F(Neko, DiveHitReboundsWithItsVelocityByFacing) {
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        lift(30);
        setFacingLeft(me, left);
        neko_start213(me);
        h.step();
        me.records[0].hitTarget = 1;
        h.step();
        ASSERT_EQ(me.actionNumber, 214);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 215; }));
        me.velocity = {0.02f, -0.3f, 0};
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 215; }));
        EXPECT_EQ(me.actionNumber, 216);
        EXPECT_FLOAT_EQ(me.velocity.x, left ? 0.02f - 0.05f : 0.05f);
        EXPECT_FLOAT_EQ(me.velocity.y, 0.05f);
        EXPECT_TRUE(containsRun(h.actions(0), {213, 214, 215, 216}));
    }
}

// The textures outlive the harness's world (the base is made first and dropped last).
class NekoEffects : public MemoryEffectTextures, public Neko {
protected:
    // Runs while the action lasts and counts the effect objects made meanwhile.
    int effectsDuring(int action) {
        std::vector<ObjectHandle> seen;
        const auto note = [&] {
            for (LObject* o = h.world.objects.head; o; o = o->next)
                if (o->kind() == ObjectKind::Effect &&
                    std::find(seen.begin(), seen.end(), o->handle) == seen.end())
                    seen.push_back(o->handle);
        };
        note();
        const std::size_t before = seen.size();
        for (int i = 0; i < 200 && me.actionNumber == action; ++i) {
            h.step();
            note();
        }
        return int(seen.size() - before);
    }
};

// The dash's streak, the hop's landing flash and the dive's wind-up flash are each made once, on
// animation frame 1, also at half time rate, where frame 1 shows for two steps. At time rate 2 the
// animation steps two frames at a time and may pass frame 1 by, but never makes one twice.
TEST_F(NekoEffects, StreakAndFlashesComeOncePerAction) {
    for (float rate : {1.0f, 0.5f, 2.0f}) {
        SCOPED_TRACE(rate);
        const int most = 1, least = rate > 1 ? 0 : 1;
        rest();
        me.timeScale = rate;
        start(me, startAction157Anim2620StopZ);
        const int streaks = effectsDuring(157);
        EXPECT_GE(streaks, least);
        EXPECT_LE(streaks, most);
        rest();
        me.timeScale = rate;
        start(me, startAction188Anim3430Stop);
        const int landing = effectsDuring(188);
        EXPECT_GE(landing, least);
        EXPECT_LE(landing, most);
        lift(8);
        me.timeScale = rate;
        start(me, startAction163Anim4120StopZ);
        const int windUp = effectsDuring(163);
        EXPECT_GE(windUp, least);
        EXPECT_LE(windUp, most);
        me.timeScale = 1;
    }
}

struct BandCase {
    int n;
    LNekoThrowKind kind;
    int value;
};

// The throw table at the edge of every band.
TEST(NekoThrowTable, BandsAtTheirEdges) {
    using K = LNekoThrowKind;
    const BandCase cases[] = {
        {0, K::Item, kItemMeat},
        {14, K::Item, kItemMeat},
        {15, K::Item, kItemEther},
        {29, K::Item, kItemEther},
        {30, K::MiniBomb, 2},
        {39, K::MiniBomb, 2},
        {40, K::Item, kItemHerb},
        {69, K::Item, kItemHerb},
        {70, K::MiniBomb, 2},
        {89, K::MiniBomb, 2},
        {90, K::BigBomb, 7},
        {109, K::BigBomb, 7},
        {110, K::BigBomb, 4},
        {129, K::BigBomb, 4},
        {130, K::BigBomb, 2},
        {149, K::BigBomb, 2},
        {150, K::MiniBomb, 7},
        {199, K::MiniBomb, 7},
        {200, K::MiniBomb, 4},
        {250, K::MiniBomb, 4},
        {251, K::MiniBomb, 2},
        {298, K::MiniBomb, 2},
        {299, K::Item, kItemFineEther},
        {300, K::Item, kItemFineMeat},
    };
    for (const BandCase& t : cases) {
        const LNekoThrow got = nekoThrowFor(t.n);
        EXPECT_EQ(got.kind, t.kind) << t.n;
        EXPECT_EQ(got.value, t.value) << t.n;
    }
}

// The draw: [0, 1) times 301, truncated; the largest draws give 300, and a draw that reached 1
// (which a closed draw could) still lands on the table's last band, never past it.
TEST(NekoThrowTable, DrawNeverLeavesTheTable) {
    EXPECT_EQ(nekoThrowNumber(0), 0);
    EXPECT_EQ(nekoThrowNumber(15.0f / 301), 15);
    EXPECT_EQ(nekoThrowNumber(std::nextafter(1.0f, 0.0f)), 300);
    EXPECT_EQ(nekoThrowNumber(1048575.0f / 1048576.0f), 300);
    EXPECT_EQ(nekoThrowNumber(1.0f), 300);
    EXPECT_EQ(nekoThrowFor(301).value, kItemFineMeat);
    EXPECT_EQ(nekoThrowFor(-1).value, kItemMeat);
}

// The live objects of a kind.
int liveOfKind(const LStageWorld& world, ObjectKind kind) {
    int n = 0;
    for (LObject* o = world.objects.head; o; o = o->next)
        if (o->kind() == kind && o->state != 3) ++n;
    return n;
}

// With 100 MP or more each throw plays the sound once, pays 100 MP once (also at time rate 2)
// and tosses what the draw picks: an item for the item bands, a shot for the bombs.
TEST_F(Neko, ThrowPaysOnceAndTossesWhatTheDrawPicks) {
    me.maxMp = 2000;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        rest(-6.0f);
        me.timeScale = i % 2 == 0 ? 1.0f : 2.0f;
        me.mp = 150;
        const int sounds = h.recordCount("sound 63");
        h.pressStep(0, KEY_DOWN | KEY_A);
        ASSERT_EQ(me.actionNumber, 191);
        LNekoThrow expected{};
        int items = 0, shots = 0;
        while (me.actionNumber == 191) {
            RRandomXor32 copy = gameRandom();
            expected = nekoThrowFor(nekoThrowNumber(copy.nextFloat()));
            items = liveOfKind(h.world, ObjectKind::Item);
            shots = liveOfKind(h.world, ObjectKind::Shot);
            h.step();
        }
        EXPECT_EQ(me.actionNumber, 192);
        EXPECT_EQ(me.mp, 50);
        EXPECT_EQ(h.recordCount("sound 63") - sounds, 1);
        const bool item = expected.kind == LNekoThrowKind::Item;
        EXPECT_EQ(liveOfKind(h.world, ObjectKind::Item) - items, item ? 1 : 0);
        EXPECT_EQ(liveOfKind(h.world, ObjectKind::Shot) > shots, !item);
        std::int16_t lowest = me.mp;
        ASSERT_TRUE(h.runUntil([&] {
            lowest = std::min(lowest, me.mp);
            return me.actionNumber != 192;
        }));
        EXPECT_EQ(lowest, 50) << "paid once";
        killAllShots();
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (o->kind() == ObjectKind::Item) killObject(o);
        h.run(2);
    }
}

// Below 100 MP the throw plays without throwing and costs nothing.
TEST_F(Neko, ThrowWithoutMpTossesNothing) {
    rest(-6.0f);
    me.mp = 99;
    const int items = liveOfKind(h.world, ObjectKind::Item);
    const int shots = liveOfKind(h.world, ObjectKind::Shot);
    h.pressStep(0, KEY_DOWN | KEY_A);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_TRUE(containsRun(h.actions(0), {191, 192, 1}));
    EXPECT_EQ(me.mp, 99);
    EXPECT_EQ(h.recordCount("sound 63"), 0);
    EXPECT_EQ(liveOfKind(h.world, ObjectKind::Item), items);
    EXPECT_EQ(liveOfKind(h.world, ObjectKind::Shot), shots);
}

// With every chance passing (aggressiveness 11) the first rule whose distances hold writes the
// pad; held starts as KEY_UP, so a rule that keeps it shows KEY_UP.
TEST_F(Neko, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kNekoTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        {1.0f, 1.5f, 0, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {1.0f, -1.5f, 0, false, true, KEY_UP, KEY_B, kCmdDownLeft},
        {2.9f, 1.5f, 0, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {4.0f, 0, 0, false, false, KEY_UP, KEY_A, kCmdDownRight},
        {5.9f, 0, 0, false, true, KEY_UP, KEY_A, kCmdDownLeft},
        {3.0f, 0.5f, 0, false, false, KEY_DOWN, KEY_A, -1},
        {2.5f, 0.5f, 0, false, false, KEY_UP, KEY_B, kCmdDownDown},
        {1.0f, 0, 0, false, false, 0, KEY_A, -1},
        {1.0f, 0.5f, 0, false, false, KEY_UP, 0, -1},
        {6.0f, 0.5f, 0, false, false, KEY_UP, 0, -1},
        {-0.5f, 0, 0, false, false, KEY_UP, 0, -1},
        {1.0f, 0, 1.0f, false, false, KEY_UP, 0, -1},
        {0.5f, 3.9f, 0, true, false, KEY_DOWN, KEY_A, -1},
        {-0.9f, 0, 0, true, false, KEY_DOWN, KEY_A, -1},
        {-1.0f, 0, 0, true, false, KEY_UP, 0, -1},
        {0.5f, -4.0f, 0, true, false, KEY_UP, 0, -1},
        {2.0f, -5.0f, 0, true, false, KEY_RIGHT, KEY_A, -1},
        {2.0f, -5.0f, 0, true, true, KEY_LEFT, KEY_A, -1},
        {2.0f, 2.0f, 0, true, false, 0, KEY_A, -1},
        {2.0f, -3.0f, 0, true, false, KEY_UP, 0, -1},
        {3.0f, 0, 0, true, false, KEY_UP, 0, -1},
    };
    expectThinkCases(me, target, me.typeOps->ops[kOpComputerThink], {0, 5, 0}, cases);
    expectNoPressWithoutChance(me, target, me.typeOps->ops[kOpComputerThink],
                               {1.0f, 5, me.position.z});
    me.ai.aiTarget = 0;  // no target: nothing
    me.ai.aggressiveness = 11;
    me.typeOps->run(kOpComputerThink, me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

// The long hop's rule, hidden behind the throw's in the table above, holds on its own distances
// (3 <= ahead < 5).
TEST_F(Neko, LongHopRuleHoldsOnItsOwnDistances) {
    const LThinkRules rules = nekoThinkRules();
    const auto longHop = std::find_if(rules.begin(), rules.end(), [](const LThinkRule& r) {
        return r.command == kCmdDownDown && r.press == KEY_A;
    });
    ASSERT_NE(longHop, rules.end());
    LThinkView v;
    v.onGround = true;
    for (const auto& [forward, holds] :
         {std::pair{2.9f, false}, {3.0f, true}, {4.9f, true}, {5.0f, false}}) {
        v.forward = forward;
        EXPECT_EQ(thinkRuleHolds(*longHop, v, me), holds) << forward;
    }
}

// The computer behaviour's own movement, which the harness leaves to the test: an idle fighter
// turns toward its opponent and, when farther than 5 away, closes in 0.05 a step.
void approach(LCharacter& c, const LCharacter& opponent) {
    if (c.actionNumber != 1) return;
    const float dx = opponent.position.x - c.position.x;
    setFacingLeft(c, dx < 0);
    if (std::fabs(dx) > 5) c.position.x += dx < 0 ? -0.05f : 0.05f;
}

// A computer neko fights a computer neko for 3,000 steps under the fixed seed, using her own
// moves on both sides; two runs give the same trace hash.
TEST(NekoFight, ComputerNekosFightWithAStableTrace) {
    std::uint64_t last[2] = {};
    for (std::uint64_t& hash : last) {
        FightHarness h{fighterTypeRows(), nekoClips()};
        LCharacter& a = h.spawn(kNekoTypeId, 5, 1, -2.0f, 1, false);
        LCharacter& b = h.spawn(kNekoTypeId, 5, 2, 2.0f, 1, true);
        a.ai.aiTarget = b.handle;
        b.ai.aiTarget = a.handle;
        a.ai.aggressiveness = b.ai.aggressiveness = 1;
        a.maxMp = b.maxMp = a.mp = b.mp = 1000;
        a.maxHp = b.maxHp = a.hp = b.hp = 30000;
        for (int i = 0; i < 3000; ++i) {
            approach(a, b);
            approach(b, a);
            h.step();
        }
        std::vector<int> own;
        for (int i : {0, 1})
            for (int act : h.actions(i))
                if (act >= 65 && act <= 239) own.push_back(act);
        std::sort(own.begin(), own.end());
        own.erase(std::unique(own.begin(), own.end()), own.end());
        EXPECT_GE(own.size(), 15u) << ::testing::PrintToString(own);
        EXPECT_LT(a.hp, a.maxHp);
        EXPECT_LT(b.hp, b.maxHp);
        hash = h.hashes().back();
    }
    EXPECT_EQ(last[0], last[1]);
}

}  // namespace

}  // namespace neko_test
