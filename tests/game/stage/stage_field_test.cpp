/*
 * Checks the stage field: lane layouts, collision with walls, obstacles and blocks, area setup,
 * scroll range changes, and the answers objects get through the world's view. Collision tests
 * build a field by hand and pass it in, while setup, scroll and view tests work on the shared
 * stageField(). A test that installs a view uses a local object and takes it out of the stage
 * world before that object goes out of scope. The last test runs real object updates, so it
 * depends on area setup, item spawning and the view together.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/item.h"
#include "game/objects/item_table.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_field_view.h"
#include "game/stage/stage_setup.h"
#include "stage_test_support.h"

namespace {

LCharacter& makeCharacter(float x, float z = 0) {
    LCharacter* c =
        asCharacter(lookupObject(createCharacterById(22, 0, 6, 6, 0, x, 0, z, false, 1)));
    EXPECT_NE(c, nullptr);
    return *c;
}

// Builds a field without setupArea: ground at 0, ceiling at 8 and the three lanes of layout 5 at
// depths 0, -4 and -8. The caller picks the side walls, and the rest keeps its defaults, which
// include an empty block chain.
LStageField openField(float left, float right) {
    LStageField f;
    f.ground = 0;
    f.ceiling = 8;
    f.backWall = -20.1f;
    f.frontWall = 2.1f;
    f.leftWall = left;
    f.rightWall = right;
    f.lanes = laneLayout(5);
    return f;
}

using StageFieldTest = StageTest;

TEST(LaneTable, LayoutsAndSceneObstaclesBackToFront) {
    LStageWorld world;
    LSceneRow scene;
    // A scene lists its obstacles from the back lane forward, while the lane table runs from the
    // front lane back. With three lanes, scene entry 0 therefore lands in blocked[2] and entry 2
    // in blocked[0].
    scene.laneObstacles[0] = {10, 12};  // backmost lane
    scene.laneObstacles[2] = {3, 5};
    const LLaneTable lanes = sceneLanes(5, scene);
    ASSERT_EQ(lanes.count, 3);
    EXPECT_EQ(lanes.depths[0], 0);
    EXPECT_EQ(lanes.depths[1], -4);
    EXPECT_EQ(lanes.depths[2], -8);
    EXPECT_EQ(lanes.blocked[0].first, 3);
    EXPECT_EQ(lanes.blocked[2].first, 10);
    EXPECT_EQ(lanes.blocked[3].first, -1);  // beyond the count: clear
    EXPECT_EQ(laneLayout(7).count, 5);
    EXPECT_EQ(laneLayout(7).depths[4], -8);
    EXPECT_EQ(laneLayout(42).count, 1);  // unknown codes: one lane at 0
    EXPECT_EQ(laneLayout(-1).depths[0], 0);
}

TEST(LaneTable, NearestLane) {
    LStageWorld world;
    const LLaneTable three = laneLayout(5);  // 0, -4, -8
    const struct {
        float z;
        // Depths -2 and -6 lie exactly between two lanes and go to the one farther back. Depths
        // beyond the outer lanes, such as 1 and -30, take the nearest end.
        int lane;
    } cases[] = {{1, 0}, {0, 0}, {-1.9f, 0}, {-2, 1}, {-2.1f, 1}, {-6, 2}, {-7, 2}, {-30, 2}};
    for (const auto& c : cases) EXPECT_EQ(nearestLane(three, c.z), c.lane) << c.z;
    EXPECT_EQ(nearestLane(laneLayout(0), -30), 0);
}

TEST_F(StageFieldTest, WallsAndLaneObstacles) {
    LStageField f = openField(0, 40);
    // The obstacle spans x 10 to 20. With a half-width of 0.5 a character is put at 9.5 or 20.5,
    // depending on which side of the middle, 15, it stands.
    f.lanes.blocked[0] = {10, 20};  // front lane only
    const struct {
        float x, z;
        float expectX;
        std::uint8_t bits;
    } cases[] = {
        {39.8f, 0, 39.5f, kContactRightWall | kContactWall},
        {0.2f, 0, 0.5f, kContactLeftWall | kContactWall},
        {9.7f, 0, 9.5f, kContactRightWall | kContactWall},   // walking in from the left
        {16.0f, 0, 20.5f, kContactLeftWall | kContactWall},  // past the middle: out the far side
        {9.7f, -4, 9.7f, 0},                                 // another lane: no obstacle
        {25, 0, 25, 0},
    };
    for (const auto& k : cases) {
        LCharacter& c = makeCharacter(k.x, k.z);
        // The arguments 2 and 0.5 act as the character's height and half-width: the right wall at
        // 40 stops it at 39.5, and the left wall at 0 stops it at 0.5.
        characterGroundCollision(f, c, 2, 0.5f, 0);
        EXPECT_FLOAT_EQ(c.position.x, k.expectX) << k.x << " " << k.z;
        // The mask leaves out the ground contact, which is set in each of these cases and checked
        // on its own below.
        EXPECT_EQ(c.contactFlags & 0xC8, k.bits) << k.x << " " << k.z;
        EXPECT_TRUE(c.contactFlags & kContactOnGround);
    }
}

TEST_F(StageFieldTest, DepthWallsCeilingAndCollisionOff) {
    const LStageField f = openField(-40, 40);
    LCharacter& front = makeCharacter(0, 3);
    characterGroundCollision(f, front, 2, 0.5f, 0);
    // Depth walls keep a margin of 0.1, not the half-width: 2.1 becomes 2.0 here, and -20.1
    // becomes -20.0 for the character at the back.
    EXPECT_FLOAT_EQ(front.position.z, 2.0f);
    EXPECT_EQ(front.contactFlags & (kContactFrontWall | kContactWall),
              kContactFrontWall | kContactWall);

    LCharacter& back = makeCharacter(0, -25);
    characterGroundCollision(f, back, 2, 0.5f, 0);
    EXPECT_FLOAT_EQ(back.position.z, -20.0f);

    LCharacter& rising = makeCharacter(0, 0);
    // The earlier height makes this an upward move. The head may not pass the ceiling, so the feet
    // stop at 8 - 2 = 6.
    rising.previousPosition.y = 6;
    rising.position.y = 7;
    characterGroundCollision(f, rising, 2, 0.5f, 0);
    EXPECT_FLOAT_EQ(rising.position.y, 6.0f);
    EXPECT_TRUE(rising.contactFlags & kContactCeiling);
    EXPECT_FALSE(rising.contactFlags & kContactOnGround);

    LCharacter& off = makeCharacter(50, 0);
    // With its contact flags cleared the character is left alone, even though it stands 10 units
    // beyond the right wall.
    off.contactFlags = 0;
    characterGroundCollision(f, off, 2, 0.5f, 0);
    EXPECT_EQ(off.position.x, 50);
}

TEST_F(StageFieldTest, BlocksCarryAndAFreshFieldHasNone) {
    LStageField f = openField(-40, 40);
    float x = 0, y = 1, z = 0;
    EXPECT_FALSE(collideStageBlocks(f, x, y, z));
    // The first two triples act as centre and half-size: the block covers x 3 to 7 and has its top
    // at y = 1 + 1 = 2.
    f.blocks[3] = {{5, 1, 0}, {2, 1, 2}, {4, 0, 0}, kNoStageBlock};
    f.blocks[3].next = 3;  // a damaged chain must not loop
    f.blockHead = 3;
    // A point far above the block misses it, so the search goes on to the next link, which is the
    // same block again. The call still has to return.
    x = 2, y = 20, z = 0;
    EXPECT_FALSE(collideStageBlocks(f, x, y, z));
    x = 4, y = 1.5f, z = 0;
    ASSERT_TRUE(collideStageBlocks(f, x, y, z));
    // The point is lifted from 1.5 to the block's top, and x moves from 4 to 5, the difference
    // between the block's first and third x values.
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_FLOAT_EQ(x, 5.0f);
}

TEST_F(StageFieldTest, SetupAreaFromTheSampleStage) {
    // A value that setup must replace; the check for -20 below proves that the wall was written.
    stageField().leftWall = 99;
    ASSERT_TRUE(setupArea(1));
    const LStageField& f = stageField();
    EXPECT_TRUE(f.areaReady);
    EXPECT_EQ(f.scrollLeft, -20);
    EXPECT_EQ(f.scrollRight, 20);
    EXPECT_EQ(f.leftWall, -20);
    EXPECT_EQ(f.lanes.count, 3);  // layout 8 takes the scene's code 5
    EXPECT_EQ(f.lanes.depths[2], -8);
    EXPECT_EQ(f.blockHead, kNoStageBlock);
    EXPECT_EQ(f.itemRiseLimit(), 20);
    EXPECT_EQ(f.frontWall, 2.1f);

    host.play = 12;  // versus takes the scene's versus limits
    ASSERT_TRUE(setupArea(1));
    EXPECT_EQ(stageField().scrollLeft, -15);
}

TEST_F(StageFieldTest, StagesOutsideTheTableOrWithoutARuleAreRefused) {
    stageField().leftWall = 99;
    // Both ways of being refused are covered: 427 has no row at all, while 426 has one and is
    // still turned down.
    for (int n : {-1, 0, 2, 426, 427, 100000}) EXPECT_FALSE(setupArea(n)) << n;
    // A refused stage leaves the field as it was, so a caller can go on using the old area.
    EXPECT_EQ(stageField().leftWall, 99);
    EXPECT_EQ(stageRow(427), nullptr);
    EXPECT_NE(stageRow(426), nullptr);
}

TEST_F(StageFieldTest, WideningKeepsRoomAroundCharactersInsideTheOldWalls) {
    stageField().leftWall = 0;
    stageField().rightWall = 40;
    LCharacter& player = makeCharacter(38);
    stageGroups().add(LStageGroup::Players, player.handle);
    LCharacter& prop = makeCharacter(30);
    stageGroups().add(LStageGroup::Props, prop.handle);

    // The wanted left wall, 45, would shut out the player at 38, so the wall goes 10 units to the
    // player's left, at 28. The prop at 30 is not given such room, which would have put the wall
    // at 20, but it lies inside 28 and survives.
    setScrollRange(true, 45, 80);
    EXPECT_EQ(stageField().leftWall, 28);
    EXPECT_EQ(stageField().rightWall, 80);
    EXPECT_EQ(stageField().scrollLeft, 28);
    EXPECT_FALSE(prop.dead);

    // Without the room the limits apply as given. The prop now lies outside and dies, while the
    // player, also outside, is kept alive.
    setScrollRange(false, 45, 80);
    EXPECT_EQ(stageField().leftWall, 45);
    EXPECT_TRUE(prop.dead);
    EXPECT_FALSE(player.dead);
}

}  // namespace

namespace {

// The field's answers alone; what only the stage mode knows answers as the empty stage.
class FieldViewOnly final : public LStageFieldView {
public:
    bool approveRemoval(LCharacter&) override { return true; }
    LPlayerSlotRecord* playerSlotRecord(int) override { return nullptr; }
    std::array<std::int16_t, 6>* partyLevelShares(int) override { return nullptr; }
    std::uint8_t slotControl(int) const override { return 0; }
    void slotInput(int, CharaPad& out) const override { out = {}; }
    bool isQuestPlay() const override { return false; }
    bool mayRevive(const LCharacter&) const override { return false; }
    std::uint32_t areaCharacterBlend() const override { return 0; }
    LColour areaCharacterTint() const override { return {}; }
    bool isVersusPlay() const override { return false; }
    int localPlayerSlot() const override { return 0; }
    void recordPickup(int, std::uint16_t) override {}
    bool rejoinSwitchOn() const override { return false; }
    bool isPlayerSlotDisconnected(int) const override { return false; }
    bool reviveStagePlayer(LCharacter&) override { return false; }
};

TEST_F(StageFieldTest, TheFieldViewAnswersFromTheFieldAndTheLists) {
    ASSERT_TRUE(setupArea(1));
    FieldViewOnly view;
    stageWorld().setView(&view);
    installStageCollision();
    EXPECT_EQ(stageWorld().view().laneCount(), 3);
    EXPECT_EQ(stageWorld().view().laneDepth(2), -8);
    // Numbers out of range get harmless answers instead of a read past the table: depth 0 for a
    // lane, handle 0 for a player slot.
    EXPECT_EQ(stageWorld().view().laneDepth(99), 0);
    EXPECT_EQ(stageWorld().view().laneSpacing(), 4);
    EXPECT_EQ(stageWorld().view().playerSlotCharacter(7), 0u);
    // groundY starts at -1 so that the 0 written by a successful probe can be told from an
    // untouched value.
    float z = 0, groundY = -1;
    EXPECT_FALSE(stageWorld().view().probeGround(0, 1, z, groundY));
    EXPECT_TRUE(stageWorld().view().probeGround(0, 0, z, groundY));
    EXPECT_EQ(groundY, 0);

    // A character walking into the right wall stops there through its own ground callback.
    LCharacter& c = makeCharacter(25);
    c.groundCallback(c, 2, 0.5f, 0);
    // The area's right wall is at 20, and the half-width of 0.5 is taken off.
    EXPECT_FLOAT_EQ(c.position.x, 19.5f);
    stageGroups().add(LStageGroup::Enemies, c.handle);
    EXPECT_EQ(stageWorld().view().groupList(LStageList::Enemies)[0], c.handle);

    // Points inside the field are free; the ground, the ceiling and every wall block.
    const LStageField& f = stageField();
    EXPECT_FALSE(stageWorld().view().isPointBlocked({0, 1, -4}));
    // Each point lies exactly on one bound, so touching a bound already counts as blocked.
    for (const LVec3& p :
         {LVec3{0, f.ground, -4}, LVec3{0, f.ceiling, -4}, LVec3{f.leftWall, 1, -4},
          LVec3{f.rightWall, 1, -4}, LVec3{0, 1, f.frontWall}, LVec3{0, 1, f.backWall}})
        EXPECT_TRUE(stageWorld().view().isPointBlocked(p)) << p.x << ", " << p.y << ", " << p.z;
    // Shots end at the same bounds but fly on above the ceiling.
    EXPECT_FALSE(stageWorld().view().stopsShot({0, 1, -4}));
    EXPECT_FALSE(stageWorld().view().stopsShot({0, f.ceiling + 1, -4}));
    for (const LVec3& p :
         {LVec3{0, f.ground, -4}, LVec3{f.leftWall, 1, -4}, LVec3{f.rightWall, 1, -4},
          LVec3{0, 1, f.frontWall}, LVec3{0, 1, f.backWall}})
        EXPECT_TRUE(stageWorld().view().stopsShot(p)) << p.x << ", " << p.y << ", " << p.z;
    EXPECT_EQ(stageWorld().view().ceilingHeight(), f.ceiling);
    // The list stores the handle it is given, so a character's handle serves here as well as an
    // item's.
    EXPECT_TRUE(stageWorld().view().listPlacedItem(c.handle));
    EXPECT_EQ(stageGroups().list(LStageGroup::Items)[0], c.handle);
    // Undoes the collision setup and removes the view while the local object still exists.
    resetCharacterServices();
    stageWorld().setView(nullptr);
}

}  // namespace

namespace {

// A dropped item rises above the field's ceiling (8) and falls back through it to the ground; one
// that falls from above the rise limit (20) is removed.
TEST_F(StageFieldTest, ItemsFallBackThroughTheCeilingBelowTheRiseLimit) {
    ASSERT_TRUE(setupArea(1));
    FieldViewOnly view;
    stageWorld().setView(&view);
    EXPECT_EQ(stageWorld().view().itemRiseLimit(), 20);
    // Looks the item up afresh each time, because an update may remove it; a kept pointer could
    // then dangle, while a lookup gives null.
    auto item = [](ObjectHandle h) { return static_cast<LItem*>(lookupObject(h)); };
    // One item starts just below the ceiling at 8 and has to cross it on its way up; the other
    // starts half a unit above the rise limit of 20.
    const ObjectHandle low = spawnItem(kItemHerb, 0, 7.5f, -4);
    const ObjectHandle high = spawnItem(kItemHerb, 1, 20.5f, -4);
    ASSERT_TRUE(item(low) && item(high));
    float top = 0;
    // Runs for at most 400 steps and stops early if the low item disappears, which the check after
    // the loop then reports.
    for (int s = 0; s < 400 && item(low); ++s) {
        updateAllObjects();
        if (item(low)) top = std::max(top, item(low)->position.y);
    }
    ASSERT_NE(item(low), nullptr);
    // Separates an item that really passed the ceiling from one held below it; both would end on
    // the ground.
    EXPECT_GT(top, 8);
    EXPECT_NEAR(item(low)->position.y, 0, 0.02f);
    EXPECT_EQ(item(high), nullptr);
    stageWorld().setView(nullptr);
}

}  // namespace
