// Shared end of the model reader harnesses: build a mesh from every node entry the reader left
// in the container, as the model loader would (without OpenGL: client copies only).
#pragma once

#include "engine/graphics/vertex_format.h"
#include "engine/scene/mesh.h"
#include "engine/scene/model_data.h"

inline void buildEveryMesh(RModelData& model) {
    static const bool formats = (buildVertexFormats(), true);
    (void)formats;
    for (std::int32_t i = 0; i < model.nodeCount(); ++i) {
        RRef<RMesh> mesh = model.buildMesh(i, 0);
        if (mesh) mesh->computeBounds();
    }
}
