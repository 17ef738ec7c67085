// The dragon in the fight harness: its handler tables with the air-dive block,
// the breath table (positions, angles, one MP a flare, stopping when MP runs out), every MP-gated
// move paying its price once (at time rates 1 and 2 and on a repeated frame; nothing when short),
// the hover stream holding its height, the swoop's ends, the tail slam's ring behind it and the
// think rules as a table.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/dragon.h"
#include "game/enemies/dragon_local.h"
#include "game/enemies/dragon_starts.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/game_object.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace dragon_test {
namespace {

// Every animation of the set with its windows shut (the dragon chains by code); the actions its
// code ends by their own count loop.
std::vector<FightClip> dragonClips() {
    std::vector<FightClip> clips;
    struct Clip {
        std::uint16_t id;
        int frames;
        bool loop;
    };
    const Clip all[] = {{2010, 64, false}, {2020, 18, false}, {2310, 20, false}, {2320, 20, true},
                        {2330, 12, false}, {2510, 14, false}, {2520, 30, false}, {2530, 12, false},
                        {2610, 40, false}, {3310, 40, false}, {3410, 16, false}, {3420, 20, true},
                        {3430, 12, false}, {3510, 14, false}, {3520, 10, true},  {3530, 12, false},
                        {4010, 14, false}, {4020, 12, true},  {4030, 16, false}, {4110, 16, false},
                        {4120, 12, true},  {4130, 16, false}, {4510, 14, false}, {4520, 10, true},
                        {4530, 12, false}, {4610, 20, false}, {4620, 14, false}};
    for (const Clip& c : all) clips.push_back({c.id, c.frames, c.loop, false, c.frames, 0});
    return clips;
}

class Dragon : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), dragonClips()};
    LCharacter& me = h.spawn(kDragonTypeId, 0, 1, 0, 1, false);

    void standAt(float x, bool left = false) {
        me.position = {x, 0, me.position.z};
        me.velocity = {};
        setFacingLeft(me, left);
        setIdleAction(me);
        h.idle(0, 4);
        h.run(4);
    }
    // Held in the air at height y (gravity off, so that nothing lands).
    void hangAt(float x, float y) {
        me.position = {x, y, me.position.z};
        me.velocity = {};
        me.gravity = 0;
        setFacingLeft(me, false);
        setFallAction(me);
        h.idle(0, 1);
        h.run(1);
    }
    std::vector<ObjectHandle> owned(ObjectKind kind) const {
        std::vector<ObjectHandle> out;
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (o->isKindOf(kind) && !o->dead && o->owner == me.handle) out.push_back(o->handle);
        return out;
    }
    // Shots (or effects) made since before.
    std::vector<LObject*> madeSince(const std::vector<ObjectHandle>& before,
                                    ObjectKind kind) const {
        std::vector<LObject*> out;
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (o->isKindOf(kind) && !o->dead &&
                std::find(before.begin(), before.end(), o->handle) == before.end())
                out.push_back(o);
        return out;
    }
    // Runs the current action's update as the dispatcher would on the given frames.
    void dispatchOn(int animFrame, int actionFrame) {
        me.frameInfo.frameIndex = std::uint16_t(animFrame);
        me.actionFrame = std::int16_t(actionFrame);
        me.typeOps->run(kOpDispatchAction, me);
    }
    void setGround(bool ground) {
        me.contactFlags = ground ? kContactCollision | kContactOnGround : kContactCollision;
    }
};

// ---------------------------------------------------------------------------------------------
// Handlers.

struct HandlerCase {
    bool (*handler)(LCharacter&);
    bool air;
    KeyBits held, pressed;
    int command;      // a done command record, or -1
    int diveCounter;  // air counter 3 before
    int action;       // 0: nothing starts
    bool facingLeft;
    int diveAfter;  // air counter 3 after
};

// The three handlers as decision tables: exact directions, the air dive's block (air counter 3),
// its setting by 78 and its clearing by a ground command pass that starts nothing.
TEST_F(Dragon, HandlersAsDecisionTables) {
    const auto B = dragon_handleButtonB, A = dragon_handleButtonA, C = dragon_handleCommand;
    const HandlerCase cases[] = {
        {B, false, KEY_LEFT, KEY_B, -1, 0, 132, true, 0},
        {B, false, KEY_RIGHT, KEY_B, -1, 0, 132, false, 0},
        {B, false, 0, KEY_B, -1, 0, 65, false, 0},
        {B, false, KEY_DOWN | KEY_LEFT, KEY_B, -1, 0, 65, true, 0},  // not exact: breath, turned
        {B, false, 0, KEY_B, -1, 1, 65, false, 1},                   // the block is air only
        {B, true, 0, KEY_B, -1, 0, 78, false, 1},
        {B, true, KEY_LEFT, KEY_B, -1, 0, 78, true, 1},
        {B, true, 0, KEY_B, -1, 1, 0, false, 1},
        {A, false, KEY_LEFT, KEY_A, -1, 0, 147, true, 0},
        {A, false, KEY_RIGHT, KEY_A, -1, 0, 147, false, 0},
        {A, false, KEY_DOWN, KEY_A, -1, 0, 156, false, 0},
        {A, false, KEY_UP, KEY_A, -1, 0, 147, false, 0},
        {A, false, 0, KEY_Y, -1, 0, 41, false, 0},
        {A, true, 0, KEY_A, -1, 0, 174, false, 0},
        {A, true, 0, KEY_A, -1, 1, 0, false, 1},
        {A, true, 0, KEY_Y, -1, 0, 0, false, 0},
        {C, false, 0, KEY_B, kCmdDownLeft, 1, 191, true, 1},
        {C, false, 0, KEY_A, kCmdDownRight, 1, 191, false, 1},
        {C, false, 0, KEY_A, kCmdDownDown, 0, 186, false, 0},
        {C, false, 0, KEY_A, kCmdLeftLeft, 1, 0, false, 0},  // nothing: the counter clears
        {C, false, 0, 0, -1, 1, 0, false, 0},
        {C, true, 0, KEY_A, kCmdLeftLeft, 0, 217, true, 0},
        {C, true, 0, KEY_B, kCmdRightRight, 0, 217, false, 0},
        {C, true, 0, KEY_B, kCmdDownDown, 0, 221, false, 0},
        {C, true, 0, KEY_B, kCmdDownDown, 1, 0, false, 1},  // blocked, no burst: kept
        {C, true, 0, KEY_B, kCmdDownLeft, 0, 0, false, 0},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (t.handler == B   ? "B"
                         : t.handler == A ? "A"
                                          : "command")
                     << (t.air ? " air" : " ground") << " held " << t.held << " pressed "
                     << t.pressed << " command " << t.command << " counter " << t.diveCounter);
        me.position = {0, t.air ? 3.0f : 0, me.position.z};
        setFacingLeft(me, false);
        if (t.air)
            setFallAction(me);
        else
            setIdleAction(me);
        dragonDiveCounter(me) = std::int16_t(t.diveCounter);
        readyHandlerCall(me, t.air, t.held, t.pressed, t.command);
        const int before = me.actionNumber;
        EXPECT_EQ(t.handler(me), t.action != 0);
        EXPECT_EQ(int(me.actionNumber), t.action != 0 ? t.action : before);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        EXPECT_EQ(dragonDiveCounter(me), t.diveAfter);
        if (t.command >= 0) {
            EXPECT_EQ(me.commands[std::size_t(t.command)].done, t.action ? 0 : 1);
        }
    }
}

// In the air with burst mode on, a command pass that starts nothing lifts the dive's block.
TEST_F(Dragon, BurstModeLiftsTheAirBlock) {
    me.position.y = 3;
    setFallAction(me);
    setGround(false);
    dragonDiveCounter(me) = 1;
    me.pad = {0, KEY_A, 0};
    EXPECT_FALSE(dragon_handleCommand(me));
    EXPECT_EQ(dragonDiveCounter(me), 1);
    me.skillActive = kSkillPlain;
    EXPECT_FALSE(dragon_handleCommand(me));
    EXPECT_EQ(dragonDiveCounter(me), 0);
}

// ---------------------------------------------------------------------------------------------
// The breath table.

struct BreathRow {
    int frame;
    float a, b, degrees;
};
constexpr BreathRow kBreathRows[] = {
    {44, 1.8f, 2.8f, 20}, {46, 1.9f, 2.6f, 25}, {48, 1.9f, 2.5f, 30}, {50, 1.8f, 2.4f, 35},
    {52, 1.7f, 2.3f, 40}, {54, 1.5f, 2.2f, 45}, {56, 1.3f, 2.1f, 50}, {58, 1.1f, 2.0f, 55}};

// Each flare of the breath leaves on its frame from its own point (scaled by the dragon's size,
// mirrored when it faces left) at its own angle below the horizontal, for one MP each.
TEST_F(Dragon, BreathFlaresFollowTheTable) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        standAt(1.0f, left);
        me.maxMp = 999;
        me.mp = 100;
        start(me, startAction65Anim2010TurnStop);
        setGround(true);
        me.pad = {};
        int frame = 0;
        for (const BreathRow& r : kBreathRows) {
            dispatchOn(r.frame - 1, frame++);  // the frame before: nothing
            me.position.y = 0;
            const std::vector<ObjectHandle> before = owned(ObjectKind::Shot);
            dispatchOn(r.frame, frame++);
            const std::vector<LObject*> made = madeSince(before, ObjectKind::Shot);
            ASSERT_EQ(made.size(), 1u) << r.frame;
            const LShot& s = *static_cast<LShot*>(made[0]);
            const float side = left ? -1.0f : 1.0f;
            EXPECT_FLOAT_EQ(s.position.x, 1.0f + side * r.a * 2) << r.frame;
            EXPECT_NEAR(s.position.y, r.b * 2, 0.016f) << r.frame;  // the probe dips 0.015
            const float t = r.degrees * kPi / 180;
            const LAngles want = vectorToAngles(side * std::cos(t), -std::sin(t), 0);
            EXPECT_NEAR(s.pitch, want.pitch, 1e-5f) << r.frame;
            EXPECT_NEAR(s.yaw, want.yaw, 1e-5f) << r.frame;
            me.position.y = 0;
        }
        EXPECT_EQ(me.mp, 100 - 8);
        for (ObjectHandle s : owned(ObjectKind::Shot)) lookupObject(s)->state = 3;
        setIdleAction(me);
        h.run(2);
    }
}

// Run through the harness: eight flares for eight MP and the fire sound once, at time rate 2 too
// (two runs of the update a step); with 3 MP the breath stops firing after three flares
// and the action still plays to its recovery.
TEST_F(Dragon, BreathStopsFiringWhenMpRunsOut) {
    for (float rate : {1.0f, 2.0f}) {
        for (int mp : {50, 3}) {
            SCOPED_TRACE(::testing::Message() << "rate " << rate << " mp " << mp);
            standAt(0);
            me.maxMp = 999;
            me.mp = std::int16_t(mp);
            me.timeScale = rate;
            const std::size_t sounds = h.records().size();
            h.press(0, KEY_B);
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 65; }, 5));
            int made = 0;
            while (me.actionNumber == 65 && h.stepCount() < 10000) {
                const std::vector<ObjectHandle> now = owned(ObjectKind::Shot);
                h.step();
                made += int(madeSince(now, ObjectKind::Shot).size());
            }
            EXPECT_EQ(made, mp >= 8 ? 8 : mp);
            EXPECT_EQ(me.mp, mp >= 8 ? mp - 8 : 0);
            EXPECT_TRUE(me.actionNumber == 66 || me.actionNumber == 1) << me.actionNumber;
            int fire = 0;
            for (std::size_t i = sounds; i < h.records().size(); ++i)
                fire += h.records()[i].what == "sound 67";
            EXPECT_EQ(fire, 1);
            me.timeScale = 1;
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }, 60));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// MP-gated moves.

struct CastCase {
    const char* name;
    const LStart* leadIn;  // started from standing or hanging in the air
    bool air;
    int castAction;
    int price;
    ObjectKind kind;  // what the cast makes
};

const CastCase kCasts[] = {
    {"aura", &startAction132Anim2310TurnStop, false, 133, 100, ObjectKind::Shot},
    {"guide beam", &startAction191Anim3510TurnStop, false, 192, 100, ObjectKind::Shot},
    {"flare stream", &startAction174Anim4110TurnStop, true, 175, 200, ObjectKind::Shot},
    {"air beam", &startAction217Anim4510TurnStop, true, 218, 100, ObjectKind::Shot},
    {"volley", &startAction221Anim4610TurnStop, true, 222, 200, ObjectKind::Shot},
};

// Enough MP: the price is paid exactly once (time rates 1 and 2) and one shot leaves; one MP
// short: the move plays, nothing leaves and nothing is paid.
TEST_F(Dragon, EveryMpMovePaysOnceAndNothingWhenShort) {
    for (const CastCase& t : kCasts) {
        for (float rate : {1.0f, 2.0f}) {
            for (int spare : {5, -1}) {
                SCOPED_TRACE(::testing::Message()
                             << t.name << " rate " << rate << " spare " << spare);
                if (t.air)
                    hangAt(0, 6);
                else
                    standAt(0);
                me.maxMp = 999;
                me.mp = std::int16_t(t.price + spare);
                const std::vector<ObjectHandle> before = owned(t.kind);
                me.timeScale = rate;
                start(me, *t.leadIn);
                ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == t.castAction; }, 80));
                h.run(8);
                const int paid = t.price + spare - me.mp;
                EXPECT_EQ(paid, spare >= 0 ? t.price : 0);
                EXPECT_EQ(int(madeSince(before, t.kind).size() > 0), spare >= 0 ? 1 : 0);
                me.timeScale = 1;
                for (ObjectHandle s : owned(ObjectKind::Shot)) lookupObject(s)->state = 3;
                me.gravity = 0.01f;
                me.position.y = 0;
                setIdleAction(me);
                h.run(2);
            }
        }
    }
}

// The cast's update run three times on its frame (a held frame, or the second run of a step at
// time rate 2) pays once.
TEST_F(Dragon, RepeatedCastingFramePaysOnce) {
    struct FrameCase {
        LStart action;
        bool air;
        int price;
    };
    const FrameCase cases[] = {{{133, 2320, kStartAlways}, false, 100},
                               {{192, 3520, kStartAlways}, false, 100},
                               {{175, 4120, kStartAlways}, true, 200},
                               {{218, 4520, kStartAlways}, true, 100}};
    for (const FrameCase& t : cases) {
        SCOPED_TRACE(t.action.action);
        me.maxMp = 999;
        me.mp = 500;
        me.position = {0, t.air ? 4.0f : 0, me.position.z};
        start(me, t.action);
        setGround(!t.air);
        me.pad = {};
        for (int run = 0; run < 3; ++run) {
            dispatchOn(1, 1);
            me.position.y = t.air ? 4.0f : 0;
        }
        EXPECT_EQ(me.mp, 500 - t.price);
        for (ObjectHandle s : owned(ObjectKind::Shot)) lookupObject(s)->state = 3;
        setIdleAction(me);
        h.run(2);
    }
}

// ---------------------------------------------------------------------------------------------
// The hover stream and the swoop.

// 174, 175 and 176 hold the height with gravity on and move only by the held direction (the
// walk speed times the Speed factor a step); the stream lasts 240 action frames, then 176 and
// the fall.
TEST_F(Dragon, HoverStreamHoldsItsHeightAndDriftsByTheHeldDirection) {
    hangAt(0, 6);
    me.gravity = 0.01f;
    me.maxMp = 999;
    me.mp = 300;
    me.pad = {};
    ASSERT_TRUE(dragon_handleButtonA((me.pad = {0, KEY_A, 0}, me)));
    ASSERT_EQ(me.actionNumber, 174);
    const float y = me.position.y;
    const float w = me.typeParam->walkSpeed * speedFactor(me);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 175; }, 40));
    h.step();
    EXPECT_FLOAT_EQ(me.position.y, y);
    EXPECT_EQ(me.mp, 100);
    const float x0 = me.position.x;
    h.hold(0, KEY_RIGHT, 30);
    h.run(30);
    EXPECT_NEAR(me.position.x - x0, 30 * w, 1e-3f);
    h.hold(0, KEY_LEFT | KEY_RIGHT, 10);  // both held: no drift
    h.run(10);
    EXPECT_NEAR(me.position.x - x0, 30 * w, 1e-3f);
    EXPECT_FLOAT_EQ(me.position.y, y);
    EXPECT_EQ(me.actionNumber, 175);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 176; }, 240));
    EXPECT_GE(me.actionFrame, 0);
    EXPECT_FLOAT_EQ(me.position.y, y);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 15; }, 40));
    EXPECT_EQ(me.mp, 100);
}

struct SwoopCase {
    float startY;
    bool byHeight;  // ends by climbing above its end height (else at action frame 48)
    float endAbove;
};

// Begun below 2 the swoop ends once the dragon climbs above 2; higher, once it climbs back above
// its start height; never later than action frame 48.
TEST_F(Dragon, SwoopEndsByHeightOrAtFrame48) {
    const SwoopCase cases[] = {{1.0f, true, 2.0f}, {4.0f, true, 4.0f}, {1.0f, false, 0}};
    for (const SwoopCase& t : cases) {
        SCOPED_TRACE(t.startY);
        hangAt(0, t.startY);
        me.gravity = t.byHeight ? 0.02f : 0.0f;  // without gravity it only sinks
        start(me, startAction78Anim4010AlwaysTurnStop);
        me.pad = {};
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 79; }, 30));
        EXPECT_LT(wordFloat(me.work.float2), t.startY < 2 ? 2.1f : 0);
        float lowest = me.position.y;
        int frames = 0;
        while (me.actionNumber == 79 && frames < 100) {
            h.step();
            lowest = std::min(lowest, me.position.y);
            ++frames;
        }
        EXPECT_EQ(me.actionNumber, 80);
        EXPECT_LT(lowest, t.startY);  // it dipped first
        if (t.byHeight) {
            EXPECT_GT(me.position.y, t.endAbove);
            EXPECT_LT(frames, 48);
        } else {
            EXPECT_LE(frames, 49);
            EXPECT_GE(frames, 47);
        }
        const bool wasLeft = me.facingLeft();
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 80; }, 30));
        EXPECT_NE(me.facingLeft(), wasLeft);  // 80 turns the dragon round
        me.position.y = 0;
        me.gravity = 0.01f;
        h.run(4);
    }
}

// ---------------------------------------------------------------------------------------------
// Tail slams.

// Both slams put their ring three scale units behind the dragon on frame 30; 156 is armoured,
// the quick recovery (95) is not.
TEST_F(Dragon, TailSlamRingLiesBehindTheDragon) {
    for (bool left : {false, true}) {
        for (int action : {95, 156}) {
            SCOPED_TRACE(::testing::Message() << action << (left ? " left" : " right"));
            standAt(0, left);
            const LStart s{std::uint16_t(action), std::uint16_t(action == 95 ? 3310 : 2610),
                           kStartAlways};
            start(me, s);
            setGround(true);
            me.pad = {};
            me.statusGuards = 0;
            dispatchOn(29, 29);
            EXPECT_EQ((me.statusGuards & kGuardSuperArmour) != 0, action == 156);
            std::vector<ObjectHandle> had;
            for (LObject* o : madeSince({}, ObjectKind::Effect)) had.push_back(o->handle);
            dispatchOn(30, 30);
            const std::vector<LObject*> made = madeSince(had, ObjectKind::Effect);
            ASSERT_EQ(made.size(), 1u);
            EXPECT_FLOAT_EQ(static_cast<LEffect*>(made[0])->position.x, left ? 6.0f : -6.0f);
            setIdleAction(me);
            h.run(2);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Think.

struct ThinkCase {
    const char* name;
    float d, dy, dz;
    bool air;
    int mp;
    KeyBits held, pressed;
    int command;  // the done byte written, or -1
};

// The rules with every chance passing (aggressiveness 10): the first that holds writes the pad.
TEST_F(Dragon, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kDragonTypeId, kControllerNone, 2, 5, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 10;
    const ThinkCase cases[] = {
        {"beam", 5, 0, 0, false, 100, KEY_UP, KEY_B, kCmdDownRight},
        {"beam without MP: breath", 5, 0, 0, false, 99, 0, KEY_B, -1},
        {"tail slam behind", -2, 0, 0, false, 0, KEY_DOWN, KEY_A, -1},
        {"orb near", 2, 0, 0, false, 100, KEY_RIGHT, KEY_B, -1},
        {"roar near", 2, 0, 0, false, 0, KEY_UP, KEY_B, kCmdDownDown},
        {"roar across lanes", 2, 0, 6, false, 0, KEY_UP, KEY_B, kCmdDownDown},
        {"beyond the lanes: nothing", 2, 0, 9, false, 500, KEY_UP, 0, -1},
        {"far: nothing", 9, 0, 0, false, 500, KEY_UP, 0, -1},
        {"too far behind", -5, 0, 0, false, 0, KEY_UP, 0, -1},
        {"air dive", 5, 0, 0, true, 0, 0, KEY_B, -1},
        {"air: nothing far", 9, 0, 0, true, 500, KEY_UP, 0, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(t.name);
        me.position = {0, t.air ? 3.0f : 0, 0};
        setFacingLeft(me, false);
        setGround(!t.air);
        me.mp = t.mp;
        target.position = {t.d, me.position.y + t.dy, t.dz};
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        me.typeOps->run(kOpComputerThink, me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        for (int r = 0; r < kCommandRecordCount; ++r)
            EXPECT_EQ(me.commands[std::size_t(r)].done, r == t.command ? 1 : 0) << r;
    }
}

// Rules the first rows shadow, reached with the earlier rows' chances off: the table's later
// rows, one at a time.
TEST_F(Dragon, LaterThinkRowsWriteTheirPads) {
    LCharacter& target = h.spawn(kDragonTypeId, kControllerNone, 2, 5, 1, true);
    me.ai.aiTarget = target.handle;
    struct Row {
        std::uint8_t id;
        float d, dy;
        bool air;
        int mp;
        KeyBits held, pressed;
        int command;
    };
    const Row rows[] = {
        {6, 2, 0, false, 0, 0, KEY_A, -1},
        {7, 4, 0, false, 0, 0, KEY_B, -1},
        {8, 2, 0, false, 0, 0, KEY_Y, -1},
        {10, 2, 2, true, 200, 0, KEY_B, -1},
        {11, 2, 0, true, 100, KEY_UP, KEY_A, kCmdRightRight},
        {12, 2, 2, true, 200, KEY_UP, KEY_A, kCmdDownDown},
    };
    const LThinkRules rules = dragonThinkRules();
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.id));
        me.position = {0, r.air ? 3.0f : 0, 0};
        setFacingLeft(me, false);
        setGround(!r.air);
        me.mp = r.mp;
        target.position = {r.d, me.position.y + r.dy, 0};
        // Only this row may pass: run it alone with its chance forced.
        const LThinkRule* rule = nullptr;
        for (const LThinkRule& x : rules)
            if (x.id == r.id) rule = &x;
        ASSERT_NE(rule, nullptr);
        me.ai.aggressiveness = 10;
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& c : me.commands) c.done = 0;
        ASSERT_TRUE(runThinkRules(me, {rule, 1}, kThinkAnywhere));
        EXPECT_EQ(me.pad.pressed, r.pressed);
        EXPECT_EQ(me.pad.held, r.held);
        if (r.command >= 0) {
            EXPECT_EQ(me.commands[std::size_t(r.command)].done, 1);
        }
    }
}

// A computer dragon under a fixed seed fights a dummy with its own actions.
TEST_F(Dragon, ComputerDragonUsesItsOwnActions) {
    const auto [dummy, cpu] = h.computerAgainstDummy(kDragonTypeId, -1.0f, kDragonTypeId, 3.0f);
    h.run(300);
    const std::vector<int> actions = h.actions(2);
    EXPECT_TRUE(containsActionFrom(actions, 65)) << ::testing::PrintToString(actions);
}

}  // namespace

}  // namespace dragon_test
