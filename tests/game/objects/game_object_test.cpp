/*
 * Checks the object table and the live list: creation by kind, handles, killing, purging and the
 * order of a world update. createObject answers a handle that lookupObject turns back into a
 * pointer, or 0 when the kind is unknown or the table is too full for it. Killing only makes the
 * handle stale; the object stays listed and counted until purgeDeadObjects, which updateAllObjects
 * also performs. Tests of the update use callbacks that append to one shared log, so the order of
 * thinks and moves can be compared as a list of strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/objects/character.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_world.h"
#include "object_test_support.h"

namespace {

using GameObjects = ObjectTest;

// Global because a think or move callback receives nothing but its object. Tests that read it
// clear it first, as it keeps its lines from one test to the next.
std::vector<std::string> gThinkLog;

void logThink(LObject& object) {
    gThinkLog.push_back(std::string("think ") + object.name);
}

// Walks the links from the head, so killed objects count here until they are purged.
int liveListLength() {
    int n = 0;
    for (LObject* o = stageWorld().objects.head; o; o = o->next) ++n;
    return n;
}

// Each row holds a kind and all the kinds it counts as, itself included. The tree branches: kind 6
// is also a 5 but not a 4, and kind 9 hangs under 2 rather than 3. Kinds 8 and 11 have no row
// because creating them answers 0.
TEST_F(GameObjects, KindsAndIsKindOf) {
    const struct {
        int kind;
        std::vector<int> kindsOf;
    } cases[] = {
        {0, {0}},
        {1, {0, 1}},
        {2, {0, 1, 2}},
        {3, {0, 1, 2, 3}},
        {4, {0, 1, 2, 3, 4}},
        {5, {0, 1, 2, 3, 5}},
        {6, {0, 1, 2, 3, 5, 6}},
        {7, {0, 1, 2, 3, 7}},
        {9, {0, 1, 2, 9}},
        {10, {0, 1, 2, 9, 10}},
    };
    for (const auto& c : cases) {
        LObject* object = lookupObject(createObject(c.kind, nullptr, nullptr));
        ASSERT_NE(object, nullptr) << c.kind;
        EXPECT_EQ(int(object->kind()), c.kind);
        // Runs past 10, the highest kind that can be created, so that numbers without a class are
        // also checked and must answer false.
        for (int k = 0; k <= 12; ++k) {
            const bool expected =
                std::find(c.kindsOf.begin(), c.kindsOf.end(), k) != c.kindsOf.end();
            EXPECT_EQ(object->isKindOf(ObjectKind(k)), expected) << c.kind << " of " << k;
        }
    }
    EXPECT_EQ(createObject(8, nullptr, nullptr), 0u);
    EXPECT_EQ(createObject(11, nullptr, nullptr), 0u);
    EXPECT_EQ(createObject(-1, nullptr, nullptr), 0u);
}

TEST_F(GameObjects, ConstructionDefaults) {
    LCharacter* c = asCharacter(
        lookupObject(createObject(ObjectKind::Character, nullptr, "a name too long to keep")));
    ASSERT_NE(c, nullptr);
    // The name is cut to 15 characters, here just after "long". A null name, checked further down,
    // becomes an empty string.
    EXPECT_STREQ(c->name, "a name too long");
    // The first update raises the counter before the think runs, so an object sees 0 in its first
    // think.
    EXPECT_EQ(c->frameCounter, -1);
    EXPECT_EQ(c->objectFlags, kObjectTargetable);
    EXPECT_EQ(c->moveFlags, 0x3);
    EXPECT_EQ(c->contactFlags, 3);
    EXPECT_EQ(c->animSpeed, 1.0f);
    EXPECT_EQ(c->typeId, kNoTypeId);
    LObject* plain = lookupObject(createObject(ObjectKind::Move, nullptr, nullptr));
    EXPECT_STREQ(plain->name, "");
    EXPECT_EQ(plain->objectFlags, 0);
    EXPECT_EQ(
        static_cast<LDisplay*>(lookupObject(createObject(ObjectKind::Effect, nullptr, nullptr)))
            ->moveCallback,
        displayMoveSimple);
}

// Fills the table with plain objects up to a live count, then asks for one object of each kind.
TEST_F(GameObjects, CreationLimitsByKind) {
    // The rows sit on both sides of each limit. With 223 live objects a shot or effect still fits,
    // with 224 it is refused; items stop at 240, and characters may use the table up to its 256
    // slots.
    const struct {
        int live;
        bool shot, effect, item, character;
    } cases[] = {
        {223, true, true, true, true},    {224, false, false, true, true},
        {239, false, false, true, true},  {240, false, false, false, true},
        {255, false, false, false, true},
    };
    for (const auto& c : cases) {
        clearObjects();
        for (int i = 0; i < c.live; ++i)
            ASSERT_NE(createObject(ObjectKind::Object, nullptr, nullptr), 0u);
        for (auto [kind, expected] : {std::pair{ObjectKind::Shot, c.shot},
                                      {ObjectKind::Effect, c.effect},
                                      {ObjectKind::Item, c.item},
                                      {ObjectKind::Character, c.character}}) {
            const ObjectHandle h = createObject(kind, nullptr, nullptr);
            EXPECT_EQ(h != 0, expected) << c.live << " live, kind " << int(kind);
            if (h) {
                // Kill and purge at once, so that the next kind is tried at the same live count.
                // Without the purge the dead probe would still be counted.
                killObject(lookupObject(h));
                purgeDeadObjects();
            }
        }
    }
    clearObjects();
    for (int i = 0; i < 256; ++i)
        ASSERT_NE(createObject(ObjectKind::Character, nullptr, nullptr), 0u);
    EXPECT_EQ(createObject(ObjectKind::Character, nullptr, nullptr), 0u);
    EXPECT_EQ(stageWorld().objects.liveCount, 256);
}

// Killed objects still count toward the limits until the purge deletes them.
TEST_F(GameObjects, KilledObjectsCountUntilPurged) {
    // 224 is the first count at which an effect is refused. One kill leaves the count at 224; the
    // purge brings it to 223 and the same request succeeds.
    std::vector<ObjectHandle> handles;
    for (int i = 0; i < 224; ++i)
        handles.push_back(createObject(ObjectKind::Object, nullptr, nullptr));
    killObject(lookupObject(handles[0]));
    EXPECT_EQ(createObject(ObjectKind::Effect, nullptr, nullptr), 0u);
    purgeDeadObjects();
    EXPECT_NE(createObject(ObjectKind::Effect, nullptr, nullptr), 0u);
}

TEST_F(GameObjects, StaleHandlesResolveToNull) {
    const ObjectHandle first = createObject(ObjectKind::Move, nullptr, nullptr);
    EXPECT_EQ(first & kHandleSlotMask, 1u);  // slot 0 is stored as 1: never a handle of 0
    LObject* object = lookupObject(first);
    killObject(object);
    // Reading the object is still valid here: the kill clears its handle but leaves the memory to
    // the purge.
    EXPECT_EQ(object->handle, 0u);
    EXPECT_EQ(lookupObject(first), nullptr);  // killed, not yet purged
    purgeDeadObjects();
    const ObjectHandle second = createObject(ObjectKind::Move, nullptr, nullptr);
    EXPECT_EQ(second & kHandleSlotMask, first & kHandleSlotMask);  // the slot is reused
    // The slot number is the same, so the difference lies in the generation bits. That is what
    // keeps an old handle from reaching the new object in the slot.
    EXPECT_NE(second, first);
    EXPECT_EQ(lookupObject(first), nullptr);
    EXPECT_NE(lookupObject(second), nullptr);
}

TEST_F(GameObjects, ForeignHandlesResolveToNull) {
    const ObjectHandle h = createObject(ObjectKind::Move, nullptr, nullptr);
    EXPECT_EQ(lookupObject(0), nullptr);
    EXPECT_EQ(lookupObject(h & ~kHandleSlotMask), nullptr);            // no slot
    EXPECT_EQ(lookupObject((h & ~kHandleSlotMask) | 0xFFF), nullptr);  // slot outside the table
    // Slots are stored plus one and the table has 256 of them, so 256 is the last valid slot field
    // and 257 the first one outside.
    EXPECT_EQ(lookupObject((h & ~kHandleSlotMask) | 257), nullptr);
    EXPECT_EQ(lookupObject(h + (1u << kHandleGenerationShift)), nullptr);  // another generation
}

TEST_F(GameObjects, GenerationWrapsToTwentyBits) {
    // Creation advances the slot's generation. From the highest value it wraps to 0, which leaves
    // only the stored slot number, 0 + 1, in the handle.
    stageWorld().objects.generations[0] = kHandleGenerationMask;
    const ObjectHandle h = createObject(ObjectKind::Object, nullptr, nullptr);
    EXPECT_EQ(h, 1u);  // generation 0 in slot 0 is still not handle 0
    EXPECT_NE(lookupObject(h), nullptr);
}

TEST_F(GameObjects, UpdateThinksMovesInListOrderAndPurges) {
    gThinkLog.clear();
    for (const char* name : {"a", "b", "c"}) createObject(ObjectKind::Move, logThink, name);
    updateAllObjects();
    EXPECT_EQ(gThinkLog, (std::vector<std::string>{"think a", "think b", "think c"}));
    // One update takes every counter from -1 to 0, so each object was stepped exactly once.
    for (LObject* o = stageWorld().objects.head; o; o = o->next) EXPECT_EQ(o->frameCounter, 0);
}

// Calls onKill from inside the walk, while the update is still working on this very object. The
// update must therefore notice the death before the move and must not free the object early.
void killSelf(LObject& object) {
    gThinkLog.push_back(std::string("think ") + object.name);
    object.onKill();  // marks itself dead: no move, gone after the step
}

void moveLogger(LDisplay& object) {
    gThinkLog.push_back(std::string("move ") + object.name);
}

TEST_F(GameObjects, ObjectKilledInItsThinkIsNotMovedAndIsPurged) {
    gThinkLog.clear();
    const ObjectHandle a = createObject(ObjectKind::Display, killSelf, "a");
    const ObjectHandle b = createObject(ObjectKind::Display, logThink, "b");
    // The move callback is replaced on both objects, so a missing "move a" shows that the dead
    // object was skipped, not that it had nothing to log.
    static_cast<LDisplay*>(lookupObject(a))->moveCallback = moveLogger;
    static_cast<LDisplay*>(lookupObject(b))->moveCallback = moveLogger;
    updateAllObjects();
    EXPECT_EQ(gThinkLog, (std::vector<std::string>{"think a", "think b", "move b"}));
    EXPECT_EQ(liveListLength(), 1);
    EXPECT_EQ(lookupObject(a), nullptr);  // its slot was given back by the purge
    EXPECT_EQ(stageWorld().objects.objects[0], nullptr);
    EXPECT_EQ(stageWorld().objects.liveCount, 1);
}

// Objects made during the walk join it, except behind the object that was the tail.
void spawnChild(LObject& object) {
    gThinkLog.push_back(std::string("think ") + object.name);
    // The counter is 0 only in the first think, so each parent makes one child. The child gets
    // logThink and makes none itself, which keeps the walk finite.
    if (object.frameCounter == 0)
        createObject(ObjectKind::Move, logThink, (std::string(object.name) + "+").c_str());
}

TEST_F(GameObjects, ObjectsMadeDuringTheWalk) {
    // a's child is appended behind b, which reads it as its successor: reached in the same walk.
    gThinkLog.clear();
    createObject(ObjectKind::Move, spawnChild, "a");
    createObject(ObjectKind::Move, logThink, "b");
    updateAllObjects();
    EXPECT_EQ(gThinkLog, (std::vector<std::string>{"think a", "think b", "think a+"}));

    // A child of the tail comes after the tail's successor was read: it waits for the next step.
    clearObjects();
    gThinkLog.clear();
    createObject(ObjectKind::Move, spawnChild, "t");
    updateAllObjects();
    EXPECT_EQ(gThinkLog, (std::vector<std::string>{"think t"}));
    gThinkLog.clear();
    updateAllObjects();
    EXPECT_EQ(gThinkLog, (std::vector<std::string>{"think t", "think t+"}));
}

// Kills the first and last of four, so the purge has to repair both list ends. The second object
// becomes the head with no predecessor, and the third becomes the tail with no successor.
TEST_F(GameObjects, KillThenPurgeKeepsListEnds) {
    std::vector<ObjectHandle> h;
    for (int i = 0; i < 4; ++i) h.push_back(createObject(ObjectKind::Object, nullptr, nullptr));
    LObject* second = lookupObject(h[1]);
    LObject* fourth = lookupObject(h[3]);
    killObject(lookupObject(h[0]));
    killObject(lookupObject(h[3]));
    EXPECT_EQ(liveListLength(), 4);  // killed objects stay listed until the purge
    purgeDeadObjects();
    EXPECT_EQ(stageWorld().objects.head, second);
    EXPECT_EQ(stageWorld().objects.tail, lookupObject(h[2]));
    EXPECT_EQ(stageWorld().objects.tail->next, nullptr);
    EXPECT_EQ(second->prev, nullptr);
    (void)fourth;
}

TEST_F(GameObjects, StageCanRefuseToRemoveACharacter) {
    TestStage stage;
    stageWorld().setView(&stage);
    const ObjectHandle character = createObject(ObjectKind::Character, nullptr, nullptr);
    const ObjectHandle item = createObject(ObjectKind::Item, nullptr, nullptr);
    // A refusal leaves the character fully alive with its handle still valid. The item is removed
    // under the same setting, because the stage has no say in it.
    stage.approve = false;
    killObject(lookupObject(character));
    killObject(lookupObject(item));
    EXPECT_NE(lookupObject(character), nullptr);
    EXPECT_EQ(lookupObject(item), nullptr);
    EXPECT_EQ(stage.removalQuestions, 1);  // only characters are asked about
    // Approval is needed before killAllObjects, which would otherwise leave the character in
    // place.
    stage.approve = true;
    killAllObjects();
    EXPECT_EQ(lookupObject(character), nullptr);
}

TEST_F(GameObjects, KillAllEffectsLeavesOthers) {
    const ObjectHandle effect = createObject(ObjectKind::Effect, nullptr, nullptr);
    const ObjectHandle shot = createObject(ObjectKind::Shot, nullptr, nullptr);
    killAllEffects();
    EXPECT_EQ(lookupObject(effect), nullptr);
    EXPECT_NE(lookupObject(shot), nullptr);
}

// Freezing skips the think and the frame counter, which stays at -1, but the move callback still
// runs. Display code therefore has to handle the frozen state itself.
TEST_F(GameObjects, FrozenStageMovesButDoesNotThink) {
    TestStage stage;
    stage.lock = kStageLockFrozen;
    stageWorld().setView(&stage);
    gThinkLog.clear();
    LDisplay* d =
        static_cast<LDisplay*>(lookupObject(createObject(ObjectKind::Display, logThink, "d")));
    d->moveCallback = moveLogger;
    updateAllObjects();
    EXPECT_EQ(gThinkLog, (std::vector<std::string>{"move d"}));
    EXPECT_EQ(d->frameCounter, -1);
}

TEST_F(GameObjects, StorePreviousCopiesPositionAndAnimation) {
    LDisplay* d =
        static_cast<LDisplay*>(lookupObject(createObject(ObjectKind::Display, nullptr, nullptr)));
    d->position = {1, 2, 3};
    d->animId = 7;
    updateAllObjects();
    EXPECT_EQ(d->previousPosition, (LVec3{1, 2, 3}));
    EXPECT_EQ(d->prevAnimId, 7);
}

TEST_F(GameObjects, ComputerThinkTurnGoesRound) {
    ObjectHandleTable& table = stageWorld().objects;
    table.computerTurn = 0;
    table.computerRunning = 0;
    // Three computer-driven characters counted in a step share three turns.
    auto count3 = [](LObject&) { ++stageWorld().objects.computerRunning; };
    for (int i = 0; i < 3; ++i) createObject(ObjectKind::Object, count3, nullptr);
    std::vector<int> turns;
    for (int i = 0; i < 4; ++i) {
        updateAllObjects();
        turns.push_back(table.computerTurn);
    }
    // Four updates add twelve in all, yet the count is 3: the running counter is taken over and
    // restarted in each step. The turn moves on by one modulo that count, so from 0 it goes 1, 2,
    // 0, 1.
    EXPECT_EQ(table.computerCount, 3);
    EXPECT_EQ(turns, (std::vector<int>{1, 2, 0, 1}));
    // With none counted the turn stays 0 of 1.
    killAllObjects();
    updateAllObjects();
    // The count never drops below 1, so the turn has a valid range even with nobody counted. The
    // turn was 1 before this update and falls back to 0.
    EXPECT_EQ(table.computerCount, 1);
    EXPECT_EQ(table.computerTurn, 0);
}

}  // namespace
