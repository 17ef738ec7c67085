/*
 * Checks the mesh builders, range-checked writers, bounds and normals by reading vertices and
 * indices straight back from the mesh's buffers. The fixture builds the vertex formats before a
 * test and releases them after it; the meshes are locals of the test bodies, so their references
 * are gone by then. Writers return nothing here, so a refused call is recognised by data or a used
 * index count that has not changed. The corner order of the plane is the pattern the quad writer
 * repeats.
 */
#include "engine/scene/mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/graphics/vertex_format.h"

namespace {

// Format 4 adds a normal to position, colour and texture coordinate.
constexpr int kFormatWithNormals = 4;

class MeshTest : public ::testing::Test {
protected:
    void SetUp() override { buildVertexFormats(); }
    void TearDown() override { releaseVertexFormats(); }

    // Components that are not asked for stay 0, so a texture coordinate can be compared with a V3
    // given two values. A colour is read without its alpha. There is no range check: the vertex
    // must exist and the format must hold the semantic.
    static std::array<float, 3> read(const RMesh& mesh, int semantic, std::uint32_t vertex,
                                     int components = 3) {
        const RVertexArray& array = mesh.vertexBuffer()->array();
        const auto* p = reinterpret_cast<const float*>(array.pointer(semantic) +
                                                       vertex * array.stride(semantic));
        std::array<float, 3> v{};
        for (int i = 0; i < components; ++i) v[i] = p[i];
        return v;
    }
    static std::vector<std::uint16_t> indices(const RMesh& mesh) {
        const RIndexArray& list = mesh.indexBuffer()->array();
        // Copies the used part of the list, not its capacity, so a comparison also checks the used
        // count.
        return {list.data(), list.data() + list.used()};
    }
};

using V3 = std::array<float, 3>;

}  // namespace

TEST_F(MeshTest, PlaneCornersCoordinatesAndIndices) {
    RRef<RMesh> plane = createPlaneMesh(0, 2, 1, 0, 0);
    ASSERT_TRUE(plane);
    // Order is lower left, upper right, upper left, lower right. Texture v runs downward, so the
    // lower corners have v = 1.
    const V3 corners[4] = {{-1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}, {1, -0.5f, 0}};
    const V3 uv[4] = {{0, 1}, {1, 0}, {0, 0}, {1, 1}};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(read(*plane, SEM_POSITION, i), corners[i]) << i;
        EXPECT_EQ(read(*plane, SEM_TEXCOORD0, i, 2), uv[i]) << i;
    }
    // Both triangles share the diagonal 0-1 and run counter-clockwise seen from +z.
    EXPECT_EQ(indices(*plane), (std::vector<std::uint16_t>{0, 1, 2, 0, 3, 1}));
    EXPECT_TRUE(plane->bounds().isEmpty());  // until computeBounds
    EXPECT_TRUE(plane->hasColors());
    EXPECT_EQ(plane->primitive(), PRIMITIVE_TRIANGLES);

    ASSERT_TRUE(plane->computeBounds());
    EXPECT_EQ(plane->bounds().min, (RVec3{-1, -0.5f, 0}));
    EXPECT_EQ(plane->bounds().max, (RVec3{1, 0.5f, 0}));
}

TEST_F(MeshTest, PlaneKindsAndOriginOffset) {
    RRef<RMesh> twoSided = createPlaneMesh(1, 4, 2, 1, -1);
    ASSERT_TRUE(twoSided);
    // The back face reuses the same four vertices with the winding reversed, which doubles the
    // indices but not the vertices.
    EXPECT_EQ(indices(*twoSided), (std::vector<std::uint16_t>{0, 1, 2, 0, 3, 1, 0, 2, 1, 0, 1, 3}));
    // The origin is subtracted in mesh units: the centred corner (-2, -1) less (1, -1) gives (-3,
    // 0).
    EXPECT_EQ(read(*twoSided, SEM_POSITION, 0), (V3{-3, 0, 0}));
    EXPECT_EQ(read(*twoSided, SEM_POSITION, 1), (V3{1, 2, 0}));
    EXPECT_FALSE(createPlaneMesh(2, 1, 1, 0, 0));
    EXPECT_FALSE(createPlaneMesh(-1, 1, 1, 0, 0));

    RRef<RMesh> meshRef = makeRef<RMesh>(4u, 6u);
    RMesh& mesh = *meshRef;
    // The four values after the origin are left, top, right and bottom of the texture rectangle:
    // the lower left vertex gets (0.25, 1.0) and the upper right one (0.75, 0.5).
    mesh.fillPlane(1, 1, 0, 0, 0.25f, 0.5f, 0.75f, 1.0f, 0);
    EXPECT_EQ(read(mesh, SEM_TEXCOORD0, 0, 2), (V3{0.25f, 1.0f}));
    EXPECT_EQ(read(mesh, SEM_TEXCOORD0, 1, 2), (V3{0.75f, 0.5f}));
    RRef<RMesh> smallRef = makeRef<RMesh>(4u, 6u);
    RMesh& small = *smallRef;
    small.fillPlane(1, 1, 0, 0, 0, 0, 1, 1, 1);  // both faces need 12 indices
    // No index is counted as used, not even those of the one face that would fit.
    EXPECT_EQ(small.usedIndexCount(), 0u);
}

// Every triangle of the cube faces outward (counter-clockwise seen from outside).
TEST_F(MeshTest, CubeFacesPointOutward) {
    RRef<RMesh> cube = createCubeMesh(2, 4, 6);
    ASSERT_TRUE(cube);
    ASSERT_EQ(cube->vertexCount(), 24u);
    const std::vector<std::uint16_t> list = indices(*cube);
    ASSERT_EQ(list.size(), 36u);
    for (std::size_t i = 0; i < list.size(); i += 3) {
        const V3 a = read(*cube, SEM_POSITION, list[i]), b = read(*cube, SEM_POSITION, list[i + 1]),
                 c = read(*cube, SEM_POSITION, list[i + 2]);
        // The cross product of two edges gives the side the winding faces. The box is centred on
        // the origin, so an outward normal has a positive dot product with the triangle's centre.
        const RVec3 n = cross(RVec3{b[0] - a[0], b[1] - a[1], b[2] - a[2]},
                              RVec3{c[0] - a[0], c[1] - a[1], c[2] - a[2]});
        const RVec3 centre{(a[0] + b[0] + c[0]) / 3, (a[1] + b[1] + c[1]) / 3,
                           (a[2] + b[2] + c[2]) / 3};
        EXPECT_GT(dot(n, centre), 0.0f) << "triangle " << i / 3;
    }
    ASSERT_TRUE(cube->computeBounds());
    EXPECT_EQ(cube->bounds().min, (RVec3{-1, -2, -3}));
    EXPECT_EQ(cube->bounds().max, (RVec3{1, 2, 3}));
    // With four vertices per face, vertex 8 is the first of the third face and takes the same
    // coordinate as a plane's vertex 0.
    EXPECT_EQ(read(*cube, SEM_TEXCOORD0, 8, 2), (V3{0, 1}));
}

TEST_F(MeshTest, SetIndicesSetsTheUsedCountAndIgnoresWhatDoesNotFit) {
    RRef<RMesh> meshRef = makeRef<RMesh>(4u, 12u);
    RMesh& mesh = *meshRef;
    const std::uint16_t twelve[12] = {0, 1, 2, 0, 3, 1, 0, 2, 1, 0, 1, 3};
    mesh.setIndices(twelve, 12, 0);
    EXPECT_EQ(mesh.usedIndexCount(), 12u);
    // The used count becomes first + count of the latest call, so it can shrink; it is not a
    // high-water mark.
    mesh.setIndices(twelve, 6, 0);
    EXPECT_EQ(mesh.usedIndexCount(), 6u);  // lower than before
    mesh.setIndices(twelve, 6, 7);         // 13 > capacity
    EXPECT_EQ(mesh.usedIndexCount(), 6u);
    // In 32 bits 0xFFFFFFFF + 2 is 1, which a plain first + count <= capacity test would accept.
    mesh.setIndices(twelve, 2, 0xFFFFFFFFu);  // would wrap around
    EXPECT_EQ(mesh.usedIndexCount(), 6u);

    std::uint16_t values[3] = {1, 2, 65535};
    // 65535 + 4 = 65539, which is 3 modulo 65536.
    offsetIndices(values, 3, 4);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[2], 3);  // 16-bit wrap
}

TEST_F(MeshTest, WritersIgnoreRangesPastTheEnd) {
    RRef<RMesh> meshRef = makeRef<RMesh>(4u, 6u);
    RMesh& mesh = *meshRef;
    const float zero[12] = {};
    mesh.setPositions(zero, 4, 0);  // new buffers hold whatever their heap gave
    mesh.fillColor(0, 0, 0, 0, 0, 0);
    const float far[6] = {9, 9, 9, 9, 9, 9};
    mesh.setPositions(far, 2, 3);  // 5 > 4 vertices
    // Vertex 3 alone would have fitted, but a range that runs past the end is dropped whole, not
    // clipped.
    EXPECT_EQ(read(mesh, SEM_POSITION, 3), (V3{0, 0, 0}));
    // Index 4 is one past the last vertex and must be ignored; index 3 is the last valid one.
    mesh.setPosition(far, 4);
    mesh.setPosition(far, 3);
    EXPECT_EQ(read(mesh, SEM_POSITION, 3), (V3{9, 9, 9}));

    mesh.fillColor(0.5f, 0.25f, 1, 1, 2, 0);  // count 0: to the last vertex
    EXPECT_EQ(read(mesh, SEM_COLOR, 1), (V3{0, 0, 0}));
    EXPECT_EQ(read(mesh, SEM_COLOR, 3), (V3{0.5f, 0.25f, 1}));
    mesh.fillColor(1, 1, 1, 1, 3, 2);  // 5 > 4
    EXPECT_EQ(read(mesh, SEM_COLOR, 3), (V3{0.5f, 0.25f, 1}));

    mesh.setNormalsStrided(far, 2, 12);  // format 2 has no normals: nothing to do
    EXPECT_FALSE(mesh.hasNormals());

    // A mesh without buffers must accept the writers as no-ops and report that it has no bounds.
    RRef<RMesh> emptyRef = makeRef<RMesh>();
    RMesh& empty = *emptyRef;
    empty.setPositions(far, 1, 0);
    empty.fillColor(1, 1, 1, 1, 0, 0);
    EXPECT_FALSE(empty.computeBounds());
}

// An index at or beyond the vertex count names no vertex: bounds and normals skip it.
TEST_F(MeshTest, BoundsAndNormalsSkipIndicesPastTheEnd) {
    RRef<RMesh> meshRef = makeRef<RMesh>();
    RMesh& mesh = *meshRef;
    ASSERT_TRUE(mesh.allocateBuffers(4, 9, kFormatWithNormals));
    const float xyz[12] = {0, 0, 0, 2, 0, 0, 0, 3, 0, 5, 5, 5};
    mesh.setPositions(xyz, 4, 0);
    // The second triangle names vertex 4, one past the last, and the third 40000; the first is the
    // one complete triangle.
    const std::uint16_t list[9] = {0, 1, 2, 0, 2, 4, 1, 2, 40000};
    mesh.setIndices(list, 9, 0);
    ASSERT_TRUE(mesh.computeBounds());
    EXPECT_EQ(mesh.bounds().min, (RVec3{0, 0, 0}));
    EXPECT_EQ(mesh.bounds().max, (RVec3{2, 3, 0}));  // vertex 3 is never referenced

    mesh.computeNormals();
    // The edges (2, 0, 0) and (0, 3, 0) give the cross product (0, 0, 6), which is normalized to
    // length 1.
    for (std::uint32_t v : {0u, 1u, 2u}) EXPECT_EQ(read(mesh, SEM_NORMAL, v), (V3{0, 0, 1})) << v;
    // No face touches vertex 3, so its normal stays zero instead of becoming a division by zero
    // length.
    EXPECT_EQ(read(mesh, SEM_NORMAL, 3), (V3{0, 0, 0}));

    // While the vertex buffer is locked, bounds cannot be computed and the call answers false.
    mesh.vertexBuffer()->lock();
    EXPECT_FALSE(mesh.computeBounds());
    mesh.vertexBuffer()->unlock();
}

TEST_F(MeshTest, NormalsAverageFacesAndSkipStrips) {
    RRef<RMesh> cubeRef = makeRef<RMesh>();
    RMesh& cube = *cubeRef;
    ASSERT_TRUE(cube.allocateBuffers(24, 36, kFormatWithNormals));
    cube.fillCube(1, 1, 1);  // computes normals: four vertices per face, so flat faces
    EXPECT_EQ(read(cube, SEM_NORMAL, 0), (V3{0, 0, -1}));
    EXPECT_EQ(read(cube, SEM_NORMAL, 8), (V3{0, 1, 0}));
    EXPECT_EQ(read(cube, SEM_NORMAL, 16), (V3{1, 0, 0}));

    // Two faces sharing an edge at a right angle: the shared vertices get the mean direction.
    RRef<RMesh> bentRef = makeRef<RMesh>();
    RMesh& bent = *bentRef;
    ASSERT_TRUE(bent.allocateBuffers(4, 6, kFormatWithNormals));
    const float xyz[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
    bent.setPositions(xyz, 4, 0);
    // The first face points along +z and the second along +x. Vertices 0 and 2 belong to both, so
    // their normal is (1, 0, 1) / sqrt(2); vertex 1 keeps +z. The faces have equal area, so
    // weighting by area would give the same result.
    const std::uint16_t list[6] = {0, 1, 2, 0, 2, 3};
    bent.setIndices(list, 6, 0);
    bent.computeNormals();
    const float h = 1 / std::sqrt(2.0f);
    const V3 shared = read(bent, SEM_NORMAL, 0);
    EXPECT_NEAR(shared[0], h, 1e-6);
    EXPECT_NEAR(shared[2], h, 1e-6);
    EXPECT_EQ(read(bent, SEM_NORMAL, 1), (V3{0, 0, 1}));

    // Cleared first, so zeros afterwards prove that computeNormals left the strip alone.
    bent.clearNormals();
    bent.setPrimitive(PRIMITIVE_TRIANGLE_STRIP);
    bent.computeNormals();
    EXPECT_EQ(read(bent, SEM_NORMAL, 0), (V3{0, 0, 0}));
}

TEST_F(MeshTest, QuadsAndCopiesShareBuffers) {
    RRef<RMesh> meshRef = makeRef<RMesh>(8u, 12u);
    RMesh& mesh = *meshRef;
    const float corners[12] = {0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
    const std::uint16_t zero[6] = {};
    // Gives the first six indices known values and sets the used count to 6, where the quad is
    // then appended.
    mesh.setIndices(zero, 6, 0);
    // First vertex 4, first index 6: the plane pattern 0, 1, 2, 0, 3, 1 is shifted by 4, and the
    // used count rises to 12.
    mesh.writeQuad(4, 6, corners);
    EXPECT_EQ(indices(mesh), (std::vector<std::uint16_t>{0, 0, 0, 0, 0, 0, 4, 5, 6, 4, 7, 5}));
    EXPECT_EQ(read(mesh, SEM_POSITION, 5), (V3{1, 1, 0}));
    EXPECT_EQ(read(mesh, SEM_TEXCOORD0, 4, 2), (V3{0, 1}));
    mesh.writeQuad(5, 0, corners);  // 9 vertices > 8
    // Had the quad been written in part, vertex 7 would now hold the third corner, (0, 1, 0).
    EXPECT_EQ(read(mesh, SEM_POSITION, 8 - 1), (V3{1, 0, 0}));

    RRef<RMesh> copy = makeRef<RMesh>(mesh);
    EXPECT_EQ(copy->vertexBuffer(), mesh.vertexBuffer());
    EXPECT_EQ(copy->currentIndexBuffer(), mesh.indexBuffer());
    // Drops this mesh's hold on the buffers; the copy shares them by reference and keeps them
    // alive.
    mesh.releaseBuffers();
    EXPECT_EQ(copy->usedIndexCount(), 12u);
}
