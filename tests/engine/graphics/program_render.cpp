/*
 * Draws a quad through one library program into a 16 x 16 framebuffer and checks the pixels
 * against an image worked out on the CPU. SetUp() builds the shader library and the cleared
 * target. A test then takes program(), which binds it and sets neutral uniforms, so the test's own
 * values must come afterwards. drawAndCompare() draws, evaluates the same corners in reference()
 * and reads the target back. Both images store rows from the bottom, so equal indices mean the
 * same pixel. The target is cleared once per test, so a second draw lands on top of the first.
 */
#include "program_render.h"

#include <cstring>
#include <string>

#include "engine/graphics/shader_library.h"
#include "image_folder_loader.h"

namespace progtest {

void ProgramRenderTest::SetUp() {
    GlTest::SetUp();
    // A skip inside the base SetUp() returns only from that function, so it has to be checked
    // again here before the first OpenGL call.
    if (IsSkipped()) return;
    renderCache().shadersEnabled = 1;
    // A failed assertion leaves SetUp() with framebuffer_ still 0, which is what TearDown() tests
    // before deleting the target.
    ASSERT_EQ(buildShaderLibrary(loadFromImageFolder), 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kSize, kSize);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, kSize, kSize);
    // glClear obeys the scissor box and the depth mask, so state left by an earlier test could
    // leave part of the target uncleared without these two calls.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ProgramRenderTest::TearDown() {
    if (framebuffer_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &colour_);
        glDeleteRenderbuffers(1, &depth_);
    }
    glUseProgram(0);
    renderCache().clear();
    releaseShaderLibrary();
    // The quads' buffers and the textures wait in their sweep lists; other suites count them.
    releaseUnreferencedVertexBuffers();
    releaseUnreferencedIndexBuffers();
    releaseUnusedTextures();
    GlTest::TearDown();
}

RRef<RShader> ProgramRenderTest::program(int id) {
    RRef<RShader> p = getShaderProgram(id);
    // An EXPECT because ASSERT macros need a function returning void. A null program is handed
    // back, and drawAndCompare() stops on it.
    EXPECT_TRUE(p && p->program()) << id << ": " << shaderBuildError(id);
    if (!p) return p;
    p->bind();
    static constexpr int kUnits[4] = {0, 1, 2, 3};
    // Sampler n reads texture unit n, the numbering setTexture() uses. This relies on four
    // consecutive uniform ids from U_TEX0.
    for (int unit = 0; unit < 4; ++unit) p->setInts(U_TEX0 + unit, &kUnits[unit], 1);
    static constexpr float kWhite[4] = {1, 1, 1, 1};
    static constexpr float kZero[4] = {0, 0, 0, 0};
    // Identity reads the same row-major or column-major, so no transpose question arises here.
    p->setMatrix4(U_WORLD_VIEW_PROJECTION, kIdentity.data());
    p->setMatrix4(U_MTX_TEX0, kIdentity.data());
    p->setFloats(U_MUL_COLOR, kWhite, 4);
    p->setFloats(U_ADD_COLOR, kZero, 3);
    return p;
}

void ProgramRenderTest::draw(const RRef<RShader>& program, const std::array<Vertex, 4>& quad) {
    RRef<RVertexBuffer> vertices = makeRef<RVertexBuffer>(4, program->id(), true);
    RRef<RIndexBuffer> indices = makeRef<RIndexBuffer>(6);
    RVertexArray& array = vertices->array();
    ASSERT_TRUE(array.data());
    for (std::uint32_t i = 0; i < 4; ++i) {
        const Vertex& v = quad[i];
        array.setPositions(&v.position.x, 1, i);
        array.setColor(&v.colour.x, i);
        array.setTexCoords0(&v.uv0.x, 1, i);
        array.setNormal(&v.normal.x, i);
        // The second coordinate set is copied by hand and left out if the array has no pointer for
        // it. Corner 3 goes to 3 strides past the start; x and y are adjacent in F4, so two floats
        // cover u and v.
        if (std::uint8_t* uv1 = array.pointer(SEM_TEXCOORD1))
            std::memcpy(uv1 + i * array.stride(SEM_TEXCOORD1), &v.uv1.x, 2 * sizeof(float));
    }
    vertices->markDirty();
    // Both triangles of standardQuad() are counter-clockwise and share the edge 1-2. reference()
    // must split the quad the same way, or interpolated values would differ off the corners.
    const std::uint16_t list[] = {0, 1, 2, 2, 1, 3};
    std::copy(std::begin(list), std::end(list), indices->array().data());
    indices->array().setUsed(6);
    indices->markDirty();
    // Over a target cleared to zero this blend stores the program's output, alpha included
    // (the plain blend value writes alpha 0).
    renderCache().state.blendValue = kBlendValueAddAlpha;
    renderCache().state.dirty |= RS_DIRTY_BLEND;
    drawBufferRange(program, *indices, *vertices, 0, 6, 0, 0, PRIMITIVE_TRIANGLES, nullptr);
    // OpenGL keeps an error until it is read, so one raised by an earlier call also shows up here.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

std::vector<F4> ProgramRenderTest::reference(const std::array<Vertex, 4>& quad,
                                             const VertexStage& vertex,
                                             const FragmentStage& fragment) const {
    std::array<Varyings, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = vertex(quad[i]);
    const int triangles[2][3] = {{0, 1, 2}, {2, 1, 3}};
    std::vector<F4> image(kSize * kSize, dontCare());
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Pixel centre in clip coordinates: x = 0 gives 0.5 / 16 * 2 - 1 = -0.9375 and x = 15
            // gives 0.9375.
            const float px = (x + 0.5f) / kSize * 2 - 1, py = (y + 0.5f) / kSize * 2 - 1;
            for (const auto& t : triangles) {
                const F4 a = out[t[0]][0], b = out[t[1]][0], c = out[t[2]][0];
                // Twice the signed area. The weights are ratios to it, so either winding works; a
                // degenerate triangle is passed over before it can divide by zero.
                const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
                if (area == 0) continue;
                // With corners passed through unchanged, pixel (0, 0) has area 4, wb = 0.0625 * 2
                // / 4 = 0.03125, the same wc, and wa = 0.9375.
                const float wb = ((px - a.x) * (c.y - a.y) - (c.x - a.x) * (py - a.y)) / area;
                const float wc = ((b.x - a.x) * (py - a.y) - (px - a.x) * (b.y - a.y)) / area;
                const float wa = 1 - wb - wc;
                // Centres with x + y = 15 lie on the shared diagonal; the slack keeps rounding
                // from dropping them out of both triangles, and the break below shades them once.
                if (wa < -1e-6f || wb < -1e-6f || wc < -1e-6f) continue;
                Varyings v;
                for (int k = 0; k < kVaryings; ++k)
                    v[k] = out[t[0]][k] * wa + out[t[1]][k] * wb + out[t[2]][k] * wc;
                image[std::size_t(y * kSize + x)] = fragment(v);
                break;
            }
        }
    return image;
}

std::vector<std::array<std::uint8_t, 4>> ProgramRenderTest::readColour() const {
    std::vector<std::array<std::uint8_t, 4>> pixels(kSize * kSize);
    // A row is 16 * 4 = 64 bytes, a multiple of every pack alignment, so no padding falls between
    // rows.
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

float ProgramRenderTest::depthAt(int x, int y) const {
    // Outside the 0..1 range of real depths, so a read that fails stands out.
    float depth = -1;
    glReadPixels(x, y, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    return depth;
}

void ProgramRenderTest::drawAndCompare(const RRef<RShader>& program,
                                       const std::array<Vertex, 4>& quad, const VertexStage& vertex,
                                       const FragmentStage& fragment, int tolerance) {
    ASSERT_TRUE(program);
    draw(program, quad);
    const std::vector<F4> expected = reference(quad, vertex, fragment);
    const auto actual = readColour();
    int mismatches = 0, compared = 0;
    for (int i = 0; i < kSize * kSize; ++i) {
        const F4 e = expected[std::size_t(i)];
        if (std::isnan(e.x)) continue;
        ++compared;
        for (int ch = 0; ch < 4; ++ch) {
            // Clamped and rounded as an 8-bit target stores it: 0.5 becomes 128, and 1.7 becomes
            // 255.
            const int want = int(std::lround(clampf(e[ch], 0, 1) * 255));
            const int got = actual[std::size_t(i)][std::size_t(ch)];
            // The count rises only for channels beyond the tolerance, and only the first four are
            // printed, so a wholly wrong image does not flood the log.
            if (std::abs(want - got) > tolerance && mismatches++ < 4)
                ADD_FAILURE() << "program " << program->id() << " pixel (" << i % kSize << ", "
                              << i / kSize << ") channel " << ch << ": got " << got
                              << ", reference " << want;
        }
    }
    EXPECT_EQ(mismatches, 0) << "program " << program->id();
    // More than 128 of the 256 pixels must take part; otherwise a reference made mostly of NaN
    // would pass without testing anything.
    EXPECT_GT(compared, kSize * kSize / 2) << "program " << program->id();
}

}  // namespace progtest
