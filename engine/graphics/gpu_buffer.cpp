/*
 * Keeps a GL buffer in step with a client copy: creation only reserves storage and sets the dirty
 * bit, and the next unlocked upload fills it.
 */
#include "engine/graphics/gpu_buffer.h"

#include <GL/glew.h>

#include "engine/graphics/gl_version_local.h"

RGpuBufferObject::~RGpuBufferObject() {
    if (glBuffer_ && render_gl::has15()) glDeleteBuffers(1, &glBuffer_);
}

void RGpuBufferObject::createGlBuffer(std::size_t bytes) {
    if (render_gl::has15()) {
        glGenBuffers(1, &glBuffer_);
        if (glBuffer_) {
            glBindBuffer(target_, glBuffer_);
            glBufferData(target_, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
        }
    }
    flags_ |= BUFFER_DIRTY;
}

void RGpuBufferObject::uploadClientCopy(const void* data, std::size_t bytes) {
    // Passes only with dirty set and locked clear, so a half-written copy waits until its writer
    // unlocks it.
    if ((flags_ & (BUFFER_DIRTY | BUFFER_LOCKED)) != BUFFER_DIRTY) return;
    flags_ |= BUFFER_LOCKED;
    if (glBuffer_ && render_gl::has15()) {
        glBindBuffer(target_, glBuffer_);
        glBufferSubData(target_, 0, GLsizeiptr(bytes), data);
    }
    // Dirty is cleared even without a GL buffer, since draws then read the client copy itself.
    flags_ &= ~(BUFFER_DIRTY | BUFFER_LOCKED);
}

void RGpuBufferObject::bindGlBuffer() const {
    if (render_gl::has15()) glBindBuffer(target_, glBuffer_);
}
