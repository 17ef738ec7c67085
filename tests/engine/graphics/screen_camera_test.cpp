#include "engine/graphics/screen_camera.h"

#include <gtest/gtest.h>

#include <array>
#include <numbers>

#include "engine/graphics/screen.h"

namespace {

// Clip coordinates divided by w: x, y, z of the normalised device space.
std::array<float, 3> project(R2dScreenCamera& camera, float x, float y, float z) {
    const RMatrix4Array& m = camera.viewProjectionMatrix();
    float clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = m[row * 4] * x + m[row * 4 + 1] * y + m[row * 4 + 2] * z + m[row * 4 + 3];
    return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3]};
}

}  // namespace

// The plane z = 0 shows one unit as one pixel; the depths -48 .. 208 (z = 48 .. -208) lie
// between the planes.
TEST(R2dScreenCamera, MapsThePlaneToPixelsAndTheDepthsInsideThePlanes) {
    R2dScreenCamera camera;
    camera.setViewport(1280, 720);
    EXPECT_FLOAT_EQ(camera.distance(), 360.0f);
    EXPECT_FLOAT_EQ(camera.near(), 312.0f);
    EXPECT_FLOAT_EQ(camera.far(), 569.0f);
    EXPECT_FLOAT_EQ(camera.fieldOfView(), std::numbers::pi_v<float> / 2);
    std::array<float, 3> corner = project(camera, 640, 360, 0);
    EXPECT_NEAR(corner[0], 1.0f, 1e-5f);
    EXPECT_NEAR(corner[1], 1.0f, 1e-5f);
    EXPECT_GT(project(camera, 0, 0, 47.9f)[2], -1.0f);
    EXPECT_LT(project(camera, 0, 0, -207.9f)[2], 1.0f);
    EXPECT_LT(project(camera, 0, 0, 48.5f)[2], -1.0f);  // in front of the near plane
    // A point at z = e scaled by (360 - e) / 360 lands where the point at z = 0 does.
    std::array<float, 3> scaled = project(camera, 320 * 0.5f, -90 * 0.5f, 180);
    EXPECT_NEAR(scaled[0], 0.5f, 1e-5f);
    EXPECT_NEAR(scaled[1], -0.25f, 1e-5f);
}

// A display lower than the depth range in front of the plane keeps its near plane in front of
// the camera.
TEST(R2dScreenCamera, SmallViewportKeepsAUsableNearPlane) {
    R2dScreenCamera camera;
    camera.setViewport(64, 48);
    EXPECT_FLOAT_EQ(camera.near(), 1.0f);
    EXPECT_GT(camera.far(), camera.near());
    std::array<float, 3> corner = project(camera, 32, 24, 0);
    EXPECT_NEAR(corner[0], 1.0f, 1e-5f);
    EXPECT_NEAR(corner[1], 1.0f, 1e-5f);
}

TEST(R2dScreenCamera, ScreenTakesItsDisplayViewport) {
    RRenderContext context;
    context.setUpDisplays({{{0, 0, 400, 240}, {10, 20, 330, 260}, {}, {}}}, nullptr);
    RRef<R2dScreen> screen = makeRef<R2dScreen>(2, 1, 16, 0u, "uiWorld1");
    EXPECT_FLOAT_EQ(screen->viewportWidth(), 320.0f);
    EXPECT_FLOAT_EQ(screen->halfHeight(), 120.0f);
    ASSERT_NE(screen->camera(), nullptr);
    EXPECT_FLOAT_EQ(screen->camera()->distance(), 120.0f);
    EXPECT_FLOAT_EQ(screen->camera()->aspect(), 320.0f / 240.0f);
}

// While a screen draws, programs may ask it for the current camera's matrices.
TEST(R2dScreenCamera, ScreenServesTheCurrentCamerasMatrices) {
    RRef<R2dScreen> screen = makeRef<R2dScreen>(2, 0, 4, 0u, "t");
    EXPECT_EQ(screen->uniformData(U_PROJECTION), nullptr);
    R2dScreenCamera camera;
    camera.setViewport(400, 240);
    setCurrentCamera(&camera);
    EXPECT_EQ(screen->uniformData(U_PROJECTION), camera.projectionMatrix().data());
    EXPECT_EQ(screen->uniformData(U_WORLD_VIEW), camera.viewMatrix().data());
    EXPECT_EQ(screen->uniformData(U_WORLD_VIEW_PROJECTION), camera.viewProjectionMatrix().data());
    setCurrentCamera(nullptr);
    // Any other key: ones on the first three diagonal elements, with or without a camera.
    for (int key : {int(U_WORLD), int(U_MUL_COLOR), 200}) {
        const float* other = screen->uniformData(key);
        ASSERT_NE(other, nullptr) << key;
        for (int i = 0; i < 16; ++i) EXPECT_EQ(other[i], i == 0 || i == 5 || i == 10) << key << i;
    }
}
