// The daemon in the fight harness: its handlers as a table, armour through its own
// actions only, the leap and the hop back, the MP-priced specials paying once (at time rates 1, 2
// and 0.75, where frames are held or stepped over) and nothing when short, and its think rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/daemon.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/iruda.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace daemon_test {
namespace {

// The specials' animations last long enough for their orbs, and the strike for its rings.
std::vector<FightClip> daemonClips() {
    return {{2210, 50, false, true},
            {2410, 70},
            {2510, 36},
            {2610, 54},
            {3430, 54},
            {3510, 54},
            {2320, 16, true},
            {2330, 16, true},
            {2520, 16, true},
            {2620, 16, true},
            {3420, 16, true},
            {3520, 16, true}};
}

class Daemon : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), daemonClips()};
    LCharacter& me = h.spawn(kDaemonTypeId, 0, 1, 0, 1, false);
    std::set<ObjectHandle> seenShots;

    void standAgain() {
        clearShots();
        setIdleAction(me);
        me.contactFlags = kContactCollision | kContactOnGround;
        me.position = {0, 0, me.position.z};
        me.velocity = {};
        for (CommandRecord& r : me.commands) r.done = 0;
    }
    // Ends every live shot, so that what earlier moves left behind is not counted.
    void clearShots() {
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot)) killObject(o);
        seenShots.clear();
    }
    // Every shot alive now, remembered, so that ended shots still count.
    void noteShots() {
        for (const LObject* o = h.world.objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot)) seenShots.insert(o->handle);
    }
    // Steps until the daemon stands again; the new shots made on the way.
    int runToIdle(int max = 400) {
        noteShots();
        const std::size_t before = seenShots.size();
        for (int i = 0; i < max && me.actionNumber != kActIdle; ++i) {
            h.step();
            noteShots();
        }
        EXPECT_EQ(me.actionNumber, kActIdle);
        return int(seenShots.size() - before);
    }
};

// Direction tests are exact; B works in the air too; the stream takes the down diagonals on the
// ground and the double taps in the air, the rising jump down-down anywhere.
TEST_F(Daemon, HandlersAsADecisionTable) {
    const HandlerCase cases[] = {
        {kOpButtonB, KEY_LEFT, KEY_B, false, -1, 132, true},
        {kOpButtonB, KEY_RIGHT, KEY_B, false, -1, 132, false},
        {kOpButtonB, KEY_DOWN, KEY_B, false, -1, 137, false},
        {kOpButtonB, KEY_DOWN | KEY_LEFT, KEY_B, false, -1, 65, true},
        {kOpButtonB, 0, KEY_B, false, -1, 65, false},
        {kOpButtonB, KEY_LEFT, KEY_B, true, -1, 132, true},
        {kOpButtonA, KEY_LEFT, KEY_A, false, -1, 147, true},
        {kOpButtonA, KEY_RIGHT, KEY_A, false, -1, 147, false},
        {kOpButtonA, KEY_DOWN, KEY_A, false, -1, 156, false},
        {kOpButtonA, KEY_UP, KEY_A, false, -1, 142, false},
        {kOpButtonA, 0, KEY_Y, false, -1, 41, false},
        {kOpButtonY, 0, KEY_B, false, kCmdDownLeft, 191, true},
        {kOpButtonY, 0, KEY_A, false, kCmdDownRight, 191, false},
        {kOpButtonY, 0, KEY_A, true, kCmdLeftLeft, 191, true},
        {kOpButtonY, 0, KEY_B, true, kCmdRightRight, 191, false},
        {kOpButtonY, 0, KEY_B, true, kCmdDownLeft, 0, false},
        {kOpButtonY, 0, KEY_B, false, kCmdLeftLeft, 0, false},
        {kOpButtonY, 0, KEY_B, false, kCmdDownDown, 186, false},
        {kOpButtonY, 0, KEY_A, true, kCmdDownDown, 186, false},
        {kOpButtonY, 0, KEY_Y, false, kCmdDownDown, 0, false},
    };
    expectHandlerCases(cases, [&]() -> LCharacter& {
        standAgain();
        return me;
    });
}

// An iruda's chain lands on the daemon: during the daemon's own action (the orb wind-up, 156) it
// takes the damage and plays on; standing (a common action) it reacts.
TEST_F(Daemon, ArmouredOnlyThroughItsOwnActions) {
    setFacingLeft(me, true);
    me.position.x = 0.6f;
    h.spawn(kIrudaTypeId, 1, 2, -0.4f, 1, false);
    for (const bool own : {true, false}) {
        SCOPED_TRACE(own);
        standAgain();
        me.position.x = 0.6f;
        me.hp = me.maxHp;
        if (own) start(me, startAction156Anim2610TurnStop);
        const std::size_t from = h.actions(0).size();
        for (int i = 0; i < 30; ++i) {
            h.press(1, KEY_B);
            h.idle(1, 2);
        }
        h.run(90);
        EXPECT_LT(me.hp, me.maxHp);
        const std::vector<int> all = h.actions(0);
        const std::vector<int> run(all.begin() + std::ptrdiff_t(from), all.end());
        const bool reacted =
            std::any_of(run.begin(), run.end(), [](int a) { return a != kActIdle && a < 65; });
        EXPECT_EQ(reacted, !own) << ::testing::PrintToString(run);
        if (own) EXPECT_GE(me.actionNumber, 156);
    }
}

// The leap rises, falls and lands ahead, then stands; the hop back of 189 moves away from the
// facing (toward +x facing left).
TEST_F(Daemon, LeapChainsToItsLandingAndTheHopBackMovesBackward) {
    me.pad = {KEY_RIGHT, KEY_B, 0};
    ASSERT_TRUE(daemon_handleButtonB(me));
    runToIdle();
    EXPECT_TRUE(containsRun(h.actions(0), {132, 133, 134, 135, 136, 1}))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_GT(me.position.x, 1.0f);

    standAgain();
    setFacingLeft(me, true);
    daemon_startHopBack189(me);
    EXPECT_GT(me.velocity.x, 0);
    EXPECT_GT(me.velocity.y, 0);
    runToIdle();
    EXPECT_GT(me.position.x, 0.1f);
}

struct SpecialCase {
    int slot;  // 5 A, 6 command
    KeyBits held, pressed;
    int command;
    int price;
    int shotsWhenPaid;  // at least this many new shots
};

// The guide beam (100 MP), the multi-exploding flare (200) and the flare stream (200) pay their
// exact price once, at time rates 1, 2 and 0.75, and fire; one MP short they play without a shot.
TEST_F(Daemon, SpecialsPayTheirPriceOnceAndNothingWhenShort) {
    const SpecialCase specials[] = {{5, KEY_DOWN, KEY_A, -1, kDaemonGuideBeamMp, 1},
                                    {6, 0, KEY_B, kCmdDownDown, kDaemonMultiFlareMp, 1},
                                    {6, 0, KEY_B, kCmdDownRight, kDaemonFlareStreamMp, 1}};
    for (const SpecialCase& s : specials)
        for (float rate : {1.0f, 2.0f, 0.75f})
            for (int mp : {s.price + 30, s.price - 1}) {
                SCOPED_TRACE(::testing::Message()
                             << s.price << " " << s.command << " rate " << rate << " mp " << mp);
                standAgain();
                me.maxMp = 1000;
                me.mp = std::int16_t(mp);
                me.timeScale = rate;
                if (s.command >= 0) me.commands[s.command].done = 1;
                me.pad = {s.held, s.pressed, 0};
                ASSERT_TRUE(s.slot == 5 ? daemon_handleButtonA(me) : daemon_handleCommand(me));
                const int shots = runToIdle(600);
                const bool paid = mp >= s.price;
                EXPECT_EQ(me.mp, paid ? mp - s.price : mp);
                if (paid)
                    EXPECT_GE(shots, s.shotsWhenPaid);
                else
                    EXPECT_EQ(shots, 0);
                me.timeScale = 1;
            }
}

// 148 fires a streak flare on action frames 4, 8, ..., 60 while MP lasts, 1 MP each: fifteen
// with MP to spare at every time rate, three with 3 MP, none with 0.
TEST_F(Daemon, StreakFlaresFireOnEveryFourthFrameWhileMpLasts) {
    struct Case {
        int mp;
        float rate;
        int flares;
    };
    for (const Case k : {Case{100, 1.0f, 15}, Case{100, 2.0f, 15}, Case{100, 0.75f, 15},
                         Case{3, 1.0f, 3}, Case{0, 1.0f, 0}}) {
        SCOPED_TRACE(::testing::Message() << k.mp << " at " << k.rate);
        standAgain();
        me.maxMp = 1000;
        me.mp = std::int16_t(k.mp);
        me.timeScale = k.rate;
        me.pad = {KEY_RIGHT, KEY_A, 0};
        ASSERT_TRUE(daemon_handleButtonA(me));
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 148; }, 100));
        noteShots();
        const std::size_t before = seenShots.size();
        while (me.actionNumber == 148) {
            h.step();
            noteShots();
        }
        EXPECT_EQ(me.actionNumber, 149);
        EXPECT_EQ(int(seenShots.size() - before), k.flares);
        EXPECT_EQ(me.mp, k.mp - k.flares);
        runToIdle();
        me.timeScale = 1;
    }
}

// The stamp holds the daemon down until its dust on frame 52, then hops 1.8 on frames 53 to 58
// and falls from there when the animation ends.
TEST_F(Daemon, StampHopsAfterItsDust) {
    me.pad = {KEY_DOWN, KEY_B, 0};
    ASSERT_TRUE(daemon_handleButtonB(me));
    float top = 0;
    while (me.actionNumber == 137) {
        h.step();
        top = std::max(top, me.position.y);
    }
    EXPECT_NEAR(top, 1.8f, 0.3f);
    runToIdle();
    EXPECT_TRUE(containsRun(h.actions(0), {137, kActAirborne}))
        << ::testing::PrintToString(h.actions(0));
}

struct ThinkCase {
    float targetX, targetZ;
    int mp;
    bool faceLeft;
    KeyBits held, pressed;
    int command;  // the record whose done byte is set, -1 none
};

// The rules with every chance passing (aggressiveness 11): the stream with 200 MP at 4 to 12 (the
// diagonal of the facing, held kept), the stamp below 3, the beam with 100 MP at 3 to 8, the leap
// at 6 to 12 and the volley below 6 (both holding the facing), nothing behind, across lanes or
// beyond 12.
TEST_F(Daemon, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kDaemonTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 11;
    const float z = target.position.z;
    const ThinkCase cases[] = {
        {5, z, 200, false, KEY_UP, KEY_B, kCmdDownRight},
        {-5, z, 200, true, KEY_UP, KEY_B, kCmdDownLeft},
        {1, z, 0, false, KEY_DOWN, KEY_B, -1},
        {4, z, 100, false, KEY_DOWN, KEY_A, -1},
        {7, z, 0, false, KEY_RIGHT, KEY_B, -1},
        {-7, z, 0, true, KEY_LEFT, KEY_B, -1},
        {4, z, 0, false, KEY_RIGHT, KEY_A, -1},
        {-1, z, 0, false, KEY_UP, 0, -1},
        {13, z, 500, false, KEY_UP, 0, -1},
        {1, z + 1.6f, 0, false, KEY_UP, 0, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.targetX << " mp " << t.mp);
        target.position = {t.targetX, 0, t.targetZ};
        me.mp = std::int16_t(t.mp);
        me.maxMp = 1000;
        setFacingLeft(me, t.faceLeft);
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        daemon_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.pad.held, t.held);
        for (int record : {kCmdDownLeft, kCmdDownRight, kCmdDownDown})
            EXPECT_EQ(me.commands[record].done, record == t.command ? 1 : 0) << record;
    }
    me.ai.aggressiveness = 0;  // no chance passes
    target.position = {1, 0, z};
    me.pad = {};
    daemon_think(me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

// A computer daemon under a fixed seed fights a dummy with its own actions and hurts it.
TEST_F(Daemon, ComputerDaemonAttacksADummy) {
    LCharacter& dummy = h.spawn(kIrudaTypeId, kControllerNone, 2, 2.0f, 1, true);
    LCharacter& cpu = h.spawn(kDaemonTypeId, 5, 3, 0.5f, 1, false);
    cpu.ai.aiTarget = dummy.handle;
    cpu.ai.aggressiveness = 1;
    h.run(400);
    const std::vector<int> actions = h.actions(2);
    EXPECT_TRUE(std::any_of(actions.begin(), actions.end(), [](int a) { return a >= 65; }))
        << ::testing::PrintToString(actions);
    EXPECT_LT(dummy.hp, dummy.maxHp);
}

}  // namespace

}  // namespace daemon_test
