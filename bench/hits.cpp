// Hit resolution with all four pools full (256 attack, guard, body and push boxes of 64
// characters spread over a stage): the resolver that visits only overlapping pairs against the
// literal quadratic order on the same boxes. Each iteration re-arms every hit history first, so
// both resolve the same contacts every time.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/support/bench_heaps.h"
#include "game/objects/character.h"
#include "game/objects/hit_pools.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"

namespace {

constexpr int kCharacters = 64;
// Four boxes of each kind per character for pools of 256. The division must leave no remainder, or
// the pools would not be filled.
constexpr int kBoxesEach = kHitPoolSize / kCharacters;

struct Scene {
    LStageWorld world;  // first made, last dropped
    // Borrowed pointers to objects of the world; they hold only while nothing kills those
    // characters.
    std::vector<LCharacter*> characters;

    Scene() {
        benchHeaps();
        // Objects and pool entries left from earlier use go first, so that the pools hold this
        // scene's boxes alone.
        killAllObjects();
        purgeDeadObjects();
        resetHitPools();
        // A fixed seed repeats the same draws on each run. The draws sit in braced lists, which
        // evaluate left to right, so reordering them changes the scene.
        std::mt19937 random(2024);
        std::uniform_real_distribution<float> x(0, 48), y(0, 2), z(-0.8f, 0.8f), size(0.2f, 0.9f);
        for (int i = 0; i < kCharacters; ++i) {
            LCharacter* c =
                asCharacter(lookupObject(createObject(ObjectKind::Character, nullptr, nullptr)));
            // Every third character is on team 1: 22 against 42.
            c->team = c->currentTeam = std::uint16_t(i % 3 == 0 ? 1 : 2);
            c->position = {x(random), 0, z(random)};
            c->boxKinds |= kTakesHitStop;
            c->maxMp = c->mp = 100;
            characters.push_back(c);
        }
        HitPools& pools = stageWorld().hits;
        for (LCharacter* c : characters) {
            for (int k = 0; k < kBoxesEach; ++k) {
                // The x draw is rescaled to an offset from -1 to 1 around the character (36 gives
                // 36 / 24 - 1 = 0.5), the z draw to at most 0.2 either way.
                const LVec3 near{c->position.x + x(random) / 24 - 1, y(random),
                                 c->position.z + z(random) / 4};
                const LVec3 half{size(random), size(random), 0.5f};
                AttackEntry attack;
                attack.owner = c->handle;
                attack.centre = near;
                attack.half = half;
                attack.hitStopFrames = 6;
                attack.force = 0.4f;
                attack.duration = 20;
                // 50, 60, 70 and 80 over a character's four attacks.
                attack.redPower = std::int16_t(50 + 10 * k);
                attack.realPower = 40;
                pools.currentAttacks().add(attack);
                // The guard box is the attack's box moved 0.3 along x. Half widths start at 0.2,
                // so the two still overlap.
                attack.centre.x += 0.3f;
                pools.guard.add(attack);
                // A character's four body boxes coincide, reaching from height 0 to 2; its push
                // boxes are slightly narrower.
                pools.body.add({c->handle, {c->position.x, 1, c->position.z}, {0.5f, 1, 0.5f}, 0});
                pools.push.add(
                    {c->handle, {c->position.x, 1, c->position.z}, {0.4f, 1, 0.4f}, 0, 0});
            }
        }
    }

    void rearm() {
        // This runs inside the timed loops, so both results include the same 64 calls.
        for (LCharacter* c : characters) c->rearmHitHistory();
    }
};

Scene& scene() {
    // Built on the first call, before that benchmark's timed loop, then shared, so both resolvers
    // work on the same boxes.
    static Scene s;
    return s;
}

void BM_ResolveHitsFull(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.rearm();
        resolveHitsFast(stageWorld().hits);
        // Makes the compiler treat the resolver's memory writes as observed, since no result is
        // read here.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResolveHitsFull);

void BM_ResolveHitsReference(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        s.rearm();
        resolveHitsReference(stageWorld().hits);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ResolveHitsReference);

}  // namespace
