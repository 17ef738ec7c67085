// A scripted set of characters and effects run for 600 fixed steps must give bit-identical state
// on every run: the lock-step peers of online play rely on it. The script draws random numbers,
// moves and turns toward points, makes and kills objects and searches and pushes targets.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "engine/core/util/random.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/motion_ops.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"
#include "object_test_support.h"

namespace {

constexpr int kSteps = 600;
constexpr std::uint32_t kSeed = 0x5EED;

void effectThink(LObject& object) {
    if (object.state == 0)
        object.onKill();
    else
        --object.state;
}

void wandererThink(LObject& object) {
    LCharacter& self = static_cast<LCharacter&>(object);
    if (randomPercent(30)) {
        self.spareVector = {self.position.x + randomSpread(8), randomSpread(1),
                            self.position.z + randomSpread(2)};
    }
    moveTowardPoint(self.position, 8, 0.25f, 0.1f, self.spareVector);
    turnTowardPoint(self.rotation.x, self.rotation.y, 0.3f, 0.2f, self.spareVector, self.position);
    if (self.frameCounter % 37 == 0) {
        if (LObject* effect = lookupObject(createObject(ObjectKind::Effect, effectThink, "puff"))) {
            effect->state = std::uint8_t(randomInt(20));
            effect->owner = self.handle;
            static_cast<LMove*>(effect)->position = self.position;
        }
    }
    self.owner = findTargetInCone(self.team, self.position, {self.rotation.y, kPi / 3, 0, 6});
    if (self.frameCounter % 10 == 0)
        pushCharactersInCone(self.team, self.position, 0, kPi, 3, 0.05f);
    self.velocity.x = self.spareVector.x - self.position.x;
    if (randomPercent(1)) self.hp -= randomInt(5);
}

class Hash {
public:
    void add(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) value_ = (value_ ^ (v >> (8 * i) & 0xFF)) * 0x100000001B3ull;
    }
    void add(float f) { add(std::bit_cast<std::uint32_t>(f)); }
    void add(const LVec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::uint64_t value() const { return value_; }

private:
    std::uint64_t value_ = 0xCBF29CE484222325ull;
};

std::uint64_t stateHash() {
    Hash h;
    for (LObject* o = stageWorld().objects.head; o; o = o->next) {
        h.add(std::uint32_t(o->kind()));
        h.add(o->handle);
        h.add(o->owner);
        h.add(std::uint32_t(o->frameCounter));
        h.add(std::uint32_t(o->state));
        if (auto* d = dynamic_cast<LDisplay*>(o)) {
            h.add(d->position);
            h.add(d->rotation);
            h.add(d->nodePosition);
            h.add(std::uint32_t(d->animePlayer.frame()));
        }
        if (auto* c = asCharacter(o)) h.add(std::uint32_t(c->hp));
    }
    const RRandom32::State s = gameRandom().getState();
    for (std::uint32_t word : {s.w, s.x, s.y, s.z}) h.add(word);
    return h.value();
}

// Starts on an empty world (the last run ended with a release) and keeps the generator as the
// caller set it.
std::vector<std::uint64_t> runScript(TestStage& stage) {
    stageWorld().setView(&stage);
    RRef<TestAnimeSource> source = makeRef<TestAnimeSource>();
    source->anims[1] = {7, true};
    for (int i = 0; i < 12; ++i) {
        LCharacter* c =
            asCharacter(lookupObject(createObject(ObjectKind::Character, wandererThink, "walker")));
        c->team = c->currentTeam = std::uint16_t(i % 3);
        c->hp = 100;
        c->typeId = std::uint16_t(1 + i);
        c->position = {float(i) * 1.5f, 0, float(i % 4) * 0.7f};
        c->spareVector = c->position;
        c->animePlayer.bind(source, nullptr);
        c->animId = 1;
        c->animSpeed = 0.75f;
    }
    std::vector<std::uint64_t> hashes;
    for (int step = 0; step < kSteps; ++step) {
        updateAllObjects();
        hashes.push_back(stateHash());
    }
    clearObjects();  // also takes the stage view away
    return hashes;
}

TEST(ObjectDeterminism, SameSeedSameStateEveryStep) {
    LStageWorld world;
    TestStage stage;
    stage.lanes = 1.4f;
    gameRandom().seed(kSeed);
    const std::vector<std::uint64_t> first = runScript(stage);
    gameRandom().seed(kSeed);
    const std::vector<std::uint64_t> second = runScript(stage);
    ASSERT_EQ(first.size(), std::size_t(kSteps));
    EXPECT_EQ(first, second);
    // The script really changes over time (the hashes are not all alike).
    EXPECT_NE(first.front(), first.back());

    // A saved generator state, restored after other draws, replays the same run.
    gameRandom().seed(kSeed);
    const RRandom32::State saved = gameRandom().getState();
    for (int i = 0; i < 1000; ++i) (void)randomInt(100);
    gameRandom().setState(saved.w, saved.x, saved.y, saved.z);
    EXPECT_EQ(runScript(stage), first);

    // A different seed gives a different run.
    gameRandom().seed(kSeed + 1);
    EXPECT_NE(runScript(stage), first);
}

}  // namespace
