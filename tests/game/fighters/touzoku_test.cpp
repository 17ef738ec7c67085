// The thief in the fight harness: its handlers as decision tables, its chains on misses and its
// other chains on hits (the ground chain on hits is in fighter_chains_test.cpp), the gadgets' MP
// prices (paid once, also at time rate 2 and on a held frame, and nothing when short), its think
// rules, the scripted leap, the dash lunge at a wall, the level air dash, the double jump and the
// double taps the jump take-off clears.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/combo_chain.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/fighters/touzoku.h"
#include "game/fighters/touzoku_starts.h"
#include "game/shots/shot_cleanup.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace touzoku_test {

namespace {

// Clips where the defaults are too short for the frames the updates key to; the leap (2100)
// outlasts its fall.
std::vector<FightClip> touzokuClips() {
    return {{2050, 30, false, true, 12, 0xe0},  {2060, 26, false, false, 12, 0xe0},
            {2100, 40, false, false, 38, 0xe0}, {2310, 66, false, true, 12, 0xe0},
            {3520, 30, false, true, 12, 0xe0},  {3810, 28, false, true, 24, 0xe0},
            {4620, 60, false, true, 12, 0xe0},  {4630, 24, false, true, 20, 0xe0},
            {4720, 60, false, true, 12, 0xe0},  {4660, 60, false, false, 60, 0}};
}

// The textures outlive the harness's world (the base is made first and dropped last).
class Touzoku : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{fighterTypeRows(), touzokuClips()};
    LCharacter& me = h.spawn(kTouzokuTypeId, 0, 1, 6.6f, 1, false);

    // A dummy against the wall, in reach of every swing.
    LCharacter& spawnDummy(float x = 7.7f) {
        return h.spawn(kTouzokuTypeId, kControllerNone, 2, x, 1, true);
    }
    // The button pressed every third step until the action runs.
    // Standing idle at x, facing right, with no command done and the double jump available.
    void resetAt(float x) {
        me.position = {x, 0, me.position.z};
        setFacingLeft(me, false);
        me.timeScale = 1;
        setIdleAction(me);
        h.idle(0, 30);
        h.run(30);
        forgetCommands();
    }
    // Falling from (x, y), facing right, as resetAt.
    void fallFrom(float y, float x = 0) {
        me.position = {x, y, me.position.z};
        setFacingLeft(me, false);
        setFallAction(me);
        h.run(2);
        forgetCommands();
    }
    void forgetCommands() {
        for (CommandRecord& r : me.commands) r = {};
        me.typeWork.airCounters = {};
    }
    std::set<ObjectHandle> liveHandlesNamed(const char* name) const {
        std::set<ObjectHandle> handles;
        for (LObject* o = h.world.objects.head; o && name; o = o->next)
            if (std::strcmp(o->name, name) == 0) handles.insert(o->handle);
        return handles;
    }
};

struct HandlerCase {
    bool air;
    std::vector<KeyBits> steps;  // pad words, one a step, from idle (or from a fall)
    int action;
    bool facingLeft;
};

// The B, A and command handlers' rows, on the ground and in the air, through the real pad and
// command matcher.
TEST_F(Touzoku, HandlersStartTheirActions) {
    const KeyBits dl = KEY_DOWN | KEY_LEFT, dr = KEY_DOWN | KEY_RIGHT;
    const HandlerCase cases[] = {
        {false, {KEY_B}, 65, false},
        {false, walkThen(KEY_LEFT, KEY_LEFT | KEY_B), 132, true},
        {false, walkThen(KEY_RIGHT, KEY_RIGHT | KEY_B), 132, false},
        {false, {KEY_DOWN | KEY_B}, 137, false},
        {false, {KEY_A}, 142, false},
        {false, walkThen(KEY_LEFT, KEY_LEFT | KEY_A), 147, true},
        {false, {KEY_DOWN | KEY_A}, 156, false},
        {false, {KEY_Y}, 41, false},
        {false, {KEY_DOWN, dl, dl | KEY_B}, 186, true},
        {false, {KEY_DOWN, dr, dr | KEY_B}, 186, false},
        {false, {KEY_DOWN, dl, dl | KEY_A}, 209, true},
        {false, {KEY_DOWN, dr, dr | KEY_A}, 209, false},
        {false, {KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_B}, 191, false},
        {false, {KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_A}, 204, false},
        {true, {KEY_B}, 78, false},
        {true, {KEY_LEFT | KEY_B}, 217, true},
        {true, {KEY_DOWN | KEY_B}, 212, false},
        {true, {KEY_A}, 174, false},
        {true, {KEY_LEFT | KEY_A}, 221, true},
        {true, {KEY_RIGHT | KEY_A}, 221, false},
        {true, {KEY_DOWN | KEY_A}, 221, false},
        {true, {KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_B}, 228, false},
        {true, {KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_A}, 232, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.action << (t.air ? " air" : " ground"));
        if (t.air)
            fallFrom(6.0f);
        else
            resetAt(0);
        for (KeyBits k : t.steps) h.pressStep(0, k);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
    }
}

struct MissCase {
    int attack, recovery;
};

// Reaching each attack on hits, then missing: the attack ends in its recovery with combo step
// 0, where B no longer continues the chain.
TEST_F(Touzoku, EachAttackEndsInItsRecoveryOnAMiss) {
    LCharacter& dummy = spawnDummy();
    for (const MissCase& t :
         {MissCase{65, 66}, MissCase{96, 98}, MissCase{99, 100}, MissCase{101, 103}}) {
        SCOPED_TRACE(t.attack);
        dummy.position.x = 7.7f;
        resetAt(6.6f);
        ASSERT_TRUE(h.mashTo(me, t.attack));
        dummy.position.x = -7.0f;
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != t.attack; }));
        EXPECT_EQ(me.actionNumber, t.recovery);
        EXPECT_EQ(me.comboStep, 0);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    }
}

// The leap starts at the absolute height 2.0 and stays in 106 on the ground until its animation
// ends; only then the crash (107).
TEST_F(Touzoku, LeapStartsAtHeightTwoAndWaitsOnTheGroundForItsEnd) {
    spawnDummy();
    h.idle(0, 2);
    ASSERT_TRUE(h.mashTo(me, 104));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 106; }));
    EXPECT_GT(me.position.y, 1.9f);
    EXPECT_LE(me.position.y, 2.0f);
    int groundedSteps = 0;
    while (me.actionNumber == 106 && h.stepCount() < 2000) {
        const bool finishedOnGround = onGround(me) && animationFinished(me);
        if (onGround(me) && !animationFinished(me)) ++groundedSteps;
        h.step();
        EXPECT_EQ(me.actionNumber, finishedOnGround ? 107 : 106);
    }
    EXPECT_GT(groundedSteps, 5);
    EXPECT_EQ(me.actionNumber, 107);
}

// The command chain 186, 188, 189 on a hit; the air chain 78, 80, 82 on hits while hanging.
TEST_F(Touzoku, CommandAndAirChainsGoOnAfterHits) {
    spawnDummy();
    me.position.x = 6.6f;
    h.idle(0, 2);
    h.run(2);
    for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_B})
        h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 186);
    ASSERT_TRUE(h.mashTo(me, 189));
    EXPECT_TRUE(containsRun(h.actions(0), {186, 188, 189}))
        << ::testing::PrintToString(h.actions(0));

    me.gravity = 0;  // hanging beside the dummy
    fallFrom(0.5f, 6.6f);
    me.velocity = {};
    h.pressStep(0, KEY_B);
    ASSERT_EQ(me.actionNumber, 78);
    ASSERT_TRUE(h.mashTo(me, 82));
    EXPECT_TRUE(containsRun(h.actions(0), {78, 80, 82})) << ::testing::PrintToString(h.actions(0));
}

// The dive: in the air A with a side hangs (221), flies (222), lands with dust into the A chain
// (223, 225 after a hit) and flips back (226), turned round, then 227.
TEST_F(Touzoku, DiveLandsIntoTheAChainAndFlipsBackTurned) {
    spawnDummy();
    me.position = {4.0f, 1.5f, me.position.z};
    setFallAction(me);
    h.run(2);
    h.pressStep(0, KEY_RIGHT | KEY_A);
    ASSERT_EQ(me.actionNumber, 221);
    EXPECT_FLOAT_EQ(me.velocity.x, 3 * 0.125f);
    EXPECT_FLOAT_EQ(me.velocity.y, -2 * 0.125f);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 223; }));
    ASSERT_TRUE(h.runUntil([&] { return me.connectLatch != 0; }, 12));
    h.pressStep(0, KEY_A);  // before the windows open, where A alone would throw a bomb (142)
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 226; }))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_TRUE(me.facingLeft());
    EXPECT_GT(me.velocity.x, 0);  // towards the former front
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 226; }));
    EXPECT_EQ(me.actionNumber, 227);
    EXPECT_TRUE(containsRun(h.actions(0), {221, 222, 223, 225, 226, 227}))
        << ::testing::PrintToString(h.actions(0));
}

struct GadgetCase {
    const char* name;
    const char* shot;  // the shot it makes (null: the burst)
    bool air;
    KeyBits keys;
    int cost;
};
constexpr GadgetCase kGadgets[] = {
    {"bomb", "minibomb", false, KEY_A, kTouzokuBombCost},
    {"air bomb", "minibomb", true, KEY_A, kTouzokuBombCost},
    {"explosion", "EXplosionShot", false, KEY_DOWN | KEY_B, kTouzokuExplosionCost},
    {"burst", nullptr, false, KEY_DOWN | KEY_A, kTouzokuBurstCost},
};

struct Payment {
    int paid = 0;  // MP lost over the gadget's actions (regeneration does not count)
    int shots = 0, sounds = 0;
};

enum class Pace { Normal, TimeRateTwo, HeldFrame };

class TouzokuGadgets : public Touzoku {
protected:
    // Starts the gadget with the MP given and runs it out at the pace given. A held frame is
    // driven by hand: the gadget's action sees frame 1 (or its end) on three updates running.
    Payment use(const GadgetCase& g, int mp, Pace pace) {
        if (g.air)
            fallFrom(20.0f);
        else
            resetAt(0);
        killAllShots();  // the last case's bomb may still be rolling
        me.maxMp = 400;
        me.mp = std::int16_t(mp);
        const std::set<ObjectHandle> earlier = liveHandlesNamed(g.shot);
        std::set<ObjectHandle> made;
        const int soundsBefore = h.recordCount("sound 82");
        h.pressStep(0, g.keys);
        if (pace == Pace::TimeRateTwo) me.timeScale = 2;
        Payment p;
        auto account = [&](const std::function<void()>& run) {
            const int before = me.mp;
            run();
            p.paid += std::max(0, before - me.mp);
            for (ObjectHandle shot : liveHandlesNamed(g.shot))
                if (!earlier.count(shot)) made.insert(shot);
        };
        if (pace == Pace::HeldFrame) {
            const bool endKeyed = g.shot && std::strcmp(g.shot, "minibomb") == 0;
            const int gadgetAction = endKeyed ? (g.air ? 174 : 142) : (g.shot ? 138 : 157);
            h.runUntil([&] { return me.actionNumber == gadgetAction; });
            for (int i = 0; i < 3 && me.actionNumber == gadgetAction; ++i) {
                me.frameInfo.frameIndex = 1;
                me.frameInfo.animFinished = endKeyed ? 1 : 0;
                account([&] { touzoku_dispatchAction(me); });
            }
        }
        for (int i = 0; i < 400 && me.actionNumber != 1 && me.actionNumber != 15; ++i)
            account([&] { h.step(); });
        p.shots = int(made.size());
        p.sounds = h.recordCount("sound 82") - soundsBefore;
        me.timeScale = 1;
        return p;
    }
};

// Exactly the price leaves 0 MP; one short costs nothing and makes nothing; at time rate 2 (which
// shows every other frame twice and skips frame 1) and on a frame held for several updates the
// price is paid once: an event keyed to a frame fires when the frame is first reached.
TEST_F(TouzokuGadgets, EachGadgetPaysItsPriceOnce) {
    for (const GadgetCase& g : kGadgets) {
        SCOPED_TRACE(g.name);
        const bool burst = g.shot == nullptr;
        Payment exact = use(g, g.cost, Pace::Normal);
        EXPECT_EQ(exact.paid, g.cost);
        EXPECT_EQ(exact.shots, burst ? 0 : 1);
        EXPECT_EQ(exact.sounds, burst ? 1 : 0);
        Payment shortOf = use(g, g.cost - 1, Pace::Normal);
        EXPECT_EQ(shortOf.paid, 0);
        EXPECT_EQ(shortOf.shots, 0);
        EXPECT_EQ(shortOf.sounds, 0);
        for (Pace pace : {Pace::TimeRateTwo, Pace::HeldFrame}) {
            SCOPED_TRACE(pace == Pace::HeldFrame ? "held frame" : "time rate 2");
            Payment p = use(g, 2 * g.cost, pace);
            EXPECT_EQ(p.paid, g.cost);
            EXPECT_EQ(p.shots, burst ? 0 : 1);
            EXPECT_EQ(p.sounds, burst ? 1 : 0);
        }
    }
}

// The burst strikes a dummy two units ahead even when this thief has struck it before.
TEST_F(TouzokuGadgets, BurstStrikesTargetsAlreadyHit) {
    LCharacter& dummy = spawnDummy(2.0f);
    resetAt(0);
    me.maxMp = 400;
    me.mp = 400;
    h.pressStep(0, KEY_DOWN | KEY_A);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 157; }));
    const std::int16_t before = dummy.hp;
    me.rearmHitHistory();
    for (auto& set : me.hitHistory) set.fill(0);  // as if every target had been hit already
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 157; }));
    EXPECT_LT(dummy.hp, before);
}

struct LungeCase {
    int frame;
    bool wall;
    bool stops;
};

// The lunge flies 1.35 a step on frames 16 to 20 and a side wall stops it (idle) only on 17
// and 18.
TEST_F(Touzoku, LungeStopsAtAWallOnlyOnFrames17And18) {
    const LungeCase cases[] = {{15, true, false}, {16, true, false}, {17, true, true},
                               {18, true, true},  {19, true, false}, {20, true, false},
                               {17, false, false}};
    for (const LungeCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.frame << (t.wall ? " wall" : ""));
        resetAt(0);
        start(me, startAction209Anim3810TurnStop);
        me.frameInfo.frameIndex = std::uint16_t(t.frame);
        me.contactFlags =
            kContactCollision | kContactOnGround | (t.wall ? kContactRightWall : std::uint8_t(0));
        me.position.x = 0;
        touzoku_dispatchAction(me);
        const bool lunges = t.frame >= 16 && t.frame <= 20;
        EXPECT_EQ(me.actionNumber, t.stops ? 1 : 209);
        EXPECT_FLOAT_EQ(me.position.x, lunges && !t.stops ? 1.35f : 0.0f);
    }
    // In the open the whole lunge flies its five steps and runs on through 210 and 211 to idle.
    resetAt(-6.0f);
    for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A})
        h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 209);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_TRUE(containsRun(h.actions(0), {209, 210, 211, 1}));
    EXPECT_GT(me.position.x, -6.0f + 5 * 1.35f);
}

// A double tap in the air dashes level: forward towards the facing (19 to 21), backward away
// from it (22 to 24), with no change of height until the dash ends.
TEST_F(Touzoku, AirDashFliesLevel) {
    struct DashCase {
        KeyBits side;
        std::vector<int> actions;
        float sign;
    };
    const DashCase cases[] = {{KEY_RIGHT, {19, 20, 21}, 1}, {KEY_LEFT, {22, 23, 24}, -1}};
    for (const DashCase& t : cases) {
        SCOPED_TRACE(t.actions.front());
        fallFrom(6.0f);
        for (KeyBits k : {t.side, KeyBits(0), t.side}) h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, t.actions.front());
        EXPECT_FALSE(me.facingLeft());
        const float y = me.position.y, x = me.position.x;
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == t.actions.back(); }));
        EXPECT_FLOAT_EQ(me.position.y, y);
        EXPECT_GT((me.position.x - x) * t.sign, 0.5f);
        EXPECT_TRUE(containsRun(h.actions(0), t.actions));
    }
}

// A double tap made before the jump is forgotten by the take-off (12), so the jump does not
// dash; in a fall the same done byte dashes at once (AirDashFliesLevel).
TEST_F(Touzoku, JumpTakeOffClearsTheDoubleTaps) {
    resetAt(0);
    h.pressStep(0, KEY_UP);
    ASSERT_EQ(me.actionNumber, 12);
    me.commands[kCmdRightRight].done = 1;
    me.commands[kCmdLeftLeft].done = 1;
    h.step();
    EXPECT_EQ(me.commands[kCmdRightRight].done, 0);
    EXPECT_EQ(me.commands[kCmdLeftLeft].done, 0);
    h.run(30);
    const std::vector<int> actions = h.actions(0);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), 19), 0)
        << ::testing::PrintToString(actions);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), 22), 0);
}

struct DoubleJumpCase {
    std::vector<KeyBits> steps;  // from a fall, facing right
    int action;                  // the action after them (15: no double jump)
};

// Up newly pressed alone starts the double jump, once per airtime: the held side picks 236
// (forward) or 238 (backward) at once; up pressed together with a side starts nothing.
TEST_F(Touzoku, DoubleJumpNeedsUpAloneAndComesOncePerAirtime) {
    const DoubleJumpCase cases[] = {
        {{KEY_UP}, 234},
        {{KEY_RIGHT, KEY_RIGHT | KEY_UP}, 236},
        {{KEY_LEFT, KEY_LEFT | KEY_UP}, 238},
        {{KEY_UP | KEY_LEFT}, 15},
    };
    for (const DoubleJumpCase& t : cases) {
        SCOPED_TRACE(t.action);
        fallFrom(6.0f);
        for (KeyBits k : t.steps) h.pressStep(0, k);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.typeWork.airCounters[2], t.action == 15 ? 0 : 1);
    }
    // The wind-up takes a later left press (facing right: backward) and kicks off; a second up in
    // the same airtime does nothing; standing on the ground offers it again.
    fallFrom(6.0f);
    h.pressStep(0, KEY_UP);
    ASSERT_EQ(me.actionNumber, 234);
    h.pressStep(0, KEY_LEFT);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 234; }));
    EXPECT_EQ(me.actionNumber, 238);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 239; }));
    EXPECT_FLOAT_EQ(me.velocity.y, 0.8f * 0.125f);
    EXPECT_LT(me.velocity.x, 0);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 15 || me.actionNumber == 1; }));
    if (me.actionNumber == 15) {
        h.pressStep(0, KEY_UP);
        EXPECT_EQ(me.actionNumber, 15);
    }
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }, 600));
    h.run(3);
    EXPECT_EQ(me.typeWork.airCounters[2], 0);
}

struct ThinkCase {
    int fromRule;  // the first rule tried (1-based row of the table)
    float forward, dy, dz;
    bool air, facingLeft;
    KeyBits held, pressed;
    int command;  // the record whose done byte is set, or -1
};

// With every chance passing the first rule from the given row whose distances hold writes the
// pad; held starts as KEY_UP, so a rule that keeps it shows KEY_UP. A target behind writes
// nothing, on the ground and in the air.
TEST_F(Touzoku, ThinkRulesAsATable) {
    LCharacter& target = spawnDummy(0);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 21;  // 21 x 5 > 100: even the 5 % rule passes
    const LThinkRules rules = touzokuThinkRules();
    const ThinkCase cases[] = {
        {1, 1.0f, 0, 0, false, false, KEY_UP, KEY_B, kCmdDownRight},
        {1, 1.0f, 0, 0, false, true, KEY_UP, KEY_B, kCmdDownLeft},
        {1, 4.0f, 0, 0, false, false, KEY_UP, KEY_A, kCmdDownRight},
        {1, 1.0f, 1.5f, 0, false, false, KEY_DOWN, KEY_B, -1},
        {1, 1.0f, 0.5f, 0, false, false, KEY_DOWN, KEY_A, -1},
        {7, 1.0f, 0, 0, false, false, KEY_RIGHT, KEY_B, -1},
        {1, 5.0f, 0.5f, 0, false, false, KEY_RIGHT, KEY_A, -1},
        {1, 5.0f, 0.5f, 0, false, true, KEY_LEFT, KEY_A, -1},
        {11, 1.8f, 0, 0, false, false, KEY_UP, KEY_B, kCmdDownDown},
        {12, 1.0f, 1.5f, 0, false, false, KEY_UP, KEY_A, kCmdDownDown},
        {1, 2.5f, 0.5f, 0, false, false, 0, KEY_A, -1},
        {14, 1.0f, 0.5f, 0, false, false, 0, KEY_B, -1},
        {15, 1.0f, 0, 0, false, false, 0, KEY_Y, -1},
        {1, -0.5f, 0, 0, false, false, KEY_UP, 0, -1},
        {1, 1.0f, 0, 1.2f, false, false, KEY_UP, 0, -1},
        {1, 8.5f, 0, 0, false, false, KEY_UP, 0, -1},
        {16, 1.0f, 0, 0, true, false, KEY_DOWN, KEY_B, -1},
        {16, 1.8f, 0.5f, 0, true, false, KEY_RIGHT, KEY_B, -1},
        {16, 1.8f, 1.5f, 0, true, false, 0, KEY_A, -1},
        {16, 3.0f, 0, 0, true, true, KEY_LEFT, KEY_A, -1},
        {21, 1.0f, 0, 0, true, false, 0, KEY_B, -1},
        {23, 0.5f, 0, 0, true, false, KEY_UP, KEY_B, kCmdDownDown},
        {24, 0.5f, 0, 0, true, false, KEY_UP, KEY_A, kCmdDownDown},
        {23, 1.5f, 0, 0, true, false, KEY_UP, 0, -1},
        {16, -0.5f, 0, 0, true, false, KEY_UP, 0, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << t.fromRule << " d " << t.forward << " dy "
                                          << t.dy << (t.air ? " air" : " ground"));
        me.position = {0, 1, me.position.z};
        setFacingLeft(me, t.facingLeft);
        target.position = {t.facingLeft ? -t.forward : t.forward, 1 + t.dy, me.position.z - t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        if (t.fromRule == 1)
            me.typeOps->run(kOpComputerThink, me);
        else
            runThinkRules(me, rules.subspan(std::size_t(t.fromRule - 1)), kThinkTargetAhead);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int i = 0; i < int(me.commands.size()); ++i)
            EXPECT_EQ(me.commands[std::size_t(i)].done, i == t.command ? 1 : 0) << i;
    }
}

}  // namespace

}  // namespace touzoku_test
