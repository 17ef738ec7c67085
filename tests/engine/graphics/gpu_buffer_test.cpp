#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/index_buffer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/vertex_buffer.h"
#include "engine/graphics/vertex_format.h"
#include "gl_test_context.h"

namespace {

class VertexFormats : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }
};

// A quad covering the whole viewport in one colour, the left triangle first.
struct Quad {
    RRef<RVertexBuffer> vertices;
    RRef<RIndexBuffer> indices;

    explicit Quad(const float (&rgba)[4], bool withColours = true) {
        vertices = makeRef<RVertexBuffer>(4, withColours ? 2 : 29, true);
        const float xyz[] = {-1, -1, 0, -1, 1, 0, 1, -1, 0, 1, 1, 0};
        if (withColours) {
            vertices->array().setPositions(xyz, 4, 0);
            for (std::uint32_t i = 0; i < 4; ++i) vertices->array().setColor(rgba, i);
        } else {
            // Format 29 has two-float positions.
            const float xy[] = {-1, -1, -1, 1, 1, -1, 1, 1};
            std::copy(std::begin(xy), std::end(xy),
                      reinterpret_cast<float*>(vertices->array().data()));
        }
        indices = makeRef<RIndexBuffer>(6);
        const std::uint16_t list[] = {0, 1, 2, 2, 1, 3};
        std::copy(std::begin(list), std::end(list), indices->array().data());
        indices->array().setUsed(6);
    }
};

class GpuBufferGl : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        buildShaderLibrary(nullptr);  // fixed-function programs and the vertex formats
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        RRenderState& s = renderCache().state;
        s.reset();
        s.depthTest = 0;
        s.cullMode = CULL_NONE;
    }
    void TearDown() override {
        releaseShaderLibrary();
        releaseUnreferencedVertexBuffers();
        releaseUnreferencedIndexBuffers();
        GlTest::TearDown();
    }
    static constexpr int kLeft = 4, kRight = GlTestContext::kWidth - 4, kMid = 24;
};

}  // namespace

TEST_F(VertexFormats, ArrayLayoutBySemantic) {
    RVertexArray a;
    ASSERT_TRUE(a.allocate(3, 42, false));
    EXPECT_FALSE(a.allocate(3, 42, false));
    // Two attributes share the first texture coordinate: the first in the list wins.
    EXPECT_EQ(a.pointer(SEM_TEXCOORD0) - a.data(), 28);
    EXPECT_EQ(a.pointer(SEM_TEXCOORD1), nullptr);
    EXPECT_EQ(a.stride(SEM_NORMAL), 56u);
    EXPECT_EQ(a.byteSize(), 3u * 56);

    RVertexArray odd;
    ASSERT_TRUE(odd.allocate(3, 29, true));  // 8-byte vertices
    EXPECT_EQ(odd.byteSize(), 24u);
    EXPECT_TRUE(odd.fromMainHeap());
    RVertexArray none;
    EXPECT_FALSE(none.allocate(3, 0, true));
    EXPECT_EQ(none.data(), nullptr);
}

TEST_F(VertexFormats, WritersClipAndCopyMatchesSemantics) {
    RVertexArray a;
    ASSERT_TRUE(a.allocate(2, 4, true));  // position, colour, uv, normal
    const float xyz[] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    a.setPositions(xyz, 3, 1);  // only vertex 1 exists past `first`
    auto position = [](const RVertexArray& v, int i) {
        return reinterpret_cast<const float*>(v.pointer(SEM_POSITION) + i * v.stride(SEM_POSITION));
    };
    EXPECT_EQ(position(a, 1)[2], 3.0f);
    const float n[] = {0, 1, 0};
    a.setNormal(n, 0);
    a.setNormal(n, 2);  // outside: ignored

    RVertexArray b;
    ASSERT_TRUE(b.allocate(3, 2, true));  // no normals
    EXPECT_TRUE(b.copyFrom(a));
    EXPECT_EQ(position(b, 1)[0], 1.0f);

    RVertexArray small;
    ASSERT_TRUE(small.allocate(1, 4, true));
    EXPECT_FALSE(small.copyFrom(a));
    EXPECT_EQ(reinterpret_cast<const float*>(small.pointer(SEM_NORMAL))[1], 1.0f);
}

TEST_F(VertexFormats, SweepWaitsKeepFramesThenReleases) {
    renderCache().keepFrames = 1;
    RRef<RVertexBuffer> kept = makeRef<RVertexBuffer>(4, 2);
    RRef<RIndexBuffer> indices = makeRef<RIndexBuffer>(6);
    int before = RVertexBuffer::liveCount();
    {
        RRef<RVertexBuffer> dropped = makeRef<RVertexBuffer>(4, 2);
        EXPECT_EQ(RVertexBuffer::liveCount(), before + 1);
    }
    sweepVertexBuffers();  // counts the keep counter down
    EXPECT_EQ(RVertexBuffer::liveCount(), before + 1);
    sweepVertexBuffers();
    EXPECT_EQ(RVertexBuffer::liveCount(), before);
    EXPECT_EQ(kept->refCount(), 2);
    EXPECT_EQ(kept->keepCounter(), 1);  // referenced buffers keep their counter

    int indexBuffers = RIndexBuffer::liveCount();
    indices = nullptr;
    releaseUnreferencedIndexBuffers();
    EXPECT_EQ(RIndexBuffer::liveCount(), indexBuffers - 1);
    renderCache().keepFrames = 0;
}

TEST_F(GpuBufferGl, UploadSendsClientCopyWhenDirtyAndUnlocked) {
    const float red[4] = {1, 0, 0, 1};
    Quad quad(red);
    RVertexBuffer& v = *quad.vertices;
    ASSERT_NE(v.glBuffer(), 0u);
    EXPECT_TRUE(v.flags() & BUFFER_DIRTY);
    v.lock();
    v.upload();
    EXPECT_TRUE(v.flags() & BUFFER_LOCKED);
    v.unlock();
    v.upload();
    EXPECT_EQ(v.flags(), 0);
    std::vector<std::uint8_t> sent(v.array().byteSize());
    glBindBuffer(GL_ARRAY_BUFFER, v.glBuffer());
    glGetBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(sent.size()), sent.data());
    EXPECT_TRUE(std::equal(sent.begin(), sent.end(), v.array().data()));
}

// Whiteness is looked at again once a change marks the buffer dirty, even after the last
// answer was cached by an upload; a format without colours is never white.
TEST_F(GpuBufferGl, WhiteColoursFollowTheMarkedChanges) {
    const float white[4] = {1, 1, 1, 1}, grey[4] = {1, 1, 1, 0.5f};
    Quad quad(white);
    RVertexBuffer& v = *quad.vertices;
    EXPECT_TRUE(v.whiteColours());
    v.upload();
    EXPECT_TRUE(v.whiteColours());
    v.array().setColor(grey, 3);
    v.markDirty();
    EXPECT_FALSE(v.whiteColours());
    v.upload();
    EXPECT_FALSE(v.whiteColours());
    v.array().setColor(white, 3);
    v.markDirty();
    EXPECT_TRUE(v.whiteColours());
    EXPECT_FALSE(Quad(white, false).vertices->whiteColours());
}

TEST_F(GpuBufferGl, DrawsIndexRangesWithFixedPipeline) {
    const float green[4] = {0, 1, 0, 1};
    Quad quad(green);
    RRef<RShader> fixed = getShaderProgram(2);
    ASSERT_TRUE(fixed);
    // The first triangle only covers the left edge.
    drawBufferRange(fixed, *quad.indices, *quad.vertices, 0, 3, 0, 0, PRIMITIVE_TRIANGLES, nullptr);
    EXPECT_EQ(pixel(kLeft, kMid)[1], 255);
    EXPECT_EQ(pixel(kRight, kMid)[1], 0);
    EXPECT_EQ(renderCache().drawCounter, 1u);

    // A start beyond the used count draws nothing; a count of all ones reaches the end.
    drawBufferRange(fixed, *quad.indices, *quad.vertices, 7, 3, 0, 0, 0, nullptr);
    EXPECT_EQ(renderCache().drawCounter, 1u);
    drawBufferRange(fixed, *quad.indices, *quad.vertices, 3, 0xFFFFFFFF, 0, 0, 0, nullptr);
    EXPECT_EQ(pixel(kRight, kMid)[1], 255);
    EXPECT_EQ(renderCache().drawCounter, 2u);

    // A missing program (failed build) is skipped.
    drawBufferRange(nullptr, *quad.indices, *quad.vertices, 0, 6, 0, 0, 0, nullptr);
    EXPECT_EQ(renderCache().drawCounter, 2u);
}

TEST_F(GpuBufferGl, FixedPipelineDisablesArraysTheBufferLacks) {
    const float blue[4] = {0, 0, 1, 1};
    Quad coloured(blue);
    coloured.vertices->bindAttributes(getShaderProgram(2).get());
    EXPECT_TRUE(isOn(GL_COLOR_ARRAY));
    EXPECT_TRUE(isOn(GL_TEXTURE_COORD_ARRAY));
    Quad bare(blue, false);
    bare.vertices->bindAttributes(getShaderProgram(29).get());
    EXPECT_TRUE(isOn(GL_VERTEX_ARRAY));
    EXPECT_FALSE(isOn(GL_COLOR_ARRAY));
    EXPECT_FALSE(isOn(GL_TEXTURE_COORD_ARRAY));
    EXPECT_FALSE(isOn(GL_NORMAL_ARRAY));
}

namespace {
bool hasSemantic(const VertexFormat& format, std::uint32_t semantic) {
    for (std::uint32_t i = 0; i < format.count; ++i)
        if (format.attributes[i].semantic == semantic) return true;
    return false;
}

// The first format id for which the predicate holds; -1 when none does.
template <class Predicate>
int findFormat(Predicate predicate) {
    for (int id = 0; id < 90; ++id)
        if (const VertexFormat* format = vertexFormat(id); format && predicate(*format)) return id;
    return -1;
}

// A program that reads every attribute named by either format, so each has a location.
RRef<RShader> programReadingEvery(int id, const VertexFormat& other) {
    std::string declarations, sum = "vec4(0.0)";
    std::vector<std::string> names;
    for (const VertexFormat* format : {vertexFormat(id), &other})
        for (std::uint32_t i = 0; i < format->count; ++i)
            names.push_back(format->attributes[i].name);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    for (const std::string& name : names) {
        declarations += "attribute vec4 " + name + ";\n";
        sum += " + " + name + " * 0.001";
    }
    static std::string vertex, fragment;
    vertex = "#version 110\n" + declarations + "varying vec4 vColor;\nvoid main() {\n" +
             "    vColor = " + sum + ";\n    gl_Position = vec4(0.0, 0.0, 0.0, 1.0);\n}\n";
    fragment = "#version 110\nvarying vec4 vColor;\nvoid main() { gl_FragColor = vColor; }\n";
    RRef<RShader> program = makeRef<RShader>();
    const bool built = program->build(id, RMemBlock_unsafe::create(vertex.data(), vertex.size()),
                                      RMemBlock_unsafe::create(fragment.data(), fragment.size()));
    EXPECT_TRUE(built) << program->buildLog();
    return program;
}

bool arrayEnabled(GLint location) {
    GLint on = 0;
    glGetVertexAttribiv(GLuint(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
    return on != 0;
}
}  // namespace

// A program draw binds the attributes of the program's own vertex format, not the buffer's,
// never semantics 12 and 13, and disables every array it enabled once it has drawn: a slip
// would leave stale arrays enabled under the next fixed-function draw.
TEST_F(GpuBufferGl, ProgramDrawBindsItsFormatAndDisablesItsArraysAfter) {
    renderCache().shadersEnabled = 1;
    const int programId = findFormat([](const VertexFormat& f) {
        return hasSemantic(f, SEM_BONEID0) && hasSemantic(f, SEM_BONEID1) &&
               hasSemantic(f, SEM_WEIGHT0) && !hasSemantic(f, SEM_NORMAL);
    });
    ASSERT_GE(programId, 0);
    const VertexFormat& programFormat = *vertexFormat(programId);
    // A buffer whose own format also has normals, which the program's format lacks.
    const int bufferId = findFormat([&](const VertexFormat& f) {
        return hasSemantic(f, SEM_NORMAL) && hasSemantic(f, SEM_BONEID0) &&
               hasSemantic(f, SEM_WEIGHT0) && hasSemantic(f, SEM_POSITION);
    });
    ASSERT_GE(bufferId, 0);
    const VertexFormat& bufferFormat = *vertexFormat(bufferId);
    RRef<RShader> program = programReadingEvery(programId, bufferFormat);
    ASSERT_NE(program->program(), 0u);

    // Each attribute's location and whether the draw may bind it: attributes of the program's
    // format, but not 12 and 13, and none that only the buffer's format names.
    auto vertices = makeRef<RVertexBuffer>(4, bufferId, true);
    std::vector<std::pair<GLint, bool>> located;
    for (const VertexFormat* format : {&programFormat, &bufferFormat})
        for (std::uint32_t i = 0; i < format->count; ++i) {
            const VertexFormatAttribute& a = format->attributes[i];
            const bool ofProgram = format == &programFormat;
            if (!ofProgram && hasSemantic(programFormat, a.semantic)) continue;
            const GLint location = glGetAttribLocation(program->program(), a.name);
            ASSERT_GE(location, 0) << a.name;
            located.emplace_back(location, ofProgram && a.semantic != SEM_BONEID0 &&
                                               a.semantic != SEM_BONEID1 &&
                                               vertices->array().pointer(int(a.semantic)));
        }
    GLint arrays = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &arrays);
    for (GLint i = 0; i < arrays; ++i) glDisableVertexAttribArray(GLuint(i));

    vertices->bindAttributes(program.get());
    for (auto [location, bindable] : located) {
        EXPECT_EQ(arrayEnabled(location), bindable) << "location " << location;
    }

    auto indices = makeRef<RIndexBuffer>(3);
    const std::uint16_t list[] = {0, 1, 2};
    std::copy(std::begin(list), std::end(list), indices->array().data());
    indices->array().setUsed(3);
    drawBufferRange(program, *indices, *vertices, 0, 3, 0, 0, PRIMITIVE_TRIANGLES, nullptr);
    EXPECT_EQ(renderCache().drawCounter, 1u);
    for (GLint i = 0; i < arrays; ++i) EXPECT_FALSE(arrayEnabled(i)) << "array " << i;
    glUseProgram(0);
    renderCache().shadersEnabled = 0;
}

namespace {
void GLAPIENTRY genNoBuffers(GLsizei n, GLuint* names) {
    for (GLsizei i = 0; i < n; ++i) names[i] = 0;
}
}  // namespace

// A driver that hands out no buffer name: the draw reads the client copy instead of taking
// offsets for addresses.
TEST_F(GpuBufferGl, NoBufferNameFallsBackToClientMemory) {
    PFNGLGENBUFFERSPROC real = glGenBuffers;
    glGenBuffers = genNoBuffers;
    const float white[4] = {1, 1, 1, 1};
    Quad quad(white);
    glGenBuffers = real;
    ASSERT_EQ(quad.vertices->glBuffer(), 0u);
    ASSERT_EQ(quad.indices->glBuffer(), 0u);
    drawBufferRange(getShaderProgram(2), *quad.indices, *quad.vertices, 0, 6, 0, 0, 0, nullptr);
    EXPECT_EQ(pixel(kLeft, kMid)[0], 255);
    EXPECT_EQ(pixel(kRight, kMid)[2], 255);
}
