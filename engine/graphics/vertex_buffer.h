// Geometry buffers of meshes: a client copy the CPU writes and, with OpenGL 1.5, a GL buffer
// object that receives the client copy before a draw whenever it changed. Each buffer holds a
// counted reference to itself; sweepVertexBuffers/sweepIndexBuffers release those nobody else
// holds after the render cache's keep-frames count. Create with makeRef; main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/gpu_buffer.h"
#include "engine/graphics/vertex_array.h"

class RShader;

class RVertexBuffer final : public RGpuBuffer<RVertexBuffer> {
public:
    // From heap 1, or heap 0 with mainHeap. A failed allocation leaves a buffer without storage
    // (array().data() is null); callers test it.
    RVertexBuffer(std::uint32_t count, int formatId, bool mainHeap = false);

    RVertexArray& array() { return array_; }
    const RVertexArray& array() const { return array_; }
    // Sends the client copy when dirty and not locked.
    void upload();
    // Whether every vertex colour is opaque white; false when the format has no colour. Looked
    // at again only after a change marked the buffer dirty (or always without a GL buffer,
    // whose draws read the client copy as it is).
    bool whiteColours();
    // Points the attribute arrays of the program (or the fixed-function arrays) at the data.
    void bindAttributes(const RShader* program);

private:
    ~RVertexBuffer() override;

    RVertexArray array_;
    bool whiteColours_ = false;
    bool whiteColoursKnown_ = false;
};

void sweepVertexBuffers();
void releaseUnreferencedVertexBuffers();
