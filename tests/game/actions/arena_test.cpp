// Golden traces of test characters in the headless arena: every step's action numbers and
// positions, compared exactly, so that any change in the common actions' arithmetic or order
// shows as a changed line.
#include <gtest/gtest.h>

#include "arena.h"
#include "engine/core/util/random.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/objects/game_random.h"
#include "game/objects/object_factory.h"
#include "game/objects/stage_world.h"

namespace {

// Walk, turn, double-tap dash, jumps, guard, evade from the guard and a lane change by tapping R
// twice while guarding with L.
const PadScript kMovement = {
    {10, 0},
    {20, KEY_RIGHT},
    {5, 0},
    {12, KEY_LEFT},
    {5, 0},
    {1, KEY_LEFT},
    {2, 0},
    {34, KEY_LEFT},
    {30, 0},
    {1, KEY_UP},
    {60, 0},
    {10, KEY_UP | KEY_RIGHT},
    {60, 0},
    {20, KEY_L},
    {10, 0},
    {6, KEY_L},
    {1, KEY_L | KEY_RIGHT},
    {2, KEY_L},
    {1, KEY_L | KEY_RIGHT},
    {30, 0},
    {8, KEY_L},
    {1, KEY_L | KEY_R},
    {3, KEY_L},
    {1, KEY_L | KEY_R},
    {30, KEY_L},
    {20, 0},
};

int totalSteps(const PadScript& script) {
    int n = 0;
    for (const PadSpan& span : script) n += span.steps;
    return n;
}

TEST(ArenaTrace, MovementFollowsThePad) {
    LStageWorld world;
    Arena arena;
    arena.spawn(0, 1, 0, 0, false);
    arena.setScript(0, kMovement);
    arena.run(totalSteps(kMovement));
    expectGolden("movement", arena.traceText());
}

}  // namespace

namespace {

// B, B after the first hit and B again: flinch, knock-back, blow-away, then the bounce, the
// down pose and the get-up of a dummy that does not press anything.
TEST(ArenaTrace, ComboReactionsDownAndGetUp) {
    LStageWorld world;
    Arena arena;
    arena.spawn(0, 1, 0, 0, false);
    LCharacter& dummy = arena.spawn(4, 2, 1.2f, 0, true);
    dummy.hp = dummy.lowerHp = dummy.maxHp = 2000;
    arena.setScript(0, {{1, KEY_B}, {9, 0}, {1, KEY_B}, {19, 0}, {1, KEY_B}, {10, 0}});
    arena.run(280);
    expectGolden("combo", arena.traceText());
}

}  // namespace

namespace {

// The lock-on swing takes its target as the lock; the lock lapses with the marker's life.
TEST(ArenaLockOn, TakesTheTargetAndLapses) {
    LStageWorld world;
    Arena arena;
    LCharacter& player = arena.spawn(0, 1, 0, 0, false);
    LCharacter& dummy = arena.spawn(4, 2, 1.2f, 0, true);
    dummy.hp = dummy.lowerHp = dummy.maxHp = 2000;
    arena.setScript(0, {{1, KEY_Y}, {40, 0}});
    arena.run(12);
    EXPECT_EQ(player.actionNumber, kActLockOn);
    EXPECT_EQ(player.lockOnTarget, dummy.handle);
    EXPECT_EQ(dummy.lockers[0], player.handle);
    LObject* marker = lookupObject(player.lockMarker);
    ASSERT_NE(marker, nullptr);
    arena.run(30);
    EXPECT_EQ(player.actionNumber, kActIdle);
    EXPECT_EQ(player.lockOnTarget, dummy.handle);
    marker->frameCounter = 1799;  // the marker was placed 1799 steps ago
    arena.run(1);
    EXPECT_EQ(player.lockOnTarget, dummy.handle);
    arena.run(1);
    EXPECT_EQ(player.lockOnTarget, 0u);
    EXPECT_EQ(dummy.lockers[0], 0u);  // the locker let go
}

TEST(ArenaLockOn, AFullListOfLockersRefusesTheLock) {
    LStageWorld world;
    Arena arena;
    LCharacter& player = arena.spawn(0, 1, 0, 0, false);
    LCharacter& dummy = arena.spawn(4, 2, 1.2f, 0, true);
    dummy.hp = dummy.lowerHp = dummy.maxHp = 2000;
    for (int i = 0; i < 4; ++i) {
        LCharacter& other = arena.spawn(4, 1, -5, 2, false);
        other.lockOnTarget = dummy.handle;
        other.lockMarker = createObject(ObjectKind::Effect, nullptr, "LockOn Effect");
        dummy.lockers[i] = other.handle;
    }
    arena.setScript(0, {{1, KEY_Y}, {40, 0}});
    arena.run(12);
    EXPECT_EQ(player.lockOnTarget, 0u);
    EXPECT_NE(dummy.lockers[3], player.handle);
}

// A weak dummy is blown away by the hit that empties it, goes down, is defeated and fades out;
// the trace ends with its slot empty.
TEST(ArenaTrace, DefeatFadesAndRemoves) {
    LStageWorld world;
    Arena arena;
    arena.spawn(0, 1, 0, 0, false);
    LCharacter& dummy = arena.spawn(4, 2, 1.2f, 0, true);
    dummy.hp = dummy.lowerHp = 5;
    arena.setScript(0, {{1, KEY_B}, {10, 0}});
    arena.run(200);
    expectGolden("defeat", arena.traceText());
    EXPECT_EQ(arena.character(1), nullptr);
}

// A computer character presses B whenever a target stands near (slot 8 of the test table).
TEST(ArenaTrace, ComputerAttacksWhenNear) {
    LStageWorld world;
    Arena arena;
    LCharacter& player = arena.spawn(0, 1, 1.2f, 0, true);
    player.hp = player.lowerHp = player.maxHp = 2000;
    arena.spawn(5, 2, 0, 0, false);
    arena.setScript(0, {{5, 0}, {20, KEY_LEFT}, {5, 0}, {30, KEY_RIGHT}, {30, 0}});
    arena.run(90);
    expectGolden("computer", arena.traceText());
}

}  // namespace

namespace {

// Walk to a point, jump to a point, a two-animation sequence, and the retreat off the stage.
// The arena starts on a reset world; the object generator then starts from `seed`.
std::string scriptedTrace(std::uint32_t seed) {
    Arena arena;
    gameRandom().seed(seed);
    LCharacter& c = arena.spawn(4, 1, 0, 0, false);
    arena.spawn(0, 2, -4, 2, false);  // a pad-driven character beside, for the step order
    arena.setScript(0, {{10, KEY_RIGHT}, {10, KEY_L}, {20, 0}});
    setWalkToPointAction(c, false, 3, -1.6f, 1);
    arena.run(80);
    setJumpToPointAction(c, true, 0, 0, 2, 10);
    arena.run(40);
    setPlayAnimationSequenceAction(c, 310, 1410, 0, 0, false);
    arena.run(20);
    setLeaveStageAction(c, 10, 1, 1);
    arena.run(250);
    return arena.traceText();
}

TEST(ArenaTrace, ScriptedMoves) {
    LStageWorld world;
    expectGolden("scripted", scriptedTrace(7));
}

// The traces depend on nothing but the scripts and the object generator: the same script after
// the generator's state is restored gives the same trace, step for step.
TEST(ArenaDeterminism, SameScriptAndGeneratorGiveTheSameTrace) {
    LStageWorld world;
    auto combo = [] {
        Arena arena;
        arena.spawn(0, 1, 0, 0, false);
        LCharacter& dummy = arena.spawn(4, 2, 1.2f, 0, true);
        dummy.hp = dummy.lowerHp = dummy.maxHp = 2000;
        arena.spawn(5, 2, 3, 0, true);
        arena.setScript(0, {{1, KEY_B}, {9, 0}, {1, KEY_B}, {19, 0}, {1, KEY_B}, {10, 0}});
        arena.run(200);
        return arena.traceText();
    };
    EXPECT_EQ(combo(), combo());

    const std::string first = scriptedTrace(11);
    const std::string other = scriptedTrace(0x9e3779b9u);  // another generator state
    EXPECT_EQ(scriptedTrace(11), first);
    EXPECT_NE(other, first);  // the retreat's delay is drawn: the check above has teeth
}

// However heavy and however high, a fall lowers the height by at most 0.24 a step and the
// vertical speed stops at -0.5.
TEST(ArenaFall, FallSpeedIsCapped) {
    LStageWorld world;
    Arena arena;
    LCharacter& c = arena.spawn(4, 1, 0, 0, false);
    arena.step();
    c.gravity = 0.1f;
    c.position.y = 30;
    c.contactFlags &= ~0x02;
    setFallAction(c);
    float lowest = 0, fastest = 0;
    while (c.actionNumber == kActAirborne) {
        const float y = c.position.y;
        arena.step();
        lowest = std::min(lowest, c.position.y - y);
        fastest = std::min(fastest, c.velocity.y);
    }
    EXPECT_FLOAT_EQ(lowest, -0.24f);
    EXPECT_FLOAT_EQ(fastest, -0.5f);
    EXPECT_EQ(c.actionNumber, kActLanding);
}

}  // namespace

namespace {

// A second player guards with L: the swings meet its guard box, push it back (guard block) and,
// once the guard gauge breaks, crush the guard.
TEST(ArenaTrace, GuardBlocksAndCrush) {
    LStageWorld world;
    Arena arena;
    arena.spawn(0, 1, 0, 0, false);
    LCharacter& guard = arena.spawn(1, 2, 1.2f, 0, true);
    guard.hp = guard.lowerHp = guard.maxHp = 2000;
    guard.guardGauge = 0;
    arena.setScript(0, {{1, KEY_B}, {30, 0}, {1, KEY_B}, {30, 0}, {1, KEY_B}, {30, 0}});
    arena.setScript(1, {{130, KEY_L}});
    arena.run(130);
    expectGolden("guard", arena.traceText());
}

}  // namespace
