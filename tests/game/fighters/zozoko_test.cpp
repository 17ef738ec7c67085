// The zozoko in the fight harness: its handler tables, the B chain on misses and after a hit (the
// full chain on hits is in fighter_chains_test.cpp), the MP price of every cast (paid once, at
// time rate 2 and on a repeated frame too, and nothing when short), the barrage's flare counts,
// the stream endings, the teleport, the low slam, the hover and the think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/zozoko.h"
#include "game/fighters/zozoko_local.h"
#include "game/objects/character_services.h"
#include "game/objects/game_object.h"
#include "game/objects/object_factory.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace zozoko_test {

namespace {

// Clips where the defaults do not fit: the third and fourth swings step on frames up to 20 and
// 26; the barrages keep their windows shut so that B reaches the barrage; the hover loops.
std::vector<FightClip> zozokoClips() {
    return {{2050, 28, false, true, 22, 0xe0},
            {2070, 34, false, true, 30, 0xe0},
            {2320, 30, false, false, 0, 0},
            {4020, 30, false, false, 0, 0},
            {4810, 24, true, false, 0, 0xe0}};
}

class Zozoko : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{fighterTypeRows(), zozokoClips()};
    LCharacter& me = h.spawn(kZozokoTypeId, 0, 1, 0, 1, false);

    // Standing at x, facing right, after a few idle steps.
    void standAt(float x) {
        me.position = {x, 0, me.position.z};
        me.velocity = {};
        setFacingLeft(me, false);
        setIdleAction(me);
        h.idle(0, 4);
        h.run(4);
    }
    // Falling from height y at x (the step after, the air handlers are live).
    void fallFrom(float x, float y) {
        me.position = {x, y, me.position.z};
        me.velocity = {};
        setFacingLeft(me, false);
        setFallAction(me);
        h.idle(0, 1);
        h.run(1);
    }
    // Steps until the condition holds (at most 300 steps); false when it never did.
    bool runUntil(const std::function<bool()>& done, int max = 300) {
        return h.runUntil(done, max);
    }
    void inputs(const std::vector<KeyBits>& steps) {
        for (KeyBits k : steps) h.pressStep(0, k);
    }
    // Standing, a side direction is taken by the common moves first: eight steps of walking,
    // then the direction with the button.
    void walkThen(KeyBits side, KeyBits button) {
        for (int i = 0; i < 8; ++i) h.pressStep(0, side);
        h.pressStep(0, side | button);
    }
    // B pressed every third step until the action runs.
    // The live shots the zozoko owns.
    std::vector<ObjectHandle> ownedShotHandles() const {
        std::vector<ObjectHandle> out;
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (o->isKindOf(ObjectKind::Shot) && !o->dead && o->owner == me.handle)
                out.push_back(o->handle);
        return out;
    }
    int ownedShots() const { return int(ownedShotHandles().size()); }
    // A lock on the target as the lock-on action leaves it (the marker keeps the lock alive).
    void lockOn(const LCharacter& target) {
        me.lockOnTarget = target.handle;
        me.lockMarker = characterServices().spawnLockOnMarker(me, target.handle);
    }
    int newShotsSince(const std::vector<ObjectHandle>& before) const {
        int n = 0;
        for (ObjectHandle h : ownedShotHandles())
            n += std::find(before.begin(), before.end(), h) == before.end();
        return n;
    }
};

// ---------------------------------------------------------------------------------------------
// Handlers.

struct HandlerCase {
    bool (*handler)(LCharacter&);
    bool air;
    KeyBits held, pressed;
    int command;  // a done command record, or -1
    int action;   // 0: nothing starts
    bool facingLeft;
};

// The three handlers as decision tables, called as the input windows would call them. The
// character faces right and stands idle (or falls) before each case.
TEST_F(Zozoko, HandlersAsDecisionTables) {
    const auto B = zozoko_handleButtonB, A = zozoko_handleButtonA, C = zozoko_handleCommand;
    const HandlerCase cases[] = {
        {B, false, KEY_LEFT, KEY_B, -1, 132, true},
        {B, false, KEY_RIGHT, KEY_B, -1, 132, false},
        {B, false, KEY_DOWN, KEY_B, -1, 137, false},
        {B, false, 0, KEY_B, -1, 65, false},
        {B, false, KEY_DOWN | KEY_LEFT, KEY_B, -1, 65, true},  // not exact: the chain (Turn)
        {B, true, KEY_LEFT, KEY_B, -1, 78, true},
        {B, true, KEY_RIGHT, KEY_B, -1, 78, false},
        {B, true, KEY_DOWN, KEY_B, -1, 212, false},
        {B, true, 0, KEY_B, -1, 212, false},
        {B, false, 0, KEY_A, -1, 0, false},
        {A, false, KEY_LEFT, KEY_A, -1, 147, true},
        {A, false, KEY_RIGHT, KEY_A, -1, 147, false},
        {A, false, KEY_DOWN, KEY_A, -1, 156, false},
        {A, false, 0, KEY_A, -1, 142, false},
        {A, false, KEY_UP, KEY_A, -1, 142, false},
        {A, false, 0, KEY_Y, -1, 41, false},
        {A, true, KEY_DOWN, KEY_A, -1, 222, false},
        {A, true, 0, KEY_A, -1, 174, false},
        {A, true, KEY_LEFT, KEY_A, -1, 174, true},  // 174 turns to the held side
        {A, true, 0, KEY_Y, -1, 0, false},
        {C, false, 0, KEY_A, kCmdDownLeft, 199, true},
        {C, false, 0, KEY_A, kCmdDownRight, 199, false},
        {C, false, 0, KEY_B, kCmdDownLeft, 191, true},
        {C, false, 0, KEY_B, kCmdDownRight, 191, false},
        {C, false, 0, KEY_A, kCmdDownDown, 204, false},
        {C, false, 0, KEY_B, kCmdDownDown, 186, false},
        {C, false, 0, KEY_A, kCmdLeftLeft, 0, false},
        {C, true, 0, KEY_A, kCmdLeftLeft, 228, true},
        {C, true, 0, KEY_A, kCmdRightRight, 228, false},
        {C, true, 0, KEY_B, kCmdLeftLeft, 217, true},
        {C, true, 0, KEY_B, kCmdRightRight, 217, false},
        {C, true, 0, KEY_A, kCmdDownDown, 222, false},
        {C, true, 0, KEY_B, kCmdDownDown, 0, false},
        {C, true, 0, KEY_A, kCmdDownLeft, 0, false},
        {C, false, 0, KEY_A, -1, 0, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << (t.handler == B   ? "B"
                                              : t.handler == A ? "A"
                                                               : "command")
                                          << (t.air ? " air" : " ground") << " held " << t.held
                                          << " pressed " << t.pressed << " command " << t.command);
        me.position = {0, t.air ? 3.0f : 0, me.position.z};
        setFacingLeft(me, false);
        if (t.air)
            setFallAction(me);
        else
            setIdleAction(me);
        readyHandlerCall(me, t.air, t.held, t.pressed, t.command);
        const int before = me.actionNumber;
        EXPECT_EQ(t.handler(me), t.action != 0);
        EXPECT_EQ(int(me.actionNumber), t.action != 0 ? t.action : before);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        if (t.action != 0 && t.command >= 0) EXPECT_EQ(me.commands[std::size_t(t.command)].done, 0);
        if (t.action == 0 && t.command >= 0) EXPECT_EQ(me.commands[std::size_t(t.command)].done, 1);
    }
}

// Combo step not 0: B without a direction on the ground starts nothing.
TEST_F(Zozoko, GroundBStartsTheChainOnlyFromStepZero) {
    setIdleAction(me);
    me.comboStep = 2;
    me.pad = {0, KEY_B, 0};
    EXPECT_FALSE(zozoko_handleButtonB(me));
    EXPECT_EQ(me.actionNumber, 1);
}

// ---------------------------------------------------------------------------------------------
// The chain.

struct MissCase {
    int attack, recovery;
};

// Missing after reaching an attack on hits: the attack ends in its recovery with combo step 0,
// and B then starts nothing through the chain.
TEST_F(Zozoko, EachAttackEndsInItsRecoveryOnAMiss) {
    LCharacter& dummy = h.spawn(kZozokoTypeId, kControllerNone, 2, 7.7f, 1, true);
    for (const MissCase& t : {MissCase{65, 66}, MissCase{67, 68}, MissCase{69, 70}}) {
        SCOPED_TRACE(t.attack);
        dummy.position.x = 7.7f;
        standAt(6.6f);
        h.idle(0, 30);
        h.run(30);
        me.connectLatch = 0;
        ASSERT_TRUE(h.mashTo(me, t.attack));
        dummy.position.x = -7.0f;
        me.connectLatch = 0;
        ASSERT_TRUE(runUntil([&] { return me.actionNumber != t.attack; }));
        EXPECT_EQ(me.actionNumber, t.recovery);
        EXPECT_EQ(me.comboStep, 0);
        h.pressStep(0, KEY_B);
        EXPECT_EQ(me.actionNumber, t.recovery);
        ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }));
    }
}

// A hit with no press during the attack ends in the recovery, where B (the latch still set)
// starts the next attack at once.
TEST_F(Zozoko, RecoveryGoesOnWithBAfterAHit) {
    h.spawn(kZozokoTypeId, kControllerNone, 2, 7.7f, 1, true);
    standAt(6.6f);
    h.pressStep(0, KEY_B);
    ASSERT_EQ(me.actionNumber, 65);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 65; }));
    ASSERT_EQ(me.actionNumber, 66);
    EXPECT_EQ(me.comboStep, 1);
    h.pressStep(0, KEY_B);
    EXPECT_EQ(me.actionNumber, 67);
    EXPECT_EQ(me.connectLatch, 0);
}

// ---------------------------------------------------------------------------------------------
// Casts and their prices.

struct CastCase {
    const char* name;
    std::vector<KeyBits> input;  // from standing (or falling at height 4)
    bool air;
    int castAction;
    int price;
};

const std::vector<CastCase>& castCases() {
    static const std::vector<CastCase> cases = {
        {"blue explosion A", {KEY_A}, false, 143, 10},
        {"blue explosion B", {KEY_A}, true, 175, 10},
        {"guide beam", {}, false, 148, 50},
        {"magic circle", {KEY_DOWN | KEY_A}, false, 157, 200},
        {"stream S1",
         {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_B},
         false,
         192,
         100},
        {"stream S2",
         {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A},
         false,
         200,
         200},
        {"stream S3", {KEY_RIGHT, 0, KEY_RIGHT, KEY_RIGHT | KEY_B}, true, 218, 100},
        {"stream S4", {KEY_RIGHT, 0, KEY_RIGHT, KEY_RIGHT | KEY_A}, true, 229, 200},
    };
    return cases;
}

class ZozokoCast : public Zozoko {
protected:
    // Starts the cast's move with mp at the given time rate and runs until its casting action
    // has run for a while; false when the casting action never began.
    bool castWith(const CastCase& t, int mp, float rate) {
        me.maxMp = 999;
        me.mp = std::int16_t(mp);
        if (t.air)
            fallFrom(0, 8.0f);
        else
            standAt(0);
        // An air cast begins at the top of a long fall with gravity off, so that it cannot land.
        if (t.air) me.gravity = 0;
        me.timeScale = rate;
        if (t.input.empty())
            walkThen(KEY_RIGHT, KEY_A);
        else
            inputs(t.input);
        return runUntil([&] { return me.actionNumber == t.castAction; }, 120);
    }
};

// Enough MP: the price is taken exactly once (at time rates 1 and 2) and a shot leaves; one MP
// short: the action plays, nothing leaves and nothing is paid.
TEST_F(ZozokoCast, EveryCastPaysItsPriceOnceAndNothingWhenShort) {
    for (const CastCase& t : castCases()) {
        for (float rate : {1.0f, 2.0f}) {
            for (int spare : {5, -1}) {
                SCOPED_TRACE(::testing::Message()
                             << t.name << " rate " << rate << " spare " << spare);
                const int mp = t.price + spare;
                const std::vector<ObjectHandle> before = ownedShotHandles();
                ASSERT_TRUE(castWith(t, mp, rate)) << ::testing::PrintToString(h.actions(0));
                h.run(6);
                EXPECT_EQ(me.mp, spare >= 0 ? spare : mp);
                EXPECT_EQ(newShotsSince(before), spare >= 0 ? 1 : 0);
                h.run(20);
                EXPECT_EQ(me.mp, spare >= 0 ? spare : mp);
                me.timeScale = 1;
                me.gravity = 0.01f;
                me.position.y = 0;
                h.run(200);
            }
        }
    }
}

// The update run three times on the casting frame (animation frame 1 and action frame 1: a held
// frame, or the second run of a step at time rate 2, as the dispatcher sees them) casts and pays
// once.
TEST_F(ZozokoCast, RepeatedCastingFramePaysOnce) {
    struct FrameCase {
        int action;
        bool air;
        int price;
    };
    const FrameCase cases[] = {{143, false, 10},  {148, false, 50},  {175, true, 10},
                               {157, false, 200}, {192, false, 100}, {200, false, 200},
                               {218, true, 100},  {229, true, 200}};
    for (const FrameCase& t : cases) {
        SCOPED_TRACE(t.action);
        me.maxMp = 999;
        me.mp = 500;
        me.position = {0, t.air ? 4.0f : 0, me.position.z};
        const LStart s{std::uint16_t(t.action), 0, kStartAlways};
        start(me, s);
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {};
        me.frameInfo.frameIndex = 1;
        me.actionFrame = 1;
        for (int run = 0; run < 3; ++run) {
            zozoko_dispatchAction(me);
            me.position.y = t.air ? 4.0f : 0;
        }
        EXPECT_EQ(me.mp, 500 - t.price);
        setIdleAction(me);
        h.run(130);
    }
}

// ---------------------------------------------------------------------------------------------
// Barrages.

class ZozokoBarrage : public Zozoko {
protected:
    // Starts a barrage with mp and presses B n times, one press every third step once the
    // first flare has left; returns the steps it took to reach the follow-up.
    int barrage(bool air, int presses, int mp) {
        me.maxMp = 999;
        me.mp = std::int16_t(mp);
        if (air) {
            fallFrom(0, 8);
            me.gravity = 0;
        } else {
            standAt(0);
        }
        if (air)
            h.pressStep(0, KEY_RIGHT | KEY_B);
        else
            walkThen(KEY_RIGHT, KEY_B);
        const int barrageAction = air ? 79 : 133;
        EXPECT_TRUE(runUntil([&] { return me.actionNumber == barrageAction; }, 60));
        h.run(2);  // the first flare leaves on the second update
        for (int i = 0; i < presses; ++i) {
            h.press(0, KEY_B);
            h.idle(0, 2);
            h.run(3);
        }
        int steps = 0;
        while (me.actionNumber == barrageAction && steps < 200) {
            h.step();
            ++steps;
        }
        return steps;
    }
};

struct BarrageCase {
    int presses, flares;
};

// 0 presses: one flare; each press re-arms one more; at most eight: eight and nine presses both
// cast eight. Each flare costs 1 MP and the flare count says the same; the barrage ends in 134
// (80 in the air), without presses on the 29th update after its one flare.
TEST_F(ZozokoBarrage, FlareCountsFollowThePresses) {
    for (bool air : {false, true}) {
        for (const BarrageCase& t :
             {BarrageCase{0, 1}, BarrageCase{1, 2}, BarrageCase{8, 8}, BarrageCase{9, 8}}) {
            SCOPED_TRACE(::testing::Message() << (air ? "air " : "ground ") << t.presses);
            const int before = 100;
            const int tail = barrage(air, t.presses, before);
            if (t.presses == 0) EXPECT_EQ(tail, 29);  // updates after the flare's
            EXPECT_EQ(before - me.mp, t.flares);
            EXPECT_EQ(me.work.word2, t.flares);  // the follow-up's start leaves the count
            EXPECT_EQ(me.actionNumber, air ? 80 : 134);
            me.gravity = 0.01f;
            me.position.y = 0;
            h.run(120);
        }
    }
}

// With exactly 1 MP the first flare leaves and takes it; the re-armed ones are counted but not
// cast.
TEST_F(ZozokoBarrage, FlaresWithoutMpAreCountedButNotCast) {
    me.maxMp = 999;
    me.mp = 1;
    standAt(0);
    walkThen(KEY_RIGHT, KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 133; }, 60));
    h.run(2);
    EXPECT_EQ(me.mp, 0);
    EXPECT_EQ(me.work.word2, 1);
    const int shots = ownedShots();
    EXPECT_EQ(shots, 1);
    for (int i = 0; i < 3; ++i) {
        h.press(0, KEY_B);
        h.idle(0, 2);
        h.run(3);
    }
    EXPECT_EQ(me.work.word2, 4);
    EXPECT_EQ(me.mp, 0);
    EXPECT_LE(ownedShots(), shots);
}

// ---------------------------------------------------------------------------------------------
// Stream endings and 157's length.

// A ground stream runs its 30 flares with the action and ends with it; an air stream whose
// caster lands early stops at once through the stream-stop flag.
TEST_F(ZozokoCast, StreamsEndByCountOrOnLanding) {
    me.maxMp = 999;
    me.mp = 999;
    castWith(castCases()[4], 999, 1);  // S1
    ASSERT_EQ(me.actionNumber, 192);
    h.run(20);
    EXPECT_EQ(me.actionNumber, 192);
    EXPECT_GT(ownedShots(), 0);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 192; }, 20));
    EXPECT_EQ(me.actionNumber, 193);
    h.run(40);
    EXPECT_EQ(ownedShots(), 0);

    // S3 from low: it lands within a few steps.
    castWith(castCases()[6], 999, 1);
    ASSERT_EQ(me.actionNumber, 218);
    me.gravity = 0.01f;
    h.run(2);
    ASSERT_GT(ownedShots(), 0);
    me.position.y = 0.05f;
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 218; }, 30));
    EXPECT_EQ(me.actionNumber, 1);
    EXPECT_LT(me.actionFrame, 30);
    EXPECT_NE(me.moveFlags & kMoveStreamStop, 0);
    h.run(2);
    EXPECT_EQ(ownedShots(), 0);
}

// 157 ends at action frame 120 whether its animation is shorter or longer.
TEST(ZozokoCircle, CircleActionEndsAtActionFrame120) {
    for (int frames : {16, 200}) {
        SCOPED_TRACE(frames);
        FightHarness h{fighterTypeRows(), {{2620, frames, false, false, 0, 0}}};
        LCharacter& me = h.spawn(kZozokoTypeId, 0, 1, 0, 1, false);
        h.run(4);
        h.press(0, KEY_DOWN | KEY_A);
        h.run(1);
        for (int i = 0; i < 100 && me.actionNumber != 157; ++i) h.step();
        ASSERT_EQ(me.actionNumber, 157);
        int steps = 0;
        while (me.actionNumber == 157 && steps < 300) {
            h.step();
            ++steps;
        }
        EXPECT_EQ(me.actionNumber, 158);
        EXPECT_EQ(steps, 120);
    }
}

// ---------------------------------------------------------------------------------------------
// Teleport, low slam, hover.

struct TeleportCase {
    const char* name;
    bool target;
    bool targetFacingLeft;
    KeyBits button;  // B: 186 (height 1.5), A: 204 (height 3.0)
};

// After the lead-in the zozoko stands 1.5 in front of its lock-on target, facing it, h above it
// and at its depth; without a target it only rises to h.
TEST_F(Zozoko, TeleportPlacesInFrontOfTheTarget) {
    const TeleportCase cases[] = {
        {"facing left", true, true, KEY_B},
        {"facing right", true, false, KEY_B},
        {"high", true, true, KEY_A},
        {"no target", false, false, KEY_B},
        {"no target high", false, false, KEY_A},
    };
    for (const TeleportCase& t : cases) {
        SCOPED_TRACE(t.name);
        LCharacter& target = h.spawn(kZozokoTypeId, kControllerNone, 2, 3, 2, t.targetFacingLeft);
        standAt(-2);
        if (t.target) lockOn(target);
        const float h0 = t.button == KEY_B ? 1.5f : 3.0f;
        inputs({KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | t.button});
        const int lead = t.button == KEY_B ? 186 : 204;
        ASSERT_EQ(me.actionNumber, lead);
        const LVec3 before = me.position;
        ASSERT_TRUE(runUntil([&] { return me.actionNumber != lead; }, 60));
        const LVec3 targetAt = target.position;
        ASSERT_EQ(me.actionNumber, lead + 1);
        if (t.target) {
            EXPECT_NEAR(me.position.x, targetAt.x + (t.targetFacingLeft ? -1.5f : 1.5f), 0.01f);
            EXPECT_EQ(me.facingLeft(), !t.targetFacingLeft);
            EXPECT_NEAR(me.position.y, targetAt.y + h0, 0.02f);
            EXPECT_NEAR(me.position.z, targetAt.z, 0.01f);
        } else {
            EXPECT_NEAR(me.position.x, before.x, 0.01f);
            EXPECT_NEAR(me.position.y, h0, 0.02f);
        }
        ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }, 200));
        me.lockOnTarget = 0;
        killObject(&target);
        h.run(2);
    }
}

// A lock-on handle whose character is gone moves nothing.
TEST_F(Zozoko, TeleportWithAStaleTargetDoesNothing) {
    LCharacter& target = h.spawn(kZozokoTypeId, kControllerNone, 2, 3, 1, true);
    standAt(-2);
    me.lockOnTarget = target.handle;
    killObject(&target);
    start(me, startAction187Anim3420);
    const LVec3 before = me.position;
    const bool facing = me.facingLeft();
    zozoko_teleport(me, 1.5f);
    EXPECT_EQ(me.position.x, before.x);
    EXPECT_EQ(me.position.y, before.y);
    EXPECT_EQ(me.facingLeft(), facing);
}

// Down + A in the air, and down-down + A in the air, put the zozoko at height 0 at once.
TEST_F(Zozoko, LowSlamDropsToHeightZero) {
    for (const std::vector<KeyBits>& input :
         {std::vector<KeyBits>{KEY_DOWN | KEY_A},
          std::vector<KeyBits>{KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_A}}) {
        fallFrom(0, 6);
        me.gravity = 0;
        inputs(input);
        EXPECT_EQ(me.actionNumber, 222);
        EXPECT_EQ(me.commands[kCmdDownDown].done, 0);
        EXPECT_LT(me.position.y, 0.05f);
        me.gravity = 0.01f;
        ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }, 60));
    }
}

// The hover starts only at or past the top of a jump with UP held.
TEST_F(Zozoko, HoverStartsOnlyWhenNotRising) {
    for (float vy : {0.05f, 0.0f, -0.1f}) {
        SCOPED_TRACE(vy);
        setFallAction(me);
        me.position.y = 4;
        me.contactFlags = kContactCollision;
        me.velocity = {0.02f, vy, 0};
        me.pad = {KEY_UP, 0, 0};
        const bool started = zozoko_checkMoveInput(me);
        EXPECT_EQ(started && me.actionNumber == 232, vy <= 0);
        if (vy <= 0) {
            EXPECT_EQ(me.velocity.x, 0);
            EXPECT_EQ(wordFloat(me.work.word), 0);
        }
    }
}

// Steering: the speed grows by a thirtieth of the top a step up to the top, which at Speed 5 is
// exactly the walk speed x 3; letting UP go falls at once.
TEST_F(Zozoko, HoverSteersUpToItsTopSpeedAndFallsWithoutUp) {
    me.stats[kStatSpeed] = 5;
    fallFrom(0, 6);
    me.gravity = 0;
    me.velocity.y = 0;
    h.hold(0, KEY_UP, 1);
    h.run(1);
    ASSERT_EQ(me.actionNumber, 232);
    const float top = me.typeParam->walkSpeed * 3;
    h.hold(0, KEY_UP | KEY_RIGHT, 10);
    h.run(10);
    EXPECT_NEAR(wordFloat(me.work.word), top * 10 / 30, 1e-6f);
    h.hold(0, KEY_UP | KEY_RIGHT, 40);
    h.run(40);
    EXPECT_EQ(wordFloat(me.work.word), top);
    const float x = me.position.x;
    const float y = me.position.y;
    h.hold(0, KEY_UP, 1);
    h.run(1);
    EXPECT_NEAR(me.position.x, x + top, 1e-5f);
    EXPECT_NEAR(me.position.y, y - 0.01f, 1e-5f);
    h.hold(0, KEY_UP | KEY_LEFT, 200);
    h.run(200);
    EXPECT_EQ(wordFloat(me.work.word), -top);
    h.idle(0, 1);
    h.run(1);
    EXPECT_EQ(me.actionNumber, 15);
}

// ---------------------------------------------------------------------------------------------
// Think.

struct ThinkCase {
    float forward, dy, dz;
    bool air, facingLeft;
    int mp;
    int action;  // the running action (1 idle, or 66)
    KeyBits held, pressed;
    int command;  // the record whose done byte is set, or -1
};

// With every chance passing (aggressiveness 11) the first rule whose conditions hold writes the
// pad; held starts as KEY_UP, so a rule that keeps it shows KEY_UP.
TEST_F(Zozoko, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kZozokoTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const ThinkCase cases[] = {
        // Ground.
        {1.0f, 0, 0, false, false, 0, 1, KEY_DOWN, KEY_B, -1},                // 1
        {1.0f, 0.5f, 0, false, false, 0, 1, 0, KEY_B, -1},                    // 4 (dy above 0)
        {3.5f, 0, 0, false, false, 200, 1, KEY_DOWN, KEY_A, -1},              // 2
        {3.5f, 0.5f, 0, false, false, 10, 1, 0, KEY_A, -1},                   // 3
        {2.5f, 0.5f, 0, false, false, 0, 1, 0, KEY_B, -1},                    // 5
        {4.5f, 0.5f, 0, false, false, 100, 1, KEY_UP, KEY_B, kCmdDownRight},  // 6
        {4.5f, 0.5f, 0, false, true, 100, 1, KEY_UP, KEY_B, kCmdDownLeft},    // 6 facing left
        {9.0f, 0.5f, 0, false, false, 200, 1, KEY_UP, KEY_A, kCmdDownRight},  // 7
        {6.0f, 0.5f, 0, false, false, 50, 1, KEY_RIGHT, KEY_A, -1},           // 8
        {6.0f, 0.5f, 0, false, true, 50, 1, KEY_LEFT, KEY_A, -1},             // 8 facing left
        {6.0f, 0.5f, 0, false, false, 49, 1, KEY_UP, 0, -1},                  // 8 short of MP
        {20.0f, 5, 3, false, false, 0, 66, 0, KEY_B, -1},                     // 9
        {1.0f, 0, 1.5f, false, false, 0, 1, KEY_UP, 0, -1},                   // out of lane
        {-1.0f, 0, 0, false, false, 0, 1, KEY_UP, 0, -1},                     // behind
        // Air.
        {2.0f, 0, 0, true, false, 0, 15, 0, KEY_B, -1},                     // 1
        {3.5f, 0, 0, true, false, 10, 15, 0, KEY_A, -1},                    // 3
        {4.5f, -5, 0, true, false, 0, 15, KEY_RIGHT, KEY_B, -1},            // 4 (dy signed)
        {4.5f, 2.5f, 0, true, true, 0, 15, KEY_LEFT, KEY_B, -1},            // 4 facing left
        {5.5f, 1, 0, true, false, 200, 15, KEY_UP, KEY_A, kCmdRightRight},  // 5
        {5.5f, 1, 0, true, true, 200, 15, KEY_UP, KEY_A, kCmdLeftLeft},     // 5 facing left
        {5.5f, 3, 0, true, false, 200, 15, KEY_UP, 0, -1},                  // dy not below 3
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message()
                     << t.forward << " dy " << t.dy << " mp " << t.mp
                     << (t.air ? " air" : " ground") << (t.facingLeft ? " left" : " right"));
        me.position = {0, 5, me.position.z};
        setFacingLeft(me, t.facingLeft);
        target.position = {t.facingLeft ? -t.forward : t.forward, 5 + t.dy, me.position.z - t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.actionNumber = std::uint16_t(t.action);
        me.maxMp = 999;
        me.mp = std::int16_t(t.mp);
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        me.typeOps->run(kOpComputerThink, me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int i = 0; i < int(me.commands.size()); ++i)
            EXPECT_EQ(me.commands[std::size_t(i)].done, i == t.command ? 1 : 0) << i;
    }
    // At aggressiveness 0 no chance passes; without a target nothing is written.
    me.ai.aggressiveness = 0;
    target.position = {1.0f, 5, me.position.z};
    me.contactFlags = kContactCollision | kContactOnGround;
    me.pad = {};
    me.typeOps->run(kOpComputerThink, me);
    EXPECT_EQ(me.pad.pressed, 0u);
    me.ai.aiTarget = 0;
    me.ai.aggressiveness = 11;
    me.typeOps->run(kOpComputerThink, me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

}  // namespace

}  // namespace zozoko_test
