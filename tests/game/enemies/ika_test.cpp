// The squid bosses in the fight harness: the kunai fan's slot bookkeeping
// step by step (renewal, launch and respawn, burst mode, scatter on defeat, the end with a
// removed boss), the five-hit chain, the ink's price, the teleport, the handlers as decision
// tables, the think rules, and the second form's hover dive, victim blast and counter stance.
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
#include "game/actions/shared_starts.h"
#include "game/actions/start_descriptor.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/ika.h"
#include "game/enemies/ika_fan.h"
#include "game/enemies/ika_local.h"
#include "game/enemies/ika_think.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_handle.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_think.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace ika_test {
namespace {

// Clips long enough for every frame the updates key to.
std::vector<FightClip> ikaClips() {
    return {{2210, 24, false, false, 20, 0xe0}, {2510, 30, false, false, 26, 0xe0},
            {3410, 50, false, false, 48, 0xe0}, {3510, 24, false, true, 20, 0xe0},
            {4410, 30, false, false, 28, 0},    {4710, 20, false, false, 18, 0},
            {2310, 20, false, false, 20, 0},    {4110, 8, false, false, 8, 0}};
}

class IkaBase : public ::testing::Test {
protected:
    MemoryEffectTextures textures;
    FightHarness h{enemyTypeRows(), ikaClips()};

    // Live kunai markers (held or flying) whose owner is the handle.
    static std::vector<LEffect*> markersOf(ObjectHandle owner) {
        std::vector<LEffect*> out;
        for (LObject* o = stageWorld().objects.head; o; o = o->next) {
            LEffect* e = asEffect(o);
            if (e && !e->dead && e->state < 3 && e->update == updateKunaiEffect &&
                e->owner == owner)
                out.push_back(e);
        }
        return out;
    }
    // Every marker object of any owner, finishing ones too.
    static int allMarkers() {
        int n = 0;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (LEffect* e = asEffect(o); e && !e->dead && e->update == updateKunaiEffect) ++n;
        return n;
    }
    static int shotsNamed(const char* name) {
        int n = 0;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (!o->dead && o->isKindOf(ObjectKind::Shot) && std::strcmp(o->name, name) == 0) ++n;
        return n;
    }
    // The fan's books: every live held marker of the boss sits in exactly one slot, no two slots
    // name the same marker, and a slot's live marker is the boss's.
    static void expectFanBooks(const LCharacter& boss, int step) {
        std::set<ObjectHandle> inSlots;
        for (int i = 0; i < kIkaMarkerSlots; ++i) {
            LEffect* m = ikaMarker(boss, i);
            if (!m) continue;
            EXPECT_EQ(m->owner, boss.handle) << "step " << step << " slot " << i;
            EXPECT_TRUE(inSlots.insert(m->handle).second) << "step " << step << " slot " << i;
        }
        for (LEffect* m : markersOf(boss.handle))
            if (m->valueShort(0) == 0)
                EXPECT_EQ(inSlots.count(m->handle), 1u)
                    << "step " << step << ": a held marker in no slot";
    }
    // Steps n times, checking the books after each.
    void runChecked(const LCharacter& boss, int n) {
        for (int i = 0; i < n; ++i) {
            h.step();
            expectFanBooks(boss, h.stepCount());
        }
    }
    static int liveSlots(const LCharacter& boss) {
        int n = 0;
        for (int i = 0; i < kIkaMarkerSlots; ++i) n += ikaMarkerLive(boss, i) ? 1 : 0;
        return n;
    }
};

class Ika : public IkaBase {
protected:
    LCharacter& me = h.spawn(kIkaTypeId, 0, 1, 4.0f, 1, false);

    // The fan renewed by the ground A with down held (156).
    void renewFan() {
        h.idle(0, 2);
        h.press(0, KEY_DOWN | KEY_A);
        runChecked(me, 30);
        ASSERT_EQ(liveSlots(me), 8);
    }
    bool runUntil(const std::function<bool()>& done, int max = 300) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            h.step();
            expectFanBooks(me, h.stepCount());
        }
        return done();
    }
};

// A renewal over a live fan finishes every old marker before eight new ones take the slots, and
// a second renewal leaves no old marker behind.
TEST_F(Ika, RenewalReplacesTheWholeFan) {
    renewFan();
    std::set<ObjectHandle> first;
    for (int i = 0; i < kIkaMarkerSlots; ++i) first.insert(me.typeWork.handles[std::size_t(i)]);
    h.press(0, KEY_DOWN | KEY_A);
    runChecked(me, 30);
    EXPECT_EQ(liveSlots(me), 8);
    EXPECT_EQ(markersOf(me.handle).size(), 8u);
    for (int i = 0; i < kIkaMarkerSlots; ++i)
        EXPECT_EQ(first.count(me.typeWork.handles[std::size_t(i)]), 0u) << i;
    EXPECT_EQ(allMarkers(), 8);
}

// Held markers hang at their slot's place, behind and ahead of the facing.
TEST_F(Ika, HeldMarkersHangAtTheirPlaces) {
    renewFan();
    const LEffect* m0 = ikaMarker(me, 0);
    const LEffect* m7 = ikaMarker(me, 7);
    ASSERT_TRUE(m0 && m7);
    EXPECT_NEAR(m0->position.x, me.position.x - 0.5f, 1e-4f);  // facing right: behind is -x
    EXPECT_NEAR(m0->position.y, me.position.y + 2.2f, 0.02f);  // placed before the ground test
    EXPECT_NEAR(m0->position.z, me.position.z + 0.3f, 1e-4f);
    EXPECT_NEAR(m7->position.x, me.position.x + 1.1f, 1e-4f);
    EXPECT_NEAR(m7->position.z, me.position.z - 1.2f, 1e-4f);
    EXPECT_NEAR(m7->rotation.z, 4.712389f, 1e-5f);
}

// A launch with markers in slots 2, 5 and 7 fires three rising kunai and refills slots 0, 1 and
// 2 once it is over; one with no marker fires nothing and brings nothing back.
TEST_F(Ika, LaunchSpendsTheLiveMarkersAndRespawnsAsMany) {
    renewFan();
    for (int i : {0, 1, 3, 4, 6}) ikaFinishMarker(*ikaMarker(me, i));
    h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 132; }, 20));
    EXPECT_EQ(shotsNamed("ShouryuKunai"), 3);
    EXPECT_EQ(ikaRespawnCount(me), 3);
    EXPECT_EQ(liveSlots(me), 0);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 132; }, 60));
    runChecked(me, 2);
    EXPECT_TRUE(ikaMarkerLive(me, 0) && ikaMarkerLive(me, 1) && ikaMarkerLive(me, 2));
    EXPECT_EQ(liveSlots(me), 3);
    EXPECT_EQ(ikaRespawnCount(me), 0);
    // The rising kunai end with the launch.
    runChecked(me, 3);
    EXPECT_EQ(shotsNamed("ShouryuKunai"), 0);

    for (int i = 0; i < 3; ++i) ikaFinishMarker(*ikaMarker(me, i));
    runUntil([&] { return me.actionNumber == 1 && onGround(me); }, 200);
    h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 132; }, 20));
    EXPECT_EQ(shotsNamed("ShouryuKunai"), 0);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 132; }, 60));
    runChecked(me, 5);
    EXPECT_EQ(liveSlots(me), 0);
}

// A marker spawned into a slot whose marker still lives finishes that marker first: a respawn
// count over a full fan leaves no orphan behind.
TEST_F(Ika, RespawnIntoAnOccupiedSlotFinishesTheOccupant) {
    renewFan();
    const ObjectHandle old0 = me.typeWork.handles[0];
    setIkaRespawnCount(me, 3);
    runChecked(me, 1);
    EXPECT_NE(me.typeWork.handles[0], old0);
    EXPECT_EQ(lookupObject(old0) ? asEffect(lookupObject(old0))->state : 3, 3);
    runChecked(me, 2);
    EXPECT_EQ(markersOf(me.handle).size(), 8u);
    EXPECT_EQ(allMarkers(), 8);
}

// In burst mode any action but the launches renews all eight on the first step slot 7 is
// empty, even with the other seven live; in a launch it holds the respawn count at 8.
TEST_F(Ika, BurstModeRenewsWhenTheTopSlotIsEmpty) {
    renewFan();
    const ObjectHandle old3 = me.typeWork.handles[3];
    me.mp = me.maxMp = 9999;
    me.skillActive = kSkillPlain;
    ikaFinishMarker(*ikaMarker(me, 7));
    runChecked(me, 1);
    EXPECT_EQ(liveSlots(me), 8);
    EXPECT_NE(me.typeWork.handles[3], old3);
    runChecked(me, 2);
    EXPECT_EQ(allMarkers(), 8);
    h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 132; }, 20));
    EXPECT_EQ(ikaRespawnCount(me), 8);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 132; }, 60));
    runChecked(me, 2);
    EXPECT_EQ(liveSlots(me), 8);
}

// Defeat scatters the fan: each held marker takes its slot's phase, flies off and ends.
TEST_F(Ika, DefeatScattersTheFan) {
    renewFan();
    std::vector<ObjectHandle> fan(me.typeWork.handles.begin(), me.typeWork.handles.begin() + 8);
    setDefeatedAction(me);
    runChecked(me, 1);
    for (int i = 0; i < kIkaMarkerSlots; ++i) {
        const LEffect* m = asEffect(lookupObject(fan[std::size_t(i)]));
        ASSERT_NE(m, nullptr) << i;
        EXPECT_EQ(m->valueShort(0), i + 1) << i;
    }
    // The boss fades and leaves after 61 steps: check the books while it is there.
    for (int i = 0; i < 80; ++i) {
        h.step();
        if (const LCharacter* boss = h.character(0)) expectFanBooks(*boss, h.stepCount());
    }
    EXPECT_EQ(h.character(0), nullptr);
    EXPECT_EQ(allMarkers(), 0);
}

// A boss removed without a defeat (here killed outright, as a script or a leaving does) takes
// its held markers with it.
TEST_F(Ika, NoMarkerOutlivesARemovedBoss) {
    renewFan();
    EXPECT_EQ(allMarkers(), 8);
    killObject(&me);
    h.run(3);
    EXPECT_EQ(allMarkers(), 0);
}

// Action 147 throws only as many of its three kunai as there were markers; 142 throws its one
// even with an empty fan.
TEST_F(Ika, ThrowsSpendTheTopMarkers) {
    renewFan();
    for (int i = 0; i < 6; ++i) ikaFinishMarker(*ikaMarker(me, i));
    h.hold(0, KEY_RIGHT, 8);  // walking, whose windows are open
    h.press(0, KEY_RIGHT | KEY_A);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 147; }, 12));
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 147; }, 60));
    EXPECT_EQ(liveSlots(me), 0);
    int thrown = 0;
    for (const FightRecord& r : h.records()) thrown += r.what == "sound 110" ? 1 : 0;
    EXPECT_EQ(thrown, 1);
    h.idle(0, 5);
    h.run(5);
    h.press(0, KEY_A);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 142; }, 5));
    bool fired = false;
    runUntil(
        [&] {
            fired = fired || shotsNamed("KunaiShot") > 0;
            return me.actionNumber != 142;
        },
        60);
    EXPECT_TRUE(fired);
}

// Against a dummy the chain runs 65, 75, 96, 99, 101, 104: a 65 begun from another action
// starts at step 0, so the hit goes on through its recovery.
TEST_F(Ika, ChainRunsFiveHitsOnHitsAndStopsOnAMiss) {
    h.spawn(kIkaTypeId, kControllerNone, 2, 5.3f, 1, true);
    me.position.x = 4.0f;
    h.idle(0, 2);
    for (int i = 0; i < 150; i += 3) {
        h.press(0, KEY_B);
        h.idle(0, 2);
    }
    h.run(160);
    EXPECT_TRUE(containsRun(h.actions(0), {65, 75, 96, 99, 101, 104}))
        << ::testing::PrintToString(h.actions(0));
}

TEST_F(Ika, ChainEndsInTheRecoveryOnAMiss) {
    h.idle(0, 2);
    for (int i = 0; i < 60; i += 3) {
        h.press(0, KEY_B);
        h.idle(0, 2);
    }
    h.run(60);
    const std::vector<int> actions = h.actions(0);
    EXPECT_TRUE(containsRun(actions, {65, 75})) << ::testing::PrintToString(actions);
    EXPECT_EQ(std::count(actions.begin(), actions.end(), 96), 0);
}

// The ink spray costs exactly 100 once (also at time rate 2, where the charge key may be stepped
// over), and plays without shots when short.
TEST_F(Ika, InkPaysItsPriceOnceAndNothingWhenShort) {
    struct Case {
        int mp;
        float rate;
    };
    for (const Case k : {Case{150, 1.0f}, Case{99, 1.0f}, Case{250, 2.0f}}) {
        SCOPED_TRACE(::testing::Message() << k.mp << " at " << k.rate);
        me.mp = std::int16_t(k.mp);
        me.maxMp = 999;
        me.timeScale = k.rate;
        h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_A);
        ASSERT_TRUE(runUntil([&] { return me.actionNumber == 186; }, 10));
        bool inked = false;
        runUntil(
            [&] {
                inked = inked || shotsNamed("IkaSumiShot") > 0;
                return me.actionNumber != 186;
            },
            80);
        EXPECT_EQ(me.mp, k.mp >= 100 ? k.mp - 100 : k.mp);
        EXPECT_EQ(inked, k.mp >= 100);
        runUntil([&] { return me.actionNumber == 1; }, 80);
        me.timeScale = 1.0f;
        h.idle(0, 30);
        h.run(30);
    }
}

// A player-driven boss does half the damage of a computer-driven one.
TEST_F(Ika, DamageFollowsTheController) {
    EXPECT_EQ(ikaKunaiDamage(me), 10);
    EXPECT_EQ(ikaInkDamage(me), 5);
    me.controller = 5;
    EXPECT_EQ(ikaKunaiDamage(me), 20);
    EXPECT_EQ(ikaInkDamage(me), 10);
}

// Without a lock-on target the teleport's second part moves 4.0 ahead every step.
TEST_F(Ika, TeleportWithoutATargetFliesAhead) {
    h.command(0, {KEY_DOWN, 0, KEY_DOWN}, KEY_A);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 181; }, 40));
    const float x = me.position.x;
    h.step();
    EXPECT_NEAR(me.position.x - x, 4.0f, 1e-4f);
}

// The handlers as decision tables: (ground or air, held, pressed) -> action.
TEST_F(Ika, HandlersPickTheirActions) {
    struct Case {
        bool air;
        KeyBits held, pressed;
        std::uint8_t diveLock;
        std::int16_t teleports;
        std::uint16_t action;
        bool facingLeft;
    };
    const Case cases[] = {
        {false, KEY_LEFT, KEY_B, 0, 0, 137, true},
        {false, KEY_DOWN, KEY_B, 0, 0, 191, false},
        {false, 0, KEY_B, 0, 0, 65, false},
        {true, KEY_LEFT, KEY_B, 0, 0, 79, true},
        {true, KEY_DOWN, KEY_B, 0, 0, 79, false},
        {true, KEY_DOWN, KEY_B, 1, 0, 78, false},
        {true, 0, KEY_B, 0, 0, 78, false},
        {false, KEY_RIGHT, KEY_A, 0, 0, 147, false},
        {false, KEY_DOWN | KEY_LEFT, KEY_A, 0, 0, 156, false},
        {false, 0, KEY_A, 0, 0, 142, false},
        {true, KEY_LEFT, KEY_A, 0, 0, 180, true},
        {true, KEY_LEFT, KEY_A, 0, 1, 83, true},
        {true, KEY_DOWN, KEY_A, 0, 0, 228, false},
        {true, 0, KEY_A, 0, 0, 83, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.air << " " << k.held << " " << k.pressed);
        setIdleAction(me);
        setFacingLeft(me, false);
        me.comboStep = 0;
        if (k.air)
            leaveGround(me);
        else
            me.contactFlags |= kContactOnGround;
        ikaDiveLock(me) = k.diveLock;
        ikaAirTeleports(me) = k.teleports;
        me.pad.held = k.held;
        me.pad.pressed = k.pressed;
        const bool started = ika_handleButtonB(me) || ika_handleButtonA(me);
        EXPECT_TRUE(started);
        EXPECT_EQ(me.actionNumber, k.action);
        EXPECT_EQ(me.facingLeft(), k.facingLeft);
        if (k.action == 180) EXPECT_TRUE(ikaDiveLock(me) == 1 && ikaAirTeleports(me) == 1);
    }
}

// Commands on the ground and in the air; the ground branch without a match clears the dive
// lock and the air counters.
TEST_F(Ika, CommandsAndTheGroundReset) {
    struct Case {
        bool air;
        int command;
        KeyBits button;
        std::uint16_t action;
    };
    const Case cases[] = {{false, kCmdDownLeft, KEY_A, 186}, {false, kCmdDownRight, KEY_B, 221},
                          {false, kCmdDownDown, KEY_A, 180}, {false, kCmdDownDown, KEY_B, 132},
                          {true, kCmdLeftLeft, KEY_A, 212},  {true, kCmdRightRight, KEY_B, 221}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.action);
        setIdleAction(me);
        if (k.air)
            leaveGround(me);
        else
            me.contactFlags |= kContactOnGround;
        me.commands[std::size_t(k.command)].done = 1;
        me.pad.pressed = k.button;
        EXPECT_TRUE(ika_handleCommand(me));
        EXPECT_EQ(me.actionNumber, k.action);
        EXPECT_EQ(me.commands[std::size_t(k.command)].done, 0);
    }
    me.contactFlags |= kContactOnGround;
    ikaDiveLock(me) = 1;
    ikaAirJumps(me) = 1;
    ikaAirTeleports(me) = 1;
    me.pad.pressed = KEY_B;
    EXPECT_FALSE(ika_handleCommand(me));
    EXPECT_EQ(ikaDiveLock(me) + ikaAirJumps(me) + ikaAirTeleports(me), 0);
}

// The think's rules under a fixed seed: with every chance certain, the first rule whose
// distances hold writes the pad.
TEST_F(Ika, ThinkRulesPickByDistance) {
    LCharacter& target = h.spawn(kIkaTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 100.0f;
    struct Case {
        float forward, dz;
        bool air;
        KeyBits held, pressed;
        int command;
    };
    const Case cases[] = {
        {1.0f, 0, false, 0, KEY_B, kCmdDownRight},  // launch and glide
        {3.5f, 0, false, 0, KEY_A, kCmdDownRight},  // ink with MP
        {5.0f, 0, false, 0, KEY_A, -1},             // 142
        {0.5f, 0, true, 0, KEY_B, -1},              // 78
        {2.5f, 0, true, 0, KEY_B, -1},              // 78
        {5.0f, 3.0f, true, KEY_RIGHT, KEY_A, -1},   // teleport
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.forward);
        me.mp = 500;
        me.pad = {};
        for (CommandRecord& r : me.commands) r.done = 0;
        setFacingLeft(me, false);
        if (k.air)
            leaveGround(me);
        else
            me.contactFlags |= kContactOnGround;
        target.position = {me.position.x + k.forward, me.position.y, me.position.z + k.dz};
        EXPECT_TRUE(runIkaThink(me));
        EXPECT_EQ(me.pad.pressed, k.pressed);
        EXPECT_EQ(me.pad.held & kIkaDirections, k.held);
        if (k.command >= 0) EXPECT_EQ(me.commands[std::size_t(k.command)].done, 1);
    }
    me.ai.aiTarget = 0;
    me.pad = {};
    EXPECT_FALSE(runIkaThink(me));
    EXPECT_EQ(me.pad.pressed, 0u);
}

class Ika2 : public IkaBase {
protected:
    LCharacter& me = h.spawn(kIka2TypeId, 0, 1, 4.0f, 1, false);
    bool runUntil(const std::function<bool()>& done, int max = 300) {
        for (int i = 0; i < max; ++i) {
            if (done()) return true;
            h.step();
            expectFanBooks(me, h.stepCount());
        }
        return done();
    }
    void toAir(float y) {
        me.position.y = y;
        setFallAction(me);
        h.step();
    }
};

// The air launch spends the fan, hovers sinking 0.005 a step without respawning, and dives on
// the first finished step with the counter at 60; the dive ends in the slide and the pose.
TEST_F(Ika2, AirLaunchHoversThenDives) {
    ikaRenewFan(me);
    toAir(6.0f);
    h.press(0, KEY_RIGHT | KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 79; }, 5));
    EXPECT_EQ(shotsNamed("ShouryuKunai"), 8);
    EXPECT_EQ(liveSlots(me), 0);
    const float y = me.position.y;
    h.run(10);
    EXPECT_NEAR(y - me.position.y, 0.05f, 1e-4f);
    EXPECT_EQ(liveSlots(me), 0);
    int counter = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (me.actionNumber == 79) counter = me.actionFrame;
            return me.actionNumber == 80;
        },
        80));
    EXPECT_EQ(counter, 60);  // the counter the hover's last update saw
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 84; }, 120));
    EXPECT_TRUE(containsRun(h.actions(0), {79, 80, 81, 82, 84}))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_EQ(liveSlots(me), 8);  // respawned once the launch was over
    // Nobody was struck: no explosion, and the pose ends after 30 counted steps.
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1; }, 80));
    EXPECT_EQ(shotsNamed("EXplosionShot"), 0);
}

// B pressed with the counter at 30 or more, once the hover's animation is over, dives at once.
TEST_F(Ika2, BDivesFromThirtyOn) {
    toAir(6.0f);
    h.press(0, KEY_RIGHT | KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 79; }, 5));
    ASSERT_TRUE(runUntil([&] { return me.actionFrame >= 31; }, 40));
    h.press(0, KEY_B);
    h.step();
    EXPECT_EQ(me.actionNumber, 80);
}

// The pose blows up the victim the dive struck, once.
TEST_F(Ika2, PoseBlowsUpTheVictimOnce) {
    LCharacter& victim = h.spawn(kIkaTypeId, kControllerNone, 2, 8.0f, 1, true);
    start(me, LStart{82, 4140, kStartStop});
    me.typeWork.handles[kIkaVictimSlot] = victim.handle;
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 84; }, 40));
    int most = 0;
    runUntil(
        [&] {
            most = std::max(most, shotsNamed("EXplosionShot"));
            return me.actionNumber != 84;
        },
        120);
    EXPECT_EQ(most, 1);
}

// The counter stance: a blocked blow with the latch clear gives the smoke, the jump to 3.0 and
// one bomb; with the latch set the stance only runs out.
TEST_F(Ika2, CounterStanceAnswersABlockedBlow) {
    LCharacter& foe = h.spawn(kIkaTypeId, kControllerNone, 2, 8.0f, 1, true);
    h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 199; }, 10));
    me.records[0].guardedFrom = foe.handle;
    h.step();
    EXPECT_EQ(me.actionNumber, 201);
    EXPECT_GE(me.position.y, 2.5f);
    EXPECT_EQ(me.records[0].guardedFrom, 0u);
    int bombs = 0;
    for (LObject* o = stageWorld().objects.head; o; o = o->next)
        if (!o->dead && o->isKindOf(ObjectKind::Shot) && o->owner == me.handle) ++bombs;
    EXPECT_EQ(bombs, 1);

    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 1 && onGround(me); }, 200));
    h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_B);
    ASSERT_TRUE(runUntil([&] { return me.actionNumber == 199; }, 10));
    me.connectLatch = 1;
    me.records[0].guardedFrom = foe.handle;
    ASSERT_TRUE(runUntil([&] { return me.actionNumber != 199; }, 80));
    EXPECT_EQ(me.actionNumber, 200);
}

// A real blow on the stance's blocking box (the kind-2 box the sample art gives 3410 of the
// second form) is what the stance answers: the foe's jab, not a written word.
TEST(Ika2Blocking, BlowOnTheBlockingBoxStartsTheCounter) {
    MemoryEffectTextures textures;
    std::vector<FightClip> clips = ikaClips();
    clips.push_back({3410, 50, false, false, 48, 0xe0, true});
    FightHarness h{enemyTypeRows(), clips};
    LCharacter& me = h.spawn(kIka2TypeId, 0, 1, 4.0f, 1, false);
    LCharacter& foe = h.spawn(kIkaTypeId, kControllerNone, 2, 5.0f, 1, true);
    h.command(0, {KEY_DOWN, KEY_DOWN | KEY_RIGHT}, KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 199; }, 10));
    start(foe, startAction65Anim2010TurnStop);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 199; }, 20));
    EXPECT_EQ(me.actionNumber, 201);
    EXPECT_EQ(me.hp, me.maxHp);
}

}  // namespace

}  // namespace ika_test
