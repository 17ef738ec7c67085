/*
 * Exercises the ways a character reaches the stage (a spawn request, an area placement, a row of a
 * spawn set) and the fixed-size group lists that keep the handles of what was spawned. The fixture
 * cases share one pattern: they first set what the spawn reads, such as the host's loaded
 * resources or local player, then spawn, and then compare the character's own fields with the list
 * contents. Services and tables replaced along the way are global, so the tests that replace them
 * put them back at their end. The last test needs no spawn at all: it draws drop codes from a
 * seeded generator.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/util/random.h"
#include "game/actions/action_numbers.h"
#include "game/actions/common_actions.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/game_random.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_field_view.h"
#include "game/stage/stage_setup.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "stage_test_support.h"

namespace {

using StageGroupsTest = StageTest;

// Only the kind varies between callers, so one type id can stand as enemy, boss, ally or prop, and
// a kind such as 0 or 9 can be passed to see it refused.
LSpawnRequest enemy(int kind = kSpawnEnemy) {
    LSpawnRequest r;
    r.kind = kind;
    r.typeId = 22;
    return r;
}

TEST_F(StageGroupsTest, ListsFillToTheirLimitsAndReuseStaleSlots) {
    LStageGroups& g = stageGroups();
    for (int i = 0; i < 32; ++i) ASSERT_NE(spawnCharacter(enemy()), nullptr);
    EXPECT_EQ(g.countLive(LStageGroup::Enemies), 32);
    EXPECT_EQ(g.firstFreeSlot(LStageGroup::Enemies), -1);

    // The 33rd is made, named with -1 and killed again at once.
    LCharacter* extra = spawnCharacter(enemy());
    // A full list does not make the spawn return null: the caller gets the character back already
    // dead, so a non-null result alone does not mean a live one.
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(extra->dead);
    EXPECT_EQ(std::strncmp(extra->name, "-1:", 3), 0);
    EXPECT_EQ(g.countLive(LStageGroup::Enemies), 32);

    const ObjectHandle fifth = g.list(LStageGroup::Enemies)[5];
    EXPECT_EQ(g.indexOf(LStageGroup::Enemies, fifth), 5);
    // The kill alone must free the slot. The test calls no remove, yet the handle is no longer
    // found, slot 5 is offered again and 32 - 1 = 31 handles are collected.
    killObject(lookupObject(fifth));
    EXPECT_EQ(g.indexOf(LStageGroup::Enemies, fifth), -1);
    EXPECT_EQ(g.firstFreeSlot(LStageGroup::Enemies), 5);
    EXPECT_EQ(g.collect(LStageGroup::Enemies).size(), 31u);
    LCharacter* again = spawnCharacter(enemy());
    EXPECT_EQ(g.indexOf(LStageGroup::Enemies, again->handle), 5);
    EXPECT_EQ(again->stageKinds, kStageKindEnemy);

    // The second call fails because the handle has already left the list. Handle 0 must fail too,
    // although slot 5 has just become empty.
    EXPECT_TRUE(g.remove(LStageGroup::Enemies, again->handle));
    EXPECT_FALSE(g.remove(LStageGroup::Enemies, again->handle));
    EXPECT_FALSE(g.remove(LStageGroup::Enemies, 0));

    g.clear();
    EXPECT_EQ(g.collect(LStageGroup::Enemies).size(), 0u);
    // The purge follows the clear so that the count can reach zero. It has to cover the 31 enemies
    // still listed and also the one taken out of the list above.
    purgeDeadObjects();
    EXPECT_EQ(stageWorld().objects.liveCount, 0);
}

// A boss-A with its list full still enters the enemies but gets no kind flag.
TEST_F(StageGroupsTest, BossFlagNeedsRoomInBothLists) {
    for (int i = 0; i < 4; ++i) {
        LCharacter* boss = spawnCharacter(enemy(kSpawnBossA));
        // An exact comparison: the boss stands in the enemy list as well, but its kinds hold
        // nothing beyond the boss flag.
        EXPECT_EQ(boss->stageKinds, kStageKindBossA);
    }
    LCharacter* fifth = spawnCharacter(enemy(kSpawnBossA));
    EXPECT_FALSE(fifth->dead);
    EXPECT_EQ(fifth->stageKinds, 0);
    EXPECT_EQ(stageGroups().countLive(LStageGroup::Enemies), 5);
    EXPECT_EQ(stageGroups().firstBoss(), stageGroups().list(LStageGroup::BossA)[0]);
    // An unknown kind gives null, unlike an overfull enemy list, which gives a dead character.
    EXPECT_EQ(spawnCharacter(enemy(0)), nullptr);
    EXPECT_EQ(spawnCharacter(enemy(9)), nullptr);
}

TEST_F(StageGroupsTest, NamedObjectsOutsideTheListAnswerNone) {
    LStageGroups& g = stageGroups();
    // Index 31 is the last valid one. The 77 belongs to no object spawned here, so the slot stores
    // the handle without asking whether it resolves.
    EXPECT_TRUE(g.setNamedObject(31, 77));
    EXPECT_EQ(g.namedObject(31), 77u);
    EXPECT_FALSE(g.setNamedObject(32, 5));
    for (int index : {32, 33, 255, -1}) EXPECT_EQ(g.namedObject(index), 0u) << index;
    // The named list is the last: writing past it must not reach anything else.
    EXPECT_EQ(g.list(LStageGroup::Named).size(), 32u);
}

TEST_F(StageGroupsTest, PlayerTakesItsSlotNameAndTheCamera) {
    // Set before the spawn, because the team is compared with it: team 1 becomes the own player,
    // and the same request with team 2 becomes another player.
    host.local = 1;
    LSpawnRequest r;
    r.kind = kSpawnPlayer;
    r.typeId = 1;
    r.team = 1;
    LCharacter* c = spawnCharacter(r);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->stageKinds, kStageKindOwnPlayer);
    EXPECT_EQ(c->controller, 1);
    EXPECT_EQ(playerSlotCharacter(1), c->handle);
    EXPECT_EQ(stageGroups().namedObject(1), c->handle);
    EXPECT_TRUE(c->stageCountFlags & kStageStaysAsBody);
    r.team = 2;
    EXPECT_EQ(spawnCharacter(r)->stageKinds, kStageKindOtherPlayer);
}

TEST_F(StageGroupsTest, PlacementNeedsItsResourceAndCarriesItsSettings) {
    LSpawnPlacement p;
    p.typeId = 22;
    p.spawnKind = kSpawnEnemy;
    p.namedSlot = 40;  // outside the named list: ignored
    p.team = 9;
    p.keep = 1;
    p.scale = 2;
    p.position = {6, 0, -4};
    p.drops = {{{100, 2}, {0, 0}, {0, 0}}};
    // With nothing loaded for type 22 the placement must fail before an object is made, so the
    // live count stays at 0.
    EXPECT_EQ(spawnFromPlacement(p), nullptr);
    EXPECT_EQ(stageWorld().objects.liveCount, 0);

    host.loaded.insert({22, 0});
    LCharacter* c = spawnFromPlacement(p);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->team, 9);
    // The first drop pair has a chance of 100, so its code 2 is certain and the check does not
    // depend on the generator.
    EXPECT_EQ(c->dropCode, 2);
    EXPECT_EQ(c->scale.x, 2);
    EXPECT_EQ(c->position.x, 6);
    // The character keeps a pointer to the placement itself, not to a copy, so the placement has
    // to outlive every use of that pointer.
    EXPECT_EQ(c->stagePlacement, &p);
    EXPECT_TRUE(c->stageCountFlags & kStageStaysAsBody);
    EXPECT_EQ(stageGroups().collect(LStageGroup::Enemies).size(), 1u);
}

TEST_F(StageGroupsTest, PlacedCharactersRunTheirGroundTestAndFallFromHigh) {
    ASSERT_TRUE(setupArea(1));
    installStageCollision();
    host.loaded.insert({22, 0});
    LSpawnPlacement p;
    p.typeId = 22;
    p.spawnKind = kSpawnEnemy;
    p.position = {50, 0, -4};  // past the right wall (20)
    LCharacter* standing = spawnFromPlacement(p);
    EXPECT_EQ(standing->position.y, 0);
    // The spawn at x = 50 is pushed back until the body's right edge, not just its centre, is
    // within the wall at 20.
    EXPECT_LE(standing->position.x + standing->typeParam->bodyWidth, 20.0f);
    EXPECT_NE(standing->actionNumber, kActAirborne);
    // From high a twelfth of gravity a step, from low a sixth.
    const struct { float y, fall; } heights[] = {{3, 1.0f / 12}, {0.5f, 1.0f / 6}};
    for (const auto& h : heights) {
        p.position = {0, h.y, -4};
        const LCharacter* faller = spawnFromPlacement(p);
        EXPECT_EQ(faller->actionNumber, kActAirborne) << h.y;
        EXPECT_EQ(faller->gravity, h.fall) << h.y;
    }
    resetCharacterServices();
}

// A placement's entry walks in at step 0.04, runs in at 0.1 and jumps in with rise and gravity
// factors of 1 (vertical speed 0.1), all toward the placement.
TEST_F(StageGroupsTest, PlacementEntriesMoveAtSpeedFactorOne) {
    host.loaded.insert({22, 0});
    LSpawnPlacement p;
    p.typeId = 22;
    p.spawnKind = kSpawnEnemy;
    p.position = {6, 0, -4};
    // The negative offset starts the character on the low-x side of its placement, so walking or
    // running toward it raises x and the expected steps are positive.
    p.entryOffset = {-5, 0, 0};
    const struct {
        std::uint8_t entry;
        int action;
        float step, rise;
    } cases[] = {
        {kEntryWalk, 252, 0.04f, 0}, {kEntryRun, 253, 0.1f, 0}, {kEntryJump, 254, 0, 0.1f}};
    for (const auto& t : cases) {
        p.entry = t.entry;
        LCharacter* c = spawnFromPlacement(p);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->actionNumber, t.action) << int(t.entry);
        if (t.rise != 0) {
            EXPECT_FLOAT_EQ(c->velocity.y, t.rise);
        }
        // A zero in the table means "not checked": the jump skips the step test here, and walk and
        // run skip the rise test above.
        if (t.step == 0) continue;
        const float x = c->position.x;
        commonActionHandler(*c);
        EXPECT_NEAR(c->position.x - x, t.step, 1e-6f) << int(t.entry);
    }
}

// Kept outside the test because the lambda that counts captures nothing; the test zeroes it before
// use.
int gIdled = 0;

TEST_F(StageGroupsTest, IdleAndTheDefeatedList) {
    LSpawnRequest r;
    r.kind = kSpawnPlayer;
    r.typeId = 1;
    LCharacter* player = spawnCharacter(r);
    spawnCharacter(enemy());
    spawnCharacter(enemy(kSpawnAlly));
    spawnCharacter(enemy(kSpawnProp));  // props are not stage characters
    characterServices().setIdleAction = [](LCharacter&) { ++gIdled; };
    gIdled = 0;
    idleAllStageCharacters(stageGroups());
    // The player, the enemy and the ally make three.
    EXPECT_EQ(gIdled, 3);
    resetCharacterServices();

    LStageGroups& g = stageGroups();
    g.add(LStageGroup::Defeated, player->handle);
    player->stageCountFlags |= kStageKeepsBody;
    // Clearing the target first makes the last check meaningful: the camera can only be on the
    // player again because leaving the defeated list put it there.
    stageCamera().setTarget(0);
    removeFromDefeated(g, *player);
    EXPECT_EQ(g.countLive(LStageGroup::Defeated), 0);
    EXPECT_FALSE(player->stageCountFlags & kStageKeepsBody);
    EXPECT_EQ(stageCamera().target(), player->handle);
}

TEST_F(StageGroupsTest, SpawnSetPhaseMakesItsAreasPropsAndItems) {
    LSpawnSetRow set;
    // The second number is matched with the phase asked for: 0 is spawned now, while the row with
    // 1 stays out. Rows left at their defaults spawn nothing, hence exactly one prop and one item.
    set.characters[0] = {62, 0, {1, 0, 0}, {}};
    set.characters[3] = {63, 1, {2, 0, 0}, {}};  // a later area
    set.items[1] = {2, 0, {3, 0, 0}};
    spawnSpawnSetPhase(set, 0);
    const std::vector<ObjectHandle> props = stageGroups().collect(LStageGroup::Props);
    ASSERT_EQ(props.size(), 1u);
    const LCharacter* prop = asCharacter(lookupObject(props[0]));
    EXPECT_EQ(prop->typeId, 62);
    EXPECT_EQ(prop->hp, 50);
    EXPECT_EQ(prop->stageKinds, kStageKindProp);
    EXPECT_EQ(prop->controller, 4);
    const std::vector<ObjectHandle> items = stageGroups().collect(LStageGroup::Items);
    ASSERT_EQ(items.size(), 1u);
    const LObject* item = lookupObject(items[0]);
    // The kind is checked before the cast below, which is valid only for an item.
    ASSERT_TRUE(item && item->kind() == ObjectKind::Item);
    EXPECT_FLOAT_EQ(static_cast<const LItem*>(item)->position.x, 3);
}

// The placement routine of the prop's type runs once the drop is picked; types without one are
// placed as they are.
TEST_F(StageGroupsTest, SpawnSetPicksItsDropAfterTheEntryStep) {
    // Static so that the captureless lambda can reach them. The -1 tells a routine that never ran
    // from one that saw drop code 0.
    static int dropAtPlacement = -1, placements = 0;
    LCharaTypePlacementTable table{};
    table[62] = [](LCharacter& c) {
        dropAtPlacement = c.dropCode;
        ++placements;
    };
    // The table is a local whose address is handed over, so it must be unset before the test
    // returns.
    setCharaTypePlacements(&table);
    LSpawnSetRow set;
    set.characters[0] = {62, 0, {1, 0, 0}, {{{100, 9}, {0, 0}, {0, 0}}}};
    spawnSpawnSetPhase(set, 0);
    const std::vector<ObjectHandle> props = stageGroups().collect(LStageGroup::Props);
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(asCharacter(lookupObject(props[0]))->actionNumber, kActInitial);  // the entry step
    EXPECT_EQ(dropAtPlacement, 9);
    // Type 63 has no entry in the table, so the second spawn must leave the count at 1.
    set.characters[0].typeId = 63;
    spawnSpawnSetPhase(set, 0);
    EXPECT_EQ(placements, 1);
    setCharaTypePlacements(nullptr);
}

TEST(PickDrop, PairsAreTriedInOrderWithTheirOwnChance) {
    // This test has no fixture, so it makes its own world before it seeds the generator.
    LStageWorld world;
    gameRandom().seed(12345);
    // Each pair is a chance in percent and a code. At 100 the first pair hits and the second is
    // never reached; at 0 a pair must not hit on any draw.
    const LDropPair always[] = {{100, 7}, {100, 8}};
    const LDropPair never[] = {{0, 7}, {0, 8}};
    const LDropPair second[] = {{0, 7}, {100, 8}};
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(pickDrop(always), 7);
        EXPECT_EQ(pickDrop(never), 0);
        EXPECT_EQ(pickDrop(second), 8);
    }
    EXPECT_EQ(pickDrop({}), 0);

    // 50 % then 50 %: a quarter falls through to nothing, a quarter to the second code.
    const LDropPair halves[] = {{50, 1}, {50, 2}};
    int counts[3] = {};
    // The returned code is the index, with 0 for no drop, so the three counters cover every
    // possible result.
    for (int i = 0; i < 4000; ++i) ++counts[pickDrop(halves)];
    // Of 4000 draws half give code 1 (2000), half of the rest code 2 (1000), and 1000 give
    // nothing. The margins are over four standard deviations wide (about 32 and 27 draws), and the
    // fixed seed makes the result repeatable.
    EXPECT_NEAR(counts[1], 2000, 150);
    EXPECT_NEAR(counts[2], 1000, 120);
    EXPECT_NEAR(counts[0], 1000, 120);
}

}  // namespace
