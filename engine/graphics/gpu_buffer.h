// The part vertex and index buffers share: a GL buffer object (with OpenGL 1.5) that receives
// the client copy before a draw whenever it changed, the dirty and locked bits, and the
// self-referenced place in the per-class sweep list. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/graphics/swept_list_local.h"

enum GpuBufferFlags : std::uint8_t { BUFFER_DIRTY = 0x1, BUFFER_LOCKED = 0x2 };

// A GL buffer name of 0 (none made, or no OpenGL 1.5) leaves the draws on the client copy.
class RGpuBufferObject {
public:
    std::uint8_t flags() const { return flags_; }
    void markDirty() { flags_ |= BUFFER_DIRTY; }
    // A writer holding the client copy across several writes locks it; unlock marks it dirty.
    void lock() { flags_ |= BUFFER_LOCKED; }
    void unlock() { flags_ = std::uint8_t((flags_ & ~BUFFER_LOCKED) | BUFFER_DIRTY); }
    unsigned glBuffer() const { return glBuffer_; }

protected:
    explicit RGpuBufferObject(unsigned target) : target_(target) {}
    ~RGpuBufferObject();
    RGpuBufferObject(const RGpuBufferObject&) = delete;
    RGpuBufferObject& operator=(const RGpuBufferObject&) = delete;

    // Makes the GL buffer of the given size and marks the client copy to be sent.
    void createGlBuffer(std::size_t bytes);
    // Sends the client copy when dirty and not locked.
    void uploadClientCopy(const void* data, std::size_t bytes);
    // Binds the GL buffer (0 without one) when buffer objects exist.
    void bindGlBuffer() const;

private:
    unsigned target_;
    std::uint8_t flags_ = 0;
    unsigned glBuffer_ = 0;
};

template <class T>
class RGpuBuffer : public RSweptObject<T>, public RGpuBufferObject {
protected:
    RGpuBuffer(std::uint8_t keepFrames, unsigned target)
        : RSweptObject<T>(keepFrames), RGpuBufferObject(target) {}
};
