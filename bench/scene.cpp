// The scene graph's matrices against glm on the same operations, and the world's per-frame
// depth refresh and sort of a full draw list against std::stable_sort of the same keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/scene/camera_node.h"
#include "engine/scene/matrix44.h"
#include "engine/scene/world_node.h"

namespace {

constexpr int kMatrices = 64;  // three arrays of them stay in the L1 cache

// Well-conditioned matrices with every element set, the same values for both libraries.
std::vector<RMatrix44> sampleMatrices(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> value(-2.0f, 2.0f);
    std::vector<RMatrix44> out(kMatrices);
    for (RMatrix44& m : out) {
        for (float& e : m.m) e = value(random);
        for (int i = 0; i < 4; ++i) m[i * 5] += 5.0f;
    }
    return out;
}

// glm is column-major: the same matrix is the transpose of our row-major storage.
std::vector<glm::mat4> toGlm(const std::vector<RMatrix44>& in) {
    std::vector<glm::mat4> out;
    for (RMatrix44 m : in) {
        m.transpose();
        out.push_back(glm::make_mat4(m.m.data()));
    }
    return out;
}

void BM_Matrix44Multiply(benchmark::State& state) {
    const auto a = sampleMatrices(1), b = sampleMatrices(2);
    std::vector<RMatrix44> c(kMatrices);
    for (auto _ : state) {
        for (int i = 0; i < kMatrices; ++i) c[i].multiply(a[i], b[i]);
        benchmark::DoNotOptimize(c.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_Matrix44Multiply);

void BM_GlmMultiply(benchmark::State& state) {
    const auto a = toGlm(sampleMatrices(1)), b = toGlm(sampleMatrices(2));
    std::vector<glm::mat4> c(kMatrices);
    for (auto _ : state) {
        for (int i = 0; i < kMatrices; ++i) c[i] = a[i] * b[i];
        benchmark::DoNotOptimize(c.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_GlmMultiply);

void BM_Matrix44Invert(benchmark::State& state) {
    const auto a = sampleMatrices(3);
    std::vector<RMatrix44> c(kMatrices);
    for (auto _ : state) {
        for (int i = 0; i < kMatrices; ++i) benchmark::DoNotOptimize(c[i].invert(a[i]));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_Matrix44Invert);

void BM_GlmInverse(benchmark::State& state) {
    const auto a = toGlm(sampleMatrices(3));
    std::vector<glm::mat4> c(kMatrices);
    for (auto _ : state) {
        for (int i = 0; i < kMatrices; ++i) c[i] = glm::inverse(a[i]);
        benchmark::DoNotOptimize(c.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrices);
}
BENCHMARK(BM_GlmInverse);

// A full world: 4,096 visible nodes scattered in a 400-unit cube, a mix of layers, priorities
// and blend classes, and two cameras on different sides so every frame reorders the list.
struct SortScene {
    RRef<RWorldNode> world = makeRef<RWorldNode>();
    RRef<RCameraNode> cameras[2] = {makeRef<RCameraNode>(), makeRef<RCameraNode>()};
    // The keys each camera's refresh leaves in the list order the other camera sorted.
    std::vector<std::uint64_t> inputKeys[2];

    SortScene() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> coordinate(-200.0f, 200.0f);
        std::uniform_int_distribution<int> small(0, 9);
        for (int i = 0; i < RWorldNode::kDrawListCapacity; ++i) {
            RRef<RNode> node = makeRef<RNode>();
            node->position = {coordinate(random), coordinate(random), coordinate(random)};
            node->markDirty();
            node->setVisible(true);
            const int kind = small(random);
            if (kind == 0) node->setSortLayer(2);
            if (kind == 1) node->setSortPriority(3);
            if (kind >= 7) node->setBlendMode(1, 1);
            world->addChild(node);
        }
        world->advance(1.0f);
        cameras[0]->position = {600, 0, 0};
        cameras[1]->position = {0, 600, 0};
        for (RRef<RCameraNode>& camera : cameras) {
            camera->setNearFar(1.0f, 2000.0f);
            camera->markDirty();
        }
        for (int round = 0; round < 4; ++round) {
            const int c = round & 1;
            world->refreshSortDepths(*cameras[c]);
            inputKeys[c].clear();
            for (int i = 0; i < world->drawListCount(); ++i) {
                inputKeys[c].push_back(world->drawListEntry(i)->sortKey());
            }
            world->sortDrawList();
        }
    }
};

SortScene& sortScene() {
    static SortScene* scene = new SortScene;
    return *scene;
}

void BM_WorldSortDepth4096(benchmark::State& state) {
    SortScene& scene = sortScene();
    int frame = 0;
    for (auto _ : state) {
        scene.world->refreshSortDepths(*scene.cameras[frame & 1]);
        scene.world->sortDrawList();
        benchmark::DoNotOptimize(scene.world->drawListEntry(0));
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * RWorldNode::kDrawListCapacity);
}
BENCHMARK(BM_WorldSortDepth4096);

void BM_StdStableSort4096(benchmark::State& state) {
    SortScene& scene = sortScene();
    std::vector<std::uint64_t> keys(RWorldNode::kDrawListCapacity);
    int frame = 0;
    for (auto _ : state) {
        const std::vector<std::uint64_t>& input = scene.inputKeys[frame & 1];
        std::copy(input.begin(), input.end(), keys.begin());
        std::stable_sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
        ++frame;
    }
    state.SetItemsProcessed(state.iterations() * RWorldNode::kDrawListCapacity);
}
BENCHMARK(BM_StdStableSort4096);

}  // namespace
