/*
 * Lays out one heap block as interleaved vertices and keeps a start pointer and a stride for each
 * semantic. allocate() fills those tables from the vertex format, and the setters all go through
 * write(), which finds its target there and clips to the vertex count. A semantic the format lacks
 * has a null pointer, so writing it does nothing. The setters change this client copy alone and
 * leave the owning buffer's dirty flag untouched.
 */
#include "engine/graphics/vertex_array.h"

#include <algorithm>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/graphics/vertex_format.h"

namespace {

int heapOf(bool mainHeap) {
    return mainHeap ? HEAP_MAIN : HEAP_DEVICE;
}

}  // namespace

// On failure data_ stays null and the pointers are null or cleared, so later writes do nothing,
// though count() may already give the new count.
bool RVertexArray::allocate(std::uint32_t count, int formatId, bool mainHeap) {
    if (data_) return false;
    const VertexFormat* format = vertexFormat(formatId);
    if (!format) return false;
    count_ = count;
    formatId_ = formatId;
    std::array<std::uint32_t, kSemanticCount> offsets{};
    strides_.fill(0);
    // Walked from the last attribute so that the first of two sharing a semantic wins.
    for (std::uint32_t i = format->count; i-- > 0;) {
        const VertexFormatAttribute& a = format->attributes[i];
        // Semantics count from 1 and the tables from 0; a value outside the range would index past
        // them.
        if (a.semantic < 1 || a.semantic > kSemanticCount) continue;
        offsets[a.semantic - 1] = a.offset;
        strides_[a.semantic - 1] = format->stride;
    }
    // Rounded up to a multiple of 4: 3 vertices of 6 bytes take 20, not 18. The 64-bit product
    // keeps a large count from wrapping before the limit test below.
    std::uint64_t size = (std::uint64_t(count) * format->stride + 3) & ~std::uint64_t(3);
    pointers_.fill(nullptr);
    if (size > 0xFFFFFFFFu) return false;
    byteSize_ = std::uint32_t(size);
    heapFlag_ = mainHeap ? 1 : 0;
    data_ = static_cast<std::uint8_t*>(heapAlloc(heapOf(mainHeap), byteSize_, 4));
    if (!data_) return false;
    for (int s = 0; s < kSemanticCount; ++s) {
        // A non-zero stride marks a semantic as present; an offset could not, since 0 is the valid
        // offset of the first attribute.
        if (strides_[s]) pointers_[s] = data_ + offsets[s];
    }
    return true;
}

void RVertexArray::release() {
    if (!data_) return;
    // The block must return to the heap it came from, which heapFlag_ remembers.
    heapFree(heapOf(heapFlag_ == 1), data_);
    data_ = nullptr;
    pointers_.fill(nullptr);
}

std::uint8_t* RVertexArray::pointer(int semantic) const {
    if (semantic < 1 || semantic > kSemanticCount) return nullptr;
    return pointers_[semantic - 1];
}

std::uint32_t RVertexArray::stride(int semantic) const {
    if (semantic < 1 || semantic > kSemanticCount) return 0;
    return strides_[semantic - 1];
}

// The source needs sourceStride bytes between vertices, and bytes must fit the attribute, since a
// longer copy would run into the next one.
void RVertexArray::write(int semantic, const void* source, std::uint32_t bytes, std::uint32_t count,
                         std::uint32_t first, std::uint32_t sourceStride) {
    std::uint8_t* target = pointer(semantic);
    if (!data_ || !target || first >= count_) return;
    // The test above makes this subtraction safe from wrapping. With 10 vertices, first 8 and
    // count 5, two are written.
    count = std::min(count, count_ - first);
    std::uint32_t step = stride(semantic);
    target += std::size_t(first) * step;
    auto from = static_cast<const std::uint8_t*>(source);
    for (std::uint32_t i = 0; i < count; ++i) {
        std::memcpy(target, from, bytes);
        target += step;
        from += sourceStride;
    }
}

// Each side is stepped by its own stride, so the two formats may order their attributes
// differently. Copying 100 vertices into room for 60 moves 60 and returns false; the result
// compares the counts alone and does not tell whether anything was copied.
bool RVertexArray::copyFrom(const RVertexArray& source) {
    struct Part {
        int semantic;
        std::uint32_t bytes;
    };
    static constexpr Part kParts[] = {
        {SEM_POSITION, 12}, {SEM_NORMAL, 12},   {SEM_COLOR, 16},
        {SEM_WEIGHT0, 16},  {SEM_WEIGHT1, 16},  {SEM_BONEID0, 16},
        {SEM_BONEID1, 16},  {SEM_TEXCOORD0, 8}, {SEM_TEXCOORD1, 8},
    };
    std::uint32_t n = std::min(source.count_, count_);
    if (data_ && source.data_) {
        for (const Part& p : kParts) {
            const std::uint8_t* from = source.pointer(p.semantic);
            if (from && pointer(p.semantic))
                write(p.semantic, from, p.bytes, n, 0, source.stride(p.semantic));
        }
    }
    return count_ >= source.count_;
}

// The source is tightly packed, three floats or 12 bytes per vertex; first selects the target
// vertex and does not shift the source.
void RVertexArray::setPositions(const float* xyz, std::uint32_t count, std::uint32_t first) {
    write(SEM_POSITION, xyz, 12, count, first, 12);
}
void RVertexArray::setPositionsStrided(const float* xyz, std::uint32_t count,
                                       std::uint32_t sourceStride) {
    write(SEM_POSITION, xyz, 12, count, 0, sourceStride);
}
// An index at or past the vertex count is ignored, as in the other single-vertex setters.
void RVertexArray::setColor(const float* rgba, std::uint32_t index) {
    write(SEM_COLOR, rgba, 16, 1, index, 16);
}
void RVertexArray::setColorsStrided(const float* rgba, std::uint32_t count,
                                    std::uint32_t sourceStride) {
    write(SEM_COLOR, rgba, 16, count, 0, sourceStride);
}
void RVertexArray::setTexCoords0(const float* uv, std::uint32_t count, std::uint32_t first) {
    write(SEM_TEXCOORD0, uv, 8, count, first, 8);
}
void RVertexArray::setTexCoords0Strided(const float* uv, std::uint32_t count,
                                        std::uint32_t sourceStride) {
    write(SEM_TEXCOORD0, uv, 8, count, 0, sourceStride);
}
void RVertexArray::setNormal(const float* xyz, std::uint32_t index) {
    write(SEM_NORMAL, xyz, 12, 1, index, 12);
}
void RVertexArray::setNormalsStrided(const float* xyz, std::uint32_t count,
                                     std::uint32_t sourceStride) {
    write(SEM_NORMAL, xyz, 12, count, 0, sourceStride);
}
void RVertexArray::setSemantic9Strided(const float* xyz, std::uint32_t count,
                                       std::uint32_t sourceStride) {
    write(SEM_SEMANTIC9, xyz, 12, count, 0, sourceStride);
}
// The 16 bytes are copied as they are, without conversion, so they must already have the form the
// format declares.
void RVertexArray::setBlendWeights(const void* bytes16, std::uint32_t index) {
    write(SEM_WEIGHT0, bytes16, 16, 1, index, 16);
}
void RVertexArray::setBlendWeights2(const void* bytes16, std::uint32_t index) {
    write(SEM_WEIGHT1, bytes16, 16, 1, index, 16);
}
void RVertexArray::setBlendIndices(const void* bytes16, std::uint32_t index) {
    write(SEM_BONEID0, bytes16, 16, 1, index, 16);
}
