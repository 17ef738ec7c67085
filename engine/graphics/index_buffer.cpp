/*
 * Owns 16-bit index arrays with their GL element buffers and issues the indexed draws. The client
 * array is allocated first, and a GL buffer is made only if that succeeded. drawBufferRange brings
 * both buffers up to date, then settles render state and uniforms, and only then binds the
 * attributes and draws. drawElements clamps the range itself, so direct calls are bounded too.
 */
#include "engine/graphics/index_buffer.h"

#include <GL/glew.h>

#include <algorithm>

#include "engine/core/memory/heap.h"
#include "engine/graphics/buffer_binding_local.h"
#include "engine/graphics/gl_version_local.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_uniform_server.h"

namespace {

struct IndexRange {
    std::uint32_t start;
    std::uint32_t count;
};

// Limiting start first keeps used - start from wrapping, and comparing count with the remainder
// avoids an overflowing start + count. With 100 used, start 90 and count 0xFFFFFFFF give 10
// indices, and start 120 gives none.
IndexRange clampRange(std::uint32_t used, std::uint32_t start, std::uint32_t count) {
    start = std::min(start, used);
    return {start, std::min(count, used - start)};
}

}  // namespace

// Each call returns the same array; entries left at -1 are skipped when drawElements disables
// attribute arrays.
AttributeLocations& attributeLocations() {
    static AttributeLocations locations = [] {
        AttributeLocations l;
        l.fill(-1);
        return l;
    }();
    return locations;
}

bool RIndexArray::allocate(std::uint32_t count, bool mainHeap) {
    // A second allocation is refused, so release must come before a change of size.
    if (data_) return false;
    capacity_ = count;
    used_ = 0;
    heapFlag_ = mainHeap ? 1 : 0;
    data_ = static_cast<std::uint16_t*>(
        heapAlloc(mainHeap ? HEAP_MAIN : HEAP_DEVICE, std::size_t(count) * 2, 4));
    // With capacity 0, setUsed can only store 0, which keeps draws away from the null array.
    if (!data_) capacity_ = 0;
    return data_ != nullptr;
}

void RIndexArray::release() {
    // The block must go back to the heap it came from, which heapFlag_ records.
    if (data_) heapFree(heapFlag_ == 1 ? HEAP_MAIN : HEAP_DEVICE, data_);
    data_ = nullptr;
    capacity_ = 0;
    used_ = 0;
}

RIndexBuffer::RIndexBuffer(std::uint32_t count)
    : RGpuBuffer(renderCache().keepFrames, GL_ELEMENT_ARRAY_BUFFER) {
    if (array_.allocate(count, false)) createGlBuffer(std::size_t(count) * 2);
}

RIndexBuffer::~RIndexBuffer() = default;

void RIndexBuffer::upload() {
    // Sends the whole capacity, not just the used part, to match the size the GL buffer was
    // created with.
    uploadClientCopy(array_.data(), std::size_t(array_.capacity()) * 2);
}

void RIndexBuffer::drawElements(const RShader* program, std::uint32_t start, std::uint32_t count,
                                int primitive, int shadeModel, int polygonMode) {
    IndexRange range = clampRange(array_.used(), start, count);
    if (range.count == 0) return;
    if (polygonMode == 0)
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    else if (polygonMode == 1)
        glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    if (shadeModel == 0)
        glShadeModel(GL_SMOOTH);
    else if (shadeModel == 1)
        glShadeModel(GL_FLAT);

    // Offsets into the element buffer when there is one, client addresses otherwise.
    bindGlBuffer();
    // An index takes two bytes, so start 30 becomes byte offset 60. GL reads the pointer argument
    // as such an offset while an element buffer is bound.
    std::uintptr_t offset = std::uintptr_t(range.start) * 2;
    const void* indices = glBuffer() ? reinterpret_cast<const void*>(offset)
                                     : static_cast<const void*>(array_.data() + range.start);
    bool drew = true;
    if (primitive == PRIMITIVE_TRIANGLES)
        glDrawElements(GL_TRIANGLES, GLsizei(range.count), GL_UNSIGNED_SHORT, indices);
    else if (primitive == PRIMITIVE_TRIANGLE_STRIP)
        glDrawElements(GL_TRIANGLE_STRIP, GLsizei(range.count), GL_UNSIGNED_SHORT, indices);
    else
        drew = false;
    // Enabled attribute arrays are GL state that outlasts the draw, so they are switched off
    // before a later draw could read through them.
    if (drew && program && program->program()) {
        for (int location : attributeLocations()) {
            if (location >= 0) glDisableVertexAttribArray(GLuint(location));
        }
    }
}

void sweepIndexBuffers() {
    RIndexBuffer::sweep();
}
void releaseUnreferencedIndexBuffers() {
    RIndexBuffer::releaseUnreferenced();
}

void drawBufferRange(const RRef<RShader>& program, RIndexBuffer& indices, RVertexBuffer& vertices,
                     std::uint32_t start, std::uint32_t count, int polygonMode, int shadeModel,
                     int primitive, RShaderUniformServer* uniformServer) {
    if (!program) return;
    IndexRange range = clampRange(indices.array().used(), start, count);
    // An empty range leaves before any upload or state change and is not counted as a draw.
    if (range.count == 0) return;
    vertices.upload();
    indices.upload();
    program->clearBound();
    flushRenderCache();
    if (uniformServer) uniformServer->prepareDraw(program);
    vertices.bindAttributes(program.get());
    indices.drawElements(program.get(), range.start, range.count, primitive, shadeModel,
                         polygonMode);
    renderCache().countDraw();
}
