/*
 * Turns a frame of a loaded rani file into textured, coloured quads in a caller-owned mesh. The
 * mesh is sized once from the file's part slots, and later builds overwrite its start and set how
 * many indices are in use. A streamed image goes through the same build step once its request
 * reports a frame.
 */
#include "engine/scene/rani_part_mesh.h"

#include "engine/graphics/rani_part_geometry.h"

namespace {
constexpr std::uint32_t kVerticesPerPart = 4;
constexpr std::uint32_t kIndicesPerPart = 12;
}  // namespace

// Ten part slots give 40 vertices and 120 indices, so a frame using fewer parts fits without
// reallocating.
RRef<RMesh> createPartMesh(const RRaniLoader& loader) {
    const std::uint32_t parts = loader.isLoaded() ? loader.view().partSlots() : 0;
    if (parts == 0) return nullptr;
    RRef<RMesh> mesh = makeRef<RMesh>();
    if (!mesh || !mesh->allocateBuffers(kVerticesPerPart * parts, kIndicesPerPart * parts,
                                        RMesh::kDefaultFormat))
        return nullptr;
    mesh->setIndices(nullptr, 0, 0);
    return mesh;
}

bool buildPartMesh(const RRaniLoader& loader, RMesh& mesh, std::uint16_t frame) {
    RaniPartGeometry geometry;
    if (!buildRaniPartGeometry(loader.view(), frame, loader.pixelScale(), geometry)) return false;
    // The size checks come before the first write, so a refused frame leaves the previous one
    // intact in the mesh.
    const auto vertexCount = std::uint32_t(geometry.vertices.size());
    const RRef<RIndexBuffer> indices = mesh.indexBuffer();
    if (!indices || vertexCount > mesh.vertexCount() ||
        geometry.indices.size() > indices->array().capacity())
        return false;
    constexpr std::uint32_t stride = sizeof(RaniPartVertex);
    for (std::uint32_t i = 0; i < vertexCount; ++i) mesh.setPosition(&geometry.vertices[i].x, i);
    // Taking the address of element 0 is invalid for an empty vector, so a frame without vertices
    // skips both strided copies.
    if (vertexCount > 0) {
        mesh.setColorsStrided(&geometry.vertices[0].r, vertexCount, stride);
        mesh.setTexCoords0Strided(&geometry.vertices[0].u, vertexCount, stride);
    }
    mesh.setIndices(geometry.indices.data(), std::uint32_t(geometry.indices.size()), 0);
    mesh.computeBounds();
    return true;
}

std::uint16_t requestImageForMesh(RRaniLoader& loader, const RRef<RTexture>& texture, RMesh& mesh,
                                  const RaniPalette16& palette) {
    const std::uint16_t frame = loader.pollImageRequest(texture, palette);
    if (frame != kRaniNone) buildPartMesh(loader, mesh, frame);
    return frame;
}
