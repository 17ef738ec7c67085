// The plane and cube shapes of meshes, and their bounds and normals.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/scene/mesh.h"

namespace {

// Matches the corner order (x0,y0), (x1,y1), (x0,y1), (x1,y0) that fillPlane() writes. The first
// six indices wind counter-clockwise seen from +z; the last six are the same two triangles
// reversed, for the back. writeQuad() uses only the first six.
constexpr std::uint16_t kPlaneIndices[12] = {0, 1, 2, 0, 3, 1, 0, 2, 1, 0, 1, 3};

// Four vertices per face: -z, -x, +y, -y, +x, +z.
constexpr std::array<std::array<float, 3>, 24> kCubeCorners = {{
    {-1, -1, -1}, {-1, 1, -1},  {1, 1, -1},  {1, -1, -1}, {-1, -1, -1}, {-1, 1, -1},
    {-1, -1, 1},  {-1, 1, 1},   {-1, 1, 1},  {1, 1, -1},  {-1, 1, -1},  {1, 1, 1},
    {-1, -1, 1},  {-1, -1, -1}, {1, -1, -1}, {1, -1, 1},  {1, -1, -1},  {1, 1, -1},
    {1, 1, 1},    {1, -1, 1},   {-1, -1, 1}, {1, 1, 1},   {-1, 1, 1},   {1, -1, 1},
}};
constexpr float kCubeUv[48] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1,
                               0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 1, 1, 0,
                               0, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 1};
// Each triangle winds counter-clockwise seen from outside, so with positive sizes computeNormals()
// gets outward face normals. Faces share no vertices, which keeps normals and texture coordinates
// separate at the edges.
constexpr std::uint16_t kCubeIndices[36] = {0,  1,  2,  0,  2,  3,  4,  7,  5,  4,  6,  7,
                                            8,  9,  10, 8,  11, 9,  12, 13, 14, 12, 14, 15,
                                            16, 17, 18, 16, 18, 19, 20, 21, 22, 20, 23, 21};

// Checks nothing: the caller makes sure that the array has positions and that vertex is below
// count(). The stride is in bytes, hence the cast only after the offset is added.
const float* positionOf(const RVertexArray& array, std::uint32_t vertex) {
    return reinterpret_cast<const float*>(array.pointer(SEM_POSITION) +
                                          std::size_t(vertex) * array.stride(SEM_POSITION));
}

float* normalOf(RVertexArray& array, std::uint32_t vertex) {
    return reinterpret_cast<float*>(array.pointer(SEM_NORMAL) +
                                    std::size_t(vertex) * array.stride(SEM_NORMAL));
}

}  // namespace

void RMesh::fillPlane(float width, float height, float originX, float originY, float umin,
                      float vmin, float umax, float vmax, int kind) {
    // An unknown kind gives 0 and returns with the other tests before the first write, so a
    // refused call leaves the mesh untouched.
    const std::uint32_t indexCount = kind == 0 ? 6 : kind == 1 ? 12 : 0;
    if (indexCount == 0 || !canWrite(SEM_POSITION) || vertexCount() < 4 ||
        indices_->array().capacity() < indexCount)
        return;
    // The origin is subtracted: width 2 with originX 1 runs from x = -2 to 0, so the mesh's own
    // zero falls on the right edge.
    const float x0 = -width / 2 - originX, x1 = width / 2 - originX;
    const float y0 = -height / 2 - originY, y1 = height / 2 - originY;
    const float xyz[12] = {x0, y0, 0, x1, y1, 0, x0, y1, 0, x1, y0, 0};
    // v runs against y: the corners at y0 take vmax and those at y1 take vmin.
    const float uv[8] = {umin, vmax, umax, vmin, umin, vmin, umax, vmax};
    setPositions(xyz, 4, 0);
    setTexCoords0(uv, 4, 0);
    fillColor(1, 1, 1, 1, 0, 4);
    setIndices(kPlaneIndices, indexCount, 0);
    // Comes last because it reads the positions and indices just written.
    if (hasNormals()) computeNormals();
}

void RMesh::fillCube(float halfX, float halfY, float halfZ) {
    if (!canWrite(SEM_POSITION) || vertexCount() < 24 || indices_->array().capacity() < 36) return;
    for (std::uint32_t i = 0; i < 24; ++i) {
        const float xyz[3] = {kCubeCorners[i][0] * halfX, kCubeCorners[i][1] * halfY,
                              kCubeCorners[i][2] * halfZ};
        setPosition(xyz, i);
    }
    setTexCoords0(kCubeUv, 24, 0);
    fillColor(1, 1, 1, 1, 0, 24);
    setIndices(kCubeIndices, 36, 0);
    if (hasNormals()) computeNormals();
}

// Corners must come in fillPlane()'s order: lower left, upper right, upper left, lower right.
// setIndices() makes firstIndex + 6 the used count, so write quads in ascending order; rewriting
// an earlier one cuts off those behind it.
void RMesh::writeQuad(std::uint32_t firstVertex, std::uint32_t firstIndex, const float* corners) {
    // Comparing before subtracting keeps the unsigned differences from wrapping when a start lies
    // past the end.
    if (!canWrite(SEM_POSITION) || firstVertex > vertexCount() || vertexCount() - firstVertex < 4 ||
        firstIndex > indices_->array().capacity() || indices_->array().capacity() - firstIndex < 6)
        return;
    static constexpr float kUv[8] = {0, 1, 1, 0, 0, 0, 1, 1};
    setPositions(corners, 4, firstVertex);
    setTexCoords0(kUv, 4, firstVertex);
    fillColor(1, 1, 1, 1, firstVertex, 4);
    std::uint16_t list[6];
    std::copy(kPlaneIndices, kPlaneIndices + 6, list);
    // With firstVertex 8 the list becomes 8, 9, 10, 8, 11, 9.
    offsetIndices(list, 6, int(firstVertex));
    setIndices(list, 6, firstIndex);
    if (hasNormals()) computeNormals();
}

bool RMesh::computeBounds() {
    if (!vertices_ || !indices_ || (vertices_->flags() & BUFFER_LOCKED) ||
        (indices_->flags() & BUFFER_LOCKED))
        return false;
    // Starts afresh so that the box can shrink. With no positions or no index data it stays empty
    // and the call still returns true.
    bounds_ = RBox{};
    const RVertexArray& array = vertices_->array();
    const RIndexArray& list = indices_->array();
    if (!array.pointer(SEM_POSITION) || !list.data()) return true;
    for (std::uint32_t i = 0; i < list.used(); ++i) {
        const std::uint32_t vertex = list.data()[i];
        if (vertex >= array.count()) continue;  // an index past the end names no vertex
        const float* p = positionOf(array, vertex);
        bounds_.min = {std::min(bounds_.min.x, p[0]), std::min(bounds_.min.y, p[1]),
                       std::min(bounds_.min.z, p[2])};
        bounds_.max = {std::max(bounds_.max.x, p[0]), std::max(bounds_.max.y, p[1]),
                       std::max(bounds_.max.z, p[2])};
    }
    return true;
}

void RMesh::computeNormals() {
    if (primitive_ != PRIMITIVE_TRIANGLES || !canWrite(SEM_NORMAL) || !canWrite(SEM_POSITION))
        return;
    // Normals from an earlier run would otherwise join the sums.
    clearNormals();
    RVertexArray& array = vertices_->array();
    const RIndexArray& list = indices_->array();
    if (!list.data()) return;
    const std::uint32_t count = array.count();
    auto tiny = [](const float* n) {
        return std::fabs(n[0]) < 1e-5f && std::fabs(n[1]) < 1e-5f && std::fabs(n[2]) < 1e-5f;
    };
    // A remainder of one or two indices is left out: 8 used indices make two triangles.
    for (std::uint32_t i = 0; i + 3 <= list.used(); i += 3) {
        const std::uint32_t v[3] = {list.data()[i], list.data()[i + 1], list.data()[i + 2]};
        if (v[0] >= count || v[1] >= count || v[2] >= count) continue;
        const RVec3 a{positionOf(array, v[0])[0], positionOf(array, v[0])[1],
                      positionOf(array, v[0])[2]};
        const RVec3 b{positionOf(array, v[1])[0], positionOf(array, v[1])[1],
                      positionOf(array, v[1])[2]};
        const RVec3 c{positionOf(array, v[2])[0], positionOf(array, v[2])[1],
                      positionOf(array, v[2])[2]};
        // Left unnormalised, so its length is twice the triangle's area and larger triangles weigh
        // more: legs of 2 and 3 at a right angle give length 6.
        const RVec3 face = cross(b - a, c - a);
        for (std::uint32_t vertex : v) {
            float* n = normalOf(array, vertex);
            const bool replace = tiny(n);
            n[0] = replace ? face.x : n[0] + face.x;
            n[1] = replace ? face.y : n[1] + face.y;
            n[2] = replace ? face.z : n[2] + face.z;
        }
    }
    // A second pass, since a sum is complete only after the last triangle. A shared vertex comes
    // up several times, but normalising a unit vector again changes nothing beyond rounding.
    for (std::uint32_t i = 0; i < list.used(); ++i) {
        if (list.data()[i] >= count) continue;
        float* n = normalOf(array, list.data()[i]);
        RVec3 normal{n[0], n[1], n[2]};
        if (normalize(normal)) n[0] = normal.x, n[1] = normal.y, n[2] = normal.z;
    }
    // The normals were written through raw pointers, so the buffer has to be told of the change.
    vertices_->markDirty();
}

RRef<RMesh> createPlaneMesh(int kind, float width, float height, float originX, float originY) {
    if (kind != 0 && kind != 1) return nullptr;
    RRef<RMesh> mesh(new RMesh);
    if (!mesh || !mesh->allocateBuffers(4, kind == 0 ? 6 : 12, RMesh::kDefaultFormat))
        return nullptr;
    mesh->fillPlane(width, height, originX, originY, 0, 0, 1, 1, kind);
    return mesh;
}

RRef<RMesh> createCubeMesh(float sizeX, float sizeY, float sizeZ) {
    RRef<RMesh> mesh(new RMesh);
    if (!mesh || !mesh->allocateBuffers(24, 36, RMesh::kDefaultFormat)) return nullptr;
    // The corner table spans -1 to 1, so fillCube() scales it by half sizes: sizeX 4 gives corners
    // at x = -2 and 2.
    mesh->fillCube(sizeX / 2, sizeY / 2, sizeZ / 2);
    return mesh;
}
