#include "game/objects/stage_world.h"

#include <gtest/gtest.h>

#include "engine/core/util/random.h"
#include "game/objects/game_object.h"
#include "game/objects/object_factory.h"
#include "object_test_support.h"

namespace {

// Leaves a trace of a played stage in every part of the world: live and killed objects, reused
// slots, hit-pool entries in both attack buffers, frame boxes and an installed view.
void playSomething(LStageView& view) {
    stageWorld().setView(&view);
    for (int round = 0; round < 3; ++round) {
        const ObjectHandle h = createObject(ObjectKind::Hit, nullptr, "box");
        killObject(lookupObject(h));
        purgeDeadObjects();
    }
    createObject(ObjectKind::Character, nullptr, "chara");
    createObject(ObjectKind::Effect, nullptr, "effect");
    HitPools& pools = stageWorld().hits;
    pools.attackStaging.owner = 1;
    addAttackBox();
    pools.current = 1;
    addAttackBox();
    pools.body.add(BodyEntry{1, {}, {1, 1, 1}, 0});
    pools.pushStaging.owner = 2;
    addItemBox();
    stageWorld().frameBoxes.list(1).count = 3;
    stageWorld().frameBoxes.attack[0] = 7;
    stageWorld().frameBoxes.attackOn = true;
    stageWorld().objects.computerTurn = 2;
}

void expectEmpty(const LStageWorld& world) {
    EXPECT_EQ(world.objects.head, nullptr);
    EXPECT_EQ(world.objects.liveCount, 0);
    for (int slot = 0; slot < kObjectSlotCount; ++slot) {
        EXPECT_EQ(world.objects.objects[slot], nullptr) << slot;
        EXPECT_EQ(world.objects.generations[slot], 0u) << slot;
    }
    EXPECT_EQ(world.hits.attack[0].count + world.hits.attack[1].count + world.hits.body.count +
                  world.hits.push.count + world.hits.guard.count,
              0);
    EXPECT_EQ(world.hits.current, 0);
    EXPECT_NE(world.hits.resolver, nullptr);
    for (int kind = 1; kind <= kFrameBoxKinds; ++kind) {
        EXPECT_EQ(world.frameBoxes.list(kind).count, 0);
    }
    EXPECT_FALSE(world.frameBoxes.attackOn);
    EXPECT_EQ(world.frameBoxes.attack[0], 0);
}

class StageWorld : public ObjectTest {
protected:
    TestStage stage_;
};

// Objects, handle generations, hits and frame boxes of one mode must not reach the next: a
// stale handle would resolve to a new object, and peers would disagree about slot numbers.
TEST_F(StageWorld, ResetLeavesNothingOfThePreviousMode) {
    const std::uint64_t empty = stageWorld().stateHash();
    const ObjectHandle firstHandle = createObject(ObjectKind::Hit, nullptr, nullptr);
    stageWorld().reset();

    playSomething(stage_);
    ASSERT_NE(stageWorld().stateHash(), empty);
    stageWorld().reset();

    expectEmpty(stageWorld());
    EXPECT_EQ(stageWorld().stateHash(), empty);
    EXPECT_EQ(&stageWorld().view(), &stage_) << "reset keeps the running stage's view";
    EXPECT_EQ(createObject(ObjectKind::Hit, nullptr, nullptr), firstHandle)
        << "a fresh world hands out the same handles again";
}

// Release also drops the view first, so the removal of characters is not put to a stage that
// may be gone; the stage is not asked.
TEST_F(StageWorld, ReleaseDropsTheViewWithoutAskingIt) {
    playSomething(stage_);
    stage_.approve = false;
    stageWorld().release();
    expectEmpty(stageWorld());
    EXPECT_FALSE(stageWorld().hasView());
    EXPECT_EQ(stage_.removalQuestions, 0);
}

TEST_F(StageWorld, HashFollowsObjectStateAndTheGenerator) {
    auto* mover =
        static_cast<LMove*>(lookupObject(createObject(ObjectKind::Move, nullptr, nullptr)));
    ASSERT_NE(mover, nullptr);
    const std::uint64_t before = stageWorld().stateHash();
    EXPECT_EQ(stageWorld().stateHash(), before) << "hashing changes nothing";
    mover->position.x = 1.0f;
    const std::uint64_t moved = stageWorld().stateHash();
    EXPECT_NE(moved, before);
    stageWorld().random().nextInt();
    EXPECT_NE(stageWorld().stateHash(), moved);
}

// Every piece a step writes must reach the hash, or a desync in it would pass unseen between
// peers. Each case changes one field of an otherwise empty world.
TEST(StageWorldHash, EachFieldChangesTheHash) {
    struct Case {
        const char* name;
        void (*change)(LStageWorld&);
    };
    const Case cases[] = {
        {"slot generation", [](LStageWorld& w) { w.objects.generations[5] = 1; }},
        {"live count", [](LStageWorld& w) { w.objects.liveCount = 5; }},
        {"computer turn", [](LStageWorld& w) { w.objects.computerTurn = 1; }},
        {"computer count", [](LStageWorld& w) { w.objects.computerCount = 2; }},
        {"attack pool", [](LStageWorld& w) { w.hits.attack[0].count = 1; }},
        {"resolved attack pool", [](LStageWorld& w) { w.hits.attack[1].count = 1; }},
        {"body pool", [](LStageWorld& w) { w.hits.body.count = 1; }},
        {"guard pool", [](LStageWorld& w) { w.hits.guard.count = 1; }},
        {"push pool", [](LStageWorld& w) { w.hits.push.count = 1; }},
        {"frame box list", [](LStageWorld& w) { w.frameBoxes.list(2).count = 1; }},
        {"frame attack record", [](LStageWorld& w) { w.frameBoxes.attack[3] = 1; }},
        {"frame attack on", [](LStageWorld& w) { w.frameBoxes.attackOn = true; }},
        {"object generator", [](LStageWorld& w) { w.random().nextInt(); }},
        {"stage flag byte", [](LStageWorld& w) { w.flags |= 0x10; }},
        {"object position",
         [](LStageWorld& w) { static_cast<LMove*>(w.objects.head)->position.z = 0.5f; }},
    };
    for (const Case& k : cases) {
        LStageWorld world;
        createObject(ObjectKind::Move, nullptr, nullptr);
        const std::uint64_t before = world.stateHash();
        k.change(world);
        EXPECT_NE(world.stateHash(), before) << k.name;
    }
}

// A world made inside another is the current one until it is dropped; what it held goes with
// it and the outer world sees none of it.
TEST(StageWorldScope, AnInnerWorldIsCurrentUntilDropped) {
    LStageWorld outer;
    const ObjectHandle kept = createObject(ObjectKind::Move, nullptr, nullptr);
    {
        LStageWorld inner(7);
        EXPECT_EQ(&stageWorld(), &inner);
        EXPECT_EQ(lookupObject(kept), nullptr) << "the inner world starts empty";
        createObject(ObjectKind::Character, nullptr, nullptr);
        EXPECT_EQ(inner.objects.liveCount, 1);
    }
    EXPECT_EQ(&stageWorld(), &outer);
    EXPECT_EQ(outer.objects.liveCount, 1);
    EXPECT_NE(lookupObject(kept), nullptr);
}

// The generator returns to the world's seed at each reset, so two stages that start alike draw
// alike however many draws the last stage made.
TEST(StageWorldScope, ResetReturnsTheGeneratorToTheSeed) {
    LStageWorld world(42);
    const RRandom32::State start = world.random().getState();
    for (int i = 0; i < 5; ++i) world.random().nextInt();
    world.reset();
    const RRandom32::State after = world.random().getState();
    EXPECT_EQ(after.w, start.w);
    EXPECT_EQ(after.z, start.z);
    world.seed(43);
    world.reset();
    EXPECT_NE(world.random().getState().w, start.w);
}

}  // namespace
