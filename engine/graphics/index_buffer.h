// 16-bit index buffers of meshes, with their GL element buffer; see vertex_buffer.h for the
// life cycle. Create with makeRef; main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/gpu_buffer.h"
#include "engine/graphics/vertex_buffer.h"

class RShader;
class RShaderUniformServer;

// The client copy: capacity indices allocated, used of them written.
class RIndexArray {
public:
    RIndexArray() = default;
    RIndexArray(const RIndexArray&) = delete;
    RIndexArray& operator=(const RIndexArray&) = delete;
    ~RIndexArray() { release(); }

    bool allocate(std::uint32_t count, bool mainHeap);
    void release();

    std::uint16_t* data() const { return data_; }
    std::uint32_t capacity() const { return capacity_; }
    std::uint32_t used() const { return used_; }
    void setUsed(std::uint32_t used) { used_ = used < capacity_ ? used : capacity_; }

private:
    std::uint16_t* data_ = nullptr;
    std::uint32_t capacity_ = 0;
    std::uint32_t used_ = 0;
    std::uint32_t heapFlag_ = 511;  // 1 heap 0, 0 heap 1
};

enum DrawPrimitive : int { PRIMITIVE_TRIANGLES = 0, PRIMITIVE_TRIANGLE_STRIP = 1 };

class RIndexBuffer final : public RGpuBuffer<RIndexBuffer> {
public:
    explicit RIndexBuffer(std::uint32_t count);

    RIndexArray& array() { return array_; }
    const RIndexArray& array() const { return array_; }
    void upload();
    // Draws [start, start + count) of the used indices (count 0xFFFFFFFF reaches the end).
    // Polygon mode 0 fill, 1 lines; shade model 0 smooth, 1 flat; other values leave them.
    void drawElements(const RShader* program, std::uint32_t start, std::uint32_t count,
                      int primitive, int shadeModel, int polygonMode);

private:
    ~RIndexBuffer() override;

    RIndexArray array_;
};

void sweepIndexBuffers();
void releaseUnreferencedIndexBuffers();

// One draw of an index range: uploads what changed, flushes the render-state cache, lets the
// uniform server feed the program, binds the attributes and draws. A null program (an id
// whose build failed) draws nothing.
void drawBufferRange(const RRef<RShader>& program, RIndexBuffer& indices, RVertexBuffer& vertices,
                     std::uint32_t start, std::uint32_t count, int polygonMode, int shadeModel,
                     int primitive, RShaderUniformServer* uniformServer);
