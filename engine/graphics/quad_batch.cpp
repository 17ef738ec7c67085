/*
 * Holds 2D quads as vertices and 16-bit indices in one heap block and draws them with OpenGL.
 * After allocate, the write functions fill the arrays, uploadAndBind copies the marked front and
 * back parts into buffer objects, and drawRange binds again and draws. Without buffer objects GL
 * reads the arrays straight from the heap block. The attribute locations and the draw observer are
 * shared by all batches, and the GL calls need a current context.
 */
#include "engine/graphics/quad_batch.h"

#include <GL/glew.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "engine/core/memory/heap.h"
#include "engine/graphics/gl_version_local.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"

namespace {

R2dDrawObserver& drawObserver() {
    static R2dDrawObserver observer;
    return observer;
}

// Attribute locations found at the last bind with a GL program; -1 when absent.
std::array<GLint, 3> g_attributes{-1, -1, -1};
// These three tables run in parallel: entry i gives the name, float count and byte offset of the
// same attribute.
constexpr std::array<const char*, 3> kAttributeNames{"aPosition", "aColor", "aTexCoord0"};
constexpr std::array<GLint, 3> kAttributeSizes{3, 4, 2};
// Three position floats end at byte 12 and four colour floats at 28, where the texture coordinates
// start. This must agree with the field order of R2dQuadVertex.
constexpr std::array<std::size_t, 3> kAttributeOffsets{0, 12, 28};

// What the array calls take: an address in memory, or an offset into the bound buffer (base 0).
const void* address(std::uintptr_t base, std::size_t offset) {
    return reinterpret_cast<const void*>(base + offset);
}
constexpr GLsizei kStride = sizeof(R2dQuadVertex);

// Keeps the index array, which follows the vertices in the block, on a multiple of 8 bytes: 13
// becomes 16.
std::uint32_t roundUp8(std::uint32_t n) {
    return (n + 7u) & ~7u;
}

// Writes the four corners (local offsets, rotated by the angle and moved to the position).
int writeCorners(R2dQuadVertex* out, const R2dQuad& q, const float (&dx)[4], const float (&dy)[4]) {
    // Corner order is (u, v), (u, v + dv), (u + du, v), (u + du, v + dv). The dx and dy arrays of
    // the callers and the pattern in writeQuadIndices rely on the same order.
    const float us[4] = {q.u, q.u, q.u + q.du, q.u + q.du};
    const float vs[4] = {q.v, q.v + q.dv, q.v, q.v + q.dv};
    float c = 1.0f, s = 0.0f;
    // Unrotated quads skip the trigonometry and use exactly 1 and 0.
    if (q.angle != 0.0f) {
        c = std::cos(q.angle);
        s = std::sin(q.angle);
    }
    for (int i = 0; i < 4; ++i) {
        R2dQuadVertex& v = out[i];
        // A positive angle turns from +x towards +y: at a quarter turn the offset (2, 0) becomes
        // (0, 2).
        v.x = q.x + dx[i] * c - dy[i] * s;
        v.y = q.y + dx[i] * s + dy[i] * c;
        v.z = q.z;
        v.r = q.colour[0];
        v.g = q.colour[1];
        v.b = q.colour[2];
        v.a = q.colour[3];
        v.u = us[i];
        v.v = vs[i];
    }
    return 4;
}

}  // namespace

// Replaces the one observer of all batches; an empty one switches the reports off.
void setQuadDrawObserver(R2dDrawObserver observer) {
    drawObserver() = std::move(observer);
}

// Drops the old contents first, so a failed call leaves the batch empty and not with its former
// arrays.
bool R2dQuadBatch::allocate(std::uint32_t vertexCapacity, std::uint32_t indexCapacity) {
    release();
    if (vertexCapacity > kMaxVertices) return false;
    const std::uint32_t vertexBytes = roundUp8(vertexCapacity * kStride);
    const std::uint32_t indexBytes = indexCapacity * 2u;
    // At least 8 bytes are requested, so a batch with zero capacities still gets a block; a null
    // block_ means not allocated to the other methods.
    block_ = heapAlloc(HEAP_MAIN, std::max(vertexBytes + indexBytes, 8u), 8);
    if (!block_) return false;
    vertexCapacity_ = vertexCapacity;
    indexCapacity_ = indexCapacity;
    vertices_ = static_cast<R2dQuadVertex*>(block_);
    indices_ = reinterpret_cast<std::uint16_t*>(static_cast<std::byte*>(block_) + vertexBytes);
    // The flags must be cleared before resetMarks, which leaves the vertex marks alone while
    // vertexDirty_ is set.
    vertexDirty_ = indexDirty_ = false;
    resetMarks();
    // Buffer objects came with OpenGL 1.5. Below that both ids stay 0, which the later methods
    // take as the sign to pass client addresses.
    if (render_gl::has15()) {
        GLuint buffers[2] = {0, 0};
        glGenBuffers(2, buffers);
        arrayBuffer_ = buffers[0];
        elementBuffer_ = buffers[1];
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer_);
        // Null data only reserves the storage. uploadParts fills it with glBufferSubData, which
        // cannot enlarge a buffer.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertexCapacity * kStride), nullptr,
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer_);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexBytes), nullptr, GL_STATIC_DRAW);
    }
    return true;
}

void R2dQuadBatch::release() {
    // Makes a second release, or one before any allocate, do nothing.
    if (!block_) return;
    if (arrayBuffer_ || elementBuffer_) {
        const GLuint buffers[2] = {arrayBuffer_, elementBuffer_};
        glDeleteBuffers(2, buffers);
    }
    arrayBuffer_ = elementBuffer_ = 0;
    heapFree(HEAP_MAIN, block_);
    block_ = nullptr;
    vertices_ = nullptr;
    indices_ = nullptr;
    vertexCapacity_ = indexCapacity_ = 0;
    vertexDirty_ = indexDirty_ = false;
    resetMarks();
}

// Vertices written since the last upload stay in the marked range: a frame updated without a
// draw leaves them in the array only, and a later frame that marks less (their object hidden)
// must still upload them.
void R2dQuadBatch::resetMarks() {
    if (!vertexDirty_) {
        frontVertexEnd_ = 0;
        backVertexStart_ = vertexCapacity_;
    }
    // A front end of 0 with a back start at the capacity means that nothing is marked.
    frontIndexEnd_ = 0;
    backIndexStart_ = indexCapacity_;
}

// Puts the middle of the quad at its position: width 4 and height 2 at (10, 5) without rotation
// give the corners (8, 6), (8, 4), (12, 6), (12, 4).
int R2dQuadBatch::writeCenteredQuad(R2dQuadVertex* out, const R2dQuad& q) {
    const float hw = q.width / 2, hh = q.height / 2;
    const float dx[4] = {-hw, -hw, hw, hw};
    const float dy[4] = {hh, -hh, hh, -hh};
    // Only the dirty flag is raised here. For the quad to reach the buffer object, the front or
    // back mark must also cover the place it was written to.
    vertexDirty_ = true;
    return writeCorners(out, q, dx, dy);
}

int R2dQuadBatch::writePivotQuad(R2dQuadVertex* out, const R2dQuad& q, float px, float py) {
    // The pivot is a fraction of the size, and rotation turns around it. With px 0.25 and width 4
    // the quad runs from -1 to 3. A py of 0 puts the position on the top edge, 1 on the bottom
    // edge, and 0.5 for both equals the centred quad.
    const float left = -px * q.width, right = (1.0f - px) * q.width;
    const float top = py * q.height, bottom = (py - 1.0f) * q.height;
    const float dx[4] = {left, left, right, right};
    const float dy[4] = {top, bottom, top, bottom};
    vertexDirty_ = true;
    return writeCorners(out, q, dx, dy);
}

// Two triangles over the corners starting at v: v = 4 gives 4, 5, 6 and 7, 6, 5. Both wind the
// same way, so face culling treats the halves alike.
int R2dQuadBatch::writeQuadIndices(std::uint16_t* out, std::uint16_t v) {
    out[0] = v;
    out[1] = std::uint16_t(v + 1);
    out[2] = std::uint16_t(v + 2);
    out[3] = std::uint16_t(v + 3);
    out[4] = std::uint16_t(v + 2);
    out[5] = std::uint16_t(v + 1);
    indexDirty_ = true;
    return 6;
}

// The whole array when the two ends meet, else the front part and the back part.
void R2dQuadBatch::uploadParts(unsigned target, std::uint32_t stride, std::uint32_t frontEnd,
                               std::uint32_t backStart, std::uint32_t capacity, const void* data) {
    const auto* bytes = static_cast<const std::byte*>(data);
    // With capacity 100, stride 2, front end 20 and back start 90, bytes 0-39 and 180-199 are sent
    // and the middle is left alone. Once the marks meet there is no gap, and one call covers
    // everything.
    if (frontEnd == backStart) {
        glBufferSubData(target, 0, GLsizeiptr(capacity * stride), bytes);
        return;
    }
    if (frontEnd > 0) glBufferSubData(target, 0, GLsizeiptr(frontEnd * stride), bytes);
    if (backStart < capacity) {
        glBufferSubData(target, GLintptr(backStart * stride),
                        GLsizeiptr((capacity - backStart) * stride), bytes + backStart * stride);
    }
}

void R2dQuadBatch::uploadAndBind(const RShader* program) {
    if (!block_) return;
    // Without buffer objects there is nothing to copy, because the draw reads the arrays in place.
    if (arrayBuffer_) {
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer_);
        if (vertexDirty_) {
            uploadParts(GL_ARRAY_BUFFER, kStride, frontVertexEnd_, backVertexStart_,
                        vertexCapacity_, vertices_);
        }
        if (indexDirty_) {
            uploadParts(GL_ELEMENT_ARRAY_BUFFER, 2, frontIndexEnd_, backIndexStart_, indexCapacity_,
                        indices_);
        }
    }
    bindArrays(program);
    // Clearing the vertex flag lets the next resetMarks shrink the vertex range again.
    vertexDirty_ = false;
    indexDirty_ = false;
}

void R2dQuadBatch::bindArrays(const RShader* program) {
    if (!block_) return;
    // Offsets into the buffer object, or client addresses without one.
    // A bound buffer takes offsets, given as addresses; an integer sum, since an offset added to
    // a null pointer is undefined.
    const std::uintptr_t base = arrayBuffer_ ? 0 : reinterpret_cast<std::uintptr_t>(vertices_);
    if (arrayBuffer_) {
        glBindBuffer(GL_ARRAY_BUFFER, arrayBuffer_);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, elementBuffer_);
    }
    // If left enabled by other drawing code, these arrays would be read during the draw through
    // pointers that do not belong to this batch.
    glDisableClientState(GL_EDGE_FLAG_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    if (program && program->program()) {
        for (std::size_t i = 0; i < g_attributes.size(); ++i) {
            // Looked up at each bind because locations differ between programs. A -1 is stored
            // too, so that drawRange knows which arrays not to disable.
            g_attributes[i] = glGetAttribLocation(program->program(), kAttributeNames[i]);
            if (g_attributes[i] < 0) continue;
            glEnableVertexAttribArray(GLuint(g_attributes[i]));
            glVertexAttribPointer(GLuint(g_attributes[i]), kAttributeSizes[i], GL_FLOAT, GL_FALSE,
                                  kStride, address(base, kAttributeOffsets[i]));
        }
        return;
    }
    // Without a GL program the same three fields go to the fixed-function arrays.
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, kStride, address(base, kAttributeOffsets[0]));
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, kStride, address(base, kAttributeOffsets[1]));
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glTexCoordPointer(2, GL_FLOAT, kStride, address(base, kAttributeOffsets[2]));
}

void R2dQuadBatch::drawRange(const RShader* program, std::uint32_t firstIndex,
                             std::uint32_t indexCount) {
    // An empty range, or one that ends past the index capacity, draws nothing.
    if (!block_ || indexCount == 0 || firstIndex + indexCount > indexCapacity_) return;
    // Binds again, since another batch may have been bound since the upload. It copies nothing:
    // with buffer objects, vertices written after the last uploadAndBind do not show.
    bindArrays(program);
    flushRenderCache();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Flat shading takes one vertex's colour per triangle, which suffices because writeCorners
    // gives all four corners the same colour.
    glShadeModel(GL_FLAT);
    const std::uintptr_t base = elementBuffer_ ? 0 : reinterpret_cast<std::uintptr_t>(indices_);
    glDrawElements(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT,
                   address(base, std::size_t(firstIndex) * 2));
    // Switches off the generic arrays that bindArrays enabled, so later draws do not read from
    // this batch.
    if (program && program->program()) {
        for (GLint location : g_attributes) {
            if (location >= 0) glDisableVertexAttribArray(GLuint(location));
        }
    }
    renderCache().countDraw();
    // Runs after the draw call and reports id 0 when no shader was given.
    if (const R2dDrawObserver& observer = drawObserver())
        observer(program ? program->id() : 0, firstIndex, indexCount);
}
