/*
 * Checks which parts of a world's stage state its hash covers, and that the state belongs to one
 * world. The two table-driven tests build a world for each row, hash it, apply one change, hash it
 * again and then reset the world; one expects the hashes to differ, the other to agree. The last
 * test nests two worlds and reads the stage through the global accessors. All of it relies on a
 * newly built world becoming the current one, because stageState(), stageLock() and
 * queueStageWait() are not told which world to use.
 */
#include "game/stage/stage_state.h"

#include <gtest/gtest.h>

#include "engine/core/util/random.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode.h"

namespace {

// The respawn placement row stores this constant's address in the state, so it has to outlive the
// worlds built in the loop.
constexpr LSpawnPlacement kPlacement{};

// Peers compare one hash of the world; a desync in any piece of the stage's part that the hash
// left out would pass unseen. Each case changes one field of an otherwise fresh stage part, and
// the world's reset must take the change back.
struct StateCase {
    // Printed when a check fails, since all the rows share the same lines of code.
    const char* name;
    // A plain function pointer, so a row's lambda cannot capture. A change that is not a write to
    // the passed state goes through a global function, as the queued command does.
    void (*change)(LStageState&);
};

// The hash of the fresh world serves twice: as the value the change must move away from, and as
// the value the reset must return to.
TEST(StageState, EachFieldChangesTheWorldHash) {
    using Case = StateCase;
    // A row has to write something other than the fresh value, or the two hashes agree and the row
    // fails. The block chain and area index rows write 0, so they count on a fresh state holding
    // another value there.
    const Case cases[] = {
        {"field ground", [](LStageState& s) { s.field.ground = 1; }},
        {"field walls", [](LStageState& s) { s.field.rightWall = 9; }},
        {"field scroll", [](LStageState& s) { s.field.scrollLeft = -3; }},
        {"lane count", [](LStageState& s) { s.field.lanes.count = 3; }},
        {"lane depth", [](LStageState& s) { s.field.lanes.depths[1] = -2; }},
        {"lane blocked", [](LStageState& s) { s.field.lanes.blocked[0].first = 4; }},
        {"fixed value", [](LStageState& s) { s.field.fixedValues[3] = 2; }},
        {"block chain", [](LStageState& s) { s.field.blockHead = 0; }},
        {"block motion", [](LStageState& s) { s.field.blocks[2].motion.x = 0.1f; }},
        {"area ready", [](LStageState& s) { s.field.areaReady = true; }},
        {"group", [](LStageState& s) { s.groups.add(LStageGroup::Enemies, 5); }},
        {"named object", [](LStageState& s) { s.groups.setNamedObject(3, 7); }},
        {"command queued", [](LStageState&) { queueStageWait(4); }},
        {"stage lock", [](LStageState& s) { s.lock = 2; }},
        {"ranking", [](LStageState& s) { s.ranking.append(2); }},
        {"rule step", [](LStageState& s) { s.rules.ruleStep = 3; }},
        {"finish step", [](LStageState& s) { s.rules.finishStep = 100; }},
        {"elapsed", [](LStageState& s) { s.rules.elapsed = 1; }},
        {"deadline", [](LStageState& s) { s.rules.deadline = 600; }},
        {"clear time", [](LStageState& s) { s.rules.clearTime = 60; }},
        {"stage wait", [](LStageState& s) { s.rules.waitCounter = 5; }},
        {"stage state", [](LStageState& s) { s.rules.stageState = kStageInPlay; }},
        {"area state", [](LStageState& s) { s.rules.areaState = kAreaRunning; }},
        {"area kind", [](LStageState& s) { s.rules.areaKind = 2; }},
        {"timer shown", [](LStageState& s) { s.rules.timerShown = true; }},
        {"survive area", [](LStageState& s) { s.rules.surviveArea = true; }},
        {"ally loss area", [](LStageState& s) { s.rules.allyLossArea = true; }},
        {"defeat target", [](LStageState& s) { s.rules.defeatTarget = 4; }},
        {"defeated count", [](LStageState& s) { s.rules.defeatedCount = 1; }},
        {"timer running", [](LStageState& s) { s.rules.timerRunning = true; }},
        {"players present", [](LStageState& s) { s.rules.present.players = true; }},
        {"rejoin", [](LStageState& s) { s.rules.present.rejoin = true; }},
        {"boss A present", [](LStageState& s) { s.rules.present.bossA = true; }},
        {"enemies retreat", [](LStageState& s) { s.rules.enemiesRetreat = true; }},
        {"focus point", [](LStageState& s) { s.rules.focus.z = 2; }},
        {"versus end", [](LStageState& s) { s.rules.versusEndMode = kVersusTimeOut; }},
        {"winner", [](LStageState& s) { s.rules.winner = 1; }},
        {"player count", [](LStageState& s) { s.rules.players = 1; }},
        {"other team players", [](LStageState& s) { s.rules.otherTeamPlayers = 1; }},
        {"boss B count", [](LStageState& s) { s.rules.bossB = 1; }},
        {"enemy count", [](LStageState& s) { s.rules.enemies = 2; }},
        {"ally count", [](LStageState& s) { s.rules.allies = 1; }},
        {"VIP count", [](LStageState& s) { s.rules.vips = 1; }},
        {"bodies", [](LStageState& s) { s.rules.bodies = 1; }},
        {"leaving", [](LStageState& s) { s.rules.leaving = 1; }},
        {"area row", [](LStageState& s) { s.rules.areaRowNumber = 2; }},
        {"area index", [](LStageState& s) { s.rules.areaIndex = 0; }},
        {"respawn budget", [](LStageState& s) { s.rules.respawnBudget[22] = 1; }},
        {"respawn timer", [](LStageState& s) { s.rules.respawnTimers[31] = 360; }},
        {"respawn placement", [](LStageState& s) { s.rules.respawnPlacements[0] = &kPlacement; }},
    };
    // A new world for each row keeps one row's change, or a reset that failed, out of the next
    // row's starting hash.
    for (const Case& k : cases) {
        LStageWorld world;
        // Fetched after the world is built, because the accessor answers for the current world.
        LStageState& state = stageState();
        const std::uint64_t before = world.stateHash();
        k.change(state);
        EXPECT_NE(world.stateHash(), before) << k.name;
        // Equal hashes here mean that no hashed field kept its change, without listing any default
        // value.
        world.reset();
        EXPECT_EQ(world.stateHash(), before) << k.name << ": the reset takes it back";
    }
}

// What one peer shows follows its own player: two peers in step differ in it, so it stays out of
// the hash they compare, and the reset still takes it back.
TEST(StageState, WhatOnePeerShowsStaysOutOfTheWorldHash) {
    // The generator row sets no field: drawing one number moves the generator on, which is change
    // enough.
    const StateCase cases[] = {
        {"shake generator", [](LStageState& s) { s.shakeRandom.nextInt(); }},
        {"camera target", [](LStageState& s) { s.camera.setTarget(9); }},
        {"camera zoom", [](LStageState& s) { s.camera.framing().zoom = 3; }},
        {"camera shake", [](LStageState& s) { s.camera.framing().shakeAmplitude = 1; }},
        {"camera point", [](LStageState& s) { s.camera.framing().pointCount = 1; }},
        {"local player defeated", [](LStageState& s) { s.rules.localPlayerDefeated = true; }},
    };
    for (const StateCase& k : cases) {
        LStageWorld world;
        // This reference is read again after the reset below, so the reset must restore the part
        // in place and not replace it with another object.
        LStageState& state = stageState();
        const std::uint64_t before = world.stateHash();
        k.change(state);
        EXPECT_EQ(world.stateHash(), before) << k.name;
        world.reset();
        // The hash never moved, so it cannot show that the reset worked. These fields are read
        // directly instead: the camera target must go from 9 back to 0, and the defeated flag from
        // true to false.
        EXPECT_EQ(state.camera.target(), 0u) << k.name;
        EXPECT_FALSE(state.rules.localPlayerDefeated) << k.name;
    }
}

// The part belongs to its world: a new world starts with its own, and dropping it drops the
// part, so nothing of one test or stage lingers in another.
TEST(StageState, EachWorldHasItsOwn) {
    LStageWorld outer;
    // The accessor returns a reference, so this writes into the outer world's part.
    stageLock() = 1;
    stageGroups().add(LStageGroup::Players, 3);
    {
        // From here to the end of the block the accessors answer for this world.
        LStageWorld inner;
        EXPECT_EQ(stageLock(), 0);
        // An empty list reads as handle 0 in its first place, so the outer world's handle 3 has
        // not come through.
        EXPECT_EQ(stageGroups().list(LStageGroup::Players)[0], 0u);
        stageLock() = 2;
        // Compares addresses: the accessor hands out the very part the inner world owns, not a
        // copy.
        EXPECT_EQ(&stageState(), inner.stagePart());
    }
    // The inner world is gone and the outer one is current again, with its own 1 and not the 2
    // written inside.
    EXPECT_EQ(stageLock(), 1);
    // No mode was started in either world, so there is none to find.
    EXPECT_EQ(stageMode(), nullptr);
}

}  // namespace
