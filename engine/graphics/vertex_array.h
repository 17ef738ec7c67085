// The client copy of a vertex buffer: one interleaved array laid out by a vertex format, with a
// pointer and a stride per attribute semantic so writers reach colours or normals without
// knowing the layout. Owned by its RVertexBuffer. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/graphics/shader_tables.h"

class RVertexArray {
public:
    RVertexArray() = default;
    RVertexArray(const RVertexArray&) = delete;
    RVertexArray& operator=(const RVertexArray&) = delete;
    ~RVertexArray() { release(); }

    // Storage for count vertices of the format, from heap 0 (mainHeap) or heap 1. False when
    // storage already exists, the format is unknown or the heap gives nothing.
    bool allocate(std::uint32_t count, int formatId, bool mainHeap);
    void release();
    // Copies every semantic both arrays have for the first min(counts) vertices; true when
    // this array holds at least as many vertices as the source.
    bool copyFrom(const RVertexArray& source);

    void setPositions(const float* xyz, std::uint32_t count, std::uint32_t first);
    void setPositionsStrided(const float* xyz, std::uint32_t count, std::uint32_t sourceStride);
    void setColor(const float* rgba, std::uint32_t index);
    void setColorsStrided(const float* rgba, std::uint32_t count, std::uint32_t sourceStride);
    void setTexCoords0(const float* uv, std::uint32_t count, std::uint32_t first);
    void setTexCoords0Strided(const float* uv, std::uint32_t count, std::uint32_t sourceStride);
    void setNormal(const float* xyz, std::uint32_t index);
    void setNormalsStrided(const float* xyz, std::uint32_t count, std::uint32_t sourceStride);
    void setSemantic9Strided(const float* xyz, std::uint32_t count, std::uint32_t sourceStride);
    void setBlendWeights(const void* bytes16, std::uint32_t index);
    void setBlendWeights2(const void* bytes16, std::uint32_t index);
    void setBlendIndices(const void* bytes16, std::uint32_t index);

    std::uint8_t* data() const { return data_; }
    std::uint32_t count() const { return count_; }
    int formatId() const { return formatId_; }
    std::uint32_t byteSize() const { return byteSize_; }
    bool fromMainHeap() const { return heapFlag_ == 1; }
    // Start of a semantic (1..13) in the first vertex; null when the format lacks it.
    std::uint8_t* pointer(int semantic) const;
    // The format's stride for a present semantic, else 0.
    std::uint32_t stride(int semantic) const;

private:
    // Writes `bytes` per vertex of a semantic for vertices [first, first + count) clipped to
    // the vertex count, stepping the source by sourceStride bytes.
    void write(int semantic, const void* source, std::uint32_t bytes, std::uint32_t count,
               std::uint32_t first, std::uint32_t sourceStride);

    std::uint8_t* data_ = nullptr;
    std::uint32_t count_ = 0;
    std::uint32_t heapFlag_ = 255;  // 1 heap 0, 0 heap 1
    int formatId_ = 0;
    std::array<std::uint8_t*, kSemanticCount> pointers_{};
    std::uint32_t byteSize_ = 0;
    std::array<std::uint32_t, kSemanticCount> strides_{};
};
