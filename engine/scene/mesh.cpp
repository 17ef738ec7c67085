/*
 * Holds a mesh's vertex and index buffers and fills them from plain arrays. A setter first checks
 * that the buffers exist, that the vertex format has the semantic and that the range fits, then
 * writes into the buffer's array and marks the buffer dirty. A write that fails the checks does
 * nothing and reports nothing. allocateBuffers has to succeed before any write takes effect, and
 * calling it again discards the earlier contents.
 */
#include "engine/scene/mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/memory/object_pool.h"

namespace {

RObjectPool meshPool("RMesh", sizeof(RMesh));

constexpr std::uint8_t kZero16[16] = {};

}  // namespace

// As this is noexcept, a null from the pool makes the new expression yield null instead of running
// the constructor on it.
void* RMesh::operator new(std::size_t size) noexcept {
    return meshPool.allocObject(size);
}

void RMesh::operator delete(void* object) {
    meshPool.freeObject(object);
}

RMesh::RMesh(std::uint32_t vertexCount, std::uint32_t indexCount) {
    allocateBuffers(vertexCount, indexCount, kDefaultFormat);
}

// Copies the references, so both meshes use the same buffers and a write through one shows in the
// other. The reference count is not copied; the new mesh starts its own.
RMesh::RMesh(const RMesh& source)
    : RRefCounted(),
      primitive_(source.primitive_),
      vertices_(source.vertices_),
      indices_(source.indices_),
      bounds_(source.bounds_) {}

// Also resets the primitive and the bounds. On false the members stay as far as they were made;
// the data() tests in the writers then keep them from writing.
bool RMesh::allocateBuffers(std::uint32_t vertexCount, std::uint32_t indexCount, int formatId) {
    releaseBuffers();
    primitive_ = PRIMITIVE_TRIANGLES;
    vertices_ = makeRef<RVertexBuffer>(vertexCount, formatId);
    indices_ = makeRef<RIndexBuffer>(indexCount);
    bounds_ = RBox{};
    return vertices_ && indices_ && vertices_->array().data() && indices_->array().data();
}

void RMesh::releaseBuffers() {
    vertices_ = nullptr;
    indices_ = nullptr;
}

bool RMesh::hasColors() const {
    return vertices_ && vertices_->array().pointer(SEM_COLOR) != nullptr;
}

bool RMesh::hasNormals() const {
    return vertices_ && vertices_->array().pointer(SEM_NORMAL) != nullptr;
}

std::uint32_t RMesh::vertexCount() const {
    return vertices_ ? vertices_->array().count() : 0;
}

std::uint32_t RMesh::usedIndexCount() const {
    return indices_ ? indices_->array().used() : 0;
}

bool RMesh::canWrite(int semantic) const {
    return vertices_ && indices_ && vertices_->array().data() &&
           vertices_->array().pointer(semantic);
}

// The range [first, first + count) lies within limit, without overflow.
static bool fits(std::uint32_t first, std::uint32_t count, std::uint32_t limit) {
    // Adding first and count could wrap: with first 10, count 0xFFFFFFFF and limit 20 the sum
    // would be 9 and pass, while count <= 10 fails as it must.
    return first <= limit && count <= limit - first;
}

// A range that does not fit is refused whole, not shortened. bounds_ is not recomputed.
void RMesh::setPositions(const float* xyz, std::uint32_t count, std::uint32_t first) {
    if (!canWrite(SEM_POSITION) || !fits(first, count, vertexCount())) return;
    vertices_->array().setPositions(xyz, count, first);
    vertices_->markDirty();
}

void RMesh::setPosition(const float* xyz, std::uint32_t index) {
    setPositions(xyz, 1, index);
}

void RMesh::setColorsStrided(const float* rgba, std::uint32_t count, std::uint32_t sourceStride) {
    if (!canWrite(SEM_COLOR) || count > vertexCount()) return;
    vertices_->array().setColorsStrided(rgba, count, sourceStride);
    vertices_->markDirty();
}

void RMesh::fillColor(float r, float g, float b, float a, std::uint32_t first,
                      std::uint32_t count) {
    if (!canWrite(SEM_COLOR)) return;
    // Count 0 means up to the last vertex: of 100 vertices, first 40 fills 60.
    if (count == 0) count = first < vertexCount() ? vertexCount() - first : 0;
    if (!fits(first, count, vertexCount())) return;
    const float rgba[4] = {r, g, b, a};
    for (std::uint32_t i = first; i < first + count; ++i) vertices_->array().setColor(rgba, i);
    vertices_->markDirty();
}

void RMesh::setTexCoords0(const float* uv, std::uint32_t count, std::uint32_t first) {
    if (!canWrite(SEM_TEXCOORD0) || !fits(first, count, vertexCount())) return;
    vertices_->array().setTexCoords0(uv, count, first);
    vertices_->markDirty();
}

void RMesh::setTexCoords0Strided(const float* uv, std::uint32_t count, std::uint32_t sourceStride) {
    if (!canWrite(SEM_TEXCOORD0)) return;
    // A count above the vertex count is cut down here, whereas setColorsStrided refuses it.
    vertices_->array().setTexCoords0Strided(uv, std::min(count, vertexCount()), sourceStride);
    vertices_->markDirty();
}

void RMesh::setNormalsStrided(const float* xyz, std::uint32_t count, std::uint32_t sourceStride) {
    if (!canWrite(SEM_NORMAL)) return;
    vertices_->array().setNormalsStrided(xyz, std::min(count, vertexCount()), sourceStride);
    vertices_->markDirty();
}

void RMesh::clearNormals() {
    if (!canWrite(SEM_NORMAL)) return;
    const float zero[3] = {0, 0, 0};
    for (std::uint32_t i = 0; i < vertexCount(); ++i) vertices_->array().setNormal(zero, i);
    vertices_->markDirty();
}

// Writes 16 zero bytes per vertex whatever the format, so the semantic's element must be at least
// 16 bytes wide or the write runs into what follows it.
void RMesh::clearSemantic(int semantic) {
    if (!canWrite(semantic)) return;
    RVertexArray& array = vertices_->array();
    for (std::uint32_t i = 0; i < array.count(); ++i)
        std::memcpy(array.pointer(semantic) + std::size_t(i) * array.stride(semantic), kZero16,
                    sizeof kZero16);
    vertices_->markDirty();
}

void RMesh::clearBlendWeights() {
    clearSemantic(SEM_WEIGHT0);
}
void RMesh::clearBlendWeights2() {
    clearSemantic(SEM_WEIGHT1);
}
void RMesh::clearBlendIndices() {
    clearSemantic(SEM_BONEID0);
}
void RMesh::clearBlendIndices2() {
    clearSemantic(SEM_BONEID1);
}

void RMesh::setIndices(const std::uint16_t* values, std::uint32_t count, std::uint32_t first) {
    if (!vertices_ || !indices_ || !indices_->array().data()) return;
    RIndexArray& array = indices_->array();
    if (!fits(first, count, array.capacity())) return;
    std::copy(values, values + count, array.data() + first);
    // The used count becomes the end of this range, even if more was in use: rewriting 6 indices
    // at 0 of 300 leaves 6. Pieces therefore have to be written in ascending order.
    array.setUsed(first + count);
    indices_->markDirty();
}

void offsetIndices(std::uint16_t* values, std::uint32_t count, int offset) {
    // The sum is cut to 16 bits, so it wraps: 65530 + 10 gives 4. A negative offset works too, as
    // long as no value drops below 0.
    for (std::uint32_t i = 0; i < count; ++i) values[i] = std::uint16_t(values[i] + offset);
}
