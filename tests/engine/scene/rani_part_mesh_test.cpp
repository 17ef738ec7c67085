#include "engine/scene/rani_part_mesh.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/files/file_test_support.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/image_bytes_local.h"
#include "engine/graphics/rani_fixture.h"
#include "engine/graphics/rani_part_geometry.h"
#include "engine/graphics/shader_tables.h"
#include "engine/graphics/vertex_format.h"

namespace {

struct MeshVertex {
    float x, y, z, r, g, b, a, u, v;
};

MeshVertex vertexOf(const RMesh& mesh, std::uint32_t i) {
    const RVertexArray& array = mesh.vertexBuffer()->array();
    auto at = [&](int semantic) {
        return reinterpret_cast<const float*>(array.pointer(semantic) + i * array.stride(semantic));
    };
    const float *p = at(SEM_POSITION), *c = at(SEM_COLOR), *t = at(SEM_TEXCOORD0);
    return {p[0], p[1], p[2], c[0], c[1], c[2], c[3], t[0], t[1]};
}

std::vector<std::uint16_t> usedIndices(const RMesh& mesh) {
    const RIndexArray& list = mesh.indexBuffer()->array();
    return {list.data(), list.data() + list.used()};
}

// The fixture file: three part slots; frame 0 has two parts, frame 1 one (x scale 2, y scale 3),
// frame 3 no image. The third image lies beyond the leading part.
class RaniPartMesh : public FileTest {
protected:
    void SetUp() override {
        buildVertexFormats();
        FileTest::SetUp();
        writeData("/a.rani", writeRani(rani_fixture::spec()));
        rani = makeRef<RRaniLoader4444>();
    }
    void TearDown() override {
        setGlLimits(0.0f, 1024);  // other suites expect the limits of a program without a context
        rani = nullptr;
        FileTest::TearDown();
        releaseVertexFormats();
    }
    // The mesh holds exactly the geometry the frame's parts give.
    void expectFrame(const RMesh& mesh, std::uint16_t frame) {
        RaniPartGeometry expected;
        ASSERT_TRUE(buildRaniPartGeometry(rani->view(), frame, rani->pixelScale(), expected));
        EXPECT_EQ(usedIndices(mesh), expected.indices);
        for (std::uint32_t i = 0; i < expected.vertices.size(); ++i) {
            const MeshVertex got = vertexOf(mesh, i);
            const RaniPartVertex& want = expected.vertices[i];
            EXPECT_FLOAT_EQ(got.x, want.x) << i;
            EXPECT_FLOAT_EQ(got.y, want.y) << i;
            EXPECT_FLOAT_EQ(got.u, want.u) << i;
            EXPECT_FLOAT_EQ(got.v, want.v) << i;
            EXPECT_EQ(got.a, 1.0f) << i;
        }
    }
    RRef<RRaniLoader4444> rani;
};

}  // namespace

TEST_F(RaniPartMesh, SizedForThePartSlots) {
    EXPECT_FALSE(createPartMesh(*rani));  // nothing loaded
    ASSERT_TRUE(rani->load(false, u"/a.rani"));
    RRef<RMesh> mesh = createPartMesh(*rani);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->vertexCount(), 12u);
    EXPECT_EQ(mesh->indexBuffer()->array().capacity(), 36u);
    EXPECT_EQ(mesh->usedIndexCount(), 0u);
}

TEST_F(RaniPartMesh, FramesRebuildTheUsedQuads) {
    ASSERT_TRUE(rani->load(false, u"/a.rani"));
    RRef<RMesh> mesh = createPartMesh(*rani);
    ASSERT_TRUE(mesh);
    ASSERT_TRUE(buildPartMesh(*rani, *mesh, 0));
    EXPECT_EQ(mesh->usedIndexCount(), 24u);
    expectFrame(*mesh, 0);
    EXPECT_TRUE(mesh->vertexBuffer()->flags() & BUFFER_DIRTY);
    EXPECT_TRUE(mesh->indexBuffer()->flags() & BUFFER_DIRTY);
    // A frame with fewer parts uses fewer indices; its quad is scaled by the frame.
    ASSERT_TRUE(buildPartMesh(*rani, *mesh, 1));
    EXPECT_EQ(mesh->usedIndexCount(), 12u);
    expectFrame(*mesh, 1);
    EXPECT_FLOAT_EQ(vertexOf(*mesh, 0).x, (5 - 0.1f) * 2 * 0.02f);
    EXPECT_FLOAT_EQ(vertexOf(*mesh, 0).y, -(6 - 0.1f) * 3 * 0.02f);
    // Frames without image leave the mesh as it is.
    EXPECT_FALSE(buildPartMesh(*rani, *mesh, 3));
    EXPECT_FALSE(buildPartMesh(*rani, *mesh, 0xFFFF));
    expectFrame(*mesh, 1);
}

TEST_F(RaniPartMesh, RefusesAMeshTooSmallForTheFrame) {
    ASSERT_TRUE(rani->load(false, u"/a.rani"));
    RRef<RMesh> small = makeRef<RMesh>(4, 12);  // one part
    EXPECT_FALSE(buildPartMesh(*rani, *small, 0));
    EXPECT_TRUE(buildPartMesh(*rani, *small, 1));
}

// A streamed image arrives in the texture through the caller's palette, and its frame in the
// mesh; nothing happens while the read runs or when nothing was requested.
TEST_F(RaniPartMesh, StreamedRequestFinishesIntoTextureAndMesh) {
    if (!GlTestContext::get()) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no OpenGL context";
    GlTestContext::recordLimits();
    ASSERT_TRUE(rani->load(true, u"/a.rani"));
    RRef<RTexture> texture = rani->createTexture();
    RRef<RMesh> mesh = createPartMesh(*rani);
    ASSERT_TRUE(texture && mesh);
    RaniPalette16 palette;
    for (int i = 0; i < 256; ++i) palette[i] = std::uint16_t(0x5000 + i);
    EXPECT_EQ(requestImageForMesh(*rani, texture, *mesh, palette), kRaniNone);
    ASSERT_TRUE(rani->requestImage(texture, 2));  // beyond the leading part
    rani->waitImageRead();
    EXPECT_EQ(requestImageForMesh(*rani, texture, *mesh, palette), 2);
    EXPECT_EQ(readLe16(texture->pixelImage().row(0)), 0x5020);
    expectFrame(*mesh, 2);
    EXPECT_EQ(mesh->usedIndexCount(), 12u);
}
