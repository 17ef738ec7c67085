// One particle emitter at its quad cap (16383 live quads, sorted far to near): a fixed step and
// the vertex build of a frame, against a memcpy of the same number of vertex bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/graphics/vertex_format.h"
#include "engine/scene/particle_emitter_node.h"

namespace {

constexpr int kQuads = 16383;
constexpr std::size_t kVertexBytes = std::size_t(kQuads) * 4 * 36;  // format 2: 9 floats

// A full emitter: particles fly out in random directions and live longer than the run.
RRef<RParticleEmitterNode> fullEmitter() {
    RRef<RParticleEmitterNode> e = makeRef<RParticleEmitterNode>();
    if (!e->setGeometry(kQuads, PARTICLE_PLANE, 0.1f, 0.1f, nullptr, nullptr, nullptr)) return {};
    RParticleParameters& p = e->params;
    p.emitRate.reset(10000);
    p.lifeTime.reset(1e9f);
    p.velocity.reset(0.01f);
    p.orientX.kind = p.orientY.kind = PARTICLE_CURVE_RANDOM;
    p.orientX.randomMin = p.orientY.randomMin = -3.1f;
    p.orientX.randomMax = p.orientY.randomMax = 3.1f;
    e->restartEmission();
    while (e->liveCount() < e->maxParticles()) e->step();
    return e;
}

void BM_EmitterStepBuild16383(benchmark::State& state) {
    buildVertexFormats();
    RRef<RParticleEmitterNode> e = fullEmitter();
    if (!e) {
        state.SkipWithError("no emitter");
        return;
    }
    const RVec3 eye{0, 2, 20};
    for (auto _ : state) {
        e->step();
        e->advance(1);
        e->updateSortDepth(nullptr, eye, 1000, 1, 0);
        e->afterDraw();
        benchmark::DoNotOptimize(e->vertexBuffer(0)->array().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kVertexBytes));
}
BENCHMARK(BM_EmitterStepBuild16383)->Unit(benchmark::kMicrosecond);

void BM_CopyVertexBytes16383(benchmark::State& state) {
    std::vector<std::uint8_t> from(kVertexBytes, 1), to(kVertexBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kVertexBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kVertexBytes));
}
BENCHMARK(BM_CopyVertexBytes16383)->Unit(benchmark::kMicrosecond);

}  // namespace
