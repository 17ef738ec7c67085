#include <gtest/gtest.h>

#include <vector>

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

TEST_F(GpuBufferGl, DrawsIndexRangesWithFixedPipeline) {
    const float green[4] = {0, 1, 0, 1};
    Quad quad(green);
    RRef<RShader> fixed = getShaderProgram(2);
    ASSERT_TRUE(fixed);
    // The first triangle only covers the left edge.
    drawBufferRange(fixed, *quad.indices, *quad.vertices, 0, 3, 0, 0, PRIMITIVE_TRIANGLES,
                    nullptr);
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
