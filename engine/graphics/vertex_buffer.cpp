/*
 * Joins a client vertex array to a GL buffer object and describes its layout to OpenGL for a draw.
 * The constructor asks for a GL buffer only once the client storage exists, and upload() hands
 * that storage to the base class to send. bindAttributes() then points either a shader's
 * attributes or the fixed-function arrays at the data.
 */
#include "engine/graphics/vertex_buffer.h"

#include <GL/glew.h>

#include <cstring>

#include "engine/graphics/buffer_binding_local.h"
#include "engine/graphics/gl_version_local.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/vertex_format.h"

RVertexBuffer::RVertexBuffer(std::uint32_t count, int formatId, bool mainHeap)
    : RGpuBuffer(renderCache().keepFrames, GL_ARRAY_BUFFER) {
    if (array_.allocate(count, formatId, mainHeap)) createGlBuffer(array_.byteSize());
}

RVertexBuffer::~RVertexBuffer() = default;

void RVertexBuffer::upload() {
    uploadClientCopy(array_.data(), array_.byteSize());
}

bool RVertexBuffer::whiteColours() {
    if (whiteColoursKnown_ && !(flags() & BUFFER_DIRTY) && glBuffer()) return whiteColours_;
    const std::uint8_t* colour = array_.pointer(SEM_COLOR);
    const std::uint32_t stride = array_.stride(SEM_COLOR);
    bool white = colour != nullptr && array_.data() != nullptr;
    // Stops at the first vertex that is not exactly 1.0 in all four components. A colour array
    // with no vertices counts as white.
    for (std::uint32_t i = 0; white && i < array_.count(); ++i, colour += stride) {
        float rgba[4];
        std::memcpy(rgba, colour, sizeof rgba);
        white = rgba[0] == 1.0f && rgba[1] == 1.0f && rgba[2] == 1.0f && rgba[3] == 1.0f;
    }
    whiteColours_ = white;
    whiteColoursKnown_ = true;
    return white;
}

void RVertexBuffer::bindAttributes(const RShader* program) {
    // Without a GL buffer object (no OpenGL 1.5, or none was given) the arrays are addressed
    // by client address; with one, by offset into it.
    bindGlBuffer();
    // Subtracting the start of the client copy turns a pointer into a buffer offset: data at
    // 0x1000 and colours at 0x100C give 12. With base 0 the address stays whole.
    std::uintptr_t base = glBuffer() ? reinterpret_cast<std::uintptr_t>(array_.data()) : 0;
    auto address = [&](int semantic) {
        return reinterpret_cast<const void*>(
            reinterpret_cast<std::uintptr_t>(array_.pointer(semantic)) - base);
    };
    // The array is interleaved, so its attributes share one stride; taking it from the position
    // relies on the format having one.
    auto stride = GLsizei(array_.stride(SEM_POSITION));

    if (program && program->program()) {
        // The shader's id selects the attribute list, while addresses come from this array's own
        // format; attributes the array lacks are skipped below.
        const VertexFormat* format = vertexFormat(program->id());
        if (!format) return;
        AttributeLocations& locations = attributeLocations();
        // The table is shared between calls, so locations left by an earlier program must go
        // before this one's are entered.
        locations.fill(-1);
        for (std::uint32_t i = 0; i < format->count && i < kMaxShaderAttributes; ++i) {
            const VertexFormatAttribute& a = format->attributes[i];
            if (a.semantic < 1 || a.semantic > SEM_WEIGHT1 || !array_.pointer(int(a.semantic)))
                continue;
            GLint location = glGetAttribLocation(program->program(), a.name);
            locations[a.semantic] = location;
            // OpenGL answers -1 for a name that is not an active attribute of the program; it must
            // not reach the unsigned calls below.
            if (location < 0) continue;
            glEnableVertexAttribArray(GLuint(location));
            glVertexAttribPointer(GLuint(location), GLint(a.count), GL_FLOAT, GL_FALSE, stride,
                                  address(int(a.semantic)));
        }
        return;
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, address(SEM_POSITION));
    // Client state persists between draws, so an array this format lacks is switched off, or
    // OpenGL would go on reading the previous buffer's pointer.
    auto optional = [&](GLenum array, int semantic, auto setPointer) {
        if (array_.pointer(semantic)) {
            glEnableClientState(array);
            setPointer(address(semantic));
        } else {
            glDisableClientState(array);
        }
    };
    optional(GL_COLOR_ARRAY, SEM_COLOR,
             [&](const void* p) { glColorPointer(4, GL_FLOAT, stride, p); });
    optional(GL_TEXTURE_COORD_ARRAY, SEM_TEXCOORD0,
             [&](const void* p) { glTexCoordPointer(2, GL_FLOAT, stride, p); });
    optional(GL_NORMAL_ARRAY, SEM_NORMAL,
             [&](const void* p) { glNormalPointer(GL_FLOAT, stride, p); });
}

void sweepVertexBuffers() {
    RVertexBuffer::sweep();
}
void releaseUnreferencedVertexBuffers() {
    RVertexBuffer::releaseUnreferenced();
}
