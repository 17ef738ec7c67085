// What the scene harnesses share: a scene built from untrusted data, every described node looked
// up by its name, and each emitter stepped a few times and built into vertices.
#pragma once

#include "engine/graphics/vertex_format.h"
#include "engine/scene/particle_emitter_node.h"
#include "engine/scene/scene_node.h"

inline void exerciseScene(const RRef<RSceneNode>& scene) {
    if (!scene) return;
    for (std::size_t i = 0; i < scene->nodeCount(); ++i) {
        (void)scene->findNode(scene->nameAt(i));
        RRef<RParticleEmitterNode> emitter = castToParticleEmitterNode(scene->nodeAt(i));
        if (!emitter || !emitter->hasGeometry()) continue;
        emitter->params.startOffsetFrames = 0;  // pre-warm is bounded, but slow for a fuzzer
        emitter->restartEmission();
        for (int step = 0; step < 3; ++step) emitter->step();
        emitter->advance(1);
        emitter->updateSortDepth(nullptr, {0, 0, 10}, 1000, 1, 0);
    }
}

inline void ensureVertexFormats() {
    static const bool built = [] {
        buildVertexFormats();
        return true;
    }();
    (void)built;
}
