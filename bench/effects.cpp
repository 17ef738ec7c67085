// Effect churn, headless: each step spawns 100 one-step spinning zoom effects (as magic circles
// and aura rings make them) and ends the hundred of the step before, against the same count of
// plain objects made and ended by the same object table and pool. One iteration is one step.
#include <benchmark/benchmark.h>

#include "bench/support/bench_heaps.h"
#include "engine/graphics/texture.h"
#include "game/anime/anime_sets.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_install.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/effect_texture_cache.h"

namespace {

constexpr int kPerStep = 100;

class MemoryTextures final : public LEffectTextureHost {
public:
    std::int32_t currentLanguage() const override { return 0; }
    bool networked() const override { return false; }
    RRef<RTexture> loadFile(std::u16string_view) override {
        RRef<RTexture> t = makeRef<RTexture>();
        t->createPixels(64, 64);
        return t;
    }
    RRef<RTexture> whiteTexture() override { return nullptr; }
};

void plainThink(LObject& object) {
    if (object.frameCounter >= 1) killObject(&object);
}

void BM_EffectChurn(benchmark::State& state) {
    benchHeaps();
    LStageWorld world;  // first made, last dropped: the objects live in it
    MemoryTextures host;
    LEffectTextureCache cache(host);
    cache.preloadEffectTexture(32, false);
    setEffectTextureService(&cache);
    if (!installEffects(world)) state.SkipWithError("the effects were not installed");
    int refused = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPerStep; ++i) {
            ObjectHandle h = 0;
            spawnSpinningZoomEffect(&h, 4, float(i) * 0.1f, 1, 0, 0, {0, 0.01f, 0}, {}, {1, 1, 1},
                                    {2, 2, 2}, {}, {0, 0, 0.1f}, 2, 32, 1, {1, 0.5f, 0.1f, 1});
            refused += h == 0;
        }
        updateAllObjects();
    }
    if (refused) state.SkipWithError("effects refused at the object limit");
    world.release();
    setEffectTextureService(nullptr);
}
BENCHMARK(BM_EffectChurn);

void BM_EffectChurnReference(benchmark::State& state) {
    benchHeaps();
    LStageWorld world;
    int refused = 0;
    for (auto _ : state) {
        for (int i = 0; i < kPerStep; ++i)
            refused += createObject(ObjectKind::Object, plainThink, "plain") == 0;
        updateAllObjects();
    }
    if (refused) state.SkipWithError("objects refused");
    world.release();
}
BENCHMARK(BM_EffectChurnReference);

}  // namespace
