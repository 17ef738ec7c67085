// RMesh: the geometry a mesh node draws: one vertex buffer and one 16-bit index buffer, the
// primitive kind and an axis-aligned bounding box, with typed writers, normal generation and the
// ready-made plane and cube shapes.
//
//   RRef<RMesh> quad = createPlaneMesh(0, 2.0f, 1.0f, 0.0f, 0.0f);  // null on failure
//   quad->fillColor(1, 0, 0, 1, 0, 0);  // every vertex red
//   quad->computeBounds();
//
// Meshes are shared by counted reference (nodes, emitters, animation loaders); the buffers go
// to their sweep lists when the last reference drops. Writers ignore calls that would not fit.
// Main thread only; the mesh pool has its own lock.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/index_buffer.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/scene/box.h"

class RMesh : public RRefCounted {
public:
    // The vertex format of the shapes: position, colour, first texture coordinate.
    static constexpr int kDefaultFormat = 2;

    RMesh() = default;
    // Also allocates buffers of the default format.
    RMesh(std::uint32_t vertexCount, std::uint32_t indexCount);
    // Shares the source's buffers; copies its primitive and box.
    RMesh(const RMesh& source);
    RMesh& operator=(const RMesh&) = delete;

    // From the "RMesh" pool; null when a fixed pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    // Drops the current buffers and makes new ones (vertices from heap 1); primitive triangle
    // list, flags clear, box empty. True when both have storage.
    bool allocateBuffers(std::uint32_t vertexCount, std::uint32_t indexCount, int formatId);
    void releaseBuffers();

    RRef<RVertexBuffer> vertexBuffer() const { return vertices_; }
    RRef<RIndexBuffer> indexBuffer() const { return indices_; }
    // The buffers draws use: the main ones.
    RRef<RVertexBuffer> currentVertexBuffer() const { return vertices_; }
    RRef<RIndexBuffer> currentIndexBuffer() const { return indices_; }
    bool hasColors() const;
    bool hasNormals() const;
    // PRIMITIVE_TRIANGLES or PRIMITIVE_TRIANGLE_STRIP.
    int primitive() const { return primitive_; }
    void setPrimitive(int primitive) { primitive_ = primitive; }
    const RBox& bounds() const { return bounds_; }
    std::uint32_t vertexCount() const;
    std::uint32_t usedIndexCount() const;

    // Writers: xyz, rgba and uv float arrays; strides in bytes of the source.
    void setPositions(const float* xyz, std::uint32_t count, std::uint32_t first);
    void setPosition(const float* xyz, std::uint32_t index);
    void setColorsStrided(const float* rgba, std::uint32_t count, std::uint32_t sourceStride);
    // count 0 reaches the last vertex.
    void fillColor(float r, float g, float b, float a, std::uint32_t first, std::uint32_t count);
    void setTexCoords0(const float* uv, std::uint32_t count, std::uint32_t first);
    void setTexCoords0Strided(const float* uv, std::uint32_t count, std::uint32_t sourceStride);
    void setNormalsStrided(const float* xyz, std::uint32_t count, std::uint32_t sourceStride);
    void clearNormals();
    void clearBlendWeights();
    void clearBlendWeights2();
    void clearBlendIndices();
    void clearBlendIndices2();
    // Copies count indices to position first when they fit the capacity; the used count
    // becomes first + count, also when that is lower than before.
    void setIndices(const std::uint16_t* values, std::uint32_t count, std::uint32_t first);

    // The plane of the given size around its origin offset, texture rectangle
    // (umin, vmin)-(umax, vmax); kind 0 one face, 1 both faces. Normals follow when present.
    void fillPlane(float width, float height, float originX, float originY, float umin, float vmin,
                   float umax, float vmax, int kind);
    // The 24 vertices and 36 indices of a box of these half sizes.
    void fillCube(float halfX, float halfY, float halfZ);
    // Four corners (xyz each) as one quad at firstVertex, its six indices at firstIndex.
    void writeQuad(std::uint32_t firstVertex, std::uint32_t firstIndex, const float* corners);

    // The box around every vertex the used indices reach (indices past the last vertex are
    // skipped); false, box unchanged, while a buffer is locked.
    bool computeBounds();
    // Triangle lists with normals only: each vertex gets the normalised sum of the face normals
    // of the triangles using it; indices past the last vertex are skipped.
    void computeNormals();

protected:
    ~RMesh() override = default;

private:
    // Storage of both buffers and the semantic present.
    bool canWrite(int semantic) const;
    void clearSemantic(int semantic);

    int primitive_ = PRIMITIVE_TRIANGLES;
    RRef<RVertexBuffer> vertices_;
    RRef<RIndexBuffer> indices_;
    RBox bounds_;
};

// Adds offset to each of count 16-bit values.
void offsetIndices(std::uint16_t* values, std::uint32_t count, int offset);
// A plane mesh of 4 vertices (default format) and 6 (kind 0) or 12 (kind 1, both faces)
// indices; null for another kind or when the buffers have no storage.
RRef<RMesh> createPlaneMesh(int kind, float width, float height, float originX, float originY);
// A box of 24 vertices and 36 indices (default format) of these full sizes; null when the
// buffers have no storage.
RRef<RMesh> createCubeMesh(float sizeX, float sizeY, float sizeZ);
