// Building engine objects from a model data container: meshes in the vertex format of their
// streams and materials from material entries.
#include <algorithm>
#include <cstring>

#include "engine/graphics/material.h"
#include "engine/graphics/render_context.h"
#include "engine/scene/mesh.h"
#include "engine/scene/model_data.h"

namespace {

// Vertex format ids of the streams an entry carries.
constexpr int kFormatSimple = 2;
constexpr int kFormatRimLight = 4;
constexpr int kFormatBone = 5;
constexpr int kFormatBoneRim = 6;

// Normals and bones together give 6, normals alone 4, bones alone 5 and neither 2.
int chooseFormat(const RModelNodeEntry& node) {
    if (node.hasNormals) return node.hasBones ? kFormatBoneRim : kFormatRimLight;
    return node.hasBones ? kFormatBone : kFormatSimple;
}

// Writes vector (a 4-component attribute) of one vertex when the array has the semantic.
template <class T>
void writeVector(RVertexArray& array, int semantic, std::uint32_t vertex, const T (&values)[4]) {
    std::uint8_t* base = array.pointer(semantic);
    // The values come in as a reference to an array, so sizeof covers all four components: 16
    // bytes for floats or 32-bit bone indices.
    if (base)
        std::memcpy(base + std::size_t(array.stride(semantic)) * vertex, values, sizeof values);
}

// Both blend-weight and blend-index vectors of one vertex, from weight `first` on.
void writeBlend(RVertexArray& array, const RModelNodeEntry& node, std::uint32_t vertex,
                std::uint32_t first, int weightSemantic, int indexSemantic) {
    // The clamp keeps k inside the entry's stream arrays. With a count of 6 and first 4, k takes 4
    // and 5 and fills slots 0 and 1; slots 2 and 3 stay 0, as does any slot whose stream ends
    // before this vertex.
    const std::uint32_t count = std::min(node.boneWeightCount, kModelStreamSets);
    float weights[4] = {0, 0, 0, 0};
    std::int32_t bones[4] = {0, 0, 0, 0};
    for (std::uint32_t k = first; k < count && k < first + 4; ++k) {
        if (vertex < node.boneWeights[k].size()) weights[k - first] = node.boneWeights[k][vertex];
        if (vertex < node.boneIndices[k].size()) bones[k - first] = node.boneIndices[k][vertex];
    }
    writeVector(array, weightSemantic, vertex, weights);
    writeVector(array, indexSemantic, vertex, bones);
}

// Positions are read without a size test, so v must be below the entry's vertex count. Normals,
// colours and texture coordinates are skipped when their stream is too short or the format lacks
// them.
void writeVertex(RVertexArray& array, const RModelNodeEntry& node, std::uint32_t v) {
    array.setPositions(node.positions[v].data(), 1, v);
    if (array.pointer(SEM_NORMAL) && node.hasNormals && v < node.normals.size()) {
        array.setNormal(node.normals[v].data(), v);
    }
    if (array.pointer(SEM_COLOR) && node.colorSetCount > 0 && v < node.colorSets[0].size()) {
        std::array<float, 4> colour = node.colorSets[0][v];
        // The entry's alpha scales the stream's: 0.5 with 0.5 gives 0.25.
        if (node.alpha < 1.0f) colour[3] *= node.alpha;
        array.setColor(colour.data(), v);
    }
    if (array.pointer(SEM_TEXCOORD0) && node.texCoordSetCount > 0 &&
        v < node.texCoordSets[0].size()) {
        array.setTexCoords0(node.texCoordSets[0][v].data(), 1, v);
    }
    if (node.boneWeightCount > 0 && array.pointer(SEM_WEIGHT0)) {
        writeBlend(array, node, v, 0, SEM_WEIGHT0, SEM_BONEID0);
        if (node.boneWeightCount > 4 && array.pointer(SEM_WEIGHT1)) {
            writeBlend(array, node, v, 4, SEM_WEIGHT1, SEM_BONEID1);
        }
    }
}

bool indicesInRange(const RModelNodeEntry& node) {
    const std::size_t count = node.vertexCount();
    return std::all_of(node.indices.begin(), node.indices.end(),
                       [count](std::uint16_t index) { return index < count; });
}

}  // namespace

// Null means a missing, empty or out-of-range entry, or no mesh object. A failed buffer allocation
// still returns the mesh, so a caller has to check its buffers. The box stays empty, as
// allocateBuffers() left it, until computeBounds() runs, for example from setMesh().
RRef<RMesh> RModelData::buildMesh(std::int32_t nodeIndex, int formatId) {
    const RModelNodeEntry* entry = node(nodeIndex);
    if (!entry || entry->positions.empty() || entry->indices.empty()) return nullptr;
    // Indices are 16-bit and are never trusted: one past the streams would read beyond them.
    if (entry->vertexCount() > kModelMaxVertices || !indicesInRange(*entry)) return nullptr;
    // A format named by the caller is used even when it does not match the streams, which is why
    // the steps below fill or clear attributes the entry lacks.
    if (formatId == 0) formatId = chooseFormat(*entry);
    RRef<RMesh> mesh(new RMesh());
    if (!mesh) return nullptr;
    const auto vertexCount = std::uint32_t(entry->vertexCount());
    const auto indexCount = std::uint32_t(entry->indices.size());
    if (!mesh->allocateBuffers(vertexCount, indexCount, formatId)) return mesh;
    if (entry->colorSetCount == 0 && mesh->hasColors()) {
        // Carries the entry's alpha, which writeVertex() applies only when there is a colour
        // stream.
        mesh->fillColor(1, 1, 1, entry->alpha, 0, 0);
    }
    mesh->setIndices(entry->indices.data(), indexCount, 0);
    RVertexBuffer& buffer = *mesh->vertexBuffer();
    RVertexArray& array = buffer.array();
    buffer.lock();
    for (std::uint32_t v = 0; v < vertexCount; ++v) writeVertex(array, *entry, v);
    buffer.unlock();
    // Needs the indices set and the positions written, so it follows the loop. Normals that came
    // with the entry are kept.
    if (mesh->hasNormals() && !entry->hasNormals) mesh->computeNormals();
    if (array.pointer(SEM_WEIGHT0) && entry->boneWeightCount == 0) {
        mesh->clearBlendWeights();
        mesh->clearBlendIndices();
    }
    // writeVertex() fills the second set only above four weights, so up to four it has to be
    // cleared here.
    if (array.pointer(SEM_WEIGHT1) && entry->boneWeightCount <= 4) {
        mesh->clearBlendWeights2();
        mesh->clearBlendIndices2();
    }
    buffer.markDirty();
    return mesh;
}

RRef<RMaterial> RModelData::buildMaterial(const RModelMaterial& entry, int shaderId) {
    if (shaderId == 0) {
        RRenderContext* context = RRenderContext::instance();
        // With no render context the id stays 0 and goes to RMaterial as it is.
        shaderId = context ? context->defaultShaderId() : 0;
    }
    RRef<RMaterial> material = makeRef<RMaterial>(shaderId);
    if (!material) return nullptr;
    material->ambient = entry.ambient;
    material->diffuse = entry.diffuse;
    material->specular = entry.specular;
    material->emission = entry.emission;
    material->power = entry.power;
    return material;
}
