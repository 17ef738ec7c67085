/*
 * Exercises the target queries against objects built by hand: a test creates characters, sets
 * their fields directly and compares the handle a search returns, with 0 meaning nothing found.
 * The cone and nearest-target searches find characters by their mere existence in the world. The
 * player, team and enemy searches instead read handles from the stage's slots and lists, so a test
 * has to enter characters there before searching.
 */
#include "game/objects/target_search.h"

#include <gtest/gtest.h>

#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/stage_world.h"
#include "object_test_support.h"

namespace {

class TargetSearch : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        // The world keeps reading this stage through the pointer, so a test can change lanes,
        // slots or lock between two calls and see the effect at once.
        stageWorld().setView(&stage);
    }

    // The defaults make a valid target for the searches below, which pass team 0: another team,
    // hit points left and an ordinary type. A test then spoils one property at a time.
    LCharacter* character(LVec3 at, int team = 1, int hp = 10) {
        LCharacter* c =
            asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
        c->position = at;
        c->team = c->currentTeam = std::uint16_t(team);
        c->hp = hp;
        c->typeId = 1;
        return c;
    }

    TestStage stage;
};

// Heading 0, an opening of pi to either side, and distances from 0 to 100, so direction rules
// nothing out.
constexpr LCone kFullCircle{0, kPi, 0, 100};

TEST_F(TargetSearch, NoCandidateAnswersZero) {
    EXPECT_EQ(findTargetInCone(0, {}, kFullCircle), 0u);
    EXPECT_EQ(findNearestTarget(0, {}, {10, 10, 10}), 0u);
    EXPECT_EQ(findPlayerInCone({}, kFullCircle), 0u);
}

// Every decoy stands nearer (1 to 1.4) than the valid target at 5, so a missing filter would show
// up as the decoy's handle.
TEST_F(TargetSearch, TargetInConeSkipsWhatItMust) {
    character({1, 0, 0}, 0);        // own team
    character({1.1f, 0, 0}, 1, 0);  // no hit points
    LCharacter* prop = character({1.2f, 0, 0});
    prop->typeId = 62;  // stage object
    LCharacter* hidden = character({1.3f, 0, 0});
    hidden->objectFlags &= ~kObjectTargetable;
    LCharacter* dead = character({1.4f, 0, 0});
    killObject(dead);
    LCharacter* target = character({5, 0, 0});
    EXPECT_EQ(findTargetInCone(0, {}, kFullCircle), target->handle);
}

// All three are 2 away, one of them by height alone. A later candidate must be strictly closer to
// replace the one already held.
TEST_F(TargetSearch, EqualDistancesKeepTheFirstInWalkOrder) {
    LCharacter* first = character({2, 0, 0});
    character({-2, 0, 0});
    character({0, 2, 0});
    EXPECT_EQ(findTargetInCone(0, {}, kFullCircle), first->handle);
    EXPECT_EQ(findNearestTarget(0, {}, {10, 10, 10}), first->handle);
}

TEST_F(TargetSearch, ConeAngleAndDistances) {
    LCharacter* right = character({3, 0, 0});
    LCharacter* left = character({-2, 0, 0});
    // Facing right (0) with a quarter-turn cone: only the right one; facing left only the left.
    EXPECT_EQ(findTargetInCone(0, {}, {0, kPi / 4, 0, 10}), right->handle);
    EXPECT_EQ(findTargetInCone(0, {}, {kPi, kPi / 4, 0, 10}), left->handle);
    // The near one is closer than minDist.
    EXPECT_EQ(findTargetInCone(0, {}, {0, kPi, 2.5f, 10}), right->handle);
    EXPECT_EQ(findTargetInCone(0, {}, {0, kPi, 0, 1.5f}), 0u);
    // Depth toward the camera is "down" in the angle (dx, -dz): heading 3 pi / 2 faces +z.
    LCharacter* front = character({0, 0, 1});
    // For the offset (0, 0, 1) the angle comes from (0, -1), which is 3 pi / 2. The 0.1 opening
    // leaves out the characters on the x axis.
    EXPECT_EQ(findTargetInCone(0, {}, {3 * kPi / 2, 0.1f, 0, 10}), front->handle);
}

TEST_F(TargetSearch, DepthIsMeasuredInHalfLanes) {
    LCharacter* deep = character({0, 0, 3});  // 3 / (4 / 2) = 1.5 half-lanes away
    LCharacter* wide = character({2, 0, 0});
    // On a tie the deep one would win, being created first, so this result means its depth counted
    // for more than 2 before lanes was set.
    EXPECT_EQ(findTargetInCone(0, {}, kFullCircle), wide->handle);
    stage.lanes = 4;
    EXPECT_EQ(findTargetInCone(0, {}, kFullCircle), deep->handle);
}

TEST_F(TargetSearch, NearestTargetRanges) {
    LCharacter* c = character({3, 2, 1});
    EXPECT_EQ(findNearestTarget(0, {}, {3.1f, 2.1f, 1.1f}), c->handle);
    EXPECT_EQ(findNearestTarget(0, {}, {3.0f, 2.1f, 1.1f}), 0u);  // ranges are strict
    EXPECT_EQ(findNearestTarget(0, {}, {3.1f, 2.0f, 1.1f}), 0u);
    c->bodyOffset.y =
        -1.5f;  // the y range widens by |body offset y|, measured from the body centre
    // The centre is now at 2 - 1.5 = 0.5 and the limit at 0.6 + 1.5 = 2.1, so a range of 0.6 is
    // enough.
    EXPECT_EQ(findNearestTarget(0, {}, {3.1f, 0.6f, 1.1f}), c->handle);
}

TEST_F(TargetSearch, PlayerSearchesWalkTheSlots) {
    LCharacter* far = character({5, 0, 0});
    LCharacter* nearComputer = character({2, 0, 0});
    nearComputer->controller = 6;
    LCharacter* farther = character({8, 0, 0});
    stage.slots[0] = far->handle;
    stage.slots[1] = nearComputer->handle;
    stage.slots[2] = farther->handle;
    EXPECT_EQ(findPlayerInCone({}, kFullCircle), nearComputer->handle);
    // The computer-driven nearest is not taken but hides the farther ones behind it.
    EXPECT_EQ(findPlayerInConeByController({}, kFullCircle), far->handle);
    // With slot 0 empty, the computer-driven character at 2 still sets the distance to beat, and
    // the one at 8 fails it. Above, the character at 5 was kept because its slot came earlier.
    stage.slots[0] = 0;
    EXPECT_EQ(findPlayerInConeByController({}, kFullCircle), 0u);
}

TEST_F(TargetSearch, NearListsEndWithZeroWhileRoomIsLeft) {
    LCharacter* self = character({0, 0, 0}, 1);
    LCharacter* mate = character({1, 0, 0}, 1);
    LCharacter* foe = character({1, 0, 0}, 2);
    LCharacter* away = character({5, 0, 0}, 1);
    stage.slots[0] = self->handle;
    stage.slots[1] = away->handle;
    stage.slots[2] = mate->handle;
    // The 9s show which entries a search leaves untouched.
    ObjectHandle out[4] = {9, 9, 9, 9};
    // Results follow slot order, and a character at distance 1 still counts for a range of 1. The
    // returned count leaves out the closing zero.
    EXPECT_EQ(findPlayersNear(*self, out, 1), 2);
    EXPECT_EQ(out[0], self->handle);  // the caller itself is included
    EXPECT_EQ(out[1], mate->handle);
    EXPECT_EQ(out[2], 0u);
    EXPECT_EQ(out[3], 9u);

    stage.players = {self->handle, away->handle};
    // The zero handle in the list adds no result.
    stage.enemies = {foe->handle, 0};
    stage.allies = {mate->handle};
    ObjectHandle mates[4] = {9, 9, 9, 9};
    EXPECT_EQ(findTeamMatesNear(*self, mates, 1), 2);
    EXPECT_EQ(mates[0], self->handle);
    EXPECT_EQ(mates[1], mate->handle);
    EXPECT_EQ(mates[2], 9u);  // no end marker
    // Left uninitialised, so the zero checked in the second entry has to come from the search.
    ObjectHandle enemies[32];
    EXPECT_EQ(findEnemiesNear(*self, enemies, 1), 1);
    EXPECT_EQ(enemies[0], foe->handle);
    EXPECT_EQ(enemies[1], 0u);
}

// Fault: a caller that was not a character found no mates, though shots and items have a
// current team as well.
TEST_F(TargetSearch, TeamMatesNearAShotOrAnItem) {
    LCharacter* mate = character({1, 0, 0}, 2);
    LCharacter* other = character({1, 0, 0}, 1);
    stage.players = {other->handle, mate->handle};
    for (ObjectKind kind : {ObjectKind::Shot, ObjectKind::Item}) {
        LHit* caller = asHit(lookupObject(createObject(kind, nullptr, nullptr)));
        ASSERT_TRUE(caller);
        // The two team fields differ on purpose: only the character on team 2 is expected, so
        // currentTeam decides.
        caller->team = 1;
        caller->currentTeam = 2;
        ObjectHandle out[4] = {};
        EXPECT_EQ(findTeamMatesNear(*caller, out, 1), 1) << int(kind);
        EXPECT_EQ(out[0], mate->handle);
    }
    auto* effect =
        dynamic_cast<LMove*>(lookupObject(createObject(ObjectKind::Effect, nullptr, nullptr)));
    ASSERT_TRUE(effect);
    ObjectHandle out[4] = {};
    EXPECT_EQ(findTeamMatesNear(*effect, out, 1), 0);
}

TEST_F(TargetSearch, PushPullsAlongXInsideTheRadius) {
    // The first four share one spot, so only team or object class can explain a different outcome.
    LCharacter* near = character({2, 0, 0}, 1);
    LCharacter* own = character({2, 0, 0}, 0);
    LCharacter* prop = character({2, 0, 0}, 1);
    prop->objectClass = 1;
    LCharacter* unpushable = character({2, 0, 0}, kTeamUnpushable);
    LCharacter* outside = character({20, 0, 0}, 1);
    pushCharactersInCone(0, {}, 0, kPi, 12, 0.05f);
    // The pull weakens linearly towards the radius and scales with the x offset: (12 - 2) * 0.05 /
    // 12 * 2 is about 0.083, giving x of about 1.917.
    EXPECT_FLOAT_EQ(near->position.x, 2 - (12 - 2.0f) * 0.05f / 12 * 2);
    EXPECT_EQ(own->position.x, 2);
    EXPECT_EQ(prop->position.x, 2);
    EXPECT_EQ(unpushable->position.x, 2);
    EXPECT_EQ(outside->position.x, 20);
    // While the stage is locked, the same call moves nobody.
    stage.lock = 1;
    const float before = near->position.x;
    pushCharactersInCone(0, {}, 0, kPi, 12, 0.05f);
    EXPECT_EQ(near->position.x, before);
}

// Both conditions are needed: the player has a slot but not controller 4, and the stranger has
// controller 4 but no slot.
TEST_F(TargetSearch, ComputerPartyCharacter) {
    LCharacter* player = character({});
    LCharacter* buddy = character({});
    LCharacter* stranger = character({});
    buddy->controller = 4;
    stranger->controller = 4;
    stage.slots[0] = player->handle;
    stage.slots[1] = buddy->handle;
    EXPECT_FALSE(isComputerPartyCharacter(*player));
    EXPECT_TRUE(isComputerPartyCharacter(*buddy));
    EXPECT_FALSE(isComputerPartyCharacter(*stranger));
}

}  // namespace
