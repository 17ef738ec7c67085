// Geometry buffers of meshes: a client copy the CPU writes and, with OpenGL 1.5, a GL buffer
// object that receives the client copy before a draw whenever it changed. Each buffer holds a
// counted reference to itself; sweepVertexBuffers/sweepIndexBuffers release those nobody else
// holds after the render cache's keep-frames count. Create with makeRef; main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/swept_list_local.h"
#include "engine/graphics/vertex_array.h"

class RShader;

enum GpuBufferFlags : std::uint8_t { BUFFER_DIRTY = 0x1, BUFFER_LOCKED = 0x2 };

class RVertexBuffer final : public RSweptObject<RVertexBuffer> {
public:
    // From heap 1, or heap 0 with mainHeap. A failed allocation leaves a buffer without storage
    // (array().data() is null); callers test it.
    RVertexBuffer(std::uint32_t count, int formatId, bool mainHeap = false);

    RVertexArray& array() { return array_; }
    const RVertexArray& array() const { return array_; }
    std::uint8_t flags() const { return flags_; }
    void markDirty() { flags_ |= BUFFER_DIRTY; }
    // A writer holding the client copy across several writes locks it; unlock marks it dirty.
    void lock() { flags_ |= BUFFER_LOCKED; }
    void unlock() { flags_ = std::uint8_t((flags_ & ~BUFFER_LOCKED) | BUFFER_DIRTY); }
    unsigned glBuffer() const { return glBuffer_; }

    // Sends the client copy when dirty and not locked.
    void upload();
    // Points the attribute arrays of the program (or the fixed-function arrays) at the data.
    void bindAttributes(const RShader* program);

private:
    ~RVertexBuffer() override;

    RVertexArray array_;
    std::uint8_t flags_ = 0;
    unsigned glBuffer_ = 0;
};

void sweepVertexBuffers();
void releaseUnreferencedVertexBuffers();
