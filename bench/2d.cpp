// A 2D screen's frame update against a plain reference doing the same work on flat arrays:
// 2,048 sprites over four textures get new depths (so their keys and quads change), then the
// screen walks its chain, writes every quad, sorts by key and places the indices. The
// reference writes the same keys, sorts them with std::stable_sort and writes the same vertex
// bytes in a plain loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "bench/support/bench_heaps.h"
#include "engine/graphics/quad_batch.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"

namespace {

constexpr int kSprites = 2048;
constexpr int kDepthRounds = 8;  // depth sets cycled through, one per iteration
constexpr float kWidth = 1280, kHeight = 720;
constexpr float kSpriteSize = 32;

struct Scene {
    RRenderContext context;
    RRef<R2dScreen> screen;
    std::vector<RRef<RTexture>> textures;
    std::vector<RRef<RSprite>> sprites;
    std::vector<float> x, y;
    std::array<std::vector<float>, kDepthRounds> depths;
};

// Textures need pixels to be drawn; without a current OpenGL context their GL calls do nothing.
Scene& scene() {
    static Scene* s = [] {
        benchHeaps();
        auto* made = new Scene;
        made->context.setUpDisplays({{{0, 0, int(kWidth), int(kHeight)}, {}, {}, {}}}, nullptr);
        setDefault2dFlags(R2D_DEPTH_SORT);
        made->screen = makeRef<R2dScreen>(0, 0, kSprites, 0u, "bench");
        for (int i = 0; i < 4; ++i) {
            RRef<RTexture> texture = makeRef<RTexture>();
            texture->create(64, 64, 64, 64, 1, 1);
            made->textures.push_back(texture);
        }
        std::mt19937 random(2024);
        std::uniform_real_distribution<float> depth(-48.0f, 208.0f);
        for (auto& round : made->depths) {
            for (int i = 0; i < kSprites; ++i) round.push_back(depth(random));
        }
        for (int i = 0; i < kSprites; ++i) {
            RRef<RSprite> sprite = makeRef<RSprite>(1);
            sprite->setTexture(made->textures[i % 4]);
            sprite->setScale(0.5f, 0.5f);
            made->x.push_back(float(i % 40) * kSpriteSize);
            made->y.push_back(float(i / 40 % 22) * kSpriteSize);
            sprite->setPosition(made->x[i], made->y[i], 0.0f);
            sprite->setScreen(made->screen.get());
            sprite->setVisible(true);
            made->sprites.push_back(sprite);
        }
        made->screen->update(1.0f);
        return made;
    }();
    return *s;
}

void BM_ScreenUpdate2048(benchmark::State& state) {
    Scene& s = scene();
    int round = 0;
    for (auto _ : state) {
        const std::vector<float>& depths = s.depths[round++ % kDepthRounds];
        for (int i = 0; i < kSprites; ++i) s.sprites[i]->setPosition(s.x[i], s.y[i], depths[i]);
        s.screen->update(1.0f);
        benchmark::DoNotOptimize(s.screen->quadBatch().vertices());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kSprites);
}
BENCHMARK(BM_ScreenUpdate2048);

// The same keys and vertex bytes from flat arrays.
void BM_SortAndWriteReference2048(benchmark::State& state) {
    Scene& s = scene();
    const std::uint64_t baseKey = s.sprites[0]->sortKey() & ~sort_key::kDepthMask;
    std::vector<std::uint64_t> keys(kSprites);
    std::vector<R2dQuadVertex> vertices(kSprites * 4);
    const float halfW = kWidth / 2, halfH = kHeight / 2, size = kSpriteSize / 2;
    const float white[4] = {1, 1, 1, 1};
    int round = 0;
    for (auto _ : state) {
        const std::vector<float>& depths = s.depths[round++ % kDepthRounds];
        for (int i = 0; i < kSprites; ++i) {
            const auto value = std::uint64_t((256.0f - (depths[i] + 48.0f)) * 256.0f);
            keys[i] = baseKey | value << sort_key::kDepthShift;
        }
        std::stable_sort(keys.begin(), keys.end());
        for (int i = 0; i < kSprites; ++i) {
            const float e = -depths[i], k = (halfH - e) / halfH;
            const float x = (s.x[i] - halfW) * k, y = (halfH - s.y[i]) * k, w = size * k;
            const float cx[4] = {x, x, x + w, x + w}, cy[4] = {y, y - w, y, y - w};
            const float u[4] = {0, 0, 1, 1}, v[4] = {0, 1, 0, 1};
            for (int c = 0; c < 4; ++c) {
                vertices[i * 4 + c] = {cx[c],    cy[c],    e,    white[0], white[1],
                                       white[2], white[3], u[c], v[c]};
            }
        }
        benchmark::DoNotOptimize(keys.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kSprites);
}
BENCHMARK(BM_SortAndWriteReference2048);

}  // namespace
