// The jester in the fight harness: her handlers and think rules as decision tables, her chains as
// traces on hits and misses (the B chain on hits is in fighter_chains_test.cpp), the MP gates of
// her flares and her power-up, the power-up's reach, the healing aura's gifts and drain, the
// double jump once per stay in the air, the stance's cap and the starts that write more than
// their descriptor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/asobinin.h"
#include "game/fighters/asobinin_local.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace asobinin_test {

namespace {

constexpr int kSeSpecialShoot = 56;  // the blue flare's launch

// Her clips where the defaults are too short for the frames her updates key to, and without
// windows where a press must reach the action itself rather than the handlers.
std::vector<FightClip> asobininClips() {
    return {{2010, 30, false, true, 24, 0xe0}, {2030, 22, false, true, 16, 0xe0},
            {2050, 22, false, true, 16, 0xe0}, {2070, 50, false, true, 44, 0xe0},
            {2420, 16, false, false, 0, 0},    {2610, 34, false, false, 0, 0},
            {2620, 24, false, false, 0, 0},    {3420, 150, false, false, 0, 0},
            {4010, 16, false, true, 0, 0},     {4020, 16, false, false, 0, 0},
            {4030, 16, false, true, 0, 0},     {4110, 80, false, true, 0, 0},
            {4130, 8, false, false, 0, 0}};
}

// The flat field with the stage's player slots and group lists, which the team and heal searches
// read; the pads stay those the harness scripts.
class GroupField : public FlatField {
public:
    void slotInput(int slot, CharaPad& out) const override { pads_->slotInput(slot, out); }
    ObjectHandle playerSlotCharacter(int slot) const override { return players[std::size_t(slot)]; }
    std::span<const ObjectHandle> groupList(LStageList list) const override {
        return list == LStageList::Players   ? std::span<const ObjectHandle>(players)
               : list == LStageList::Enemies ? std::span<const ObjectHandle>(enemies)
                                             : std::span<const ObjectHandle>(allies);
    }

    const FlatField* pads_ = nullptr;
    std::array<ObjectHandle, 4> players{};
    std::vector<ObjectHandle> enemies, allies;
};

class Asobinin : public ::testing::Test {
protected:
    Asobinin() {
        field.pads_ = &h.stage;
        h.world.setView(&field);
        field.players[0] = me.handle;
    }
    ~Asobinin() override { h.world.setView(&h.stage); }

    GroupField field;  // made before the harness, dropped after it
    FightHarness h{fighterTypeRows(), asobininClips()};
    LCharacter& me = h.spawn(kAsobininTypeId, 0, 1, 0, 1, false);

    LCharacter& spawnDummy(float x = 1.1f) {
        return h.spawn(kAsobininTypeId, kControllerNone, 2, me.position.x + x, 1, true);
    }
    // The button pressed every third step until the action runs.
    void settle() {
        setIdleAction(me);
        h.idle(0, 10);
        h.run(10);
    }
};

using Handler = bool (*)(LCharacter&);

struct HandlerCase {
    const char* name;
    Handler handler;
    bool air;
    KeyBits held, pressed;
    int step;
    std::array<std::int16_t, 3> counters;
    int command;  // a done byte set before the call, or -1
    bool started;
    int action;  // expected afterwards (1: still idle)
    bool facingLeft;
};

// Each handler's rows through a direct call: where she is, what is held and pressed, the combo
// step, the air counters and the commands decide the action and the facing.
TEST_F(Asobinin, HandlersAsDecisionTables) {
    const Handler b = asobinin_handleButtonB, a = asobinin_handleButtonA,
                  cmd = asobinin_handleCommand;
    const HandlerCase cases[] = {
        {"B left", b, false, KEY_LEFT, KEY_B, 0, {}, -1, true, 132, true},
        {"B right", b, false, KEY_RIGHT, KEY_B, 0, {}, -1, true, 132, false},
        {"B down", b, false, KEY_DOWN, KEY_B, 0, {}, -1, true, 137, false},
        {"B down-left", b, false, KEY_DOWN | KEY_LEFT, KEY_B, 0, {}, -1, true, 65, true},
        {"B in a chain", b, false, 0, KEY_B, 1, {}, -1, false, 1, false},
        {"A only", b, false, 0, KEY_A, 0, {}, -1, false, 1, false},
        {"air B left", b, true, KEY_LEFT, KEY_B, 0, {0, 2, 0}, -1, true, 217, true},
        {"air B left spent", b, true, KEY_LEFT, KEY_B, 0, {0, 3, 0}, -1, true, 78, true},
        {"air B down", b, true, KEY_DOWN, KEY_B, 0, {}, -1, true, 221, false},
        {"air B down spent", b, true, KEY_DOWN, KEY_B, 0, {1, 0, 0}, -1, true, 78, false},
        {"air B in a combo", b, true, 0, KEY_B, 1, {}, -1, false, 1, false},
        {"A left", a, false, KEY_LEFT, KEY_A, 0, {}, -1, true, 191, true},
        {"A down", a, false, KEY_DOWN, KEY_A, 0, {}, -1, true, 156, false},
        {"A from the B chain", a, false, 0, KEY_A, 4, {}, -1, true, 124, false},
        {"A in its combination", a, false, 0, KEY_A, 5, {}, -1, false, 1, false},
        {"Y", a, false, 0, KEY_Y, 0, {}, -1, true, 41, false},
        {"air A down", a, true, KEY_DOWN, KEY_A, 0, {}, -1, true, 221, false},
        {"air A down spent", a, true, KEY_DOWN, KEY_A, 2, {1, 0, 0}, -1, true, 174, false},
        {"air A late", a, true, 0, KEY_A, 3, {}, -1, false, 1, false},
        {"air Y", a, true, 0, KEY_Y, 0, {}, -1, true, 41, false},
        {"down-left A", cmd, false, 0, KEY_A, 0, {}, kCmdDownLeft, true, 147, true},
        {"down-right B", cmd, false, 0, KEY_B, 0, {}, kCmdDownRight, true, 147, false},
        {"down-down A", cmd, false, 0, KEY_A, 0, {}, kCmdDownDown, true, 186, false},
        {"down-down alone", cmd, false, 0, 0, 0, {1, 2, 1}, kCmdDownDown, false, 1, false},
        {"air left-left", cmd, true, 0, KEY_B, 0, {0, 2, 0}, kCmdLeftLeft, true, 219, true},
        {"air left-left spent", cmd, true, 0, KEY_B, 0, {0, 3, 0}, kCmdLeftLeft, false, 1, false},
        {"air right-right", cmd, true, 0, KEY_A, 0, {}, kCmdRightRight, true, 219, false},
        {"air down-down", cmd, true, 0, KEY_A, 0, {}, kCmdDownDown, true, 212, false},
        {"air up", cmd, true, 0, KEY_UP, 0, {}, -1, true, 228, false},
        {"air up used", cmd, true, 0, KEY_UP, 0, {0, 0, 1}, -1, false, 1, false},
        {"air up-left", cmd, true, 0, KEY_UP | KEY_LEFT, 0, {}, -1, false, 1, false},
    };
    for (const HandlerCase& t : cases) {
        SCOPED_TRACE(t.name);
        setFacingLeft(me, false);
        setIdleAction(me);
        me.position.y = t.air ? 2.0f : 0;
        me.comboStep = std::uint8_t(t.step);
        me.typeWork.airCounters = t.counters;
        readyHandlerCall(me, t.air, t.held, t.pressed, t.command);
        EXPECT_EQ(t.handler(me), t.started);
        EXPECT_EQ(me.actionNumber, t.action);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        if (t.started && t.command >= 0) EXPECT_EQ(me.commands[std::size_t(t.command)].done, 0);
    }
}

// The counters the handlers leave: an air dash counts, the double jump marks itself used, and a
// command handler on the ground that starts nothing clears all three.
TEST_F(Asobinin, HandlersKeepTheAirCounters) {
    me.contactFlags = kContactCollision;
    me.position.y = 2;
    me.pad = {KEY_LEFT, KEY_B, 0};
    ASSERT_TRUE(asobinin_handleButtonB(me));
    EXPECT_EQ(airDashCount(me), 1);
    setFallAction(me);
    me.pad = {0, KEY_UP, 0};
    ASSERT_TRUE(asobinin_handleCommand(me));
    EXPECT_EQ(airJumpUsed(me), 1);
    me.contactFlags = kContactCollision | kContactOnGround;
    me.pad = {};
    EXPECT_FALSE(asobinin_handleCommand(me));
    EXPECT_EQ(me.typeWork.airCounters, (std::array<std::int16_t, 3>{}));
}

// A B chain that hits nothing ends in its recovery with step 0, where B starts nothing further.
TEST_F(Asobinin, BChainStopsOnAMiss) {
    settle();
    h.pressStep(0, KEY_B);
    ASSERT_EQ(me.actionNumber, 65);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 65; }));
    EXPECT_EQ(me.actionNumber, 66);
    EXPECT_EQ(me.comboStep, 0);
    h.pressStep(0, KEY_B);
    EXPECT_EQ(me.actionNumber, 66);
}

// A after every hit runs the eight parts: 124, 126, then 128 to 131 without further presses.
TEST_F(Asobinin, ACombinationRunsOnHitsAndStopsOnAMiss) {
    spawnDummy();
    h.idle(0, 2);
    ASSERT_TRUE(h.mashTo(me, 128, KEY_A)) << ::testing::PrintToString(h.actions(0));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_TRUE(containsRun(h.actions(0), {124, 126, 128, 129, 130, 131, 1}))
        << ::testing::PrintToString(h.actions(0));

    h.character(1)->position.x = -7;
    settle();
    h.pressStep(0, KEY_A);
    ASSERT_EQ(me.actionNumber, 124);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 124; }));
    EXPECT_EQ(me.actionNumber, 125);
    EXPECT_EQ(me.comboStep, 0);
}

// The hopping slash (walking, then B with the side held): a small hop forward (132) that lands
// into 133, then 134 and idle.
TEST_F(Asobinin, HoppingSlashLandsThroughItsRecovery) {
    h.hold(0, KEY_RIGHT, 8);
    h.run(8);
    h.pressStep(0, KEY_RIGHT | KEY_B);
    ASSERT_EQ(me.actionNumber, 132);
    const float from = me.position.x;
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_TRUE(containsRun(h.actions(0), {132, 133, 134, 1}))
        << ::testing::PrintToString(h.actions(0));
    EXPECT_GT(me.position.x, from + 0.2f);
}

// The air combo: a 78 that touches something and gets its B goes to 80, which starts 78 afresh;
// a 78 that touches nothing ends in 79 and then falls.
TEST_F(Asobinin, AirComboRepeatsOnlyWhileItConnects) {
    me.position.y = 6;
    setFallAction(me);
    h.step();
    h.pressStep(0, KEY_B);
    ASSERT_EQ(me.actionNumber, 78);
    me.records[0].hitTarget = me.handle;  // what a touch leaves
    h.step();
    EXPECT_EQ(me.connectLatch, 1);
    h.pressStep(0, KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 78; }));
    EXPECT_EQ(me.actionNumber, 80);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 80; }));
    EXPECT_EQ(me.actionNumber, 78);
    EXPECT_EQ(me.comboStep, 1);
    EXPECT_EQ(me.connectLatch, 0);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 78; }));
    EXPECT_EQ(me.actionNumber, 79);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 79; }));
    EXPECT_EQ(me.actionNumber, 15);
}

// A dive kick that touches something turns at once into 176 and then the hop 177; one that
// touches nothing dives until it lands.
TEST_F(Asobinin, DiveKickHopsOffWhatItHits) {
    for (bool hit : {true, false}) {
        SCOPED_TRACE(hit);
        me.position.y = 4;
        setFallAction(me);
        h.step();
        h.pressStep(0, KEY_A);
        ASSERT_EQ(me.actionNumber, 174);
        if (hit) {
            h.run(3);
            me.records[0].hitTarget = me.handle;
            h.step();
            EXPECT_EQ(me.actionNumber, 176);
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 176; }));
            EXPECT_EQ(me.actionNumber, 177);
            EXPECT_GT(me.velocity.y, 0);
        } else {
            ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 174; }));
            EXPECT_EQ(me.actionNumber, 1);
        }
        settle();
    }
}

// The air slam that ends in the air starts 213, which puts her at height 0.
TEST_F(Asobinin, SlamEndingInTheAirDropsToTheFloor) {
    me.position.y = 30;
    setFallAction(me);
    h.step();
    me.velocity = {};
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_B}) h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 212);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 212; }));
    EXPECT_EQ(me.actionNumber, 213);
    EXPECT_EQ(me.position.y, 0);
}

// The textures outlive the harness's world (the base is made first and dropped last).
class AsobininRings : public MemoryEffectTextures, public Asobinin {
protected:
    struct Ring {
        int action, size;
        friend bool operator==(const Ring&, const Ring&) = default;
    };
    // The shockwave rings made since the last call, with the action she was in after the step
    // and the size they grow to (from 5 over their 10 steps).
    std::vector<Ring> newRings() {
        std::vector<Ring> out;
        for (LObject* o = h.world.objects.head; o; o = o->next) {
            if (std::strcmp(o->name, "ZoomEffect") != 0 || !seen_.insert(o->handle).second)
                continue;
            const auto* e = static_cast<const LEffect*>(o);
            if (e->drawMode != 4 || !(e->valueFloat(0) > 0)) continue;  // not a growing ring
            out.push_back({me.actionNumber, int(std::lround(5 + 10 * e->valueFloat(0)))});
        }
        return out;
    }

private:
    std::set<ObjectHandle> seen_;
};

// The B chain's blows ring out growing: three rings of 12, of 15 and of 20, then four of 25 and
// the finisher's bright one of 30.
TEST_F(AsobininRings, BChainRingsGrowWithEachAttack) {
    spawnDummy();
    h.idle(0, 2);
    std::vector<Ring> rings;
    for (int i = 0; i < 300 && (i < 10 || me.actionNumber != 1); ++i) {
        if (i % 3 == 0 && me.actionNumber != 101) h.press(0, KEY_B);
        h.step();
        for (const Ring& r : newRings()) rings.push_back(r);
    }
    const std::vector<Ring> expected = {{65, 12},  {65, 12},  {65, 12},  {96, 15}, {96, 15},
                                        {96, 15},  {99, 20},  {99, 20},  {99, 20}, {101, 25},
                                        {101, 25}, {101, 25}, {101, 25}, {101, 30}};
    ASSERT_EQ(rings.size(), expected.size()) << ::testing::PrintToString(h.actions(0));
    for (std::size_t i = 0; i < rings.size(); ++i) {
        EXPECT_EQ(rings[i].action, expected[i].action) << i;
        EXPECT_EQ(rings[i].size, expected[i].size) << i;
    }
}

struct FlareCase {
    int mp;
    bool followUp;  // forward and A during 148: a second flare from 150
    int mpAfter, flares;
};

// Each flare tests 100 MP where it leaves and pays exactly 100 once; short of it the actions play
// without a flare or a payment.
TEST_F(Asobinin, BlueFlaresPayTheirPriceOnce) {
    const FlareCase cases[] = {
        {100, false, 0, 1}, {99, false, 99, 0}, {250, true, 50, 2}, {150, true, 50, 1}};
    for (const FlareCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.mp << (t.followUp ? " follow-up" : ""));
        settle();
        me.maxMp = 300;
        me.mp = std::int16_t(t.mp);
        const int before = h.recordCount("sound " + std::to_string(kSeSpecialShoot));
        for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | KEY_B})
            h.pressStep(0, k);
        ASSERT_EQ(me.actionNumber, 147);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 148; }));
        if (t.followUp) h.pressStep(0, KEY_RIGHT | KEY_A);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
        EXPECT_TRUE(containsRun(h.actions(0), t.followUp ? std::vector<int>{148, 150, 151, 149, 1}
                                                         : std::vector<int>{147, 148, 149, 1}))
            << ::testing::PrintToString(h.actions(0));
        EXPECT_EQ(me.mp, t.mpAfter);
        EXPECT_EQ(h.recordCount("sound " + std::to_string(kSeSpecialShoot)) - before, t.flares);
    }
}

// The air shot hangs, then leaves its flare for 100 MP as it ends.
TEST_F(Asobinin, AirShotHangsAndPaysAtItsEnd) {
    me.maxMp = 300;
    me.mp = 120;
    me.position.y = 5;
    setFallAction(me);
    h.step();
    for (KeyBits k : {KEY_RIGHT, KeyBits(0), KEY_RIGHT | KEY_A}) h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 219);
    const float y = me.position.y;
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 219; }));
    EXPECT_FLOAT_EQ(me.position.y, y);
    EXPECT_EQ(me.actionNumber, 220);
    EXPECT_EQ(me.mp, 20);
    EXPECT_EQ(airDashCount(me), 1);
}

struct PowerUpCase {
    int mp;
    float timeRate;
    int mpAfter;
    bool buffed;
};

// The power-up tests 150 MP on frame 20 and pays it once there, at time rate 1 and at 2 (which
// steps over odd frames); with 149 it plays without buffing anyone.
TEST_F(Asobinin, PowerUpPaysOnceOrNotAtAll) {
    const PowerUpCase cases[] = {{150, 1, 0, true}, {149, 1, 149, false}, {200, 2, 50, true}};
    for (const PowerUpCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.mp << " at " << t.timeRate);
        settle();
        me.applyStatModifier(0);
        me.maxMp = 300;
        me.mp = std::int16_t(t.mp);
        h.pressStep(0, KEY_DOWN | KEY_A);
        ASSERT_EQ(me.actionNumber, 156);
        me.timeScale = t.timeRate;
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 157; }));
        EXPECT_EQ(asobininVariant(me), t.buffed);
        me.timeScale = 1;
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
        EXPECT_EQ(me.mp, t.mpAfter);
        EXPECT_EQ(me.modifierKind, t.buffed ? 1 : 0);
    }
}

// A power-up whose frame 20 is held for several updates pays on the first of them only.
TEST_F(Asobinin, PowerUpPaysOnceOnAHeldFrame) {
    me.maxMp = 400;
    me.mp = 400;
    h.pressStep(0, KEY_DOWN | KEY_A);
    ASSERT_EQ(me.actionNumber, 156);
    ASSERT_TRUE(h.runUntil([&] { return me.frameInfo.frameIndex == 20; }));
    me.animePlayer.hold = true;
    h.run(6);
    EXPECT_EQ(me.frameInfo.frameIndex, 20);
    me.animePlayer.hold = false;
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }));
    EXPECT_EQ(me.mp, 250);
}

// The team search reaches 6.0 plus its 0.1: a team mate whose body centre is 6.05 away gets the
// Attack doubling, one 6.15 away does not, and neither does a character of another team.
TEST_F(Asobinin, PowerUpReachesTeamMatesWithinReachOnly) {
    LCharacter& inside = h.spawn(kAsobininTypeId, kControllerNone, 1, 0, 1, true);
    LCharacter& outside = h.spawn(kAsobininTypeId, kControllerNone, 1, 0, 1, true);
    LCharacter& foe = spawnDummy(2.0f);
    field.players[1] = inside.handle;
    field.allies = {outside.handle};
    field.enemies = {foe.handle};
    h.run(2);
    // Body centres 6.05 and 6.15 from her feet, the centre raised by the body offset.
    const auto placeAt = [&](LCharacter& c, float distance, float side) {
        c.position.x = me.position.x - c.bodyOffset.x +
                       side * std::sqrt(distance * distance - c.bodyOffset.y * c.bodyOffset.y);
    };
    placeAt(inside, 6.05f, 1);
    placeAt(outside, 6.15f, -1);
    me.mp = me.maxMp = 300;
    h.pressStep(0, KEY_DOWN | KEY_A);
    ASSERT_EQ(me.actionNumber, 156);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 157; }));
    EXPECT_EQ(me.modifierKind, 1);
    EXPECT_EQ(inside.modifierKind, 1);
    EXPECT_EQ(inside.stats[kStatAttack],
              std::min<int>(inside.baseStats[kStatAttack] * 2, kStatCeiling));
    EXPECT_EQ(outside.modifierKind, 0);
    EXPECT_EQ(foe.modifierKind, 0);
}

// The aura with 3 MP: on counters 21 and 22 every player and enemy near her gets its gift
// (an undead loses 2, its red HP first, so that its floor does not hold it up), and then she
// pays; the second payment takes the last 1 MP and leaves 0, never below, and the aura ends.
TEST_F(Asobinin, HealingAuraGivesThenDrainsAndStopsAtAnEmptyGauge) {
    LCharacter& friendly = h.spawn(kAsobininTypeId, kControllerNone, 1, 2.5f, 1, true);
    LCharacter& undead = spawnDummy(-2.5f);
    field.players[1] = friendly.handle;
    field.enemies = {undead.handle};
    h.run(2);
    friendly.maxHp = 100, friendly.hp = 50, friendly.lowerHp = 40;
    undead.maxHp = undead.hp = undead.lowerHp = 100;
    undead.stats.cls = 8;
    me.maxMp = 300;
    me.mp = 3;
    for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_A}) h.pressStep(0, k);
    ASSERT_EQ(me.actionNumber, 186);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 187; }));
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber != 187; }));
    EXPECT_EQ(me.actionNumber, 188);
    EXPECT_EQ(me.mp, 0);
    EXPECT_EQ(friendly.hp, 54);
    EXPECT_EQ(friendly.lowerHp, 44);
    EXPECT_EQ(undead.hp, 96);
}

// With plenty of MP the gifts run from counter 21 to 139 and cost 2 MP each; at time rate 2,
// where the update runs twice in a step, a step still costs 2 MP at most.
TEST_F(Asobinin, HealingAuraPaysOncePerStep) {
    for (float rate : {1.0f, 2.0f}) {
        SCOPED_TRACE(rate);
        settle();
        me.maxMp = me.mp = 1000;
        for (KeyBits k : {KEY_DOWN, KeyBits(0), KEY_DOWN, KEY_DOWN | KEY_A}) h.pressStep(0, k);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 187; }));
        me.timeScale = rate;
        int steps = 0, largest = 0;
        while (me.actionNumber == 187 && steps++ < 400) {
            const int before = me.mp;
            h.step();
            largest = std::max(largest, before - me.mp);
        }
        me.timeScale = 1;
        EXPECT_EQ(largest, 2);
        if (rate == 1) EXPECT_EQ(me.mp, 1000 - 2 * 119);
    }
}

// A jump, then Up in the air: the double jump, once; further Ups in the same stay do nothing. On
// the ground again the counters clear and the next jump has its double jump back.
TEST_F(Asobinin, DoubleJumpOncePerStayInTheAir) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        settle();
        h.pressStep(0, KEY_UP);
        ASSERT_TRUE(h.runUntil([&] { return !onGround(me); }));
        h.step();
        const auto doubleJumps = [&] {
            const std::vector<int> seen = h.actions(0);
            return std::count(seen.begin(), seen.end(), 228);
        };
        const auto before = doubleJumps();
        for (int i = 0; i < 12 && !onGround(me); ++i) {
            h.pressStep(0, KEY_UP);
            h.idle(0, 2);
            h.run(2);
        }
        EXPECT_EQ(doubleJumps() - before, 1);
        EXPECT_EQ(airJumpUsed(me), 1);
        ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 1; }, 400));
        h.step();
        EXPECT_EQ(airJumpUsed(me), 0);
    }
}

// The stance (Down and B, then 138) holds 300 steps without input; a press after its animation
// ends it at once, a press before does not.
TEST_F(Asobinin, StanceEndsOnInputAfterItsAnimationOrAtItsCap) {
    h.pressStep(0, KEY_DOWN | KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 138; }));
    int steps = 0;
    while (me.actionNumber == 138 && steps < 400) {
        h.step();
        ++steps;
    }
    EXPECT_EQ(me.actionNumber, 139);
    EXPECT_EQ(steps, kAsobininStanceSteps);

    settle();
    h.pressStep(0, KEY_DOWN | KEY_B);
    ASSERT_TRUE(h.runUntil([&] { return me.actionNumber == 138; }));
    h.pressStep(0, KEY_A);
    EXPECT_EQ(me.actionNumber, 138);  // the animation still plays
    ASSERT_TRUE(h.runUntil([&] { return animationFinished(me); }));
    h.run(5);
    h.pressStep(0, KEY_LEFT);
    EXPECT_EQ(me.actionNumber, 139);
}

struct StartCase {
    const char* name;
    void (*run)(LCharacter& c);
    KeyBits held;
    bool facingLeft;
    float vx, vy;
    std::array<std::int16_t, 3> countersBefore, countersAfter;
};

// The starts that write more than their descriptor: hops take the forward jump's drift from the
// Speed stat and 0.7 of the take-off, rises only the latter, the air jump turns to the held side.
TEST_F(Asobinin, StartsWithExtras) {
    const float hop = capSpeed(me.typeParam->jumpForwardSpeed * speedFactor(me));
    const float rise = 0.7f * me.typeParam->jumpSpeed;
    const StartCase cases[] = {
        {"177", asobinin_start177, 0, false, hop, rise, {}, {}},
        {"218 facing left", asobinin_start218, 0, true, -hop, rise, {}, {}},
        {"220", asobinin_start220, 0, false, 0.5f, rise, {}, {}},
        {"228 left", asobinin_start228, KEY_LEFT, true, -hop, rise, {}, {0, 0, 1}},
        {"228 up", asobinin_start228, 0, false, 0, rise, {}, {0, 0, 1}},
        {"217", asobinin_start217, 0, false, 0, 0, {0, 3, 0}, {0, 4, 0}},
        {"219 below the limit", asobinin_start219, 0, false, 0, 0, {0, 2, 0}, {0, 3, 0}},
        {"219 at the limit", asobinin_start219, 0, false, 0, 0, {0, 3, 0}, {0, 3, 0}},
    };
    for (const StartCase& t : cases) {
        SCOPED_TRACE(t.name);
        setIdleAction(me);
        setFacingLeft(me, t.facingLeft);
        me.velocity = {0.5f, 0, 0};
        me.pad = {t.held, 0, 0};
        me.typeWork.airCounters = t.countersBefore;
        t.run(me);
        EXPECT_FLOAT_EQ(me.velocity.x, t.vx);
        EXPECT_FLOAT_EQ(me.velocity.y, t.vy);
        EXPECT_EQ(me.facingLeft(), t.facingLeft);
        EXPECT_EQ(me.typeWork.airCounters, t.countersAfter);
    }
}

struct ThinkCase {
    float forward, dy, dz;
    bool air, facingLeft;
    std::vector<int> holding;  // the rules whose conditions hold, in order
    KeyBits held, pressed;     // what the first writes (held starts as KEY_UP)
    int command;
};

// Which rules' conditions hold for a target, and what the first writes with every chance passing.
TEST_F(Asobinin, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kAsobininTypeId, kControllerNone, 2, 0, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 101;
    const ThinkCase cases[] = {
        {1, 0, 0, false, false, {2, 6, 8, 10, 11, 12}, KEY_UP, KEY_A, kCmdDownRight},
        {1, -0.5f, 0, false, false, {2, 8, 10, 11, 12}, KEY_UP, KEY_A, kCmdDownRight},
        {1.8f, 0, 0.5f, false, true, {1, 5, 7, 12}, KEY_UP, KEY_A, kCmdDownLeft},
        {3, 0, 3, false, false, {3, 9}, KEY_DOWN, KEY_B, -1},
        {3, 0, 1.5f, false, false, {3, 4, 9}, KEY_DOWN, KEY_B, -1},
        {2.5f, 0, 0.5f, false, false, {3, 4, 8, 9}, KEY_DOWN, KEY_B, -1},
        {5, 0, 0, false, false, {}, KEY_UP, 0, -1},
        {-0.5f, 0, 0, false, false, {}, KEY_UP, 0, -1},
        {-1.5f, 0, 0.5f, true, false, {13}, KEY_DOWN, KEY_B, -1},
        {1, 0.5f, 0.5f, true, false, {13, 15, 16, 17}, KEY_DOWN, KEY_B, -1},
        {3, 1, 0, true, false, {18}, KEY_UP, KEY_A, kCmdRightRight},
        {3, 1, 0, true, true, {18}, KEY_UP, KEY_A, kCmdLeftLeft},
        {0.5f, 1.5f, 0, true, false, {13, 15, 17, 19}, KEY_DOWN, KEY_B, -1},
        {0.5f, 3, 0, true, false, {15, 19}, KEY_RIGHT, KEY_B, -1},
        {0.5f, 3, 0, true, true, {14, 19}, KEY_LEFT, KEY_B, -1},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message()
                     << t.forward << " " << t.dy << " " << t.dz << (t.air ? " air" : " ground")
                     << (t.facingLeft ? " left" : " right"));
        me.position = {0, 1, me.position.z};
        setFacingLeft(me, t.facingLeft);
        target.position = {t.facingLeft ? -t.forward : t.forward, 1 + t.dy, me.position.z + t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        LThinkView view;
        ASSERT_TRUE(measureThinkTarget(me, view));
        std::vector<int> holding;
        for (const LThinkRule& rule : asobininThinkRules())
            if (thinkRuleHolds(rule, view, me)) holding.push_back(rule.id);
        EXPECT_EQ(holding, t.holding);
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        me.typeOps->run(kOpComputerThink, me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int i = 0; i < int(me.commands.size()); ++i)
            EXPECT_EQ(me.commands[std::size_t(i)].done, i == t.command ? 1 : 0) << i;
    }
    me.ai.aiTarget = 0;  // no target: nothing written
    me.pad = {};
    me.typeOps->run(kOpComputerThink, me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

}  // namespace

}  // namespace asobinin_test
