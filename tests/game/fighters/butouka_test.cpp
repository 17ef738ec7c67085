// The brawler in the fight harness: his handlers as decision tables through
// the real pad, the B chain handing over to the A chain, the chains on hits and misses, the
// glide's hand-over by speed, the bounce dive kick, the uppercut, the double jump and the air
// counters, the MP prices (paid once, also at time rate 2 and on a held frame, and nothing when
// short), the frame events that fire once, and his think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/butouka.h"
#include "game/fighters/butouka_local.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/objects/stat_block.h"
#include "game/shots/effect_texture_cache.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"
#include "support/think_cases.h"

namespace butouka_test {

namespace {

// His clips where the defaults are too short for the frames his updates key to.
std::vector<FightClip> butoukaClips() {
    return {{2250, 45, false, true, 12, 0xe0}, {2410, 50, false, true, 12, 0xe0},
            {2530, 28, false, true, 12, 0xe0}, {2610, 130, false, true, 124, 0xe0},
            {3510, 42, false, true, 40, 0xe0}, {3620, 40, false, true, 38, 0xe0},
            {3720, 70, false, false, 70, 0},   {4420, 60, false, true, 60, 0},
            {4410, 4, false, false, 12, 0},    {4510, 4, false, false, 12, 0}};
}

class ButoukaBase : public ::testing::Test {
protected:
    FightHarness h{fighterTypeRows(), butoukaClips()};
    LCharacter& me = h.spawn(kButoukaTypeId, 0, 1, 6.6f, 1, false);

    // A dummy against the wall, in reach of every blow.
    LCharacter& spawnDummy() { return h.spawn(kButoukaTypeId, kControllerNone, 2, 7.7f, 1, true); }
    // Steps until the condition holds (at most 300 steps); false when it never did.
    bool runUntil(const std::function<bool()>& done, int max = 300) {
        return h.runUntil(done, max);
    }
    // The button pressed every third step until the action runs.
    // Standing idle at x, facing right, after a quiet spell.
    void standAt(float x) {
        me.position = {x, 0, me.position.z};
        setFacingLeft(me, false);
        setIdleAction(me);
        h.idle(0, 20);
        h.run(20);
    }
    // Falling from height y at x, facing right.
    void fallFrom(float x, float y) {
        me.position = {x, y, me.position.z};
        setFacingLeft(me, false);
        setFallAction(me);
        h.run(2);
    }
};

// The textures outlive the harness's world (the base is made first and dropped last).
class Butouka : public MemoryEffectTextures, public ButoukaBase {};

struct HandlerCase {
    std::vector<KeyBits> steps;  // pad words, one a step
    int action;
    bool facingLeft;
};

// The ground rows of B, A and the commands, each reached through the real pad and matcher.
TEST_F(Butouka, GroundInputsStartTheirActions) {
    const HandlerCase cases[] = {
        {walkThen(KEY_LEFT, KEY_LEFT | KEY_B), 132, true},
        {walkThen(KEY_RIGHT, KEY_RIGHT | KEY_B), 132, false},
        {{KEY_DOWN | KEY_B}, 137, false},
        {{KEY_B}, 65, false},
        {walkThen(KEY_LEFT, KEY_LEFT | KEY_A), 147, true},
        {walkThen(KEY_RIGHT, KEY_RIGHT | KEY_A), 147, false},
        {{KEY_DOWN | KEY_A}, 156, false},
        {{KEY_A}, 124, false},
        {{KEY_Y}, 41, false},
        {{KEY_DOWN, KEY_DOWN | KEY_LEFT, KEY_DOWN | KEY_LEFT | KEY_B}, 191, true},
        {{KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_B}, 191, false},
        {{KEY_DOWN, KEY_DOWN | KEY_LEFT, KEY_DOWN | KEY_LEFT | KEY_A}, 204, true},
        {{KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A}, 204, false},
        {{KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_B}, 186, false},
        {{KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_A}, 199, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.action << " after " << t.steps.size() << " words");
        standAt(0);
        for (KeyBits k : t.steps) h.pressStep(0, k);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
    }
}

// The air rows, from a fall; Up alone is the double jump of slot 3.
TEST_F(Butouka, AirInputsStartTheirActions) {
    const HandlerCase cases[] = {
        {{KEY_B}, 78, false},   {{KEY_DOWN | KEY_B}, 212, false},
        {{KEY_A}, 174, false},  {{KEY_DOWN | KEY_A}, 217, false},
        {{KEY_UP}, 221, false}, {{KEY_Y}, 15, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(t.action);
        me.typeWork.airCounters = {};
        fallFrom(0, 5);
        for (KeyBits k : t.steps) h.pressStep(0, k);
        EXPECT_EQ(me.actionNumber, t.action);
    }
}

// A in a window of the B chain (steps 1 and 2) takes over as the A chain at step 3, which then
// runs through on hits; once the A chain has begun, A starts no new 124.
TEST_F(Butouka, BChainHandsOverToTheAChain) {
    spawnDummy();
    for (int bHits : {1, 2}) {
        SCOPED_TRACE(bHits);
        standAt(6.6f);
        ASSERT_TRUE(h.mashTo(me, bHits == 1 ? 65 : 96));
        ASSERT_TRUE(runUntil([&] { return me.frameInfo.frameIndex >= 12; }));
        h.pressStep(0, KEY_A);
        ASSERT_EQ(me.actionNumber, 124);
        EXPECT_EQ(me.comboStep, 3);
    }
    ASSERT_TRUE(h.mashTo(me, 128, KEY_A));
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_TRUE(containsRun(h.actions(0), {65, 96, 124, 126, 128, 1}))
        << ::testing::PrintToString(h.actions(0));
    const std::vector<int> list = h.actions(0);
    EXPECT_EQ(std::count(list.begin(), list.end(), 124), 2);
}

struct TraceCase {
    const char* name;
    std::function<void()> begin;  // puts him into the first action
    KeyBits button;               // mashed afterwards
    bool hit;
    std::vector<int> trace;
};

// The chains as action traces: on hits they go on, on misses they end in their recoveries (or
// branch the other way).
TEST_F(Butouka, ChainsOnHitsAndMisses) {
    LCharacter& dummy = spawnDummy();
    const auto ground = [&](std::vector<KeyBits> keys) {
        return [this, keys] {
            standAt(6.6f);
            for (KeyBits k : keys) h.pressStep(0, k);
        };
    };
    const auto air = [&](KeyBits key) {
        return [this, key] {
            fallFrom(6.8f, 1.0f);
            me.velocity.y = 0.1f;
            h.pressStep(0, key);
        };
    };
    const TraceCase cases[] = {
        {"B hit", ground({KEY_B}), KEY_B, true, {65, 96, 1}},
        {"B miss", ground({KEY_B}), KEY_B, false, {65, 66, 1}},
        {"A miss", ground({KEY_A}), KEY_A, false, {124, 125, 1}},
        {"A hit", ground({KEY_A}), KEY_A, true, {124, 126, 128, 1}},
        {"straight hit", ground(walkThen(KEY_RIGHT, KEY_RIGHT | KEY_A)), 0, true, {147, 149, 1}},
        {"straight miss", ground(walkThen(KEY_RIGHT, KEY_RIGHT | KEY_A)), 0, false, {147, 148, 1}},
        {"uppercut hit",
         ground({KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_B}),
         KEY_B,
         true,
         {186, 188}},
        {"uppercut miss",
         ground({KEY_DOWN, 0, KEY_DOWN, KEY_DOWN | KEY_B}),
         KEY_B,
         false,
         {186, 187, 15}},
        {"air hit", air(KEY_B), KEY_B, true, {78, 80}},
        {"air miss", air(KEY_B), KEY_B, false, {78, 79}},
    };
    for (const TraceCase& t : cases) {
        SCOPED_TRACE(t.name);
        dummy.position = {t.hit ? 7.7f : -7.0f, 0, me.position.z};
        const std::size_t before = h.actions(0).size();
        t.begin();
        ASSERT_EQ(me.actionNumber, t.trace[0]);
        for (int i = 0; i < 120 && me.actionNumber != t.trace.back(); ++i) {
            if (t.hit && t.button && i % 3 == 0) h.press(0, t.button);
            h.step();
        }
        const std::vector<int> all = h.actions(0);
        const std::vector<int> list(all.begin() + long(before > 0 ? before - 1 : 0), all.end());
        EXPECT_TRUE(containsRun(list, t.trace)) << ::testing::PrintToString(list);
    }
}

// From speed 14, losing a sixteenth a step, the glide reaches 3 or less on its 24th update and
// hands over to 201; A after a hit finishes it as 202 instead.
TEST_F(Butouka, GlideHandsOverBySpeedOnThe24thUpdate) {
    standAt(-6);
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_A}) h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 199);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 200; }));
    int updates = 0;
    float last = 0;
    while (me.actionNumber == 200 && updates < 40) {
        last = butoukaSpeed(me);
        h.step();
        ++updates;
    }
    EXPECT_EQ(updates, 24);
    EXPECT_EQ(me.actionNumber, 201);
    EXPECT_GT(last, 3.0f);
    EXPECT_NEAR(butoukaSpeed(me), 2.9747f, 1e-3f);

    LCharacter& dummy = h.spawn(kButoukaTypeId, kControllerNone, 2, 0, 1, true);
    standAt(-3.5f);
    dummy.position = {-1.0f, 0, me.position.z};
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_A}) h.pressStep(0, k);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 200; }));
    ASSERT_TRUE(runUntil([&] { return me.connectLatch != 0 || me.actionNumber != 200; }));
    h.pressStep(0, KEY_A);
    EXPECT_EQ(me.actionNumber, 202);
}

// The dive kick bounces back as 215 off what it touches (a hop away from the facing), and lands
// as 214 when it touches nothing.
TEST_F(Butouka, DiveKickBouncesOnContactAndLandsOtherwise) {
    LCharacter& dummy = spawnDummy();
    for (bool touch : {true, false}) {
        SCOPED_TRACE(touch);
        dummy.position = {touch ? 3.3f : 7.7f, 0, me.position.z};
        fallFrom(0, 2.5f);
        h.pressStep(0, KEY_DOWN | KEY_B);
        ASSERT_EQ(me.actionNumber, 212);
        ASSERT_TRUE(runUntil([&] { return me.actionNumber != 212 && me.actionNumber != 213; }));
        EXPECT_EQ(me.actionNumber, touch ? 215 : 214) << ::testing::PrintToString(h.actions(0));
        if (touch) {
            EXPECT_LT(me.velocity.x, 0);
            EXPECT_GT(me.velocity.y, 0);
            EXPECT_FALSE(me.facingLeft());
        }
        ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }));
    }
}

// The uppercut after a miss rises and moves forward by itself until its animation ends, then
// falls.
TEST_F(Butouka, UppercutRisesByItself) {
    standAt(-4);
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_B}) h.pressStep(0, k);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 187; }));
    const float x = me.position.x;
    float top = 0;
    while (me.actionNumber == 187) {
        top = std::max(top, me.position.y);
        h.step();
    }
    EXPECT_EQ(me.actionNumber, 15);
    EXPECT_GT(top, 1.0f);
    EXPECT_GT(me.position.x, x + 0.5f);
}

struct JumpCase {
    KeyBits keys;  // with Up
    bool facingLeft;
    int sign;  // of vx
};

// The double jump goes by the absolute direction held with Up, not by the facing; once per
// airtime, and the air A attack once, until the command handler has run on the ground.
TEST_F(Butouka, DoubleJumpByAbsoluteDirectionOncePerAirtime) {
    for (const JumpCase& t : {JumpCase{KEY_LEFT, false, -1}, JumpCase{KEY_RIGHT, true, 1},
                              JumpCase{0, true, 0}, JumpCase{KEY_LEFT, true, -1}}) {
        SCOPED_TRACE(::testing::Message() << t.keys << (t.facingLeft ? " left" : " right"));
        me.typeWork.airCounters = {};
        fallFrom(0, 5);
        setFacingLeft(me, t.facingLeft);
        h.hold(0, t.keys, 1);
        h.step();
        h.pressStep(0, KEY_UP | t.keys);
        ASSERT_EQ(me.actionNumber, 221);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        EXPECT_EQ(me.velocity.x > 0 ? 1 : me.velocity.x < 0 ? -1 : 0, t.sign);
        EXPECT_GT(me.velocity.y, 0);
    }
    // The air A attack once; then neither a second Up nor a second A in the same airtime.
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 15; }));
    h.pressStep(0, KEY_A);
    ASSERT_EQ(me.actionNumber, 174);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 15 || me.actionNumber == 1; }));
    me.position.y = 5;
    setFallAction(me);
    h.run(2);
    h.pressStep(0, KEY_UP);
    EXPECT_EQ(me.actionNumber, 15);
    h.pressStep(0, KEY_A);
    EXPECT_EQ(me.actionNumber, 15);
    // Landing: an idle update offers the command handler, which clears both counters.
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }));
    h.run(2);
    EXPECT_EQ(me.typeWork.airCounters[0], 0);
    EXPECT_EQ(me.typeWork.airCounters[2], 0);
    fallFrom(0, 5);
    h.pressStep(0, KEY_UP);
    EXPECT_EQ(me.actionNumber, 221);
}

enum class Pace { Normal, Double, Held };

struct PriceCase {
    const char* name;
    int mp;
    int paid;
    int flares = 0;  // homing flares in the air afterwards
};

// Puts him into the move under the pace, with the given MP, and runs it out.
class ButoukaPrices : public Butouka {
protected:
    LCharacter& target = h.spawn(kButoukaTypeId, kControllerNone, 2, 6.0f, 1, true);

    Pace pace_ = Pace::Normal;

    void pace(Pace p) {
        pace_ = p;
        me.timeScale = p == Pace::Double ? 2.0f : 1.0f;
        me.timeAccumulator = 0;
    }
    // One step; a held frame is one more update of the same action on the same frames (as a
    // second run of a step, without the press).
    void advance() {
        const std::uint16_t action = me.actionNumber;
        h.step();
        if (pace_ != Pace::Held || me.actionNumber != action || animationFinished(me)) return;
        const KeyBits pressedWord = me.pad.pressed;
        me.pad.pressed = 0;
        butouka_dispatchAction(me);
        me.pad.pressed = pressedWord;
    }
    void runOut(std::initializer_list<int> actions) {
        for (int i = 0; i < 600; ++i) {
            if (std::find(actions.begin(), actions.end(), me.actionNumber) == actions.end()) return;
            advance();
        }
        FAIL() << "still in " << me.actionNumber;
    }
    void prepare(int mp) {
        me.maxMp = 400;
        me.mp = std::int16_t(mp);
        me.lockOnTarget = target.handle;
    }
};

constexpr Pace kPaces[] = {Pace::Normal, Pace::Double, Pace::Held};

// The power-up on frame 120 of 156: 200 MP once and the Attack doubled, the sound once; short of
// 200 nothing at all.
TEST_F(ButoukaPrices, PowerUpPaysOnceAndDoublesAttack) {
    for (const PriceCase& t : {PriceCase{"enough", 300, 200}, PriceCase{"exact", 200, 200},
                               PriceCase{"short", 199, 0}}) {
        for (Pace p : kPaces) {
            SCOPED_TRACE(::testing::Message() << t.name << " pace " << int(p));
            standAt(-4);
            me.applyStatModifier(0);
            const int attack = me.stats[kStatAttack];
            const int sounds = h.recordCount("sound 83");
            prepare(t.mp);
            pace(p);
            h.pressStep(0, KEY_DOWN | KEY_A);
            ASSERT_EQ(me.actionNumber, 156);
            runOut({156});
            pace(Pace::Normal);
            EXPECT_EQ(me.mp, t.mp - t.paid);
            EXPECT_EQ(h.recordCount("sound 83") - sounds, t.paid ? 1 : 0);
            EXPECT_EQ(me.stats[kStatAttack], t.paid ? std::min(attack * 2, 160) : attack);
        }
    }
}

// The energy orb on frame 10 of 204 (once), then the blue stream at the first update of 205:
// 200 MP once; short of 200 no stream and no price, the orb still shows.
TEST_F(ButoukaPrices, OrbShowsOnceAndTheStreamPaysOnce) {
    for (const PriceCase& t : {PriceCase{"enough", 250, 200}, PriceCase{"short", 199, 0}}) {
        for (Pace p : kPaces) {
            SCOPED_TRACE(::testing::Message() << t.name << " pace " << int(p));
            standAt(-4);
            h.run(60);
            const int streams = h.recordCount("sound 93");
            prepare(t.mp);
            pace(p);
            for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_A})
                h.pressStep(0, k);
            ASSERT_EQ(me.actionNumber, 204);
            for (int i = 0; i < 100 && me.frameInfo.frameIndex <= 10; ++i) advance();
            EXPECT_EQ(h.liveNamed("Genkidama"), 1);
            runOut({204, 205, 206});
            pace(Pace::Normal);
            EXPECT_EQ(me.mp, t.mp - t.paid);
            EXPECT_EQ(h.recordCount("sound 93") - streams, t.paid ? 1 : 0);
            EXPECT_TRUE(containsRun(h.actions(0), {204, 205, 206, 1}));
        }
    }
}

// The air homing flares: 50 MP on frame 1 of 218 and 100 on frame 1 of 219, each once with its
// flare; a price not met fires nothing and costs nothing. At time rate 2 the animation steps over
// frame 1, and the flare still leaves on the first update past it.
TEST_F(ButoukaPrices, HomingFlaresPayOnceEach) {
    for (const PriceCase& t : {PriceCase{"both", 200, 150, 2}, PriceCase{"first only", 120, 50, 1},
                               PriceCase{"none", 49, 0, 0}}) {
        for (Pace p : kPaces) {
            SCOPED_TRACE(::testing::Message() << t.name << " pace " << int(p));
            fallFrom(-4, 6);
            prepare(t.mp);
            pace(p);
            h.pressStep(0, KEY_DOWN | KEY_A);
            ASSERT_EQ(me.actionNumber, 217);
            runOut({217, 218, 219});
            pace(Pace::Normal);
            EXPECT_EQ(me.mp, t.mp - t.paid);
            EXPECT_EQ(h.liveOfKind(ObjectKind::Shot), t.flares);
            EXPECT_TRUE(containsRun(h.actions(0), {217, 218, 219}));
            h.run(200);
        }
    }
}

struct EventCase {
    const char* name;
    std::vector<KeyBits> keys;
    int action;
    int effects;  // zoom effects made once the action has ended
    int shakes;   // camera shakes raised
};

// Each punch flash is two zoom effects, each ground ring one with its camera shake, made once,
// also at time rate 2 (where the animation steps over frames) and on a held frame.
TEST_F(ButoukaPrices, FlashesAndRingsShowOnce) {
    const EventCase cases[] = {
        {"jab", walkThen(KEY_RIGHT, KEY_RIGHT | KEY_B), 132, 2, 0},
        {"slam", {KEY_DOWN | KEY_B}, 137, 1, 1},
        {"stance without MP", {KEY_DOWN | KEY_A}, 156, 1, 1},
    };
    ShakeCountingField field(h.stage);
    h.world.setView(&field);
    for (const EventCase& t : cases) {
        for (Pace p : kPaces) {
            SCOPED_TRACE(::testing::Message() << t.name << " pace " << int(p));
            standAt(-4);
            h.run(30);
            prepare(0);
            const int before = h.liveNamed("ZoomEffect");
            ASSERT_EQ(before, 0);
            for (KeyBits k : t.keys) h.pressStep(0, k);
            ASSERT_EQ(me.actionNumber, t.action);
            pace(p);
            int most = 0;
            for (int i = 0; i < 600 && me.actionNumber == t.action; ++i) {
                advance();
                most = std::max(most, h.liveNamed("ZoomEffect"));
            }
            pace(Pace::Normal);
            EXPECT_EQ(most, t.effects);
            EXPECT_EQ(field.shakes, t.shakes);
            if (t.shakes) {
                EXPECT_FLOAT_EQ(field.lastAmplitude, 0.2f);
                EXPECT_FLOAT_EQ(field.lastDecay, 0.0033333334f);
            }
            field.shakes = 0;
        }
    }
    h.world.setView(&h.stage);
}

// The straight's finisher flashes on frame 22 and the A chain's on frame 40, after hits: two zoom
// effects made by the update that reaches the frame (the hits make zooms of their own earlier).
TEST_F(ButoukaPrices, ChainFinishersFlash) {
    struct Finisher {
        std::vector<KeyBits> keys;
        KeyBits mash;
        int action, frame;
    };
    for (const Finisher& f : {Finisher{walkThen(KEY_RIGHT, KEY_RIGHT | KEY_A), 0, 149, 22},
                              Finisher{{KEY_A}, KEY_A, 128, 40}}) {
        SCOPED_TRACE(f.action);
        h.run(150);
        target.position = {7.7f, 0, me.position.z};
        standAt(6.6f);
        for (KeyBits k : f.keys) h.pressStep(0, k);
        ASSERT_TRUE(f.mash ? h.mashTo(me, f.action, f.mash)
                           : runUntil([&] { return me.actionNumber == f.action; }));
        int made = -1;
        while (me.actionNumber == f.action) {
            const int before = h.liveNamed("ZoomEffect");
            const int seen = me.seenAnimFrame;
            h.step();
            if (seen < f.frame && me.seenAnimFrame >= f.frame)
                made = h.liveNamed("ZoomEffect") - before;
        }
        EXPECT_EQ(made, 2);
    }
}

// With every chance passing (aggressiveness 21) the first rule that holds writes the pad; held
// starts as KEY_UP, so a rule that names no held value shows KEY_UP. On the ground a target 2 or
// more ahead (or behind) gets no close rule; facing left the approach sets left-left.
TEST_F(Butouka, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kButoukaTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 21;
    const ThinkCase cases[] = {
        {1.0f, 0, 0, false, false, KEY_UP, KEY_B, kCmdRightRight},
        {1.0f, 0, 0, false, true, KEY_UP, KEY_B, kCmdLeftLeft},
        {3.0f, 0.5f, 0, false, false, KEY_UP, KEY_A, kCmdDownRight},
        {3.0f, 0.5f, 0, false, true, KEY_UP, KEY_A, kCmdLeftLeft},
        {3.0f, 0, 0, false, false, KEY_UP, 0, -1},
        {6.5f, 0.5f, 0, false, false, KEY_UP, 0, -1},
        {-0.5f, 0, 0, false, false, KEY_UP, 0, -1},
        {1.0f, 0, 1.5f, false, false, KEY_UP, 0, -1},
        {1.0f, 0, 0, true, false, KEY_DOWN, KEY_B, -1},
        {2.5f, 0, 0, true, true, KEY_DOWN, KEY_B, -1},
        {3.5f, 0, 0, true, false, KEY_UP, 0, -1},
        {-0.5f, 0, 0, true, false, KEY_UP, 0, -1},
        {1.0f, 0, 1.5f, true, false, KEY_UP, 0, -1},
    };
    expectThinkCases(me, target, butouka_think, {0, 1, me.position.z}, cases);
    expectNoPressWithoutChance(me, target, butouka_think, {1.0f, 1, me.position.z});
}

// Under the fixed seed at aggressiveness 1 a close target (1 ahead, 1.5 below, in the lane) sees
// the approach's forward tap now and then and otherwise the close rules: forward with B, the
// down-down commands, A, B and Y, and nothing else.
TEST_F(Butouka, CloseThinkRulesUnderAFixedSeed) {
    LCharacter& target = h.spawn(kButoukaTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 1;
    me.position = {0, 2.0f, me.position.z};
    target.position = {1.0f, 0.5f, me.position.z};
    setFacingLeft(me, false);
    me.contactFlags = kContactCollision | kContactOnGround;
    std::set<std::string> seen;
    for (int i = 0; i < 400; ++i) {
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        butouka_think(me);
        if (me.pad.pressed == 0) continue;
        std::string what = std::to_string(me.pad.held) + "/" + std::to_string(me.pad.pressed);
        for (int r = 0; r < int(me.commands.size()); ++r)
            if (me.commands[std::size_t(r)].done) what += "/cmd" + std::to_string(r);
        seen.insert(what);
    }
    const std::string up = std::to_string(KEY_UP), b = std::to_string(KEY_B);
    const std::string a = std::to_string(KEY_A), y = std::to_string(KEY_Y);
    const std::set<std::string> allowed = {up + "/" + b + "/cmd" + std::to_string(kCmdRightRight),
                                           std::to_string(KEY_RIGHT) + "/" + b,
                                           up + "/" + b + "/cmd" + std::to_string(kCmdDownDown),
                                           up + "/" + a + "/cmd" + std::to_string(kCmdDownDown),
                                           "0/" + a,
                                           "0/" + b,
                                           "0/" + y};
    for (const std::string& s : seen) EXPECT_TRUE(allowed.count(s)) << s;
    EXPECT_TRUE(seen.count(std::to_string(KEY_RIGHT) + "/" + b));
    EXPECT_TRUE(seen.count(up + "/" + b + "/cmd" + std::to_string(kCmdRightRight)));
    EXPECT_GE(seen.size(), 4u);
}

}  // namespace

}  // namespace butouka_test
